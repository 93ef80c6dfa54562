// The database engines that an alias can stand for. Each differs in how it wants dates bound
// and how it hands them back; ValoresDriver.h hides that from the rest of the program.
#pragma once

#include <QString>
#include <optional>

enum class Motor { SQLite, Firebird, PostgreSQL };

// "sqlite", "firebird", "postgresql" (any letter case); nothing for an unknown name.
std::optional<Motor> motorPorNome(const QString &nome);
QString nomeDoMotor(Motor motor);
// The Qt SQL driver for the engine: QSQLITE, QIBASE, QPSQL.
QString driverQt(Motor motor);

// Whether the driver can hand a result over a row at a time while other statements run on the
// same connection. QPSQL cannot: it fetches a forward-only result row by row and loses the rest
// of it as soon as another statement runs, so its results are fetched whole.
bool leituraIntercalavel(Motor motor);

// Whether a statement prepared outside an explicit transaction must be prepared again for each
// execution. QIBASE gives such a statement a snapshot transaction of its own and keeps it for
// as long as the statement stays prepared: run again, a select would not see what was committed
// since, and run inside a later explicit transaction it would not see that transaction's rows.
bool preparoUsaUmaVezForaDeTransacao(Motor motor);
