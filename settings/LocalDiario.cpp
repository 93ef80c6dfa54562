/*
 * Joins one optional setting with a path under the user's data folder.
 */
#include "LocalDiario.h"

#include "PastasDoUsuario.h"

#include <QSettings>

QString arquivoDoDiario()
{
    const QString configuracao = arquivoDoUsuarioExistente(
        QStandardPaths::GenericConfigLocation, QStringLiteral("recmovimentacao.ini"));
    // A missing settings file or a missing key leaves the journal on; the file is not even opened
    // when its path is empty.
    if (!configuracao.isEmpty()
        && !QSettings(configuracao, QSettings::IniFormat).value(QStringLiteral("diario/ativo"), true).toBool())
        return {};
    return arquivoDoUsuario(QStandardPaths::GenericDataLocation, QStringLiteral("diario.jsonl"));
}
