// The database servers that the suites can run on, as the environment describes them, and one
// test database on them.
//
//   RECMOV_TEST_FIREBIRD="host=H port=N user=U password=P folder=DIR [isql=PROGRAM]"
//   RECMOV_TEST_POSTGRESQL="host=H port=N user=U password=P"
//
// folder: where the Firebird server keeps the test databases (a path on the server's machine);
// isql: Firebird's command-line client, "isql-fb" by default (the driver cannot create or drop a
// database). scripts/servers.sh starts throwaway servers and exports both variables.
#pragma once

#include "sql/ConfigAlias.h"

#include <optional>

namespace ServidorTeste {

// The environment variable of the engine's server settings.
QString variavel(Motor motor);

// The engine's server settings (for Firebird, banco is the folder), or nothing when the
// variable is absent. Throws ErroBanco when the variable is malformed.
std::optional<ConfigAlias> configuracao(Motor motor);

// A new empty database of a name of its own on the server; its settings. On Firebird the
// database's default character set is the given one (UTF8, WIN1252, NONE..., with a collation:
// "WIN1252 COLLATION WIN_PTBR"; ending in " DIALECT 1", a database of SQL dialect 1, as older
// servers made them) and the settings connect in it (in WIN1252 for a NONE
// database: the bytes an older system wrote there). PostgreSQL's databases are UTF-8, sorted
// by code point, or by the ICU locale that "ICU pt-BR" names.
ConfigAlias criarBanco(const ConfigAlias &servidor, const QString &conjunto = QStringLiteral("UTF8"));

// Runs the statements on a Firebird database of SQL dialect 1 through Firebird's command-line
// client, in that dialect: a client of dialect 3, as the program is, may not change its tables.
void executarNoDialeto1(const ConfigAlias &banco, const QStringList &comandos);

// Drops the database that criarBanco created; nobody may be connected to it any more.
void apagarBanco(const ConfigAlias &banco);

} // namespace ServidorTeste
