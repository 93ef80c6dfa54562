// Database aliases: named connection settings kept outside the program, in an INI file with
// one section per alias:
//
//   [Tercelo]
//   driver=firebird          ; sqlite, firebird or postgresql
//   database=/srv/estoque.fdb
//   host=127.0.0.1           ; servers only
//   port=3050                ; servers only; the engine's default when absent
//   user name=SYSDBA         ; "SYSDBA" when absent
//   password=...             ; honoured only when the file is readable by its owner alone
//   charset=WIN1252          ; Firebird: the connection's character set, UTF8 when absent
//   connect timeout=15       ; servers: seconds to wait for the server when connecting
//   read timeout=120         ; servers: seconds one call may wait for the server's answer
//
// The file is the one named by the environment variable TERCELO_ALIASES, else
// "recmovimentacao/aliases.ini" in the user's config folder, else in the system-wide one.
// With no file at all, "Tercelo" is the embedded default: an SQLite file in the user's data
// folder (caminhoBancoEmbutido()).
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
    QString conjuntoCaracteres = QStringLiteral("UTF8"); // Firebird's connection character set
    int tempoLimiteConexao = 15; // seconds
    int tempoLimiteResposta = 120; // seconds
};

inline const QString aliasPadrao = QStringLiteral("Tercelo");
inline const QString variavelArquivoAliases = QStringLiteral("TERCELO_ALIASES");

// The alias file in force, or an empty string when there is none.
QString arquivoAliases();

// Where the embedded default database lives.
QString caminhoBancoEmbutido();

// The settings of the alias. Throws ErroBanco, naming the alias, when the file does not
// define it, names an unknown driver, an SQLite file that does not exist or a setting that is
// not valid, or holds a password while others can read it (the message says how to fix the
// file's permissions). The embedded default's folder and file are made for the user alone.
ConfigAlias resolverAlias(const QString &nome = aliasPadrao);
