#include "Motor.h"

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

QString driverQt(Motor motor)
{
    switch (motor) {
    case Motor::SQLite: return QStringLiteral("QSQLITE");
    case Motor::Firebird: return QStringLiteral("QIBASE");
    case Motor::PostgreSQL: return QStringLiteral("QPSQL");
    }
    return {};
}

bool leituraIntercalavel(Motor motor) { return motor != Motor::PostgreSQL; }

bool preparoUsaUmaVezForaDeTransacao(Motor motor) { return motor == Motor::Firebird; }
