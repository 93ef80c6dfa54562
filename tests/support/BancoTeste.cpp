#include "BancoTeste.h"

#include "Gatilhos.h"
#include "ServidorTeste.h"
#include "sql/Conexao.h"
#include "sql/Erros.h"
#include "tools/estoque/Esquema.h"

#include <QRegularExpression>
#include <QtGlobal>

namespace {

// The Qt connection on which the schema is created: never the program's dbTercelo, which the
// test opens afterwards.
const QString conexaoEsquema = QStringLiteral("BancoTesteEsquema");

QString semServidor(Motor motor)
{
    return QStringLiteral("sem servidor %1 de teste: %2 não está definida "
                          "(scripts/servers.sh start a define)")
        .arg(nomeDoMotor(motor), ServidorTeste::variavel(motor));
}

// A fresh, empty database on the engine: a file in the test's folder for SQLite, a new
// database on the configured server otherwise.
ConfigAlias novoBanco(const QTemporaryDir &pasta, Motor motor, const QString &conjunto)
{
    if (motor == Motor::SQLite) {
        ConfigAlias config;
        config.nome = QStringLiteral("Teste");
        config.banco = pasta.filePath(QStringLiteral("estoque.db"));
        return config;
    }
    const std::optional<ConfigAlias> servidor = ServidorTeste::configuracao(motor);
    if (!servidor)
        throw ErroBanco(semServidor(motor));
    return ServidorTeste::criarBanco(*servidor, conjunto);
}

// Whether conjunto ends with the word of a shape of the schema; the word is taken off.
bool retirar(QString &conjunto, QLatin1String palavra)
{
    if (!conjunto.endsWith(palavra))
        return false;
    conjunto.chop(palavra.size());
    return true;
}

// The company code of every source table in a SMALLINT and the order type in an INTEGER, as
// some stock systems keep them; the ledger keeps its texts.
void codigosNumericos(QStringList &ddl)
{
    for (QString &comando : ddl) {
        if (comando.startsWith(QLatin1String("CREATE TABLE MVGERAL")))
            continue;
        comando.replace(QRegularExpression(QStringLiteral("\\bCODEMPRESA (VAR)?CHAR\\(\\d+\\)")),
                        QStringLiteral("CODEMPRESA SMALLINT"));
        comando.replace(QRegularExpression(QStringLiteral("\\bTIPOPEDIDO (VAR)?CHAR\\(\\d+\\)")),
                        QStringLiteral("TIPOPEDIDO INTEGER"));
    }
}

// Every table and column created with its name quoted, in upper case, as tools that migrate a
// Firebird database to PostgreSQL leave them: a bare name no longer finds them there.
void nomesEntreAspas(QStringList &ddl)
{
    static const QRegularExpression tabela(QStringLiteral("^CREATE TABLE (\\w+)"));
    static const QRegularExpression coluna(QStringLiteral("^  (\\w+) "),
                                           QRegularExpression::MultilineOption);
    for (QString &comando : ddl) {
        QStringList nomes{tabela.match(comando).captured(1)};
        for (auto achada = coluna.globalMatch(comando); achada.hasNext();)
            if (const QString nome = achada.next().captured(1); nome != u"PRIMARY" && nome != u"UNIQUE")
                nomes << nome;
        comando.replace(QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(nomes.join(u'|'))),
                        QStringLiteral("\"\\1\""));
    }
}

// The ledger without its primary key.
void livroSemChave(QStringList &ddl)
{
    for (QString &comando : ddl)
        if (comando.startsWith(QLatin1String("CREATE TABLE MVGERAL")))
            comando.remove(QRegularExpression(QStringLiteral(",\\n  PRIMARY KEY \\([^)]*\\)")));
}

// A unique key of the ledger's eight key columns that lets two rows of one ledger key in: only
// where TIPOMOV is 'XX' (SQLite, PostgreSQL) or inactive (Firebird); or, binaria, comparing the
// texts in binary where the columns are blind to case (SQLite's NOCASE, PostgreSQL's
// nondeterministic collation). Each statement in a transaction of its own.
QStringList chaveQueNaoRecusa(Motor motor, bool binaria)
{
    QStringList colunas{"CODEMPRESA", "TIPOAGENTE", "CODIGOAGENTE", "DOCUMENTO", "CODPROD", "CODGRADE",
                        "DT_MOVIMENTO", "TIPOMOV"};
    if (binaria)
        for (QString &coluna : colunas)
            if (coluna != u"DT_MOVIMENTO")
                coluna += motor == Motor::PostgreSQL ? QStringLiteral(" COLLATE \"C\"") : QStringLiteral(" COLLATE BINARY");
    const QString indice = QStringLiteral("CREATE UNIQUE INDEX MVGERAL_SEM_RECUSA ON MVGERAL (%1)").arg(colunas.join(u", "));
    if (binaria)
        return {indice};
    if (motor == Motor::Firebird)
        return {indice, QStringLiteral("ALTER INDEX MVGERAL_SEM_RECUSA INACTIVE")};
    return {indice + QStringLiteral(" WHERE TIPOMOV = 'XX'")};
}

// Every text column of the schema declared with the collation.
void comColacao(QStringList &ddl, const QString &colacao)
{
    ddl.replaceInStrings(QRegularExpression(QStringLiteral("(CHAR\\(\\d+\\))")), QStringLiteral("\\1 COLLATE ") + colacao);
}

} // namespace

BancoTeste::BancoTeste(Conteudo conteudo) : BancoTeste(conteudo, motor()) {}

BancoTeste::BancoTeste(Conteudo conteudo, Motor motor, const QString &conjuntoPedido)
{
    if (!m_dir.isValid())
        throw ErroBanco(
            QStringLiteral("pasta temporária indisponível: %1").arg(m_dir.errorString()));
    QString conjunto = conjuntoPedido;
    const bool chaveBinaria = retirar(conjunto, QLatin1String(" CHAVE BINARIA"));
    const bool chaveSemRecusa = chaveBinaria || retirar(conjunto, QLatin1String(" CHAVE QUE NAO RECUSA"));
    const bool semChave = chaveSemRecusa || retirar(conjunto, QLatin1String(" SEM CHAVE"));
    const bool numericos = retirar(conjunto, QLatin1String(" NUMERICOS"));
    const bool naoDeterministica = retirar(conjunto, QLatin1String(" NAO DETERMINISTICA"));
    const bool entreAspas = retirar(conjunto, QLatin1String(" NOMES ENTRE ASPAS"));
    const bool erp = retirar(conjunto, QLatin1String(" ERP"));
    const QString doFeitio = conteudo == Conteudo::Legado ? QStringLiteral("WIN1252")
                                                          : QStringLiteral("UTF8");
    m_config = novoBanco(m_dir, motor, conjunto.isEmpty() ? doFeitio : conjunto);
    const Feitio feitio = conteudo == Conteudo::Legado ? Feitio::Legado : Feitio::Atual;
    if (conteudo == Conteudo::Vazio)
        return;
    QStringList ddl = ddlEsquema(feitio);
    if (numericos)
        codigosNumericos(ddl);
    if (entreAspas)
        nomesEntreAspas(ddl);
    if (semChave)
        livroSemChave(ddl);

    if (naoDeterministica && motor == Motor::PostgreSQL) {
        comColacao(ddl, QStringLiteral("PTBR_CI_AI"));
        ddl.prepend(QStringLiteral("CREATE COLLATION PTBR_CI_AI (PROVIDER = icu, LOCALE = 'pt-BR-u-ks-level1', "
                                   "DETERMINISTIC = false)"));
    }
    if (motor == Motor::Firebird && conjunto.endsWith(QLatin1String(" DIALECT 1"))) {
        ServidorTeste::executarNoDialeto1(m_config, ddl);
        return;
    }
    if (motor == Motor::SQLite && conjunto == QLatin1String("NOCASE"))
        comColacao(ddl, QStringLiteral("NOCASE"));
    Conexao conexao(m_config, conexaoEsquema);
    criarEsquema(conexao, ddl);
    // Each in a transaction of its own: Firebird uses a new column or table in a trigger only
    // once its creation is committed.
    if (erp)
        for (const QString &comando : Gatilhos::livroDeErp(motor))
            criarEsquema(conexao, {comando});
    if (chaveSemRecusa)
        for (const QString &comando : chaveQueNaoRecusa(motor, chaveBinaria))
            criarEsquema(conexao, {comando});
}

BancoTeste::~BancoTeste()
{
    if (m_config.motor == Motor::SQLite)
        return;
    try {
        ServidorTeste::apagarBanco(m_config);
    } catch (const ErroBanco &erro) {
        qWarning("banco de teste %s não foi apagado: %s", qPrintable(m_config.banco),
                 qPrintable(erro.mensagem()));
    }
}

Motor BancoTeste::motor()
{
    const QString nome = qEnvironmentVariable("RECMOV_TEST_MOTOR", QStringLiteral("sqlite"));
    const std::optional<Motor> motor = motorPorNome(nome);
    if (!motor)
        throw ErroBanco(QStringLiteral("RECMOV_TEST_MOTOR: motor desconhecido \"%1\"").arg(nome));
    return *motor;
}

QString BancoTeste::indisponivel()
{
    const Motor escolhido = motor();
    if (escolhido == Motor::SQLite || ServidorTeste::configuracao(escolhido))
        return {};
    return semServidor(escolhido);
}

QString BancoTeste::conjuntoLinguistico()
{
    switch (motor()) {
    case Motor::Firebird: return QStringLiteral("WIN1252 COLLATION WIN_PTBR");
    case Motor::PostgreSQL: return QStringLiteral("ICU pt-BR");
    case Motor::SQLite: return QStringLiteral("NOCASE");
    }
    return {};
}

bool BancoTeste::emIntegracaoContinua()
{
    return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
