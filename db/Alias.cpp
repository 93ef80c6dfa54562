#include "Alias.h"
// Placeholder: the alias file is read by the next change.
QString arquivoAliases() { return {}; }
QString caminhoBancoEmbutido() { return {}; }
ConfigAlias resolverAlias(const QString &nome) { ConfigAlias c; c.nome = nome; return c; }
