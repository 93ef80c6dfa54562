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

} // namespace Gatilhos
