// Writing an alias, as the setup program "Configurar conexão" does: its section in the alias
// file the program reads (Alias.h), the file readable by its owner alone, and the password in
// the system keyring unless the user asks for it in the file.
#pragma once

#include "sql/ConfigAlias.h"

#include <QString>

// The file an alias is written to: the one in force (arquivoAliases()), else
// "recmovimentacao/aliases.ini" in the user's config folder.
QString arquivoParaGravarAliases();

// Writes (or replaces) the alias's section with the config's settings: driver, database, and
// for a server host, port (when not the default), user name, charset (Firebird), connect and
// read timeouts. The password goes to the file only when senhaNoArquivo, else to the keyring
// (an empty one is not stored), which is written and read back before the file is: when the
// keyring fails, ErroChaveiro is thrown and the file is as it was. The file's other sections
// are kept; the file and its folder are made for the user alone. Throws ErroBanco, naming the
// alias and the file, when the file cannot be written.
void gravarAlias(const QString &arquivo, const ConfigAlias &config, bool senhaNoArquivo);
