// The delete that the option "one product written off into another" makes before the orders'
// rebuild: the period's ledger rows of types 51, 55 and 56, or of the one order type typed
// (none when it is not one of the three), in the source's transaction, counted in
// resumo.removidos; a check lists each of them (AcaoPrevista::Tipo::Remover).
//
// While it goes on, the status line says so and the gauge (one with no maximum) moves, a
// cancel is honoured, and a wait for another program's lock is said: where the engine hands
// back each row it deletes (Firebird), as many short calls that read the ledger once, the
// gauge moving every so often by the rows of that while; elsewhere as one delete per stretch
// of the ledger's places (PlanoDeTrechos.h), the gauge moving by the rows of each, or as one
// delete of the whole table where its rows have no such places.
#pragma once

#include "Execucao.h"

void apagarTiposDoPeriodo(Execucao &execucao, const Periodo &periodo, const QString &tipoPedido);
