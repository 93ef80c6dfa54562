/*
 * Installs a process-wide Qt message handler that diverts SQL messages into a bounded list and
 * forwards the rest to the previous handler. The list is shared by the handler and the function
 * that empties it, both under one mutex, since Qt may call the handler from any thread.
 */
#include "AvisosQt.h"

#include <QMutex>
#include <QtGlobal>

namespace {

// When a 21st message arrives, the oldest is dropped.
constexpr qsizetype avisosGuardados = 20;

QtMessageHandler anterior = nullptr;
bool instalado = false;
QMutex trava;
QStringList &avisos()
{
    static QStringList lista;
    return lista;
}

bool daCamadaSql(const QMessageLogContext &contexto, const QString &texto)
{
    const QLatin1String categoria(contexto.category ? contexto.category : "");
    if (categoria.startsWith(QLatin1String("qt.sql")))
        return true;
    // QPSQL names itself in most of its warnings, not when it fails to free a statement on a
    // connection the server ended.
    for (const char *origem : {"QPSQL", "QIBASE", "QSQLITE", "QSqlDatabase", "QSqlQuery",
                               "Unable to free statement"})
        if (texto.startsWith(QLatin1String(origem)))
            return true;
    return false;
}

void tratar(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    // A fatal message is forwarded even from the SQL layer, because the program ends after it and
    // the list would never be shown.
    if (tipo != QtFatalMsg && daCamadaSql(contexto, texto)) {
        const QMutexLocker travado(&trava);
        avisos() << texto;
        if (avisos().size() > avisosGuardados)
            avisos().removeFirst();
        return;
    }
    if (anterior)
        anterior(tipo, contexto, texto);
}

} // namespace

void desviarAvisosDoQt()
{
    // A second installation would return tratar itself as the previous handler, and forwarding
    // would then recurse without end.
    if (instalado)
        return;
    instalado = true;
    anterior = qInstallMessageHandler(tratar);
}

QStringList avisosDoQtRecebidos()
{
    const QMutexLocker travado(&trava);
    return std::exchange(avisos(), {});
}
