/*
 * Turns the error of a connection that did not open into a kind of failure, and that kind into the
 * text shown to the user; no state is kept between the two steps. classificarFalhaConexao goes by
 * numeric codes for Firebird and by pieces of the message for PostgreSQL, and the first test that
 * matches decides. mensagemFalhaConexao then joins what failed, what to do about it and the
 * driver's own words. The local helpers supply the phrases that change with the alias's origin:
 * the setup window, an alias file, or neither.
 */
#include "FalhaConexao.h"

#include "firebird/ClienteFirebird.h"

#include <QStringList>

namespace {

// The port named in the messages: the alias's own, or the engine's usual one when the setting is
// zero or negative. A SQLite alias would get 3050 here, but ondeEstaOBanco returns before it asks.
int portaEfetiva(const ConfigAlias &config)
{
    if (config.porta > 0)
        return config.porta;
    return config.motor == Motor::PostgreSQL ? 5432 : 3050;
}

// Firebird's status codes (ibase.h) for each kind.
bool temCodigo(const QSqlError &erro, std::initializer_list<const char *> codigos)
{
    // One error may bring several codes in a single string, parted by spaces. Whole entries are
    // compared, so a code cannot match inside a longer number.
    const QStringList presentes = erro.nativeErrorCode().split(u' ', Qt::SkipEmptyParts);
    for (const char *codigo : codigos)
        if (presentes.contains(QLatin1String(codigo)))
            return true;
    return false;
}

// libpq's words, which carry no code before the session exists.
bool temTexto(const QSqlError &erro, std::initializer_list<const char *> trechos)
{
    // text() holds both the driver's words and the database's, so a piece found in either counts.
    // Pieces are read as Latin-1: keep them plain ASCII.
    const QString texto = erro.text();
    for (const char *trecho : trechos)
        if (texto.contains(QLatin1String(trecho), Qt::CaseInsensitive))
            return true;
    return false;
}

// The window's flag is tested before the file: values being edited there may differ from those
// saved, so the message must not blame the file for them.
QString localDoAlias(const ConfigAlias &config)
{
    if (config.naJanelaDeConfiguracao)
        return QStringLiteral("valores desta janela, ainda não salvos");
    return config.arquivo.isEmpty() ? QStringLiteral("nenhum arquivo de aliases o define")
                                    : QStringLiteral("alias definido em %1").arg(config.arquivo);
}

// Where a setting is corrected: the setup window's fields (`campos`), or the alias file's keys
// (`chaves`).
QString ondeCorrigir(const ConfigAlias &config, const char *campos, const char *chaves)
{
    if (config.naJanelaDeConfiguracao)
        return QString::fromUtf8(campos);
    return config.arquivo.isEmpty()
               ? QStringLiteral("%1 do alias").arg(QString::fromUtf8(chaves))
               : QStringLiteral("%1 em %2").arg(QString::fromUtf8(chaves), config.arquivo);
}

} // namespace

// The order of the tests is part of the result: an error that fits two kinds gets the one tested
// first. Whatever matches nothing becomes Outra, which still shows the driver's text, so a
// doubtful case is better left there than given the wrong advice.
FalhaConexao classificarFalhaConexao(Motor motor, const QSqlError &erro)
{
    switch (motor) {
    case Motor::Firebird:
        if (temCodigo(erro, {codigoSemClienteFirebird}))
            return FalhaConexao::SemClienteFirebird;
        // isc_network_error, isc_net_connect_err, isc_net_lookup_err, isc_conn_timeout...
        if (temCodigo(erro, {"335544721", "335544722", "335544704", "335544741", "335544726"}))
            return FalhaConexao::ServidorInacessivel;
        if (temCodigo(erro, {"335544472"})) // isc_login
            return FalhaConexao::LoginRecusado;
        // An I/O error alone does not say that the database is missing, since reads and writes can
        // raise it too; the word "open" narrows it to a file that could not be opened.
        if (temCodigo(erro, {"335544344"}) && temTexto(erro, {"open"})) // isc_io_error
            return FalhaConexao::BancoInexistente;
        // The second code is not enough by itself and counts only when the text also speaks of a
        // character set.
        if (temCodigo(erro, {"335544509"}) // isc_charset_not_found
            || (temCodigo(erro, {"335544325"}) && temTexto(erro, {"character set"})))
            return FalhaConexao::ConjuntoCaracteres;
        return FalhaConexao::Outra;
    case Motor::PostgreSQL:
        // Tested before the missing database because a role that is unknown also "does not exist":
        // role "ana" does not exist stops here, at the piece that ends in an opening quote.
        if (temTexto(erro, {"password authentication failed", "no password supplied",
                            "role \"", "authentication failed", "no pg_hba.conf entry"}))
            return FalhaConexao::LoginRecusado;
        // Both pieces are needed: a message may quote a database's name while complaining of
        // something else.
        if (temTexto(erro, {"database \""}) && temTexto(erro, {"does not exist"}))
            return FalhaConexao::BancoInexistente;
        if (temTexto(erro, {"Connection refused", "could not translate host name",
                            "timeout expired", "No route to host", "Network is unreachable",
                            "could not connect to server", "server closed the connection"}))
            return FalhaConexao::ServidorInacessivel;
        return FalhaConexao::Outra;
    // SQLite opens a file, with no server, login or client library to tell apart.
    case Motor::SQLite:
        return FalhaConexao::Outra;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when an engine is added without its case.
    return FalhaConexao::Outra;
}

QString ondeEstaOBanco(const ConfigAlias &config)
{
    if (config.motor == Motor::SQLite)
        return QStringLiteral("SQLite, arquivo %1").arg(config.banco);
    if (config.host.isEmpty())
        return QStringLiteral("%1 nesta máquina, banco %2").arg(nomeLegivelDoMotor(config.motor), config.banco);
    // The first arg call fills %1 and %2 together; each later one fills the lowest number left, so
    // the port must come before the database. A Firebird alias with host srv and porta 0 reads
    // "Firebird em srv, porta 3050, banco ...".
    return QStringLiteral("%1 em %2, porta %3, banco %4")
        .arg(nomeLegivelDoMotor(config.motor), config.host)
        .arg(portaEfetiva(config))
        .arg(config.banco);
}

QString mensagemFalhaConexao(const ConfigAlias &config, FalhaConexao falha,
                             const QString &textoDoDriver)
{
    const QString motor = nomeLegivelDoMotor(config.motor);
    QString oQue, comoResolver;
    switch (falha) {
    case FalhaConexao::ServidorInacessivel:
        // An empty host is shown as localhost, to keep the sentence whole.
        oQue = QStringLiteral("Não foi possível abrir o alias \"%1\": nenhum servidor %2 "
                              "respondeu em %3, porta %4 (%5).")
                   .arg(config.nome, motor, config.host.isEmpty() ? QStringLiteral("localhost")
                                                                   : config.host)
                   .arg(portaEfetiva(config))
                   .arg(localDoAlias(config));
        comoResolver = QStringLiteral("Inicie o servidor %1 nessa máquina, ou corrija %2.")
                           .arg(motor, ondeCorrigir(config, "os campos Host e Porta desta janela",
                                                    "host e port"));
        break;
    case FalhaConexao::BancoInexistente:
        oQue = QStringLiteral("Não foi possível abrir o alias \"%1\": o servidor (%2) respondeu, "
                              "mas não tem esse banco de dados (%3).")
                   .arg(config.nome, ondeEstaOBanco(config), localDoAlias(config));
        // PostgreSQL knows a database by name; Firebird by a path on the server's own disk, or by
        // an alias kept there, hence the reminder of whose view of the path counts.
        comoResolver = QStringLiteral("Corrija %1 com o %2 do banco do sistema de estoque nesse "
                                      "servidor.")
                           .arg(ondeCorrigir(config, "o campo Banco de dados desta janela", "database"),
                                config.motor == Motor::PostgreSQL
                                    ? QStringLiteral("nome")
                                    : QStringLiteral("caminho (como o servidor o vê) ou o alias"));
        break;
    case FalhaConexao::LoginRecusado:
        oQue = QStringLiteral("Não foi possível abrir o alias \"%1\": o servidor (%2) recusou o "
                              "login do usuário \"%3\": usuário ou senha incorretos, ou nenhuma "
                              "senha informada (%4).")
                   .arg(config.nome, ondeEstaOBanco(config), config.usuario, localDoAlias(config));
        // comoGravarSenha, when filled, stands in the sentence as the object of "Confira", so it
        // must read as a noun phrase there.
        comoResolver = QStringLiteral("Confira %1 e %2.")
                           .arg(ondeCorrigir(config, "o campo Usuário desta janela", "\"user name\""),
                                config.comoGravarSenha.isEmpty() ? QStringLiteral("a senha")
                                                                 : config.comoGravarSenha);
        break;
    case FalhaConexao::ConjuntoCaracteres:
        oQue = QStringLiteral("Não foi possível abrir o alias \"%1\" (%2): o conjunto de "
                              "caracteres \"%3\" (charset) não é conhecido (%4).")
                   .arg(config.nome, ondeEstaOBanco(config), config.conjuntoCaracteres,
                        localDoAlias(config));
        // ondeCorrigir does not fit here: the list of character sets follows the place directly,
        // so each of the three variants carries its own verb.
        comoResolver = QStringLiteral("%1 o conjunto em que o sistema de estoque grava seus "
                                      "textos: UTF8, WIN1252, ISO8859_1 ou NONE (o padrão do "
                                      "banco, se não souber).")
                           .arg(config.naJanelaDeConfiguracao
                                    ? QStringLiteral("No campo Conjunto de caracteres desta janela, "
                                                     "escolha")
                                    : config.arquivo.isEmpty()
                                    ? QStringLiteral("No alias, escreva em charset")
                                    : QStringLiteral("Em %1, escreva em charset").arg(config.arquivo));
        break;
    case FalhaConexao::SemClienteFirebird:
        oQue = QStringLiteral("Não foi possível abrir o alias \"%1\" (%2): a biblioteca cliente "
                              "do Firebird não está instalada neste computador (%3).")
                   .arg(config.nome, ondeEstaOBanco(config), localDoAlias(config));
        // The remedy is an installation, not a setting, so no field or key is named.
        comoResolver = QStringLiteral("Instale o cliente do Firebird neste computador (no "
                                      "Windows, o instalador do Firebird com o componente "
                                      "cliente, ou fbclient.dll copiado para a pasta do "
                                      "programa; no Debian, o pacote libfbclient2). Os aliases "
                                      "SQLite e PostgreSQL funcionam sem ele.");
        break;
    case FalhaConexao::Outra:
        // comoResolver stays empty for this kind, which drops the "O que fazer" line below.
        oQue = QStringLiteral("Não foi possível abrir o alias \"%1\" (%2; %3).")
                   .arg(config.nome, ondeEstaOBanco(config), localDoAlias(config));
        break;
    }
    // One to three lines result: the failure is always there, the advice and the driver's detail
    // only when they have text.
    QStringList linhas{oQue};
    if (!comoResolver.isEmpty())
        linhas << QStringLiteral("O que fazer: %1").arg(comoResolver);
    // On one line, whatever line breaks the driver put in it.
    if (!textoDoDriver.trimmed().isEmpty())
        linhas << QStringLiteral("Detalhe do driver: %1").arg(textoDoDriver.simplified());
    return linhas.join(QLatin1Char('\n'));
}
