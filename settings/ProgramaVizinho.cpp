/*
 * Looks for a program in two places relative to the running executable, then on the PATH, and
 * starts it detached.
 */
#include "ProgramaVizinho.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

bool iniciarProgramaVizinho(const QString &nome, const QString &pastaNaObra,
                            const QStringList &argumentos)
{
    const QDir aqui(QCoreApplication::applicationDirPath());
    // The first executable candidate decides the result: if its start fails, false is returned and
    // the later places are not tried.
    for (const QString &caminho : {aqui.filePath(nome),
                                   aqui.filePath(QStringLiteral("../%1/%2").arg(pastaNaObra, nome))})
        if (QFileInfo(caminho).isExecutable())
            return QProcess::startDetached(caminho, argumentos);
    const QString noPath = QStandardPaths::findExecutable(nome);
    return !noPath.isEmpty() && QProcess::startDetached(noPath, argumentos);
}
