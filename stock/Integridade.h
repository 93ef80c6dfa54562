// The engine's own integrity check of the tables a run reads and writes (the ledger, the source
// tables, the operations and the products), before a check or a run trusts them: a damaged
// SQLite file can still answer the run's statements, its damage unseen, until a page that the
// run happens to read gives way.
#pragma once

#include "sql/Conexao.h"

#include <functional>

// Checks each table of Tabelas::lidasPorUmaExecucao() in turn, calling antesDaTabela with its
// name first (a status line; it may throw to stop, as a cancel does). Throws
// Conexao::erroDeDano() naming the first damaged table and what the engine found there, or
// ErroBanco in the server's words when it cannot read one. Another program's lock is waited for
// as a run waits (EsperaBloqueio.h).
void verificarIntegridade(Conexao &conexao,
                          const std::function<void(const QString &tabela)> &antesDaTabela);

// Before a run or a check writes: the engine's quick check of the whole file (SQLite's
// quick_check, Dialeto::verificacaoRapida), every page read once, since a write lands on pages
// the run's statements never read. Throws Conexao::erroDeDano() with what it found when the file
// is damaged, so that nothing is written into it. Nothing on the servers. Another program's lock
// is waited for as a run waits. The connection must have no transaction open.
// While it reads (seconds on a file of gigabytes), on a connection of its own in a thread of its
// own (AcompanhaSqlite.h), acompanhar runs 20 times a second (the gauge, the status line, the
// window's input; it may throw to stop, as a cancel does); the check lasts at most the alias's
// read timeout, then throws ErroBanco saying so, nothing written. Where SQLite cannot be
// interrupted a stop waits for the check's end.
void exigirArquivoIntegro(Conexao &conexao, const std::function<void()> &acompanhar = {});
