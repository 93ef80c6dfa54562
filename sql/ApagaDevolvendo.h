// A delete that hands back each row it removes as a row of a result, written as one statement
// that the engine runs only as far as its rows are fetched (Dialeto::apagarDevolvendo).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// One parameter of the delete's condition: its name (written ":Nome" in the condition) and the
// column of the table it is compared with, whose type it takes.
using ParametroDaColuna = std::pair<QString, QString>;

// The column of such a result that is 1 on a row the delete left in the table because another
// transaction holds it (a lock, an update of another program's), 0 on a row it removed.
inline const QString colunaPresa = QStringLiteral("PRESA");

// A line of a statement inside a Firebird block whose inputs are the client's parameters of these
// names: each written ":Nome" in the line becomes the block's own input.
QString noBlocoFirebird(QString linha, const QStringList &parametros);

// Firebird: an EXECUTE BLOCK whose cursor reads the table once, in its natural order, deleting
// its current row and suspending with it; each fetch of the client runs the block until it has
// handed over the rows that fetch takes, so every call is short however many rows go, and no
// part reads again what an earlier one read. Each column of `colunas` (none: colunaPresa alone,
// the least a fetch carries) comes back under its own name and with its column's type (TYPE OF
// COLUMN: character set and collation too), then colunaPresa. A row another transaction holds
// does not fail the statement, which would leave the rows that the failing fetch removed
// uncounted: it comes back held, and a later run of the block meets it again, and only it and
// the rows still to remove.
QStringList apagarDevolvendoFirebird(const QString &tabela, const QStringList &colunas,
                                     const QStringList &condicao,
                                     const QList<ParametroDaColuna> &parametros);
