// The program's start: the window on the alias "Tercelo", or the reason it cannot open.
#pragma once

#include "Caixas.h"
#include "RecMovimentacao.h"

#include <memory>

// The window, not yet shown; or, when the alias cannot be resolved or its database cannot be
// opened or lacks a table of the stock system, nothing, after the error box has shown the
// reason: the message as the data layer words it, in Portuguese, the driver's own text after
// it, and never a name of the program's internals.
std::unique_ptr<TRecMovimentacao> abrirJanela(Caixas &caixas);
