/*
 * Reads INI text into a list of section names in file order and a map of values for each. Lines
 * that fit no rule are skipped silently.
 */
#include "LeituraIni.h"

#include <QFile>

namespace {

// A value in double quotes, from just after the opening quote.
QString valorEntreAspas(QStringView texto)
{
    QString valor;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // Whatever follows the closing quote is dropped, a comment included; without a closing
        // quote the value runs to the end of the line.
        if (c == u'"')
            break;
        if (c == u'\\' && i + 1 < texto.size() && (texto.at(i + 1) == u'\\' || texto.at(i + 1) == u'"'))
            valor += texto.at(++i);
        else
            valor += c;
    }
    return valor;
}

QString valorSemAspas(QStringView texto)
{
    const qsizetype comentario = texto.indexOf(u';');
    QString valor = texto.left(comentario < 0 ? texto.size() : comentario).toString();
    // C:\\Dados and C:\Dados therefore read the same.
    valor.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    // Blanks around commas go, so "h1 , h2" becomes "h1,h2".
    QStringList partes = valor.split(u',');
    for (QString &parte : partes)
        parte = parte.trimmed();
    return partes.join(u',');
}

} // namespace

std::optional<ArquivoIni> lerArquivoIni(const QString &arquivo)
{
    QFile arquivoIni(arquivo);
    if (!arquivoIni.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString texto = QString::fromUtf8(arquivoIni.readAll());
    // Left in place, the mark would hide a header on the first line.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);

    ArquivoIni ini;
    QString secao;
    for (const QStringView bruta : QStringView(texto).split(u'\n')) {
        const QStringView linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(u';') || linha.startsWith(u'#'))
            continue;
        if (linha.startsWith(u'[') && linha.endsWith(u']')) {
            secao = linha.mid(1, linha.size() - 2).trimmed().toString();
            // A repeated section adds to the first one's values, and a repeated key replaces the
            // earlier value.
            if (!ini.secoes.contains(secao))
                ini.secoes << secao;
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        // Skips lines with no key or no equals sign, and entries before the first header.
        if (igual <= 0 || secao.isEmpty())
            continue;
        const QString chave = linha.left(igual).trimmed().toString().toLower();
        const QStringView valor = linha.mid(igual + 1).trimmed();
        ini.valores[secao].insert(chave, valor.startsWith(u'"') ? valorEntreAspas(valor.mid(1))
                                                                : valorSemAspas(valor));
    }
    return ini;
}
