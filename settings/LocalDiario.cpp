#include "LocalDiario.h"

#include "plataforma/Plataforma.h"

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
    const QString pasta = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                              .filePath(QStringLiteral("recmovimentacao"));
    if (!Plataforma::criarPastaDoDono(pasta))
        return {};
    return QDir(pasta).filePath(QStringLiteral("diario.jsonl"));
}
