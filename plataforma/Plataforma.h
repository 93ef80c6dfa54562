// The few things that differ between operating systems, each behind one call: one file per
// system implements them all (Plataforma_posix.cpp, Plataforma_windows.cpp), and no other file
// of the program tests which system it runs on.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Plataforma {

// True when no one but the file's owner can read it (POSIX: no group or other permission
// bits; Windows: no entry of the file's access list lets anyone but its owner, the system
// account and the administrators read it).
bool legivelSoPeloDono(const QString &caminho);

// The folder (and its parents) made when missing; the folder itself then opens to its owner
// alone (POSIX: mode 0700; Windows: the user's profile already protects it). False when it
// cannot be made.
bool criarPastaDoDono(const QString &pasta);

// The file made empty when missing, readable and writable by its owner alone (POSIX: 0600;
// Windows: an access list of its own with the user, the system account and the administrators
// only); an existing one loses any permission of the others. False when that fails.
bool criarArquivoDoDono(const QString &caminho);

// Ends both directions of a connected socket at once, from any thread: a call blocked reading
// it, or waiting for it to be readable, returns with an error. POSIX: the descriptor stays open
// for its owner to close. Windows, where ending the directions wakes no one waiting on the
// socket: the socket is closed; its owner's own close then fails harmlessly, so the owner must
// give up the connection before it opens another socket, whose handle could be the same.
void encerrarSocket(qintptr socket);

// The user's own folder for what lives only while programs run (locks): POSIX:
// $XDG_RUNTIME_DIR, else /run/user/<uid> when it is the user's (a cron job has no
// XDG_RUNTIME_DIR but shares the folder of the user's sessions), else the user's cache folder;
// Windows: the user's temporary folder. Never a folder other users can write to.
QString pastaDeExecucao();

// Whether the standard stream (0 input, 1 output, 2 error) is a terminal, a person at it,
// rather than a pipe or a file.
bool ehTerminal(int fluxoPadrao);

// The console shows the UTF-8 text the programs write: on Windows the console's output code
// page is UTF-8 until the program ends, then what it was; elsewhere the terminal's own setting
// holds. Called first thing in main of a console program.
void consoleEmUtf8();

// Standard output carries the bytes the program writes, unchanged: on Windows it leaves the C
// runtime's text mode, which would turn a report's CR LF into CR CR LF; elsewhere nothing to do.
void saidaPadraoSemConversao();

// One line typed at the terminal (standard input), without its line break, with the echo off
// while it is typed and on again however the read ends (Ctrl+C and SIGTERM included). Nothing
// when the input ended. Windows: read from the console in UTF-16, whatever its code page.
std::optional<QString> linhaDoTerminalSemEco();

// SIGINT and SIGTERM end the program from here on, whatever it shows (a message box waiting
// for its OK included), even when whoever started it left them ignored: a shell script starts
// its background jobs with SIGINT ignored. Called first thing in main. Nothing on Windows.
void sinaisEncerramOPrograma();
// The name of the user the program runs as (POSIX: the password database's entry of the
// effective user; Windows: USERNAME).
QString usuario();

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

// Where Firebird's client library may be, in the order to try: absolute paths of files that may
// be there, and bare names that the system's own loader looks for in its usual places. POSIX:
// libfbclient.so.2 beside the program, in /opt/firebird/lib (Firebird's own installer), then
// the loader's paths. Windows: fbclient.dll, then gds32.dll, beside the program, in the folder
// of the default Firebird instance that Firebird's installer records in the registry (and its
// bin folder, where Firebird 2.5 kept it), then the loader's search (system folders, PATH).
QStringList bibliotecasClienteFirebird();

// The library of SQLite that Qt's SQLite driver uses, to reach SQLite's own functions: POSIX
// libsqlite3.so.0 (the system's, which the driver loads); Windows sqlite3.dll (the one shipped
// beside the programs, which the driver imports).
QString bibliotecaSqlite();

// Opens a shared library for the rest of the program's life (it is never closed); null when it
// cannot be opened. A library named by its absolute path finds the libraries it needs in its
// own folder first (Windows: LOAD_WITH_ALTERED_SEARCH_PATH), as Firebird's client needs.
void *abrirBiblioteca(const QString &arquivo);
// The address of one of the library's functions, or null.
void *funcaoDaBiblioteca(void *biblioteca, const char *nome);

} // namespace Plataforma
