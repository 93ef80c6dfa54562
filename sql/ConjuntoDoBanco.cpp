#include "ConjuntoDoBanco.h"

#include "Consulta.h"

std::optional<QString> conjuntoPadraoDoBanco(Conexao &conexao)
{
    QString texto;
    switch (conexao.motor()) {
    case Motor::SQLite: return std::nullopt;
    case Motor::Firebird:
        texto = QStringLiteral("SELECT RDB$CHARACTER_SET_NAME AS CONJUNTO FROM RDB$DATABASE");
        break;
    case Motor::PostgreSQL:
        texto = QStringLiteral("SELECT pg_encoding_to_char(encoding) AS CONJUNTO FROM pg_database "
                               "WHERE datname = current_database()");
        break;
    }
    Consulta consulta(conexao, {texto});
    consulta.abrir();
    const QString conjunto = consulta.fim() ? QString() : consulta.campoTexto(QStringLiteral("Conjunto"));
    consulta.fechar();
    // A Firebird database created with no default character set leaves it NULL: NONE.
    if (conjunto.trimmed().isEmpty())
        return conexao.motor() == Motor::Firebird ? std::optional(QStringLiteral("NONE"))
                                                  : std::nullopt;
    return conjunto.trimmed().toUpper();
}

QString conjuntoPropostoPara(const QString &padraoDoBanco)
{
    return padraoDoBanco == QLatin1String("NONE") ? QStringLiteral("WIN1252") : padraoDoBanco;
}
