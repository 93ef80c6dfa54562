/*
 * Gathers the files of the resource folder :/icones into one icon, null if there are none.
 */
#include "Programa.h"

#include <QDir>
#include <QIcon>

QIcon iconeDoPrograma()
{
    QIcon icone;
    const QDir pasta(QStringLiteral(":/icones"));
    for (const QString &arquivo : pasta.entryList(QDir::Files))
        icone.addFile(pasta.filePath(arquivo));
    return icone;
}
