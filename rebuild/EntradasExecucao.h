// What a run reads from the window: the period texts and the filters and option of the
// rebuilds. The window hands them over; nothing in the core reads a widget.
#pragma once

#include "Previsao.h"
#include "stock/MontaSql.h"

#include <QString>

struct EntradasExecucao {
    Periodo periodo;             // "dd/mm/yyyy"; an empty field is "  /  /    "
    QString tipoPedido;          // order type filter, as typed
    QString tipoMvEntSai;        // movement kind filter, as typed (a blank is a value)
    bool prodBaixaEmOutro = false;
    // Row by row only, the reference way: one probe and at most one insert per source row. By
    // default a source is rebuilt by set-based statements, with the same result, and falls
    // back to row by row where they could differ.
    bool porLinha = false;
    // Set, the run is a check: it hands every change it makes over to this, and leaves nothing
    // written (Previsao.h). It goes the same way as a run: set-based, or row by row with porLinha.
    RegistroPrevisao verificacao = {};
    // How many source rows the set-based way's first pass over the rows that need the
    // row-by-row way reads (PlanoDeBlocos.h); 0, the default. Tests make it small to go over
    // many passes.
    int linhasPorPassagem = 0;
    // How many places of the ledger the first stretch of the option's delete takes
    // (PlanoDeTrechos.h); 0, the default: the engine's own first stretch. Tests make it small
    // to go over many stretches.
    qint64 lugaresPorTrecho = 0;

    bool emConjunto() const { return !porLinha; }
};
