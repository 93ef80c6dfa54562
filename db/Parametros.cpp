/*
 * Rewrites :NAME parameters as ? and lists their names in order, one entry per placeholder. A name
 * used twice is listed twice, which lets Consulta bind the same value at both positions.
 */
#include "Parametros.h"

namespace {
bool caractereDeNome(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
} // namespace

SqlPosicional paraPosicional(const QString &sql)
{
    SqlPosicional resultado;
    resultado.sql.reserve(sql.size());
    QChar aspas; // the quote we are inside, or null
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!aspas.isNull()) {
            // A doubled quote inside a literal closes it here and reopens it at the next
            // character, so the text stays protected.
            if (c == aspas)
                aspas = QChar();
            resultado.sql += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
            resultado.sql += c;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char(':')) {
            // A PostgreSQL cast such as ::date is no parameter.
            resultado.sql += QStringLiteral("::");
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && caractereDeNome(sql.at(i + 1))) {
            qsizetype fim = i + 1;
            while (fim < sql.size() && caractereDeNome(sql.at(fim)))
                ++fim;
            resultado.nomes << sql.mid(i + 1, fim - i - 1);
            resultado.sql += QLatin1Char('?');
            // The loop's own increment then moves to the character after the name.
            i = fim - 1;
        } else {
            resultado.sql += c;
        }
    }
    return resultado;
}
