/*
 * Builds the connect options that lead libpq to a server accepting writes, and finds out which
 * server was reached when it only reads. The check runs on an open connection; after a failed one,
 * a temporary clone with the write demand lifted is opened and given the same check. The server's
 * name then goes into the text of the refusal.
 */
#include "ServidorPrincipal.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <libpq-fe.h>

namespace {

const QString somenteGravavel = QStringLiteral("target_session_attrs=read-write");
const QString qualquer = QStringLiteral("target_session_attrs=any");

} // namespace

bool ServidorPrincipal::variosServidores(const ConfigAlias &config)
{
    return config.host.contains(u',');
}

QString ServidorPrincipal::opcoes(const ConfigAlias &config)
{
    // Ports 5432 and 5433 with two hosts give "port=5432,5433;target_session_attrs=read-write"; Qt
    // separates options by semicolons.
    QStringList partes;
    if (!config.portas.isEmpty()) {
        QStringList portas;
        for (const int porta : config.portas)
            portas << QString::number(porta);
        partes << QStringLiteral("port=") + portas.join(u',');
    }
    if (variosServidores(config))
        partes << somenteGravavel;
    return partes.join(u';');
}

std::optional<QString> ServidorPrincipal::soDeLeitura(const QSqlDatabase &banco)
{
    QSqlQuery estado(banco);
    // A query that fails also ends in nullopt, so an empty result does not prove that the server
    // takes writes.
    if (!estado.exec(QStringLiteral("SELECT pg_is_in_recovery() OR "
                                    "current_setting('transaction_read_only') = 'on'"))
        || !estado.next() || !estado.value(0).toBool())
        return std::nullopt;
    const QVariant handle = banco.driver()->handle();
    // The handle's data is the address of a PGconn pointer, hence the extra dereference.
    auto *conexao = handle.isValid() ? *static_cast<PGconn *const *>(handle.constData()) : nullptr;
    // hostName() is the host text as configured, possibly a whole list; PQhost names the one
    // server connected to.
    if (!conexao)
        return banco.hostName();
    return QStringLiteral("%1:%2").arg(QString::fromUtf8(PQhost(conexao)),
                                       QString::fromUtf8(PQport(conexao)));
}

std::optional<QString> ServidorPrincipal::servidorQueSoLe(const QSqlDatabase &falhou)
{
    // A unique name, since adding a connection under a name in use replaces the existing one.
    const QString nome = QUuid::createUuid().toString();
    std::optional<QString> servidor;
    {
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(falhou, nome);
        // Works only while opcoes() writes this exact text; otherwise the clone would repeat the
        // demand for a writable server.
        outra.setConnectOptions(QString(falhou.connectOptions()).replace(somenteGravavel, qualquer));
        if (outra.open())
            servidor = soDeLeitura(outra);
        outra.close();
    }
    // Must follow the inner block: Qt wants no QSqlDatabase or query still using the connection
    // when it is removed.
    QSqlDatabase::removeDatabase(nome);
    return servidor;
}

ErroBanco ServidorPrincipal::erroSoDeLeitura(const ConfigAlias &config, const QString &servidor)
{
    return ErroBanco(
        QStringLiteral("Não foi possível abrir o alias \"%1\": o servidor %2 só aceita leitura "
                       "(é um servidor em espera, hot standby, ou tem as transações só de "
                       "leitura), e tanto a recuperação quanto a verificação gravam no MvGeral "
                       "(a verificação desfaz o que gravou ao terminar). Indique em host= do alias o "
                       "servidor principal, ou o principal e os de espera separados por vírgula "
                       "(host=principal,espera): o programa escolhe sozinho o que aceita "
                       "gravação, também depois de um failover.")
            .arg(config.nome, servidor));
}
