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
