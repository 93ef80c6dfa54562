// The stock system's schema, as far as this program reads or writes it. The program itself
// creates no table: the demo-data tool, the tests and the benchmarks use this to build a
// database to work on.
#pragma once

#include "DefinicaoTabela.h"
#include "sql/Conexao.h"

#include <QStringList>

// The DDL statements of the flavour (Feitio in DefinicaoTabela.h), one per element, accepted
// as they stand by SQLite, Firebird and PostgreSQL.
QStringList ddlEsquema(Feitio feitio = Feitio::Atual);

// Creates every table of the schema in the (empty) database, in one transaction of its own:
// the connection must have none open. Nothing is created when a statement fails.
void criarEsquema(Conexao &conexao, Feitio feitio = Feitio::Atual);
// The same with the given statements (ddlEsquema's, altered).
void criarEsquema(Conexao &conexao, const QStringList &ddl);
