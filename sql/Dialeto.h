// The SQL that SQLite, Firebird and PostgreSQL spell each their own way, decided in this one
// place: for the statements that work on whole sets of rows, the insert that takes a duplicate
// key in, the statement that tells whether a connection still answers, what a failed
// statement does to its transaction, and how statements run again and again are planned.
#pragma once

#include "ApagaDevolvendo.h"
#include "GravaDevolvendo.h"
#include "Motor.h"

#include <QString>

struct Dialeto {
    // The day of a date or date-time column, as the ledger's DT_MOVIMENTO keeps it.
    QString (*dia)(const QString &dataHora);
    // The day after a day (of dia()), its midnight the end of that day.
    QString (*diaSeguinte)(const QString &dia);
    // The day as the eight digits day, month, year ("05032004").
    QString (*diaMesAno)(const QString &dataHora);
    // The first six characters of a text.
    QString (*seisPrimeiros)(const QString &texto);
    // A text without its trailing blanks.
    QString (*semBrancosFinais)(const QString &texto);
    // A text as it compares, groups and sorts exactly: code point by code point, letter case and
    // trailing blanks significant, whatever the collation of its column (Firebird's WIN_PTBR
    // and SQLite's NOCASE are blind to case, Firebird ignores trailing blanks, PostgreSQL's
    // linguistic locales sort a,A,b,B). On Firebird the text's bytes, at most 128 of them; a
    // number column (a code kept in a SMALLINT) as the text of its number on the servers.
    QString (*exato)(const QString &texto);
    // Appended to a term of an ORDER BY: a NULL sorts first (PostgreSQL puts it last).
    QString nulosPrimeiro;
    // The number of characters of a text, trailing blanks included.
    QString (*tamanho)(const QString &texto);
    // A date or date-time column as the program reads it (the column itself where the engine
    // gives no more than a QDateTime holds): on PostgreSQL cut to the millisecond, which is all a QDateTime holds (Qt's driver rounds a finer time, and
    // 23:59:59.9995 would read as the next day).
    QString (*dataLida)(const QString &coluna);
    // A number as the set-based statements compute with it, as the row-by-row rebuild reads it
    // (Decimal.h): on the servers as the column holds it, so that a NUMERIC(18,4) keeps its 18
    // digits (a double keeps 15 there); on SQLite, which keeps no exact decimals, as a double.
    QString (*numero)(const QString &valor);
    // The type of a double-precision number.
    QString real;
    // Appended to an insert, makes it write nothing, without failing, when a unique key already
    // holds its values; empty where the engine has no such clause (Firebird refuses the insert
    // and its transaction goes on).
    QString semDuplicar;
    // A trivial select of one row.
    QString teste;
    // A select whose rows are the problems that the engine's own integrity check finds in the
    // table and its indexes (one text each), none when it is sound. SQLite checks the table's
    // pages; the servers offer no such check in SQL, so a count reads the whole table, and a
    // page the server cannot read fails the statement.
    QString (*integridade)(const QString &tabela);
    // The statement that makes the statements after it wait at most that many milliseconds for
    // another program's lock; nothing where the engine sets that wait per transaction (Firebird)
    // or not at all (PostgreSQL).
    QString (*esperaPorBloqueio)(qint64 ms);
    // Whether a statement that fails spoils the transaction, every later statement refused until
    // it ends (PostgreSQL); elsewhere the failed statement alone is undone.
    bool falhaEstragaTransacao = false;
    // Run in a transaction, makes the engine plan each execution of a prepared statement for its
    // own values until the transaction ends: the set-based blocks run the same statements over
    // spans of days of very different sizes, for which one plan kept for all (PostgreSQL's
    // generic plan, chosen after a few executions) can be many times slower. Empty where the
    // engine does not keep such a plan.
    QString planoACadaExecucao;
    // A select of one row whose columns C0, C1, ... name the collation (BINARY, NOCASE, RTRIM) each
    // of the table's columns compares with, for values computed from other tables to compare,
    // group and partition as that table's column does: SQLite gives an expression its columns'
    // collation only when it is the bare column. Null where the value computed from a text keeps
    // its column's collation (Firebird) or where a collation never merges two texts (PostgreSQL's
    // are deterministic).
    QString (*colacoes)(const QString &tabela, const QStringList &colunas) = nullptr;
    // The quotient of two exact numbers of the given scales, cut toward zero after `escala`
    // decimals, exactly (Decimal::dividido). Null where no number is exact (SQLite).
    QString (*quocienteExato)(const QString &dividendo, int escalaDividendo, const QString &divisor,
                              int escalaDivisor, int escala) = nullptr;
    // The digits an exact number holds at most, its decimals included (Firebird's 64-bit
    // NUMERIC(18)): a value computed with more fails the statement. 0: no such bound (PostgreSQL).
    int digitosExatos = 0;
    // How a check lists the rows an insert of many rows writes, with the source's own values the
    // ledger does not keep, and writes them, the rows computed once: by one statement whose WITH
    // holds the insert (PostgreSQL), into a temporary table the insert then reads (SQLite), or by
    // a statement that writes each row as it hands it back (Firebird: gravarDevolvendo).
    enum class ListagemGravada { NoWith, NaTemporaria, NoBloco };
    ListagemGravada listagemGravada = ListagemGravada::NoWith;
    // A check of the whole database file quick enough to run before every run writes to it (a
    // full pass over its pages, without comparing indexes to their tables), whose rows are the
    // problems it finds, the one row "ok" when there is none. Empty where the server keeps its
    // own files (Firebird, PostgreSQL).
    QString verificacaoRapida = {};
    // A delete of the rows of `tabela` that meet `condicao` (lines "Where ..." whose parameters
    // are written ":Nome"), as a result whose rows are those it removes, each of `colunas`: the
    // engine removes rows only as the client fetches them, so a delete of very many rows goes as
    // many short calls that read the table once between them (Firebird: one delete of a long
    // period's ledger rows outlasted a read timeout of seconds, and a delete by parts of at most
    // n rows read the table again from its start at each part). Null where the delete goes as
    // statements that return nothing (SQLite, PostgreSQL: whole, or in stretches by lugares).
    QStringList (*apagarDevolvendo)(const QString &tabela, const QStringList &colunas,
                                    const QStringList &condicao,
                                    const QList<ParametroDaColuna> &parametros) = nullptr;
    // A select of the unique keys of a table that refuse an insert's repeated values within the
    // statement itself: whole (no condition), active, not deferred to the commit, and not
    // overridden by a clause of the table that would take or drop a repeated row in silence
    // (SQLite's ON CONFLICT); none where a trigger of the table that fires on an insert may
    // rewrite the row it inserts (a time stamped as it is written would let two rows of one key
    // through). One row per column of each key: INDICE, the key's name; COLUNA,
    // the column's name in upper case, null for an expression; COLACAO, the collation the key
    // compares the column with: the same name colacoes() gives (BINARY, NOCASE, RTRIM), or
    // PROPRIA where it is the column's own and DIFERENTE where it is another (the servers).
    QString (*chavesUnicas)(const QString &tabela) = nullptr;
    // The statement of ListagemGravada::NoBloco (GravaDevolvendo.h); null elsewhere.
    QStringList (*gravarDevolvendo)(const GravacaoDevolvendo &gravacao) = nullptr;
    // Where a table's rows can be reached by their place in it without an index, so that a
    // delete of very many rows can go in parts that each read only their own stretch of the
    // table, counted in places (SQLite's rowid; PostgreSQL 14's TID Range Scan over the
    // table's pages). Null where the engine has no such scan (Firebird).
    struct Lugares {
        // A select of one row whose column ENDERECAVEL is 1 where this table's rows can be so
        // reached, 0 elsewhere (SQLite: a table WITHOUT ROWID; PostgreSQL: a server before 14).
        QString (*enderecavel)(const QString &tabela);
        // A select of one row whose columns INICIO and ULTIMO are the places of the table's
        // first and last rows (SQLite: the least and the greatest rowid, null for an empty
        // table; PostgreSQL: its first and last page, ULTIMO -1 for none), read once: rows put
        // outside them later are met by the first and last stretches, which are left open.
        QString (*extensao)(const QString &tabela);
        // Conditions of a stretch of a statement on that table alone: its rows from the place
        // :PInicio on, and those before the place :PFim, each bound as a whole number.
        QString desde, antes;
        // Places of a first stretch, small for the caches it finds cold: about 5,000 rows of a
        // narrow table.
        qint64 primeiroTrecho;
    };
    const Lugares *lugares = nullptr;
};

const Dialeto &dialetoDe(Motor motor);
