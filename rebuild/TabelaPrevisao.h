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

// A change's values in the order of colunasDaAcao(): the date as aaaa-mm-dd (dataIso) or
// dd/mm/aaaa, numbers with a point, an unbound price empty.
QStringList camposDaAcao(const AcaoPrevista &acao, bool dataIso);

// Rows as CSV: comma-separated, RFC 4180 quoting, each line ended by CR LF.
QString linhasCsv(const QList<QStringList> &linhas);


// Each column as wide as its widest text, two blanks apart, columns marked in aDireita to the
// right; one line per row.
QString textoAlinhado(const QList<QStringList> &linhas, const QList<bool> &aDireita);
