// A statement that writes each row a select computes and hands every row back, as a result:
// the rows computed once for the write and the listing, where the engine has no insert that
// returns many rows (Dialeto::gravarDevolvendo).
#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>

struct GravacaoDevolvendo {
    QString selecao;         // the select, in the order its rows come back
    QStringList parametros;  // its parameters, written ":NOME" in it
    QStringList datas;       // of those, the ones that take a date and time
    QString insercao;        // an INSERT ... VALUES that names the select's columns as F.COLUNA
    QString condicao;        // which rows it writes (F.COLUNA ...); empty: every row
    QStringList devolvidas;  // the select's columns handed back, in that order
    QSqlRecord descricao;    // the select's columns as the driver describes them (Consulta::registro)
    bool semInteiro64 = false; // the database declares no 64-bit integer (Firebird's dialect 1)
};

// A select of one row whose column SEM_INTEIRO64 is 1 where the database declares no 64-bit
// integer (semInteiro64).
inline const QString consultaSemInteiro64 =
    QStringLiteral("SELECT CASE WHEN MON$SQL_DIALECT < 3 THEN 1 ELSE 0 END AS SEM_INTEIRO64 FROM MON$DATABASE");

// The column that follows the ones handed back: the rows written so far, the last row's all of them.
inline const QString colunaEscritas = QStringLiteral("ESCRITAS");

// Firebird: a selectable EXECUTE BLOCK whose cursor reads the select whole, writing each row
// that meets the condition and suspending with every row, so that each fetch of the client runs
// the block until it has handed over the rows that fetch takes. A select that sorts (ORDER BY)
// computes all its rows before the first is written, so its probes read the table as an
// INSERT ... SELECT reads it; a refusal by a unique key fails the fetch that meets it, after
// rows were written and handed over (Consulta::percorrerNovas undoes them). Each column handed
// back is declared with the type the select's column has (text in the database's character
// set; a 64-bit integer, scaled or not, as a DOUBLE PRECISION where the database has none, as
// dialect 1 keeps its wide NUMERICs), the parameters of datas as TIMESTAMP, the others as text.
QStringList gravarDevolvendoFirebird(const GravacaoDevolvendo &gravacao);
