// The system keyring (the Secret Service on Linux through QtKeychain, Chaveiro.cpp; the
// Credential Manager on Windows, Chaveiro_windows.cpp): one entry per alias, under the service
// "recmovimentacao" and the alias's name in
// lower case, since alias names match whatever their letter case. A password kept there serves
// an alias whose file holds none (resolverAlias()); recmov-senha stores it.
//
// Both calls wait for the keyring's answer in a local event loop, so they need a
// QCoreApplication. A password never goes into a message.
#pragma once

#include <QString>
#include <optional>

// The alias's password, or nothing when the keyring holds no entry for it, holds an empty one,
// or cannot be reached (no keyring on the machine, a locked one the user did not open).
std::optional<QString> senhaDoChaveiro(const QString &alias);

// Stores the alias's password in place of any earlier one. Throws ErroBanco, naming the alias
// and giving the keyring's own reason, when the keyring refuses it.
void guardarSenhaNoChaveiro(const QString &alias, const QString &senha);
