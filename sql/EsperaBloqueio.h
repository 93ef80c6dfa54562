// Waiting for a lock that another program holds, bounded by the alias's read timeout (the same
// setting that bounds a server's answer): a program that keeps its write transaction open can
// hold a run, or the start, only that long, never for ever.
#pragma once

#include "Conexao.h"

#include <functional>

// Runs tentativa until it returns true. While it fails on another program's lock (ErroBloqueio)
// or returns false, entreTentativas runs (the status line, pending input; it may throw to stop
// waiting, as a cancel does) and it is tried again a quarter of a second later. Once the wait
// has lasted the connection's read timeout, throws Conexao::erroDeBloqueio() instead, no later
// than a second after it where the engine lets a statement's wait be shortened (SQLite: a try
// waits for the lock only until that moment), else within one statement's wait
// (Conexao::segundosDeEsperaPorBloqueio). Any other error of tentativa propagates at once.
void esperarPeloBloqueio(Conexao &conexao, const std::function<bool()> &tentativa,
                         const std::function<void()> &entreTentativas);
