// Database aliases: named connection settings kept outside the program, in an INI file with
// one section per alias:
//
//   [Tercelo]
//   driver=firebird          ; sqlite, firebird or postgresql
//   database=/srv/estoque.fdb
//   host=127.0.0.1           ; servers only; PostgreSQL: several, tried in order: h1,h2
//   port=3050                ; servers only; the engine's default when absent; PostgreSQL:
//                            ; one per server (p1,p2) or one for all
//   user name=SYSDBA         ; "SYSDBA" when absent
//   password=...             ; honoured only when the file is readable by its owner alone
//   charset=WIN1252          ; Firebird: the connection's character set, UTF8 when absent
//   connect timeout=15       ; servers: seconds to wait for the server when connecting
//   read timeout=120         ; seconds one call may wait for the server's answer, and on
//                            ; every engine how long to wait for another program's lock
//
// The file is the one named by the environment variable TERCELO_ALIASES, else
// "recmovimentacao/aliases.ini" in the user's config folder, else in the system-wide one.
// With no file at all, "Tercelo" is the embedded default: an SQLite file in the user's data
// folder (caminhoBancoEmbutido()).
#pragma once

#include "sql/ConfigAlias.h"

#include <QString>
#include <optional>

inline const QString aliasPadrao = QStringLiteral("Tercelo");
inline const QString variavelArquivoAliases = QStringLiteral("TERCELO_ALIASES");

// The alias file in force, or an empty string when there is none.
QString arquivoAliases();

// Where the alias file goes in the user's own config folder.
QString arquivoAliasesDoUsuario();

// Where the embedded default database lives.
QString caminhoBancoEmbutido();

// The settings of the alias. Throws ErroBanco, naming the alias, when the file does not
// define it, names an unknown driver, an SQLite file that does not exist or a setting that is
// not valid, or holds a password while others can read it (the message says how to fix the
// file's permissions). The embedded default's folder and file are made for the user alone.
ConfigAlias resolverAlias(const QString &nome = aliasPadrao);

// Where an SQLite alias's database lies: a relative path beside the alias file `arquivo` (the
// one rule of the program, recmov and the setup window), made absolute; an absolute path and
// ":memory:" as written. A path made here has the system's own separators.
QString caminhoDoBancoSQLite(const QString &banco, const QString &arquivo);

// The alias as the file in force writes it, for the setup window to edit even when the program
// would refuse it: every value the file holds (an SQLite path made absolute, the password from
// the file, else the keyring's), whether the password came from the file, and the reasons
// resolverAlias() would refuse the alias, in its words (empty when it would open it). Nothing
// when there is no alias file or it does not define the alias; throws ErroBanco, naming the
// alias, when the file cannot be read.
struct AliasParaEditar {
    ConfigAlias config;
    bool senhaNoArquivo = false;
    QString problema;
};
std::optional<AliasParaEditar> aliasParaEditar(const QString &nome);
