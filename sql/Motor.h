// The database engines that an alias can stand for. Each differs in how it wants dates bound
// and how it hands them back; ValoresDriver.h hides that from the rest of the program.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <functional>
#include <optional>

enum class Motor { SQLite, Firebird, PostgreSQL };

// "sqlite", "firebird", "postgresql" (any letter case); nothing for an unknown name.
std::optional<Motor> motorPorNome(const QString &nome);
QString nomeDoMotor(Motor motor);
// The engine's name as people write it ("SQLite", "Firebird", "PostgreSQL"), for messages and
// windows.
QString nomeLegivelDoMotor(Motor motor);
// A connection of that name on the engine's Qt SQL driver: Qt's QSQLITE and QPSQL, the
// program's own for Firebird. Invalid when the driver is not installed. On the servers it reads
// an exact number exactly (QSql::HighPrecision: a NUMERIC as the text of its decimals).
QSqlDatabase novaConexaoQt(Motor motor, const QString &nomeConexao);

// Whether the driver can hand a result over a row at a time while other statements run on the
// same connection. QPSQL cannot: it fetches a forward-only result row by row and loses the rest
// of it as soon as another statement runs, so its results are fetched whole.
bool leituraIntercalavel(Motor motor);

// What ends the open connection from the client's side at once, callable from another thread
// while the connection's own thread waits for the server; nothing for SQLite, which has no
// server. Valid while the connection stays open.
std::function<void()> abortadorDaConexao(Motor motor, const QSqlDatabase &banco);

// What kind of failure the driver reported for a statement.
enum class FalhaComando {
    Outra,
    ChaveDuplicada, // a unique key already holds the values
    Bloqueio,       // waited for another transaction's lock longer than allowed
    Dano,           // the database's file is damaged or is not a database (SQLite)
};
FalhaComando tipoDaFalha(Motor motor, const QSqlError &erro);

