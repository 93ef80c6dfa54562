// Where the journal of runs is kept (rebuild/Diario.h), and whether it is kept at all:
// "recmovimentacao/diario.jsonl" in the user's data folder ($XDG_DATA_HOME, usually
// ~/.local/share), in a folder for the user alone, made by the first line written. The setting
//
//   [diario]
//   ativo=false
//
// in "recmovimentacao/recmovimentacao.ini" of the user's config folder turns it off.
#pragma once

#include <QString>

// The journal file; empty when the journal is off.
QString arquivoDoDiario();
