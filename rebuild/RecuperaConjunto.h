// How a source is rebuilt: by default by a few set-based statements inside the database, with
// the same ledger rows, the same summary, the same gauge and status text as row by row; the
// days where those statements could differ from row by row, and the whole run when it asks for
// it (EntradasExecucao::porLinha), row by row.
//
// The period runs in blocks of whole days (PlanoDeBlocos.h): a set-based block is counted and
// then inserted by one statement (in a check, listed too: ComandosConjunto::inserirListando,
// its rows handed over once the insert has written them), the
// gauge advances by the block's rows, and a cancel is honoured between blocks and after the last
// one; a block of days that hold a row only the row-by-row way handles exactly
// (ComandosConjunto::diasSoPorLinha, read by a pass over each span of days before its blocks)
// goes row by row, the other blocks stay set-based.
// Everything goes into the rebuild's one transaction, so an error or a cancel still rolls back
// the whole source. The set-based blocks apply the operation gate once per operation code, as
// the row-by-row way applies it per header.
#pragma once

#include "Execucao.h"

#include "stock/ComandosConjunto.h"

#include <functional>

// The row-by-row rebuild of a source over a period: selecionar() opens the source rows (the
// headers, where the source has items) of the period and returns them, percorrer() walks that
// open selection writing as the rebuild writes (Execucao::percorrer, percorrerCabecalhos).
// Neither starts the gauge nor commits.
struct RecuperacaoPorLinha {
    std::function<Consulta &(const Periodo &)> selecionar;
    std::function<void()> percorrer;
};

// Rebuilds the source over the run's period and returns its summary, committed (a check's left
// to whoever runs the check). The whole source goes row by row when the run asks for it, when
// the period is not two dates, or when ComandosConjunto::tudoPorLinha says so.
ResumoFonte recuperarFonte(Execucao &execucao, FonteMovimento fonte, const FiltroConjunto &filtro,
                           const QString &status, const RecuperacaoPorLinha &porLinha);
