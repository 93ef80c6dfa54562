/*
 * Reads the test servers' settings from the environment and creates, scripts and drops throwaway
 * databases on them. Settings travel as a ConfigAlias: configuracao fills one from the variable,
 * criarBanco copies it with a new database's name in place, and that copy goes to
 * executarNoDialeto1 and apagarBanco. Firebird work runs in a separate isql process, one for each
 * call, while PostgreSQL work shares one named Qt connection. Failures on either path surface as
 * ErroBanco.
 */
#include "ServidorTeste.h"

#include "sql/Erros.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// "key=value key=value ..."; a value holds no blank.
QHash<QString, QString> lerPares(const QString &variavel, const QString &texto)
{
    QHash<QString, QString> pares;
    for (const QString &par : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        // Rejects both a word without "=" (-1) and an empty key (0). Only the first "=" splits, so
        // "password=a=b" yields the value "a=b"; a repeated key keeps its last value.
        if (igual <= 0)
            throw ErroBanco(QStringLiteral("%1: \"%2\" não é chave=valor").arg(variavel, par));
        pares.insert(par.left(igual), par.mid(igual + 1));
    }
    return pares;
}

QHash<QString, QString> pares(Motor motor)
{
    const QString nome = ServidorTeste::variavel(motor);
    return lerPares(nome, qEnvironmentVariable(qPrintable(nome)));
}

// A name no other test database has: this process's id and a counter.
QString nomeNovo()
{
    // Only uniqueness within the process matters, so relaxed ordering is enough. Process 4242 gets
    // recmov_teste_4242_0, then recmov_teste_4242_1: plain lower-case names that SQL takes
    // unquoted.
    static QAtomicInteger<int> contador;
    return QStringLiteral("recmov_teste_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(contador.fetchAndAddRelaxed(1));
}

// Firebird's command-line client, with the login in its environment rather than its arguments.
void isql(const ConfigAlias &banco, const QString &comando, const QStringList &argumentos = {})
{
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ISC_USER"), banco.usuario);
    ambiente.insert(QStringLiteral("ISC_PASSWORD"), banco.senha);
    processo.setProcessEnvironment(ambiente);
    // The program's name is not part of ConfigAlias, so the variable is parsed again here.
    const QString programa = pares(Motor::Firebird).value(QStringLiteral("isql"),
                                                          QStringLiteral("isql-fb"));
    processo.start(programa, QStringList{QStringLiteral("-q")} + argumentos);
    processo.write(comando.toUtf8() + '\n');
    // The end of input is what tells isql that no more statements follow; with the channel left
    // open it would wait for more until the timeout.
    processo.closeWriteChannel();
    const bool terminou = processo.waitForFinished(60000);
    const QString erros = QString::fromLocal8Bit(processo.readAllStandardError()).trimmed();
    // Any text on the error stream counts as failure, even with exit code 0, so a mere warning
    // makes the call throw. When isql printed nothing, as when it could not start, Qt's own error
    // text is reported.
    if (!terminou || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0
        || !erros.isEmpty())
        throw ErroBanco(QStringLiteral("%1 falhou: %2")
                            .arg(programa, erros.isEmpty() ? processo.errorString() : erros));
}

// Host, port and path in the form the client library takes: "localhost/3050:/dados/x.fdb".
QString enderecoFirebird(const ConfigAlias &banco)
{
    return QStringLiteral("%1/%2:%3").arg(banco.host).arg(banco.porta).arg(banco.banco);
}

// PostgreSQL creates and drops databases from a connection to another one, kept for the
// whole process.
QSqlQuery manutencaoPostgres(const ConfigAlias &servidor)
{
    const QString nome = QStringLiteral("ServidorTesteManutencao");
    // Passing false looks the connection up without opening it; an invalid result means this is
    // the first call. Settings are applied only then, so later calls reuse the first server
    // whatever they pass.
    QSqlDatabase banco = QSqlDatabase::database(nome, false);
    if (!banco.isValid()) {
        banco = novaConexaoQt(Motor::PostgreSQL, nome);
        banco.setHostName(servidor.host);
        banco.setPort(servidor.porta);
        banco.setUserName(servidor.usuario);
        banco.setPassword(servidor.senha);
        banco.setDatabaseName(QStringLiteral("postgres"));
    }
    if (!banco.isOpen() && !banco.open())
        throw ErroBanco(QStringLiteral("PostgreSQL de teste: ") + banco.lastError().text());
    return QSqlQuery(banco);
}

void executar(QSqlQuery query, const QString &comando)
{
    if (!query.exec(comando))
        throw ErroBanco(query.lastError().text());
}

} // namespace

QString ServidorTeste::variavel(Motor motor)
{
    return QStringLiteral("RECMOV_TEST_") + nomeDoMotor(motor).toUpper();
}

std::optional<ConfigAlias> ServidorTeste::configuracao(Motor motor)
{
    // An absent variable means no server, but one that is set and empty goes on and throws below
    // for lack of a host.
    if (motor == Motor::SQLite || !qEnvironmentVariableIsSet(qPrintable(variavel(motor))))
        return std::nullopt;
    const QHash<QString, QString> valores = pares(motor);
    ConfigAlias config;
    config.nome = QStringLiteral("Teste");
    config.motor = motor;
    config.host = valores.value(QStringLiteral("host"));
    config.porta = valores.value(QStringLiteral("port")).toInt();
    config.usuario = valores.value(QStringLiteral("user"), config.usuario);
    config.senha = valores.value(QStringLiteral("password"));
    config.banco = valores.value(QStringLiteral("folder"));
    if (config.host.isEmpty() || (motor == Motor::Firebird && config.banco.isEmpty()))
        throw ErroBanco(QStringLiteral("%1 precisa de host%2")
                            .arg(variavel(motor), motor == Motor::Firebird ? " e folder" : ""));
    return config;
}

ConfigAlias ServidorTeste::criarBanco(const ConfigAlias &servidor, const QString &conjunto)
{
    ConfigAlias banco = servidor;
    if (servidor.motor == Motor::Firebird) {
        banco.banco = servidor.banco + QLatin1Char('/') + nomeNovo() + QStringLiteral(".fdb");
        QString definicao = conjunto;
        // The suffix is this function's own notation and must be cut before the rest goes into the
        // SQL. "NONE DIALECT 1" leaves "NONE", created in dialect 1 and connected to in WIN1252;
        // "WIN1252 COLLATION WIN_PTBR" goes whole into the statement, but only "WIN1252" into the
        // settings.
        const bool dialeto1 = definicao.endsWith(QLatin1String(" DIALECT 1"));
        if (dialeto1)
            definicao.chop(QStringLiteral(" DIALECT 1").size());
        const QString nome = definicao.section(QLatin1Char(' '), 0, 0); // before COLLATION
        banco.conjuntoCaracteres = nome == u"NONE" ? QStringLiteral("WIN1252") : nome;
        // No database is passed as an argument, since it does not exist yet. The dialect has to be
        // set before CREATE DATABASE, which fixes it for the new database.
        isql(banco, QStringLiteral("%1CREATE DATABASE '%2' DEFAULT CHARACTER SET %3;")
                        .arg(dialeto1 ? QStringLiteral("SET SQL DIALECT 1; ") : QString(),
                             enderecoFirebird(banco), definicao));
    } else {
        banco.banco = nomeNovo();
        // The C collation sorts by code point, as SQLite and Firebird's binary collations do;
        // an ICU locale sorts as a person reads.
        const QString localidade = conjunto.startsWith(QLatin1String("ICU "))
            ? QStringLiteral("LOCALE_PROVIDER icu ICU_LOCALE '%1' LOCALE 'C.UTF-8'").arg(conjunto.mid(4))
            : QStringLiteral("LC_COLLATE 'C' LC_CTYPE 'C'");
        // PostgreSQL accepts an encoding or locale different from the template's only when copying
        // template0.
        executar(manutencaoPostgres(servidor),
                 QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' %2")
                     .arg(banco.banco, localidade));
    }
    return banco;
}

// Statements must come without a final semicolon, as the join adds it. The replacement is
// case-sensitive and takes whole words: a column type DATE changes, while DATAPEDIDO and
// CURRENT_DATE stay, but a DATE inside a quoted text would change too.
void ServidorTeste::executarNoDialeto1(const ConfigAlias &banco, const QStringList &comandos)
{
    // DATE is that dialect's TIMESTAMP, the same type, spelled so that isql warns of nothing.
    const QString texto = comandos.join(QStringLiteral(";\n"))
                              .replace(QRegularExpression(QStringLiteral("\\bDATE\\b")), QStringLiteral("TIMESTAMP"));
    isql(banco, QStringLiteral("SET SQL DIALECT 1;\n") + texto + QStringLiteral(";\nCOMMIT;"),
         {enderecoFirebird(banco)});
}

// Firebird drops the database isql is attached to, hence the address argument. PostgreSQL is asked
// from the maintenance connection; there a missing database is no error, and FORCE ends sessions
// still open on it.
void ServidorTeste::apagarBanco(const ConfigAlias &banco)
{
    if (banco.motor == Motor::Firebird)
        isql(banco, QStringLiteral("DROP DATABASE;"), {enderecoFirebird(banco)});
    else
        executar(manutencaoPostgres(banco),
                 QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco.banco));
}
