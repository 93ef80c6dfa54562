// The character set a database keeps its text in, and the one a connection to it should ask
// for: what the setup program proposes for "charset".
#pragma once

#include "Conexao.h"

#include <optional>

// The database's default character set as the engine names it (Firebird: RDB$DATABASE;
// PostgreSQL: the database's encoding); nothing for SQLite, which keeps UTF-8.
std::optional<QString> conjuntoPadraoDoBanco(Conexao &conexao);

// The connection character set for a database whose default is that: the same, except NONE,
// whose bytes the older Windows programs of the stock system wrote as WIN1252.
QString conjuntoPropostoPara(const QString &padraoDoBanco);
