// Triggers of the kind stock systems keep on their tables, written for one engine: a test
// creates them on its database after writing its rows.
#pragma once

#include "sql/Motor.h"

#include <QStringList>

namespace Gatilhos {

// The statements that make every new ledger row's DT_MOVIMENTO hold 10:30 of its own day, as a
// stock system that stamps the time of the write into a TIMESTAMP column does (a BEFORE INSERT
// trigger on Firebird and PostgreSQL, an AFTER INSERT one that rewrites the row on SQLite).
// Each statement runs as it is, unprepared.
QStringList horaNoLedger(Motor motor);

// The ledger of an ERP: every new MVGERAL row numbered in a column ID, NOT NULL, by a BEFORE
// INSERT trigger from a generator (Firebird) or a sequence (PostgreSQL), GEN_MVGERAL_ID; and
// the balance table SALDOESTOQUE (CODEMPRESA, CODPROD, SALDO) that triggers keep equal to the
// sum of the ledger's QUANTIDADE per company and product as rows are inserted, updated and
// deleted. SQLite, which has no generators, gets the balance alone. Run on an empty ledger.
QStringList livroDeErp(Motor motor);

} // namespace Gatilhos
