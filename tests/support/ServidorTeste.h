// The database servers that the suites can run on, as the environment describes them, and one
// test database on them.
//
//   RECMOV_TEST_FIREBIRD="host=H port=N user=U password=P folder=DIR [isql=PROGRAM]"
//   RECMOV_TEST_POSTGRESQL="host=H port=N user=U password=P"
//
// folder: where the Firebird server keeps the test databases (a path on the server's machine);
// isql: Firebird's command-line client, "isql-fb" by default (QIBASE cannot create or drop a
// database). scripts/servers.sh starts throwaway servers and exports both variables.
#pragma once

#include "db/Alias.h"

#include <optional>

namespace ServidorTeste {

// The environment variable of the engine's server settings.
QString variavel(Motor motor);

// The engine's server settings (for Firebird, banco is the folder), or nothing when the
// variable is absent. Throws ErroBanco when the variable is malformed.
std::optional<ConfigAlias> configuracao(Motor motor);

// A new empty database, UTF-8, of a name of its own on the server; its settings.
ConfigAlias criarBanco(const ConfigAlias &servidor);

// Drops the database that criarBanco created; nobody may be connected to it any more.
void apagarBanco(const ConfigAlias &banco);

} // namespace ServidorTeste
