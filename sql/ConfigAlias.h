// What a connection is opened with: the engine, where the database is, the login, and how long
// to wait for the server. The alias file and the keyring fill it (settings/Alias.h); a test or
// a tool may fill it by hand.
#pragma once

#include "Motor.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ConfigAlias {
    QString nome;         // the alias, for messages
    QString arquivo;      // the alias file it was read from, for messages (empty: none)
    Motor motor = Motor::SQLite;
    QString banco;        // file path (SQLite, Firebird) or database name (PostgreSQL)
    QString host;
    int porta = 0;        // 0: the engine's default
    // PostgreSQL: several servers, tried in order, are named in host separated by commas
    // (ServidorPrincipal.h); portas then holds one port per server, or is empty when porta
    // serves them all.
    QList<int> portas;
    QString usuario = QStringLiteral("SYSDBA");
    QString senha;        // never logged, never shown
    // How the user stores the password, for the message of a login refused ("grave a senha
    // no chaveiro ..."); empty: the message says only to check it.
    QString comoGravarSenha;
    // The values are the setup window's fields, not yet saved: the message of a connection that
    // did not open names those fields where it would name the alias file's keys.
    bool naJanelaDeConfiguracao = false;
    // Firebird's connection character set; empty: the database's default character set (UTF8
    // for a NONE database, whose bytes only the alias can name).
    QString conjuntoCaracteres;
    int tempoLimiteConexao = 15; // seconds
    int tempoLimiteResposta = 120; // seconds
    // The tables (any letter case) whose names and columns the program's statements write bare
    // (NomesDoBanco.h); empty: every table and view the database shows.
    QStringList tabelasDosComandos;
};
