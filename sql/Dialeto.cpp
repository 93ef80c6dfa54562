#include "Dialeto.h"

#include <QStringList>

namespace {

QString chamada(const char *funcao, const QString &x)
{
    return QLatin1String(funcao) + QLatin1Char('(') + x + QLatin1Char(')');
}

// A compound select's column takes the collation of its first select's column: the table's own,
// compared with the one row that follows.
QString colacoesSQLite(const QString &tabela, const QStringList &colunas)
{
    QStringList casos, nomes, valores;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        casos << QStringLiteral("CASE WHEN X%1 = 'a' THEN 'NOCASE' WHEN X%1 = 'A ' THEN 'RTRIM' "
                                "ELSE 'BINARY' END AS C%1").arg(i);
        nomes << QStringLiteral("%1 AS X%2").arg(colunas.at(i)).arg(i);
        valores << QStringLiteral("'A'");
    }
    const QString virgula = QStringLiteral(", ");
    return QStringLiteral("SELECT %1 FROM (SELECT %2 FROM %3 WHERE 1 = 0 UNION ALL SELECT %4)")
        .arg(casos.join(virgula), nomes.join(virgula), tabela, valores.join(virgula));
}

// An index of a UNIQUE or PRIMARY KEY clause ('u', 'pk') follows the table's ON CONFLICT, which
// may ignore or replace a repeated row; one of CREATE UNIQUE INDEX ('c') has none. A trigger of
// the table may rewrite the row it inserts (an AFTER INSERT one that updates it): none counts
// then.
QString chavesUnicasSQLite(const QString &tabela)
{
    return QStringLiteral("SELECT L.name AS INDICE, UPPER(X.name) AS COLUNA, UPPER(X.coll) AS COLACAO "
                          "FROM pragma_index_list('%1') L JOIN pragma_index_xinfo(L.name) X "
                          "WHERE L.\"unique\" = 1 AND L.partial = 0 AND X.key = 1 AND (L.origin = 'c' OR NOT EXISTS "
                          "(SELECT 1 FROM sqlite_master T WHERE T.type = 'table' AND UPPER(T.name) = UPPER('%1') "
                          "AND UPPER(T.sql) LIKE '%ON CONFLICT%')) AND NOT EXISTS (SELECT 1 FROM sqlite_master G "
                          "WHERE G.type = 'trigger' AND UPPER(G.tbl_name) = UPPER('%1'))")
        .arg(tabela);
}

// The oid of the table the search path shows by that name, bare (lower case) before quoted
// upper case.
QString tabelaVisivelPostgreSQL(const QString &tabela)
{
    return QStringLiteral("(SELECT T.oid FROM pg_class T WHERE UPPER(T.relname) = UPPER('%1') "
                          "AND T.relkind IN ('r', 'p') AND pg_table_is_visible(T.oid) "
                          "ORDER BY T.relname <> LOWER(T.relname) LIMIT 1)")
        .arg(tabela);
}

// A key's columns without those it only INCLUDEs. None counts where a trigger of the table that
// fires on an insert may rewrite the row (the user's own triggers, enabled, of INSERT: tgtype 4).
QString chavesUnicasPostgreSQL(const QString &tabela)
{
    return QStringLiteral(
               "SELECT C.relname AS INDICE, UPPER(A.attname) AS COLUNA, CASE WHEN I.indcollation[CAST(K.N AS INTEGER) - 1] = "
               "A.attcollation THEN 'PROPRIA' ELSE 'DIFERENTE' END AS COLACAO FROM pg_index I "
               "JOIN pg_class C ON C.oid = I.indexrelid "
               "CROSS JOIN LATERAL UNNEST(I.indkey) WITH ORDINALITY AS K(ATT, N) "
               "LEFT JOIN pg_attribute A ON A.attrelid = I.indrelid AND A.attnum = K.ATT AND K.ATT > 0 "
               "WHERE I.indrelid = %1 AND I.indisunique AND I.indisvalid AND I.indisready AND I.indislive "
               "AND I.indimmediate AND I.indpred IS NULL AND K.N <= I.indnkeyatts AND NOT EXISTS (SELECT 1 "
               "FROM pg_trigger G WHERE G.tgrelid = I.indrelid AND NOT G.tgisinternal AND G.tgenabled <> 'D' "
               "AND (G.tgtype & 4) <> 0)")
        .arg(tabelaVisivelPostgreSQL(tabela));
}

// Firebird keys every column by its own collation; an expression index has no segments. None
// counts where an active trigger of the table that fires on an insert (before or after, alone
// or with an update or a delete: types 1, 2, 17, 18, 25, 26, 113, 114) may rewrite the row; a
// CHECK constraint's own triggers do not.
QString chavesUnicasFirebird(const QString &tabela)
{
    return QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) AS INDICE, TRIM(S.RDB$FIELD_NAME) AS COLUNA, "
                          "'PROPRIA' AS COLACAO FROM RDB$INDICES I LEFT JOIN RDB$INDEX_SEGMENTS S "
                          "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = UPPER('%1') "
                          "AND I.RDB$UNIQUE_FLAG = 1 AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 "
                          "AND NOT EXISTS (SELECT 1 FROM RDB$TRIGGERS G WHERE G.RDB$RELATION_NAME = I.RDB$RELATION_NAME "
                          "AND COALESCE(G.RDB$TRIGGER_INACTIVE, 0) = 0 "
                          "AND G.RDB$TRIGGER_TYPE IN (1, 2, 17, 18, 25, 26, 113, 114) AND NOT EXISTS "
                          "(SELECT 1 FROM RDB$CHECK_CONSTRAINTS C WHERE C.RDB$TRIGGER_NAME = G.RDB$TRIGGER_NAME))")
        .arg(tabela);
}

// Every table of that name a statement may mean (the temp schema's, main's, an attached
// database's) has a rowid.
const Dialeto::Lugares lugaresSQLite{
    [](const QString &tabela) {
        return QStringLiteral("SELECT COALESCE(MIN(type = 'table' AND wr = 0), 0) AS ENDERECAVEL "
                              "FROM pragma_table_list WHERE UPPER(name) = UPPER('%1')").arg(tabela);
    },
    // Each of MIN and MAX alone reads one end of the rowid's tree; the two in one select would
    // read the whole table.
    [](const QString &tabela) {
        return QStringLiteral("SELECT (SELECT MIN(rowid) FROM %1) AS INICIO, (SELECT MAX(rowid) FROM %1) AS ULTIMO")
            .arg(tabela);
    },
    QStringLiteral("rowid >= :PInicio"),
    QStringLiteral("rowid < :PFim"),
    5000,
};

// A page's place as the tid of its first row: a statement whose condition compares ctid with
// such values is a TID Range Scan that reads those pages alone, from PostgreSQL 14 on.
QString paginaPostgreSQL(const QString &parametro)
{
    return QStringLiteral("CAST('(' || CAST(%1 AS BIGINT) || ',0)' AS TID)").arg(parametro);
}

const Dialeto::Lugares lugaresPostgreSQL{
    [](const QString &) {
        return QStringLiteral("SELECT CASE WHEN CAST(current_setting('server_version_num') AS INTEGER) "
                              ">= 140000 THEN 1 ELSE 0 END AS ENDERECAVEL");
    },
    [](const QString &tabela) {
        return QStringLiteral("SELECT 0 AS INICIO, pg_relation_size(%1) / CAST(current_setting('block_size') "
                              "AS INTEGER) - 1 AS ULTIMO").arg(tabelaVisivelPostgreSQL(tabela));
    },
    QStringLiteral("ctid >= ") + paginaPostgreSQL(QStringLiteral(":PInicio")),
    QStringLiteral("ctid < ") + paginaPostgreSQL(QStringLiteral(":PFim")),
    80,
};

// Rows only when a whole read of the table counted fewer than none: never; it fails instead.
QString leituraCompleta(const QString &tabela)
{
    return QStringLiteral("SELECT COUNT(*) FROM %1 HAVING COUNT(*) < 0").arg(tabela);
}

const Dialeto sqlite{
    [](const QString &x) { return chamada("DATE", x); },
    [](const QString &x) { return chamada("DATE", x + QStringLiteral(", '+1 day'")); },
    [](const QString &x) { return chamada("STRFTIME", QStringLiteral("'%d%m%Y', ") + x); },
    [](const QString &x) { return chamada("SUBSTR", x + QStringLiteral(", 1, 6")); },
    [](const QString &x) { return chamada("RTRIM", x + QStringLiteral(", ' '")); },
    [](const QString &x) { return QStringLiteral("(%1) COLLATE BINARY").arg(x); },
    QString(),
    [](const QString &x) { return chamada("LENGTH", x); },
    [](const QString &x) { return x; },
    [](const QString &x) { return QStringLiteral("CAST(%1 AS REAL)").arg(x); },
    QStringLiteral("REAL"),
    QStringLiteral("\nON CONFLICT DO NOTHING"),
    QStringLiteral("SELECT 1"),
    [](const QString &tabela) {
        return QStringLiteral("SELECT * FROM pragma_integrity_check('%1') "
                              "WHERE integrity_check <> 'ok'").arg(tabela);
    },
    [](qint64 ms) { return QStringLiteral("PRAGMA busy_timeout = %1").arg(ms); },
    false,
    QString(),
    &colacoesSQLite,
    nullptr,
    0,
    Dialeto::ListagemGravada::NaTemporaria,
    QStringLiteral("PRAGMA quick_check"),
    nullptr,
    &chavesUnicasSQLite,
    nullptr,
    &lugaresSQLite,
};

const Dialeto firebird{
    [](const QString &x) { return QStringLiteral("CAST(%1 AS DATE)").arg(x); },
    [](const QString &x) { return QStringLiteral("DATEADD(DAY, 1, %1)").arg(x); },
    [](const QString &x) {
        return QStringLiteral("LPAD(EXTRACT(DAY FROM %1), 2, '0') || LPAD(EXTRACT(MONTH FROM %1), "
                              "2, '0') || LPAD(EXTRACT(YEAR FROM %1), 4, '0')")
            .arg(x);
    },
    [](const QString &x) { return QStringLiteral("SUBSTRING(%1 FROM 1 FOR 6)").arg(x); },
    [](const QString &x) { return QStringLiteral("TRIM(TRAILING FROM %1)").arg(x); },
    [](const QString &x) { return QStringLiteral("CAST(%1 AS VARCHAR(128) CHARACTER SET OCTETS)").arg(x); },
    QString(),
    [](const QString &x) { return chamada("CHAR_LENGTH", x); },
    [](const QString &x) { return x; },
    [](const QString &x) { return x; },
    QStringLiteral("DOUBLE PRECISION"),
    QString(),
    QStringLiteral("SELECT 1 FROM RDB$DATABASE"),
    &leituraCompleta,
    nullptr,
    false,
    QString(),
    nullptr,
    // Firebird's exact division cuts after the sum of its operands' scales: the dividend gets
    // the scale that leaves `escala` decimals, or the quotient is cut to them.
    [](const QString &dividendo, int escalaDividendo, const QString &divisor, int escalaDivisor, int escala) {
        if (escalaDividendo + escalaDivisor > escala)
            return QStringLiteral("TRUNC(%1 / %2, %3)").arg(dividendo, divisor).arg(escala);
        return QStringLiteral("(CAST(%1 AS NUMERIC(18, %3)) / %2)").arg(dividendo, divisor).arg(escala - escalaDivisor);
    },
    18,
    Dialeto::ListagemGravada::NoBloco,
    QString(),
    &apagarDevolvendoFirebird,
    &chavesUnicasFirebird,
    &gravarDevolvendoFirebird,
};

const Dialeto postgresql{
    [](const QString &x) { return QStringLiteral("CAST(%1 AS DATE)").arg(x); },
    [](const QString &x) { return QStringLiteral("(%1 + 1)").arg(x); },
    [](const QString &x) { return chamada("TO_CHAR", x + QStringLiteral(", 'DDMMYYYY'")); },
    [](const QString &x) { return chamada("SUBSTR", x + QStringLiteral(", 1, 6")); },
    [](const QString &x) { return chamada("RTRIM", x + QStringLiteral(", ' '")); },
    // Through a text: a collation is refused on a number column (a code kept in a SMALLINT).
    [](const QString &x) { return QStringLiteral("CAST(%1 AS VARCHAR) COLLATE \"C\"").arg(x); },
    QStringLiteral(" NULLS FIRST"),
    [](const QString &x) { return chamada("CHAR_LENGTH", x); },
    [](const QString &x) {
        return QStringLiteral("DATE_TRUNC('milliseconds', CAST(%1 AS TIMESTAMP))").arg(x);
    },
    [](const QString &x) { return x; },
    QStringLiteral("DOUBLE PRECISION"),
    QStringLiteral("\nON CONFLICT DO NOTHING"),
    QStringLiteral("SELECT 1"),
    &leituraCompleta,
    nullptr,
    true,
    QStringLiteral("SET LOCAL plan_cache_mode = force_custom_plan"),
    nullptr,
    // PostgreSQL's division rounds after a scale of its own choosing: DIV cuts exactly.
    [](const QString &dividendo, int, const QString &divisor, int, int escala) {
        return QStringLiteral("(DIV(%1 * 1%3.0, %2) * 0.%4)")
            .arg(dividendo, divisor, QString(escala, QLatin1Char('0')),
                 QString(escala - 1, QLatin1Char('0')) + QLatin1Char('1'));
    },
    0,
    Dialeto::ListagemGravada::NoWith,
    QString(),
    nullptr,
    &chavesUnicasPostgreSQL,
    nullptr,
    &lugaresPostgreSQL,
};

} // namespace

const Dialeto &dialetoDe(Motor motor)
{
    switch (motor) {
    case Motor::SQLite: return sqlite;
    case Motor::Firebird: return firebird;
    case Motor::PostgreSQL: return postgresql;
    }
    return sqlite;
}
