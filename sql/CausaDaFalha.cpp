/*
 * Turns the error of a failed statement into an explanation the user can act on. Sorting and
 * wording are separate steps: causa maps the engine, the native code and the driver's text to a
 * Causa, and causaDaFalha picks the message for it, fills in the alias and its database, and
 * appends the driver's words. An error that no test recognises gives nullopt, which leaves the
 * wording to the caller.
 */
#include "CausaDaFalha.h"

#include "Erros.h"
#include "FalhaConexao.h"

#include <QStringList>

namespace {

// The first two arise under Firebird and PostgreSQL, DiscoCheio and SoLeitura under SQLite alone,
// and TextoDeOutroConjunto under Firebird alone, so each message can speak of servers, files or
// charset= accordingly.
enum class Causa { ConexaoPerdida, SessaoEncerrada, DiscoCheio, SoLeitura, TextoDeOutroConjunto };

std::optional<Causa> causa(Motor motor, const QSqlError &erro)
{
    const QString codigo = erro.nativeErrorCode();
    const QString texto = textoDoErro(erro);
    switch (motor) {
    case Motor::SQLite:
        // Primary result codes; a failed COMMIT reaches Qt's driver with SQLite's text only.
        if ((codigo.toInt() & 0xff) == 13 || texto.contains(QLatin1String("database or disk is full")))
            return Causa::DiscoCheio; // SQLITE_FULL
        // An extended result code keeps its primary code in the low byte: 1032 & 0xff is 8, so it
        // counts as read-only. A code that is empty or not a number converts to 0, which matches
        // neither test and leaves the decision to the text.
        if ((codigo.toInt() & 0xff) == 8 || texto.contains(QLatin1String("readonly database")))
            return Causa::SoLeitura; // SQLITE_READONLY
        break;
    case Motor::Firebird: {
        // The status vector's codes: the attachment shut down (by a DELETE FROM MON$ATTACHMENTS
        // or gfix -shut); reading or writing the connection failed, the connection lost.
        const QStringList codigos = codigo.split(u' ');
        // The code string may hold several codes separated by blanks, compared whole. The shutdown
        // is tested before the lost connection, so "335544856 335544741" gives SessaoEncerrada,
        // the more precise cause.
        if (codigos.contains(u"335544856"))
            return Causa::SessaoEncerrada;
        // isc_malformed_string: bytes that are no text of the connection's character set.
        if (codigos.contains(u"335544849"))
            return Causa::TextoDeOutroConjunto;
        for (const char *perdida : {"335544726", "335544727", "335544741", "335544648", "335544721"})
            if (codigos.contains(QLatin1String(perdida)))
                return Causa::ConexaoPerdida;
        break;
    }
    case Motor::PostgreSQL:
        // QPSQL gives no words at all once the server ended the session.
        if (texto.trimmed().isEmpty())
            return Causa::ConexaoPerdida;
        // 57P01 admin_shutdown (pg_terminate_backend, a fast stop), 57P02 crash_shutdown.
        if (codigo == u"57P01" || codigo == u"57P02" || texto.contains(QLatin1String("terminating connection")))
            return Causa::SessaoEncerrada;
        // These words come from the client library, which has no SQLSTATE to offer when the server
        // is gone, so the text is the only thing to match.
        for (const char *perdida : {"server closed the connection unexpectedly", "no connection to the server",
                                    "could not receive data from server", "could not send data to server"})
            if (texto.contains(QLatin1String(perdida)))
                return Causa::ConexaoPerdida;
        break;
    }
    return std::nullopt;
}

} // namespace

// Conexao::erroDoServidor calls this after ruling out a damaged database and a watchdog that
// fired, and falls back to its general driver error on nullopt.
std::optional<QString> causaDaFalha(const ConfigAlias &config, const QSqlError &erro)
{
    const std::optional<Causa> achada = causa(config.motor, erro);
    if (!achada)
        return std::nullopt;
    QString texto;
    switch (*achada) {
    case Causa::ConexaoPerdida:
        texto = QStringLiteral("A conexão com o banco do alias \"%1\" (%2) caiu: o servidor foi parado ou "
                               "reiniciado, um administrador encerrou a sessão, ou a rede até ele caiu. "
                               "O servidor desfaz a transação que estava aberta. Confira se o servidor "
                               "está no ar e execute de novo.");
        break;
    case Causa::SessaoEncerrada:
        texto = QStringLiteral("Um administrador encerrou a sessão do programa no banco do alias \"%1\" "
                               "(%2), ou o servidor está sendo parado. O servidor desfaz a transação que "
                               "estava aberta. Confira se o servidor está no ar e execute de novo.");
        break;
    case Causa::DiscoCheio:
        texto = QStringLiteral("O disco do banco do alias \"%1\" (%2) está cheio: a gravação falhou e a "
                               "transação em andamento foi desfeita. Libere espaço nesse disco e execute "
                               "de novo.");
        break;
    case Causa::SoLeitura:
        texto = QStringLiteral("O banco do alias \"%1\" (%2) não aceita gravação: o arquivo ou a pasta "
                               "dele é só de leitura para este usuário, ou o disco está montado só para "
                               "leitura. Dê permissão de gravação ao arquivo e à pasta dele (ou copie o "
                               "banco para um disco gravável e indique-o em database= do alias) e execute "
                               "de novo.");
        break;
    case Causa::TextoDeOutroConjunto:
        // This text has four places, while the shared step after the switch fills two. So %3 and
        // %4 are filled here, and %1 and %2 are replaced by themselves to survive until then. With
        // WIN1252 in the alias, %3 becomes WIN1252 and %4 becomes charset=WIN1252; with none, %3
        // becomes UTF8 and %4 says why.
        texto = QStringLiteral("O banco do alias \"%1\" (%2) guarda textos que não estão em %3, o conjunto "
                               "de caracteres em que o alias o lê (%4): lidos assim, os códigos não "
                               "seriam os gravados e não achariam as linhas do MvGeral. Indique em "
                               "charset= do alias o conjunto em que os textos foram gravados "
                               "(charset=WIN1252 para os dos programas do Windows) e execute de novo.")
                    .arg(QStringLiteral("%1"), QStringLiteral("%2"),
                         config.conjuntoCaracteres.isEmpty() ? QStringLiteral("UTF8") : config.conjuntoCaracteres,
                         config.conjuntoCaracteres.isEmpty()
                             ? QStringLiteral("o alias não tem charset=, e um banco NONE é lido em UTF8")
                             : QStringLiteral("charset=") + config.conjuntoCaracteres);
        break;
    }
    // Both values go in through one call, so a "%2" inside the alias name is not taken for a place
    // to fill.
    texto = texto.arg(config.nome, ondeEstaOBanco(config));
    // Appended after the places are filled, so a percent sign in the driver's words stays as it
    // is. Blank words add no empty parentheses.
    const QString doDriver = textoDoErro(erro).trimmed();
    return doDriver.isEmpty() ? texto : texto + QStringLiteral(" (%1)").arg(doDriver);
}
