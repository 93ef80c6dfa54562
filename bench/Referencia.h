// The yardsticks of the benchmark, in the dialect of the connection's engine, each source's
// rows shaped like the ledger's:
//   bare:      one set-based INSERT ... SELECT ... WHERE NOT EXISTS per source, one commit for
//              all: the fastest the database can write those rows, the physical limit;
//   same work: what a DBA would write by hand to do exactly the rebuild's job: per source,
//              ROW_NUMBER() OVER (PARTITION BY the ledger key ORDER BY the stated order), the
//              first row of each key the ledger lacks inserted, a commit per source.
// Both insert the rows a run inserts where no key repeats in a source; only the second keeps
// the first of a repeated key in the stated order, as a run does.
#pragma once

#include "sql/Conexao.h"

#include <QDate>

struct Referencia {
    qint64 inseridas = 0;       // rows the statements inserted
    double segundos = 0;        // the statements' time
    double segundosCommit = 0;  // the commits', which a rebuild pays as well
    double total() const { return segundos + segundosCommit; }
};

enum class Regua { Nua, MesmoTrabalho };

// Runs the five statements for the period inside a transaction and commits as the yardstick
// says; the caller deletes the rows again.
Referencia medirRegua(Conexao &conexao, Regua regua, const QDate &inicio, const QDate &fim);
