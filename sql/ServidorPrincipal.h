// PostgreSQL with a primary server and standbys. An alias may name several servers, tried in
// order (host=h1,h2 with port=p1,p2, or one port for all); the connection then asks libpq for
// the one that accepts writes (target_session_attrs=read-write), so that after a failover the
// promoted server is found with no change to the alias. A run writes the ledger: a server that
// only reads (a hot standby, pg_is_in_recovery(), or one whose transactions are read-only) is
// refused when the connection opens, with a message that names it.
#pragma once

#include "ConfigAlias.h"
#include "Erros.h"

#include <QSqlDatabase>
#include <optional>

namespace ServidorPrincipal {

// Whether the alias names more than one server (a comma in host=).
bool variosServidores(const ConfigAlias &config);

// libpq's connect options for the servers: the ports when there are several, and which
// server to take (the one that accepts writes, when there are several).
QString opcoes(const ConfigAlias &config);

// The server ("host:port") that the open connection reached, when that server only reads.
std::optional<QString> soDeLeitura(const QSqlDatabase &banco);

// When a connection to several servers failed: the first of them that answers, as "host:port",
// if it answers but only reads (the primary being down or not among them). Opens and closes a
// connection of its own, with the settings of the one that failed.
std::optional<QString> servidorQueSoLe(const QSqlDatabase &falhou);

// The start refused: the alias reaches only a server that reads.
ErroBanco erroSoDeLeitura(const ConfigAlias &config, const QString &servidor);

} // namespace ServidorPrincipal
