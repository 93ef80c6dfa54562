// The yardstick of the benchmark: the same ledger rows written by one set-based
// INSERT ... SELECT ... WHERE NOT EXISTS per source, the fastest the database can do it, in
// the dialect of the connection's engine.
#pragma once

#include "db/Conexao.h"

#include <QDate>

// Runs the five statements for the period inside a transaction and rolls it back, so the data
// are left as they were. Returns the number of rows the statements inserted.
qint64 referenciaConjunto(Conexao &conexao, const QDate &inicio, const QDate &fim);
