#include "NomesDoBanco.h"

#include <QSqlQuery>

namespace {

// The names a bare word would miss, among the visible tables and views (%1: those named, or
// every one) and their columns: kept in other than lower case, with no lower-case twin among
// them that a bare word finds, and neither a key word nor a function's or a type's name, which
// the statements write bare as the server's own.
const QString nomesForaDoMinusculo = QStringLiteral(
    "WITH R AS (SELECT c.oid, c.relname FROM pg_catalog.pg_class c "
    "WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f') AND pg_catalog.pg_table_is_visible(c.oid)%1), "
    "N AS (SELECT relname AS nome FROM R UNION ALL SELECT a.attname FROM pg_catalog.pg_attribute a "
    "JOIN R ON R.oid = a.attrelid WHERE a.attnum > 0 AND NOT a.attisdropped) "
    "SELECT DISTINCT N.nome FROM N WHERE N.nome <> lower(N.nome) "
    "AND NOT EXISTS (SELECT 1 FROM N G WHERE G.nome = lower(N.nome)) "
    "AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_get_keywords() k WHERE k.word = lower(N.nome)) "
    "AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_proc p WHERE p.proname = lower(N.nome)) "
    "AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_type t WHERE t.typname = lower(N.nome))");

QString literal(const QString &texto)
{
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

bool inicioDeNome(QChar c) { return c.isLetter() || c == u'_'; }
bool parteDeNome(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Where the text that starts at i with an opening mark ends (one past its close): a quoted text
// or name (its mark doubled inside), an escaped text, a comment, a dollar-quoted body. i itself
// when no such text starts there.
qsizetype fimDoTrecho(const QString &sql, qsizetype i)
{
    const QChar c = sql.at(i);
    const auto ate = [&](const QString &fecho, qsizetype de) {
        const qsizetype fim = sql.indexOf(fecho, de);
        return fim < 0 ? sql.size() : fim + fecho.size();
    };
    // E'...': a text whose backslash escapes the character after it (E'it\'s').
    const bool comEscapes = (c == u'E' || c == u'e') && i + 1 < sql.size() && sql.at(i + 1) == u'\''
                            && (i == 0 || !parteDeNome(sql.at(i - 1)));
    if (c == u'\'' || c == u'"' || comEscapes) {
        const QChar marca = comEscapes ? u'\'' : c;
        qsizetype j = comEscapes ? i + 2 : i + 1;
        while (j < sql.size()) {
            if (comEscapes && sql.at(j) == u'\\') {
                j += 2;
                continue;
            }
            if (sql.at(j) == marca) {
                if (j + 1 < sql.size() && sql.at(j + 1) == marca) {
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

NomesDoBanco NomesDoBanco::lidos(const QSqlDatabase &banco, Motor motor, const QStringList &tabelas)
{
    if (motor != Motor::PostgreSQL)
        return {};
    QString soAs;
    if (!tabelas.isEmpty()) {
        QStringList nomes;
        for (const QString &tabela : tabelas)
            nomes << literal(tabela.toUpper());
        soAs = QStringLiteral(" AND upper(c.relname) IN (%1)").arg(nomes.join(QStringLiteral(", ")));
    }
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    if (!consulta.exec(nomesForaDoMinusculo.arg(soAs)))
        return {};
    QHash<QString, QString> grafias;
    while (consulta.next()) {
        const QString nome = consulta.value(0).toString();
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
