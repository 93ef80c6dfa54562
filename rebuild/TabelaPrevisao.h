// A check's changes as rows of text, the one form that recmov's report and the window's
// check dialog both show and export: the heading, each change's values, and CSV; and any
// such table as aligned text for a person.
#pragma once

#include "Previsao.h"

#include <QList>
#include <QStringList>

// "Acao", "Fonte", the eight key columns, "Quantidade", "PrecoCusto", "PrecoMedio", "Origem".
const QStringList &colunasDaAcao();
// The columns of colunasDaAcao() that hold numbers (shown to the right).
bool colunaNumericaDaAcao(qsizetype coluna);

// A change's values in the order of colunasDaAcao(), an unbound price empty: for machines
// (paraMaquina: recmov's CSV and JSON) the date as aaaa-mm-dd and numbers with a point; for
// people in Brazil (the table, the window, the spreadsheet) as campoParaPessoas() writes them.
QStringList camposDaAcao(const AcaoPrevista &acao, bool paraMaquina);
// The value of column `coluna` as camposDaAcao() writes it for machines, as people in Brazil
// write it: the date as dd/mm/aaaa, a number with a decimal comma and its thousands apart
// (99.999.999.999.999,9999), every digit kept.
QString campoParaPessoas(qsizetype coluna, const QString &paraMaquina);

// Rows as CSV: separated by `separador`, RFC 4180 quoting, each line ended by CR LF. With ';'
// and the values for people, after the UTF-8 byte order mark (marcaUtf8), it is what a
// spreadsheet in Portuguese (Excel) opens as columns of dates and numbers.
QString linhasCsv(const QList<QStringList> &linhas, QChar separador = u',');
inline const QString marcaUtf8 = QStringLiteral("\uFEFF");


// Each column as wide as its widest text, two blanks apart, columns marked in aDireita to the
// right; one line per row.
QString textoAlinhado(const QList<QStringList> &linhas, const QList<bool> &aDireita);
