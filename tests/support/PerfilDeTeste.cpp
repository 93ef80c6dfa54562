/*
 * Points the process at a test's own folders through environment variables, and puts the old
 * values back at the end. One compile-time flag decides between folders under m_pasta and those
 * that QStandardPaths reports, and the path methods, the constructor and preencher all follow it.
 * The constructor saves each variable before changing it, and the destructor restores from that
 * list.
 */
#include "PerfilDeTeste.h"

#include <QDir>
#include <QStandardPaths>

namespace {

#ifdef Q_OS_WIN
constexpr bool perfilApontavel = false;
#else
constexpr bool perfilApontavel = true;
#endif

} // namespace

// Only the runtime folder is created here; the others are just named. m_pasta, being a member,
// already exists before any variable changes.
PerfilDeTeste::PerfilDeTeste()
{
    QDir().mkpath(execucao());
    const QList<std::pair<const char *, QString>> variaveis =
        perfilApontavel
            ? QList<std::pair<const char *, QString>>{
                  {"XDG_CONFIG_HOME", configuracao()}, {"XDG_CONFIG_DIRS", sistema()},
                  {"XDG_DATA_HOME", dados()},
                  {"XDG_DATA_DIRS", m_pasta.filePath(QStringLiteral("share"))},
                  {"XDG_RUNTIME_DIR", execucao()}}
            : QList<std::pair<const char *, QString>>{
                  {"TEMP", QDir::toNativeSeparators(execucao())},
                  {"TMP", QDir::toNativeSeparators(execucao())}};
    for (const auto &[nome, valor] : variaveis) {
        // An unset variable is kept as nullopt, apart from one set to an empty text, so that the
        // destructor can unset it again.
        m_antes.append({nome, qEnvironmentVariableIsSet(nome)
                                  ? std::optional(qgetenv(nome)) : std::nullopt});
        qputenv(nome, valor.toLocal8Bit());
    }
    esvaziar();
}

// The folders the process had before, so that what comes next (another test's temporary
// folder) is not made in this one's, which is gone.
PerfilDeTeste::~PerfilDeTeste()
{
    esvaziar();
    for (const auto &[nome, valor] : std::as_const(m_antes)) {
        if (valor)
            qputenv(nome, *valor);
        else
            qunsetenv(nome);
    }
}

bool PerfilDeTeste::disponivel()
{
    return perfilApontavel || qEnvironmentVariable("RECMOV_PERFIL_DE_TESTE") == u"1";
}

QString PerfilDeTeste::configuracao() const
{
    return perfilApontavel ? m_pasta.filePath(QStringLiteral("config"))
                           : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString PerfilDeTeste::sistema() const
{
    // The list starts with the user's own writable folder, so the entry after it is taken; value()
    // gives an empty text if there is none.
    return perfilApontavel
        ? m_pasta.filePath(QStringLiteral("xdg"))
        : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation).value(1);
}

QString PerfilDeTeste::dados() const
{
    return perfilApontavel ? m_pasta.filePath(QStringLiteral("dados"))
                           : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString PerfilDeTeste::execucao() const { return m_pasta.filePath(QStringLiteral("execucao")); }

void PerfilDeTeste::preencher(QProcessEnvironment &ambiente) const
{
    if (perfilApontavel) {
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracao());
        ambiente.insert(QStringLiteral("XDG_CONFIG_DIRS"), sistema());
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), dados());
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao());
    } else {
        ambiente.insert(QStringLiteral("TEMP"), QDir::toNativeSeparators(execucao()));
        ambiente.insert(QStringLiteral("TMP"), QDir::toNativeSeparators(execucao()));
    }
}

// Only the program's own folders: a test profile holds what Wine and Qt keep there too.
void PerfilDeTeste::esvaziar() const
{
    // This check keeps the recursive removal below away from a real user's profile. With XDG
    // folders there is nothing to empty, as m_pasta starts new and is deleted with the object.
    if (perfilApontavel || !disponivel())
        return;
    for (const QString &pasta : {configuracao(), sistema(), dados()})
        QDir(pasta + QStringLiteral("/recmovimentacao")).removeRecursively();
}
