// The failures of a statement that the user can act on, said with their cause and fix: the
// connection lost (the server stopped or restarted, the network between them gone), the
// session ended by an administrator, on Firebird a text that is not in the character set the
// alias reads it in (its charset setting), and on SQLite a full disk and a file that takes no
// writes. Each engine's codes and words are sorted here; any other failure has none.
#pragma once

#include "ConfigAlias.h"

#include <QSqlError>
#include <optional>

// The message for the failure of a statement on the alias's database, in Portuguese: what
// happened, that the server undoes the open transaction where it does, what to do, and the
// driver's own words last, in parentheses, when it gave any (QPSQL gives none once the server
// ended the session); nothing when the failure is none of those.
std::optional<QString> causaDaFalha(const ConfigAlias &config, const QSqlError &erro);
