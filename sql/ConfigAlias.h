// What a connection is opened with: the engine, where the database is, the login, and how long
// to wait for the server. The alias file and the keyring fill it (settings/Alias.h); a test or
// a tool may fill it by hand.
#pragma once

#include "Motor.h"

#include <QString>

struct ConfigAlias {
    QString nome;         // the alias, for messages
    Motor motor = Motor::SQLite;
    QString banco;        // file path (SQLite, Firebird) or database name (PostgreSQL)
    QString host;
    int porta = 0;        // 0: the engine's default
    QString usuario = QStringLiteral("SYSDBA");
    QString senha;        // never logged, never shown
    // Firebird's connection character set; empty: the database's default character set (UTF8
    // for a NONE database, whose bytes only the alias can name).
    QString conjuntoCaracteres;
    int tempoLimiteConexao = 15; // seconds
    int tempoLimiteResposta = 120; // seconds
};
