/*
 * Finds the :NAME parameters of a statement, either to put a "?" in place of each or only to list
 * them. Both public functions run the same single-pass scanner, which reports plain text and names
 * through two callbacks in the order they stand. Appending from both callbacks therefore rebuilds
 * the statement.
 */
#include "Parametros.h"

namespace {

bool caractereDeNome(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Walks the text once, handing each run of plain text to texto() and each parameter name to
// parametro().
template <typename Texto, typename Parametro>
void percorrer(const QString &sql, Texto texto, Parametro parametro)
{
    QChar aspas; // the quote we are inside, or null
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!aspas.isNull()) {
            // A doubled quote closes the text and reopens it at the next character, so 'it''s :X'
            // yields no parameter.
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char(':')) {
            // Steps over the second colon, or ::numeric would give a parameter "numeric".
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && caractereDeNome(sql.at(i + 1))) {
            qsizetype fim = i + 1;
            while (fim < sql.size() && caractereDeNome(sql.at(fim)))
                ++fim;
            texto(QStringView(sql).mid(inicio, i - inicio));
            parametro(QStringView(sql).mid(i + 1, fim - i - 1));
            inicio = fim;
            // The loop's ++i then lands on fim: in "a=:ID," i is 2 and fim 5, so the scan resumes
            // at the comma.
            i = fim - 1;
        }
    }
    texto(QStringView(sql).mid(inicio));
}

} // namespace

SqlPosicional paraPosicional(const QString &sql)
{
    SqlPosicional resultado;
    resultado.sql.reserve(sql.size());
    percorrer(
        sql, [&](QStringView texto) { resultado.sql += texto; },
        [&](QStringView nome) {
            // A repeated name is added again, keeping one entry per "?".
            resultado.nomes << nome.toString();
            resultado.sql += QLatin1Char('?');
        });
    return resultado;
}

QStringList nomesDeParametros(const QString &sql)
{
    QStringList nomes;
    if (sql.contains(QLatin1Char(':')))
        percorrer(sql, [](QStringView) {}, [&](QStringView nome) { nomes << nome.toString(); });
    return nomes;
}
