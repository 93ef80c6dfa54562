// The type filters of recmov, taken as the window takes what is typed into its edits, and what
// it means when one of them matched nothing.
//
// The window turns typed letters into capitals and accepts at most 2 characters for the order
// type and 1 for the movement kind; so does recmov: "--tipo-pedido v1" selects the orders of
// type V1 and a longer value is refused as the window would never hold it. A filter that
// selects no source row of the period is most often a typo ("1" for "01"): a check then looks
// at nothing and would report nothing missing, so the report and standard error say so and the
// exit status is one of its own (see main.cpp).
#pragma once

#include "rebuild/EntradasExecucao.h"

#include <QStringList>
#include <optional>

// Sets the two filters of `entradas` from the options' values; the reason, in Portuguese, when
// one is longer than the window's edit allows.
std::optional<QString> lerFiltros(const QString &tipoPedido, const QString &tipoMvEntSai,
                                  EntradasExecucao &entradas);

// One text per filter that selected no row of its source in the period the run went over, as
// "nenhum pedido do tipo 1 no período"; empty when every filter given found rows.
QStringList filtrosSemLinhas(const EntradasExecucao &entradas, const ResumoExecucao &resumo);
