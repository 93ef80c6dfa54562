// The few things that differ between operating systems.
#pragma once

#include <QString>

namespace Plataforma {

// True when no one but the file's owner can read it (POSIX: no group or other permission
// bits; Windows: the owner alone in the file's access list as Qt reports it).
bool legivelSoPeloDono(const QString &caminho);

// Keeps the program's own handling of SIGINT and SIGTERM across a call into a library that
// takes them over (Firebird's client library does, at its first connection, and then ignores
// both): on destruction the handlers the program had before its first such call are back, so
// Ctrl+C and kill end the program as they would without the library. Nothing on Windows.
class ManterSinais {
public:
    ManterSinais();
    ~ManterSinais();
    ManterSinais(const ManterSinais &) = delete;
    ManterSinais &operator=(const ManterSinais &) = delete;
};

} // namespace Plataforma
