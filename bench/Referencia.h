// The yardstick of the benchmark: the same ledger rows written by one set-based
// INSERT ... SELECT ... WHERE NOT EXISTS per source, the fastest the database can do it, in
// the dialect of the connection's engine.
#pragma once

#include "sql/Conexao.h"

#include <QDate>

struct Referencia {
    qint64 inseridas = 0;       // rows the statements inserted
    double segundos = 0;        // the statements' time
    double segundosCommit = 0;  // the commit's, which a rebuild pays as well
};

// Runs the five statements for the period inside a transaction and commits it, as a rebuild
// commits its rows; the caller deletes them again.
Referencia referenciaConjunto(Conexao &conexao, const QDate &inicio, const QDate &fim);
