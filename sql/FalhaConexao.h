// Why a connection did not open, in words that say how to fix it: the driver's error sorted
// into what the user can act on (no server at that address, a login refused, a character set
// the server does not know), then one message in Portuguese that names the alias, its file,
// the engine, host and port, says what to do, and keeps the driver's own text as a last line
// ("Detalhe do driver: ...").
#pragma once

#include "ConfigAlias.h"

#include <QSqlError>

enum class FalhaConexao {
    ServidorInacessivel, // nothing answers at host:port, or the name does not resolve
    LoginRecusado,       // user unknown, password wrong or missing
    ConjuntoCaracteres,  // Firebird: the connection's character set is not one it knows
    SemClienteFirebird,  // Firebird: no client library on this machine
    BancoInexistente,    // the server answers, but holds no database of that name or path
    Outra,
};

FalhaConexao classificarFalhaConexao(Motor motor, const QSqlError &erro);

// The whole message for a connection that did not open.
QString mensagemFalhaConexao(const ConfigAlias &config, FalhaConexao falha,
                             const QString &textoDoDriver);

// "Firebird em 127.0.0.1, porta 3050, banco /srv/estoque.fdb", or for SQLite "SQLite, arquivo
// /x/estoque.db": the database the alias points at.
QString ondeEstaOBanco(const ConfigAlias &config);
