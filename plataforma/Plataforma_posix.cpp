/*
 * Answers questions about files, users and terminals through POSIX calls, and keeps two pieces of
 * process-wide state. One is the pair of signal actions that the first ManterSinais saves and each
 * one destroyed puts back, so sinaisEncerramOPrograma has to run before that first object for its
 * setting to be the one restored. The other is the terminal's settings, which SemEco saves while
 * linhaDoTerminalSemEco reads and shares with the signal handler.
 */
#include "plataforma/Plataforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <csignal>
#include <iostream>
#include <string>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// The rule of PostgreSQL's password file: no permission bit at all for the group or others.
// A file that cannot be examined counts as readable by others.
bool Plataforma::legivelSoPeloDono(const QString &caminho)
{
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return false;
    return (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool Plataforma::criarPastaDoDono(const QString &pasta)
{
    return QDir().mkpath(pasta) && ::chmod(QFile::encodeName(pasta).constData(), 0700) == 0;
}

bool Plataforma::ehTerminal(int fluxoPadrao) { return ::isatty(fluxoPadrao) == 1; }

QString Plataforma::pastaDeExecucao()
{
    const QString doAmbiente = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unset or relative value fails this test and falls through to the session folder.
    if (QDir::isAbsolutePath(doAmbiente))
        return doAmbiente;
    const QString daSessao = QStringLiteral("/run/user/%1").arg(::getuid());
    struct stat info {};
    // Taken only when it is a directory of this user with no group or other bits: 0700 passes,
    // 0755 does not.
    if (::stat(QFile::encodeName(daSessao).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return daSessao;
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
}

bool Plataforma::criarArquivoDoDono(const QString &caminho)
{
    const QByteArray nome = QFile::encodeName(caminho);
    // The 0600 counts only when the file is created; without O_TRUNC an existing file keeps its
    // contents.
    const int arquivo = ::open(nome.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (arquivo < 0)
        return false;
    struct stat info {};
    // Works on the open descriptor, so the file checked is the one changed. A 0644 file becomes
    // 0600 (0644 & 0700); one already private is left alone.
    const bool ok = ::fstat(arquivo, &info) == 0
                    && ((info.st_mode & (S_IRWXG | S_IRWXO)) == 0
                        || ::fchmod(arquivo, info.st_mode & S_IRWXU) == 0);
    ::close(arquivo);
    return ok;
}

void Plataforma::encerrarSocket(qintptr socket) { ::shutdown(int(socket), SHUT_RDWR); }

QString Plataforma::usuario()
{
    const passwd *entrada = ::getpwuid(::geteuid());
    return entrada ? QString::fromLocal8Bit(entrada->pw_name) : QString::number(::geteuid());
}

namespace {

constexpr int sinaisDoPrograma[] = {SIGINT, SIGTERM};
struct sigaction acoesDoPrograma[std::size(sinaisDoPrograma)];
std::once_flag acoesGuardadas;

} // namespace

void Plataforma::sinaisEncerramOPrograma()
{
    for (const int sinal : sinaisDoPrograma)
        std::signal(sinal, SIG_DFL);
}

Plataforma::ManterSinais::ManterSinais()
{
    // Saved once only: by a later construction a library may have put in its own handlers, and
    // saving again would keep those.
    std::call_once(acoesGuardadas, [] {
        for (std::size_t i = 0; i < std::size(sinaisDoPrograma); ++i)
            sigaction(sinaisDoPrograma[i], nullptr, &acoesDoPrograma[i]);
    });
}

Plataforma::ManterSinais::~ManterSinais()
{
    for (std::size_t i = 0; i < std::size(sinaisDoPrograma); ++i)
        sigaction(sinaisDoPrograma[i], &acoesDoPrograma[i], nullptr);
}

QStringList Plataforma::bibliotecasClienteFirebird()
{
    const QString nome = QStringLiteral("libfbclient.so.2");
    return {QDir(QCoreApplication::applicationDirPath()).filePath(nome),
            QStringLiteral("/opt/firebird/lib/") + nome, nome};
}

QString Plataforma::bibliotecaSqlite()
{
    return QStringLiteral("libsqlite3.so.0");
}

void *Plataforma::abrirBiblioteca(const QString &arquivo)
{
    return ::dlopen(QFile::encodeName(arquivo).constData(), RTLD_NOW | RTLD_LOCAL);
}

void *Plataforma::funcaoDaBiblioteca(void *biblioteca, const char *nome)
{
    return ::dlsym(biblioteca, nome);
}

namespace {

termios terminalOriginal;

void restaurarEInterromper(int sinal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &terminalOriginal);
    // With the default action back, raising the signal again ends the process by that signal,
    // which its parent can see; otherwise this handler would just run again.
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

// Echo off on the terminal for as long as the object lives, and back on before an interrupt
// or a termination ends the program.
class SemEco {
public:
    SemEco()
    {
        // Read before the handlers go in, since they write terminalOriginal back to the terminal.
        tcgetattr(STDIN_FILENO, &terminalOriginal);
        m_interrupcao = std::signal(SIGINT, restaurarEInterromper);
        m_termino = std::signal(SIGTERM, restaurarEInterromper);
        termios semEco = terminalOriginal;
        semEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also drops what was typed but not yet read, so earlier keystrokes don't become
        // part of the answer.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
    }
    ~SemEco()
    {
        // The terminal comes first: a signal arriving before the old handlers return still meets
        // the one that restores the echo.
        tcsetattr(STDIN_FILENO, TCSANOW, &terminalOriginal);
        std::signal(SIGINT, m_interrupcao);
        std::signal(SIGTERM, m_termino);
    }

private:
    void (*m_interrupcao)(int);
    void (*m_termino)(int);
};

} // namespace

void Plataforma::consoleEmUtf8() {}

void Plataforma::saidaPadraoSemConversao() {}

std::optional<QString> Plataforma::linhaDoTerminalSemEco()
{
    const SemEco semEco;
    std::string lida;
    // Fails when input ends before any character; a bare Enter gives an empty string, and "abc"
    // ended without a line break still gives "abc".
    if (!std::getline(std::cin, lida))
        return std::nullopt;
    return QString::fromLocal8Bit(lida);
}
