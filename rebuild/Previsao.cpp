/*
 * Supplies the words a check shows: the name of a change, and a status text with its verb swapped.
 */
#include "Previsao.h"

QString nomeDaAcao(AcaoPrevista::Tipo tipo)
{
    switch (tipo) {
    case AcaoPrevista::Tipo::Inserir: return QStringLiteral("inserir");
    case AcaoPrevista::Tipo::Remover: return QStringLiteral("remover");
    case AcaoPrevista::Tipo::Acumular: return QStringLiteral("acumular");
    }
    return {};
}

QString statusDeVerificacao(const QString &statusDaRecuperacao)
{
    static const QString verbo = QStringLiteral("Recuperando ");
    // A text without this exact prefix, an empty one included, comes back unchanged.
    if (!statusDaRecuperacao.startsWith(verbo))
        return statusDaRecuperacao;
    return QStringLiteral("Verificando ") + statusDaRecuperacao.mid(verbo.size());
}
