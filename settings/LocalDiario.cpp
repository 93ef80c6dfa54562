#include "LocalDiario.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

QString arquivoDoDiario()
{
    const QString configuracao = QStandardPaths::locate(
        QStandardPaths::GenericConfigLocation, QStringLiteral("recmovimentacao/recmovimentacao.ini"));
    if (!configuracao.isEmpty()
        && !QSettings(configuracao, QSettings::IniFormat).value(QStringLiteral("diario/ativo"), true).toBool())
        return {};
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("recmovimentacao/diario.jsonl"));
}
