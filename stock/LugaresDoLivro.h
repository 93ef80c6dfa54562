// Where the ledger MVGERAL's rows lie in its table (Dialeto::Lugares), read once, for a delete
// of many of its rows to go in stretches of places that each read only their own part of the
// table (Textos::Trecho), where no index on the rows' dates would let a stretch of days do so.
#pragma once

#include "sql/Conexao.h"

#include <optional>

struct LugaresDoLivro {
    qint64 primeiro = 0, ultimo = 0; // the places of the first and last rows, ultimo >= primeiro
    qint64 primeiroTrecho = 0;       // the places a first stretch takes on this engine
};

// None where the engine, the server or the table has no such places, or the ledger holds no
// row: then a delete goes whole. Throws ErroBanco when they cannot be read.
std::optional<LugaresDoLivro> lerLugaresDoLivro(Conexao &conexao);
