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

// Firebird's character sets of one byte a character (not UTF8, UNICODE_FSS, NONE, OCTETS).
bool umBytePorCaractere(const QString &conjunto);

// The warning for an alias that reads a UTF8 database through a single-byte set, naming the
// setting to change; empty when there is nothing to warn of.
QString avisoDeConjunto(const QString &alias, const QString &doBanco, const QString &doAlias);
