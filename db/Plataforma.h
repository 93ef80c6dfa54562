// The few things that differ between operating systems.
#pragma once

#include <QString>

namespace Plataforma {

// True when no one but the file's owner can read it (POSIX: no group or other permission
// bits; Windows: the owner alone in the file's access list as Qt reports it).
bool legivelSoPeloDono(const QString &caminho);

} // namespace Plataforma
