// The set-based way of rebuilding one source: the same ledger rows, the same summary, the same
// gauge and status text as row by row, computed by a few statements inside the database.
//
// The period runs in blocks of whole days (PlanoDeBlocos.h): each block is counted and then
// inserted by one statement, the gauge advances by the block's rows, and a cancel is honoured
// between blocks and after the last one. Everything goes into the rebuild's one
// transaction, so an error or a cancel still rolls back the whole source. The operation gate
// is applied once per operation code, as the row-by-row rebuild applies it per header.
#pragma once

#include "Execucao.h"

#include "stock/ComandosConjunto.h"

#include <optional>

// The source's summary, or nothing when its period holds rows that only the row-by-row rebuild
// handles exactly (ComandosConjunto::linhasSoPorLinha) or when the period is not two dates;
// then nothing was written or shown and the caller rebuilds the source row by row.
std::optional<ResumoFonte> recuperarEmConjunto(Execucao &execucao, FonteMovimento fonte,
                                               const FiltroConjunto &filtro, const QString &status);
