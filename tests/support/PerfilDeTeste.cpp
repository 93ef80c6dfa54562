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

PerfilDeTeste::PerfilDeTeste()
{
    QDir().mkpath(execucao());
    if (perfilApontavel) {
        qputenv("XDG_CONFIG_HOME", configuracao().toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", sistema().toLocal8Bit());
        qputenv("XDG_DATA_HOME", dados().toLocal8Bit());
        qputenv("XDG_DATA_DIRS", m_pasta.filePath(QStringLiteral("share")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", execucao().toLocal8Bit());
    } else {
        qputenv("TEMP", QDir::toNativeSeparators(execucao()).toLocal8Bit());
        qputenv("TMP", QDir::toNativeSeparators(execucao()).toLocal8Bit());
    }
    esvaziar();
}

PerfilDeTeste::~PerfilDeTeste() { esvaziar(); }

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
    if (perfilApontavel || !disponivel())
        return;
    for (const QString &pasta : {configuracao(), sistema(), dados()})
        QDir(pasta + QStringLiteral("/recmovimentacao")).removeRecursively();
}
