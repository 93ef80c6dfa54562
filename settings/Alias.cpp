/*
 * Turns an alias name into connection settings. The alias file is located, its section becomes a
 * map of values under lower-case keys, and configDaSecao() checks them while filling a
 * ConfigAlias. resolverAlias() and aliasParaEditar() share that checking and differ in the
 * callback they pass for a refusal: the first throws at once, the second collects reasons and lets
 * the checks go on. Code after a call to recusar() must therefore cope with the bad value still
 * being there. With no alias file only the embedded default resolves.
 */
#include "Alias.h"

#include "Chaveiro.h"
#include "LeituraIni.h"
#include "PastasDoUsuario.h"
#include "sql/Erros.h"
#include "plataforma/Plataforma.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <functional>

namespace {

const QString nomeDoArquivoAliases = QStringLiteral("aliases.ini");

ErroBanco erroDoAlias(const QString &nome, const QString &motivo)
{
    return ErroBanco(
        QStringLiteral("Não foi possível abrir o alias \"%1\": %2").arg(nome, motivo));
}

// With no alias file only "Tercelo" exists: the embedded SQLite database, whose folder and file
// are created here, for the user alone, so that the database can be opened.
ConfigAlias padraoEmbutido(const QString &nome)
{
    if (nome != aliasPadrao) {
        throw erroDoAlias(nome, QStringLiteral("não há arquivo de aliases que o defina; crie %1 "
                                               "ou indique o arquivo na variável %2.")
                                    .arg(arquivoAliasesDoUsuario(), variavelArquivoAliases));
    }
    // The engine is not set here: the embedded database relies on the default that ConfigAlias
    // gives motor.
    ConfigAlias config;
    config.nome = nome;
    config.banco = caminhoBancoEmbutido();
    const QString pasta = QFileInfo(config.banco).absolutePath();
    // The folder comes first, since the file below is created inside it.
    if (!Plataforma::criarPastaDoDono(pasta))
        throw erroDoAlias(nome, QStringLiteral("não foi possível criar a pasta %1.")
                                    .arg(QDir::toNativeSeparators(pasta)));
    if (!Plataforma::criarArquivoDoDono(config.banco))
        throw erroDoAlias(nome, QStringLiteral("não foi possível criar o banco %1.").arg(config.banco));
    return config;
}

// The alias's section: the one of that name, else the one whose name differs only in case.
QString secaoDoAlias(const QStringList &secoes, const QString &nome)
{
    // The exact name goes first so that a file with both [Loja] and [LOJA] still gives each its
    // own section. Asking for "loja" there gets whichever of the two comes first in the file.
    if (secoes.contains(nome))
        return nome;
    for (const QString &secao : secoes)
        if (secao.compare(nome, Qt::CaseInsensitive) == 0)
            return secao;
    return {};
}

// What is done with a value that breaks a rule: resolverAlias() throws the alias's error;
// aliasParaEditar() notes the reason and goes on with the value as written where it can.
using Recusa = std::function<void(const QString &motivo)>;

// host= and port=: one server, or for PostgreSQL several, tried in order, each with its port
// (port=p1,p2) or all on one.
void lerServidores(ConfigAlias &config, const QString &arquivo, const QHash<QString, QString> &valores,
                   const Recusa &recusar)
{
    config.host = valores.value(QStringLiteral("host"));
    // Commas plus one: "h1,h2" counts as 2 servers, and an empty host as 1.
    const int servidores = int(config.host.count(u',')) + 1;
    if (servidores > 1 && config.motor != Motor::PostgreSQL)
        recusar(QStringLiteral("host=%1 em %2 indica vários servidores, o que só o driver "
                               "postgresql aceita; indique um só.")
                    .arg(config.host, arquivo));
    const QString porta = valores.value(QStringLiteral("port"));
    // With no port= the config keeps its default port.
    if (porta.isEmpty())
        return;
    const QStringList portas = porta.split(u',');
    // For three hosts, port=5432 passes as one port for all and port=5432,5433 is refused. The
    // return below matters when recusar() only notes the reason: no port is then taken from a list
    // that cannot be matched to the hosts.
    if (portas.size() > 1 && portas.size() != servidores) {
        recusar(QStringLiteral("port=%1 em %2 não tem uma porta para cada servidor de host=%3; "
                               "indique uma porta por servidor, na mesma ordem, ou uma só para "
                               "todos.")
                    .arg(porta, arquivo, config.host));
        return;
    }
    for (const QString &texto : portas) {
        bool numero = false;
        const int valor = texto.trimmed().toInt(&numero);
        // Text that is not a whole number leaves numero false; 0 and 65536 fall just outside the
        // range. The message quotes the whole port= value, not only the faulty item.
        if (!numero || valor < 1 || valor > 65535) {
            recusar(QStringLiteral("a porta \"%1\" em %2 não é válida.").arg(porta, arquivo));
            return;
        }
        // Several ports go to portas in the order of host=, leaving porta at its default; a single
        // one goes to porta and leaves portas empty.
        if (portas.size() > 1)
            config.portas << valor;
        else
            config.porta = valor;
    }
}

// Fills the config from one section. The order counts: the engine is settled first because the
// database, server and password steps all branch on it. Settings absent from the section keep the
// defaults of ConfigAlias.
ConfigAlias configDaSecao(const QString &nome, const QString &arquivo,
                          const QHash<QString, QString> &valores, const Recusa &recusar)
{
    ConfigAlias config;
    config.nome = nome;
    config.arquivo = arquivo;
    config.comoGravarSenha = QStringLiteral("grave a senha no chaveiro do sistema com: "
                                            "recmov-senha %1 (ou pelo programa \"Configurar "
                                            "conexão\")")
                                 .arg(nome);

    const QString driver = valores.value(QStringLiteral("driver"));
    const std::optional<Motor> motor = motorPorNome(driver);
    // When the driver is unknown and recusar() returns, the later checks run with the default
    // engine of ConfigAlias.
    if (motor)
        config.motor = *motor;
    else
        recusar(QStringLiteral("%1 %2; use driver=sqlite, firebird ou postgresql.")
                    .arg(arquivo, driver.isEmpty() ? QStringLiteral("não indica o driver")
                                                   : QStringLiteral("indica o driver \"%1\", que "
                                                                    "não é conhecido")
                                                         .arg(driver)));

    config.banco = valores.value(QStringLiteral("database"));
    if (config.banco.isEmpty())
        recusar(QStringLiteral("%1 não indica o banco de dados (database=...).").arg(arquivo));
    else if (config.motor == Motor::SQLite) {
        // Made absolute before the checks below, which would otherwise look for a relative path in
        // the process's working directory instead of beside the alias file.
        config.banco = caminhoDoBancoSQLite(config.banco, arquivo);
        // Opening a missing file would create an empty database in its place.
        if (QFileInfo(config.banco).isDir())
            recusar(QStringLiteral("o banco de dados %1 é uma pasta, não um arquivo. Indique em "
                                   "database= de %2 o arquivo do banco dentro dela.")
                        .arg(config.banco, arquivo));
        else if (config.banco != u":memory:" && !QFileInfo(config.banco).isFile())
            recusar(QStringLiteral("o banco de dados %1 não existe. Confira database= em %2; o "
                                   "programa não cria o banco.")
                        .arg(config.banco, arquivo));
    }

    lerServidores(config, arquivo, valores, recusar);

    // Each key is paired with a pointer to the field it sets, so both timeouts share one check. An
    // absent or refused value leaves the field's default; 1 and 3600 are accepted, 0 and 3601 are
    // not.
    for (const auto &[chave, destino] : {std::pair{QStringLiteral("connect timeout"), &config.tempoLimiteConexao},
                                         std::pair{QStringLiteral("read timeout"), &config.tempoLimiteResposta}}) {
        const QString tempo = valores.value(chave);
        if (tempo.isEmpty())
            continue;
        bool numero = false;
        const int segundos = tempo.toInt(&numero);
        if (numero && segundos >= 1 && segundos <= 3600)
            *destino = segundos;
        else
            recusar(QStringLiteral("o valor \"%1\" de %2 em %3 não é válido (segundos, de 1 a "
                                   "3600).")
                        .arg(tempo, chave, arquivo));
    }
    // A blank charset= counts as absent. Names are put in upper case, so win1252 becomes WIN1252.
    const QString conjunto = valores.value(QStringLiteral("charset")).trimmed();
    if (!conjunto.isEmpty())
        config.conjuntoCaracteres = conjunto.toUpper();

    // Tests for the key, not for a value: an empty "user name=" replaces the default user with an
    // empty one, while a missing line keeps the default.
    if (valores.contains(QStringLiteral("user name")))
        config.usuario = valores.value(QStringLiteral("user name"));

    const QString senha = valores.value(QStringLiteral("password"));
    // Only a file that holds a password has to be private. When recusar() throws, the password
    // never reaches the config; when it only notes the reason, the password is still loaded for
    // editing.
    if (!senha.isEmpty() && !Plataforma::legivelSoPeloDono(arquivo))
        recusar(QStringLiteral("o arquivo %1 guarda uma senha, mas outros usuários podem lê-lo. "
                               "Deixe-o legível só pelo dono (chmod 600 \"%1\") ou retire a "
                               "senha dele.")
                    .arg(arquivo));
    config.senha = senha;
    // The file's password wins over the keyring's: storing another there would change nothing.
    if (!senha.isEmpty())
        config.comoGravarSenha = QStringLiteral("a senha em password= (a do arquivo vale mais "
                                                "que a do chaveiro: corrija-a, ou retire-a para "
                                                "usar a do chaveiro)");
    // The keyring is asked last and only if needed, because the call may have to wait for its
    // answer. No entry is not an error here: the password is left empty.
    if (senha.isEmpty() && config.motor != Motor::SQLite)
        config.senha = senhaDoChaveiro(nome).value_or(QString());
    return config;
}

// The alias's section in the file in force, or nothing when the file does not define it.
// Throws the alias's error when the file cannot be read.
std::optional<QHash<QString, QString>> valoresDoAlias(const QString &nome, const QString &arquivo)
{
    // aliasParaEditar() tests for the file beforehand and returns nothing, so this error is meant
    // for resolverAlias().
    if (!QFileInfo(arquivo).isFile())
        throw erroDoAlias(nome, QStringLiteral("o arquivo de aliases %1, indicado na variável %2, "
                                               "não existe.")
                                    .arg(arquivo, variavelArquivoAliases));
    const std::optional<ArquivoIni> ini = lerArquivoIni(arquivo);
    if (!ini)
        throw erroDoAlias(nome, QStringLiteral("o arquivo de aliases %1 não pode ser lido.")
                                    .arg(arquivo));
    const QString secao = secaoDoAlias(ini->secoes, nome);
    if (secao.isEmpty())
        return std::nullopt;
    // A header with no entries under it yields an empty map, not nullopt: the alias counts as
    // defined, and configDaSecao() then reports the missing driver.
    return ini->valores.value(secao);
}

} // namespace

QString arquivoAliases()
{
    // An empty variable counts as unset. A path given here is returned without checking that it
    // exists, so a mistyped one ends in an error instead of quietly falling back to another file
    // or the embedded default.
    const QString indicado = qEnvironmentVariable(variavelArquivoAliases.toLocal8Bit().constData());
    if (!indicado.isEmpty())
        return indicado;
    return arquivoDoUsuarioExistente(QStandardPaths::GenericConfigLocation, nomeDoArquivoAliases);
}

QString arquivoAliasesDoUsuario()
{
    return arquivoDoUsuario(QStandardPaths::GenericConfigLocation, nomeDoArquivoAliases);
}

QString caminhoBancoEmbutido()
{
    return arquivoDoUsuario(QStandardPaths::GenericDataLocation, QStringLiteral("tercelo.db"));
}

QString caminhoDoBancoSQLite(const QString &banco, const QString &arquivo)
{
    // ":memory:" would pass for a relative path and an empty value would turn into the alias
    // file's folder, so both leave early. For an alias file in /srv/conf, "../loja.db" becomes
    // /srv/loja.db.
    if (banco.isEmpty() || banco == u":memory:" || !QFileInfo(banco).isRelative())
        return banco;
    return QDir::toNativeSeparators(
        QDir::cleanPath(QFileInfo(arquivo).absoluteDir().absoluteFilePath(banco)));
}

ConfigAlias resolverAlias(const QString &nome)
{
    const QString arquivo = arquivoAliases();
    if (arquivo.isEmpty())
        return padraoEmbutido(nome);
    const auto valores = valoresDoAlias(nome, arquivo);
    if (!valores)
        throw erroDoAlias(nome, QStringLiteral("não está definido em %1.").arg(arquivo));
    // Throwing from the callback leaves configDaSecao() at the first refusal, so a caller never
    // receives partly checked settings.
    return configDaSecao(nome, arquivo, *valores,
                         [&](const QString &motivo) { throw erroDoAlias(nome, motivo); });
}

std::optional<AliasParaEditar> aliasParaEditar(const QString &nome)
{
    const QString arquivo = arquivoAliases();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return std::nullopt;
    const auto valores = valoresDoAlias(nome, arquivo);
    if (!valores)
        return std::nullopt;
    AliasParaEditar alias;
    QStringList motivos;
    // The callback returns, so one pass gathers the reasons in the order of the checks.
    alias.config = configDaSecao(nome, arquivo, *valores,
                                 [&](const QString &motivo) { motivos << motivo; });
    // Taken from the raw values because config.senha may have come from the keyring and does not
    // tell which.
    alias.senhaNoArquivo = !valores->value(QStringLiteral("password")).isEmpty();
    // The error is built for its text alone and not thrown, which gives problema the same wording
    // as a refusal by resolverAlias().
    if (!motivos.isEmpty())
        alias.problema = erroDoAlias(nome, motivos.join(u' ')).mensagem();
    return alias;
}
