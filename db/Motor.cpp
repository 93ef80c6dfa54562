/*
 * Translates between engine names and Motor values and registers the Qt connection that suits each
 * engine. nomeDoMotor() is the one source of the names, and motorPorNome() searches by comparing
 * against it.
 */
#include "Motor.h"

#include "firebird/DriverFirebird.h"

std::optional<Motor> motorPorNome(const QString &nome)
{
    // Surrounding blanks are ignored too. An engine left out of this list is never found by name.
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

QSqlDatabase novaConexaoQt(Motor motor, const QString &nomeConexao)
{
    switch (motor) {
    case Motor::SQLite: return QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeConexao);
    // Qt takes ownership of the driver object, so it is not deleted here.
    case Motor::Firebird: return QSqlDatabase::addDatabase(new DriverFirebird, nomeConexao);
    case Motor::PostgreSQL: return QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao);
    }
    return {};
}

bool leituraIntercalavel(Motor motor) { return motor != Motor::PostgreSQL; }
