// The program's start: the window on the alias "Tercelo", or the reason it cannot open.
#pragma once

#include "Caixas.h"
#include "RecMovimentacao.h"

#include <functional>
#include <memory>

// The window, not yet shown, its runs journaled (settings/LocalDiario.h); or nothing:
// - on a first launch (neither an alias file nor the embedded database), after
//   configurarConexao() was called, instead of creating an empty database;
// - when the alias cannot be resolved or its database cannot be opened or lacks a table of the
//   stock system, after the start-up error box has shown the reason (the message as the data
//   layer words it, in Portuguese, the driver's own text after it, never a name of the
//   program's internals) and, when the user chose "Configurar conexão…" there, after
//   configurarConexao() was called.
std::unique_ptr<TRecMovimentacao> abrirJanela(Caixas &caixas,
                                              const std::function<void()> &configurarConexao);

// Starts the setup program (recmov-conexao, beside this program or on the PATH) on its own;
// false when it cannot be found or started.
bool iniciarConfiguracaoDeConexao();
