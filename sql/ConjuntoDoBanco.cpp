/*
 * Asks the engine's catalog for the database's default character set, and judges by name which set
 * a connection should use and when to warn. The query's answer leaves here trimmed and in upper
 * case. The other functions compare names exactly, so they need upper-case input.
 */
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
    // No row and a NULL both end as empty text, so the test below handles them together.
    const QString conjunto = consulta.fim() ? QString() : consulta.campoTexto(QStringLiteral("Conjunto"));
    consulta.fechar();
    // A Firebird database created with no default character set leaves it NULL: NONE.
    if (conjunto.trimmed().isEmpty())
        return conexao.motor() == Motor::Firebird ? std::optional(QStringLiteral("NONE"))
                                                  : std::nullopt;
    // Firebird pads its catalog names with blanks, which would defeat the exact comparisons.
    return conjunto.trimmed().toUpper();
}

QString conjuntoPropostoPara(const QString &padraoDoBanco)
{
    return padraoDoBanco == QLatin1String("NONE") ? QStringLiteral("WIN1252") : padraoDoBanco;
}

bool umBytePorCaractere(const QString &conjunto)
{
    static const QStringList outros{QStringLiteral("UTF8"), QStringLiteral("UNICODE_FSS"),
                                    QStringLiteral("NONE"), QStringLiteral("OCTETS")};
    // An empty name means no set was chosen, so it does not count as single-byte.
    return !conjunto.isEmpty() && !outros.contains(conjunto);
}

QString avisoDeConjunto(const QString &alias, const QString &doBanco, const QString &doAlias)
{
    // WIN1252 over UTF8 warns; WIN1252 over WIN1252, or UTF8 over UTF8, returns empty.
    if (!umBytePorCaractere(doAlias) || (doBanco != u"UTF8" && doBanco != u"UNICODE_FSS"))
        return {};
    return QStringLiteral("O banco do alias \"%1\" guarda os textos em %2, mas o alias o lê com "
                          "charset=%3: um texto que o %3 não tem interrompe a verificação. Troque "
                          "charset=%3 por charset=UTF8 no alias (ou retire a linha charset).")
        .arg(alias, doBanco, doAlias);
}
