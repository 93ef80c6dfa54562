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
