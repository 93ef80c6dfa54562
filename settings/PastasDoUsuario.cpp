/*
 * Builds and searches for paths under one subfolder prefix, so the place a file is written and the
 * place it is looked for agree.
 */
#include "PastasDoUsuario.h"

#include <QDir>

namespace {

QString doPrograma(const QString &nome)
{
    return QStringLiteral("recmovimentacao/") + nome;
}

} // namespace

QString arquivoDoUsuario(QStandardPaths::StandardLocation pasta, const QString &nome)
{
    // Computes the path only; no folder is created here.
    return QDir::toNativeSeparators(
        QDir(QStandardPaths::writableLocation(pasta)).filePath(doPrograma(nome)));
}

QString arquivoDoUsuarioExistente(QStandardPaths::StandardLocation pasta, const QString &nome)
{
    return QDir::toNativeSeparators(QStandardPaths::locate(pasta, doPrograma(nome)));
}
