#include "NomesDoBanco.h"

#include <QSet>
#include <QSqlQuery>

namespace {

// The names a bare word would miss: kept in other than lower case, with no lower-case twin that
// the bare word finds first, and not a key word (a column named "DATE" quoted into a CAST would
// turn the type into a name).
const QString nomesForaDoMinusculo = QStringLiteral(
    "SELECT c.relname FROM pg_catalog.pg_class c "
    "WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f') AND pg_catalog.pg_table_is_visible(c.oid) "
    "AND c.relname <> lower(c.relname) "
    "AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_class d WHERE d.relname = lower(c.relname) "
    "AND pg_catalog.pg_table_is_visible(d.oid)) "
    "UNION "
    "SELECT a.attname FROM pg_catalog.pg_attribute a "
    "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
    "WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f') AND pg_catalog.pg_table_is_visible(c.oid) "
    "AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> lower(a.attname) "
    "AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_attribute b WHERE b.attrelid = a.attrelid "
    "AND b.attname = lower(a.attname) AND NOT b.attisdropped)");
const QString palavrasChave = QStringLiteral("SELECT upper(word) FROM pg_catalog.pg_get_keywords()");

bool inicioDeNome(QChar c) { return c.isLetter() || c == u'_'; }
bool parteDeNome(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Where the text that starts at i with an opening mark ends (one past its close): a quoted text
// or name (its mark doubled inside), a comment, a dollar-quoted body. i itself when no such text
// starts there.
qsizetype fimDoTrecho(const QString &sql, qsizetype i)
{
    const QChar c = sql.at(i);
    const auto ate = [&](const QString &fecho, qsizetype de) {
        const qsizetype fim = sql.indexOf(fecho, de);
        return fim < 0 ? sql.size() : fim + fecho.size();
    };
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < sql.size()) {
            if (sql.at(j) == c) {
                if (j + 1 < sql.size() && sql.at(j + 1) == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return sql.size();
    }
    if (sql.mid(i, 2) == u"--")
        return ate(QStringLiteral("\n"), i);
    if (sql.mid(i, 2) == u"/*")
        return ate(QStringLiteral("*/"), i + 2);
    if (c == u'$') {
        const qsizetype fechoDaMarca = sql.indexOf(u'$', i + 1);
        if (fechoDaMarca < 0)
            return i;
        const QString marca = sql.mid(i, fechoDaMarca - i + 1);
        for (const QChar m : QStringView(marca).mid(1, marca.size() - 2))
            if (!parteDeNome(m) || m == u'$')
                return i;
        return ate(marca, fechoDaMarca + 1);
    }
    return i;
}

} // namespace

NomesDoBanco NomesDoBanco::lidos(const QSqlDatabase &banco, Motor motor)
{
    if (motor != Motor::PostgreSQL)
        return {};
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    QSet<QString> chaves;
    if (!consulta.exec(palavrasChave))
        return {};
    while (consulta.next())
        chaves.insert(consulta.value(0).toString());
    QHash<QString, QString> grafias;
    if (!consulta.exec(nomesForaDoMinusculo))
        return {};
    while (consulta.next()) {
        const QString nome = consulta.value(0).toString();
        if (!chaves.contains(nome.toUpper()))
            grafias.insert(nome.toUpper(), u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"');
    }
    return NomesDoBanco(std::move(grafias));
}

QString NomesDoBanco::noBanco(const QString &sql) const
{
    if (m_grafias.isEmpty())
        return sql;
    QString resultado;
    resultado.reserve(sql.size() + sql.size() / 4);
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (const qsizetype fim = fimDoTrecho(sql, i); fim > i) {
            resultado += QStringView(sql).mid(i, fim - i);
            i = fim;
        } else if (inicioDeNome(c) && (i == 0 || !parteDeNome(sql.at(i - 1)))) {
            qsizetype fimNome = i + 1;
            while (fimNome < sql.size() && parteDeNome(sql.at(fimNome)))
                ++fimNome;
            const QString palavra = sql.mid(i, fimNome - i);
            const auto grafia = m_grafias.constFind(palavra.toUpper());
            // A parameter (:NOME) or a type (::numeric) is no name of the database.
            const bool depoisDeDoisPontos = i > 0 && sql.at(i - 1) == u':';
            if (grafia != m_grafias.cend() && !depoisDeDoisPontos)
                resultado += *grafia;
            else
                resultado += palavra;
            i = fimNome;
        } else {
            resultado += c;
            ++i;
        }
    }
    return resultado;
}
