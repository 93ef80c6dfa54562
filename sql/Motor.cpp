#include "Motor.h"

#include "plataforma/Plataforma.h"
#include "firebird/DriverFirebird.h"

#include <QSqlDriver>
#include <QVariant>
#include <libpq-fe.h>

std::optional<Motor> motorPorNome(const QString &nome)
{
    for (Motor motor : {Motor::SQLite, Motor::Firebird, Motor::PostgreSQL})
        if (nome.trimmed().compare(nomeDoMotor(motor), Qt::CaseInsensitive) == 0)
            return motor;
    return std::nullopt;
}

QString nomeDoMotor(Motor motor)
{
    switch (motor) {
    case Motor::SQLite: return QStringLiteral("sqlite");
    case Motor::Firebird: return QStringLiteral("firebird");
    case Motor::PostgreSQL: return QStringLiteral("postgresql");
    }
    return {};
}

QString nomeLegivelDoMotor(Motor motor)
{
    switch (motor) {
    case Motor::SQLite: return QStringLiteral("SQLite");
    case Motor::Firebird: return QStringLiteral("Firebird");
    case Motor::PostgreSQL: return QStringLiteral("PostgreSQL");
    }
    return {};
}

QSqlDatabase novaConexaoQt(Motor motor, const QString &nomeConexao)
{
    QSqlDatabase banco;
    switch (motor) {
    case Motor::SQLite: return QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeConexao);
    case Motor::Firebird: banco = QSqlDatabase::addDatabase(new DriverFirebird, nomeConexao); break;
    case Motor::PostgreSQL: banco = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao); break;
    }
    // A NUMERIC as the text of its decimals, not a double of 15 digits.
    banco.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return banco;
}

bool leituraIntercalavel(Motor motor) { return motor != Motor::PostgreSQL; }

FalhaComando tipoDaFalha(Motor motor, const QSqlError &erro)
{
    const QString codigo = erro.nativeErrorCode();
    switch (motor) {
    case Motor::SQLite:
        // Primary result codes (an extended code keeps its primary one in its low byte).
        switch (codigo.toInt() & 0xff) {
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED: another connection holds the database
            return FalhaComando::Bloqueio;
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            return FalhaComando::Dano;
        }
        // A failed COMMIT reaches Qt's driver with SQLite's text only (SQLITE_BUSY's).
        if (erro.databaseText().contains(QLatin1String("database is locked")))
            return FalhaComando::Bloqueio;
        if (erro.databaseText().contains(QLatin1String("UNIQUE constraint failed")))
            return FalhaComando::ChaveDuplicada;
        break;
    case Motor::Firebird: {
        // The driver gives the status vector's codes: unique key violation, lock time-out.
        const QStringList codigos = codigo.split(u' ');
        if (codigos.contains(u"335544510"))
            return FalhaComando::Bloqueio;
        if (codigos.contains(u"335544665") || codigos.contains(u"335544349"))
            return FalhaComando::ChaveDuplicada;
        break;
    }
    case Motor::PostgreSQL:
        if (codigo == u"23505")
            return FalhaComando::ChaveDuplicada;
        if (codigo == u"55P03")
            return FalhaComando::Bloqueio;
        break;
    }
    return FalhaComando::Outra;
}

std::function<void()> abortadorDaConexao(Motor motor, const QSqlDatabase &banco)
{
    switch (motor) {
    case Motor::SQLite:
        break;
    case Motor::Firebird:
        if (auto *driver = qobject_cast<DriverFirebird *>(banco.driver()))
            return [driver] { driver->abortar(); };
        break;
    case Motor::PostgreSQL: {
        // QPSQL's handle is its PGconn; the socket is ended under libpq's feet.
        const QVariant handle = banco.driver()->handle();
        auto *conexao = handle.isValid() ? *static_cast<PGconn *const *>(handle.constData()) : nullptr;
        if (conexao && PQsocket(conexao) >= 0) {
            const int socket = PQsocket(conexao);
            return [socket] { Plataforma::encerrarSocket(socket); };
        }
        break;
    }
    }
    return {};
}
