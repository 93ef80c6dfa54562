/*
 * Reads the kernel's load file and keeps its first three space-separated fields.
 */
#include "Carga.h"

#include <QFile>

QString carga()
{
    QFile arquivo(QStringLiteral("/proc/loadavg"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(arquivo.readAll()).section(QLatin1Char(' '), 0, 2);
}
