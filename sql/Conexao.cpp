#include "Conexao.h"

#include "Dialeto.h"
#include "Erros.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// How long a statement waits for a row that another program holds locked before the run hears
// of it (and says so on the status line, then waits again).
constexpr int segundosDeEsperaPorBloqueio = 2;

// Firebird's character sets of more than one byte a character, or none at all.
bool umBytePorCaractere(const QString &conjunto)
{
    static const QStringList outros{QStringLiteral("UTF8"), QStringLiteral("UNICODE_FSS"),
                                    QStringLiteral("NONE"), QStringLiteral("OCTETS")};
    return !conjunto.isEmpty() && !outros.contains(conjunto);
}

// The driver's connect options: the character set (Firebird), how long to wait for a server
// and for another program's locks.
QString opcoesDeConexao(const ConfigAlias &config, const QString &conjunto)
{
    switch (config.motor) {
    case Motor::Firebird:
        return QStringLiteral("ISC_DPB_LC_CTYPE=%1;ISC_DPB_CONNECT_TIMEOUT=%2;ISC_TPB_LOCK_TIMEOUT=%3")
            .arg(conjunto)
            .arg(config.tempoLimiteConexao)
            .arg(segundosDeEsperaPorBloqueio);
    case Motor::PostgreSQL:
        // Keepalives: a server whose machine or network went away is noticed in about a minute.
        return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=30;"
                              "keepalives_interval=10;keepalives_count=3")
            .arg(config.tempoLimiteConexao);
    case Motor::SQLite:
        return QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(segundosDeEsperaPorBloqueio * 1000);
    }
    return {};
}

} // namespace

Conexao::Conexao(const ConfigAlias &config, const QString &nomeConexao)
    : m_config(config), m_nomeConexao(nomeConexao), m_motor(config.motor)
{
    abrir();
}

// An alias that names no character set reads a Firebird database in the database's own
// default set: the first attach (in UTF8) asks for it, and a single-byte one is attached again.
void Conexao::abrir()
{
    const QString &doAlias = m_config.conjuntoCaracteres;
    abrirCom(doAlias.isEmpty() ? QStringLiteral("UTF8") : doAlias);
    if (m_motor != Motor::Firebird)
        return;
    QSqlQuery consulta(banco());
    if (!consulta.exec(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")) || !consulta.next())
        throw erroDoServidor(consulta.lastError().text());
    m_conjuntoDoBanco = consulta.value(0).toString().trimmed().toUpper();
    consulta = QSqlQuery();
    if (doAlias.isEmpty() && umBytePorCaractere(m_conjuntoDoBanco)) {
        fechar();
        abrirCom(m_conjuntoDoBanco);
    }
}

QString Conexao::avisoDoConjunto() const
{
    const QString &doAlias = m_config.conjuntoCaracteres;
    if (m_motor != Motor::Firebird || !umBytePorCaractere(doAlias)
        || (m_conjuntoDoBanco != u"UTF8" && m_conjuntoDoBanco != u"UNICODE_FSS"))
        return {};
    return QStringLiteral("O banco do alias \"%1\" guarda os textos em %2, mas o alias o lê com "
                          "charset=%3: um texto que o %3 não tem interrompe a verificação. Troque "
                          "charset=%3 por charset=UTF8 no alias (ou retire a linha charset).")
        .arg(m_config.nome, m_conjuntoDoBanco, doAlias);
}

// The password goes to the driver only; no message is built from it. (Masking its text in the
// driver's words would give it away whenever it equals the user name.)
void Conexao::abrirCom(const QString &conjunto)
{
    const ConfigAlias &config = m_config;
    QSqlDatabase banco = novaConexaoQt(m_motor, m_nomeConexao);
    if (!banco.isValid()) {
        QSqlDatabase::removeDatabase(m_nomeConexao);
        throw ErroBanco(QStringLiteral("Não foi possível abrir o alias \"%1\": o driver de %2 "
                                       "do Qt não está instalado.")
                            .arg(config.nome, nomeDoMotor(m_motor)));
    }
    banco.setDatabaseName(config.banco);
    if (m_motor != Motor::SQLite) {
        banco.setHostName(config.host);
        if (config.porta > 0)
            banco.setPort(config.porta);
        banco.setUserName(config.usuario);
        banco.setPassword(config.senha);
    }
    banco.setConnectOptions(opcoesDeConexao(config, conjunto));
    if (!banco.open()) {
        const QString motivo = banco.lastError().text().trimmed();
        banco = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nomeConexao);
        throw ErroBanco(QStringLiteral("Não foi possível abrir o alias \"%1\" (%2, banco %3): %4")
                            .arg(config.nome, nomeDoMotor(m_motor), config.banco, motivo));
    }
    if (auto abortar = abortadorDaConexao(m_motor, banco))
        m_vigia = std::make_unique<Vigia>(std::chrono::seconds(config.tempoLimiteResposta),
                                          std::move(abortar));
    if (m_motor == Motor::SQLite) {
        // A rebuild probes the ledger's key index once per source row: keep it in memory
        // rather than re-reading its pages from the file (128 MiB at the most).
        QSqlQuery(banco).exec(QStringLiteral("PRAGMA cache_size = -131072"));
    }
}

Conexao::~Conexao()
{
    fechar();
}

bool Conexao::responde()
{
    const auto chamada = vigiar();
    QSqlQuery teste(banco());
    return teste.exec(dialetoDe(m_motor).teste) && teste.next();
}

void Conexao::reabrir()
{
    fechar();
    m_formasSqlite.clear();
    ++m_geracao;
    ++m_abertura;
    abrir();
}

QSqlDatabase Conexao::banco() const { return QSqlDatabase::database(m_nomeConexao, false); }

void Conexao::iniciar()
{
    const auto chamada = vigiar();
    if (!banco().transaction())
        throw erroDoServidor(banco().lastError().text());
    m_emTransacao = true;
}

void Conexao::commit()
{
    const auto chamada = vigiar();
    const bool ok = banco().commit();
    ++m_geracao;
    if (!ok)
        throw erroDoServidor(banco().lastError().text());
    m_emTransacao = false;
}

void Conexao::rollback()
{
    const auto chamada = vigiar();
    const bool ok = banco().rollback();
    ++m_geracao;
    m_emTransacao = false;
    if (!ok)
        throw erroDoServidor(banco().lastError().text());
}

void Conexao::rollbackSemFalhar() noexcept
{
    if (!m_emTransacao)
        return;
    try {
        rollback();
    } catch (...) {
        // The caller's own error says what went wrong.
    }
}

void Conexao::executarDireto(const QString &sql)
{
    QSqlQuery query(banco());
    const auto chamada = vigiar();
    if (!query.exec(sql))
        throw erroDoServidor(textoDoErro(query.lastError()));
}

const QHash<QString, FormaCampo> &Conexao::formasSqlite(const QString &tabela)
{
    const QString chave = tabela.toUpper();
    auto achado = m_formasSqlite.constFind(chave);
    if (achado == m_formasSqlite.constEnd()) {
        QHash<QString, FormaCampo> formas;
        QSqlQuery info(banco());
        if (info.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(tabela).replace(u'"', QStringLiteral("\"\"")))))
            while (info.next()) {
                const QString tipo = info.value(2).toString().trimmed().toUpper();
                FormaCampo forma;
                forma.data = tipo.contains(QLatin1String("DATE")) || tipo.contains(QLatin1String("TIME"));
                forma.fixo = tipo.startsWith(QLatin1String("CHAR")) || tipo.startsWith(QLatin1String("NCHAR"))
                             || tipo.startsWith(QLatin1String("CHARACTER(")) || tipo == u"CHARACTER";
                formas.insert(info.value(1).toString().toUpper(), forma);
            }
        achado = m_formasSqlite.insert(chave, formas);
    }
    return *achado;
}

bool Conexao::colunaDeData(const QString &tabela, const QString &coluna)
{
    return formasSqlite(tabela).value(coluna.toUpper()).data;
}

FormaCampo Conexao::formaDoCampo(const QSqlField &campo)
{
    // The driver's type of a fixed-width text: Firebird's CHAR (plus one when nullable) and
    // PostgreSQL's bpchar.
    constexpr int charFirebird = 452;
    constexpr int bpcharPostgres = 1042;
    FormaCampo forma;
    switch (m_motor) {
    case Motor::SQLite:
        if (!campo.tableName().isEmpty())
            forma = formasSqlite(campo.tableName()).value(campo.name().toUpper());
        break;
    case Motor::Firebird:
        forma.fixo = (campo.typeID() & ~1) == charFirebird;
        break;
    case Motor::PostgreSQL:
        forma.fixo = campo.typeID() == bpcharPostgres;
        break;
    }
    return forma;
}

ErroBanco Conexao::erroDoServidor(const QString &textoDoDriver) const
{
    if (!m_vigia || !m_vigia->disparou())
        return erroDoDriver(textoDoDriver);
    return ErroBanco(QStringLiteral("O servidor não respondeu em %1 s (parado, inacessível ou à "
                                    "espera de outro programa); a conexão foi encerrada e o servidor "
                                    "desfaz a transação que estava aberta. (%2)")
                         .arg(m_vigia->limite().count() / 1000)
                         .arg(textoDoDriver.trimmed()));
}

void Conexao::fechar()
{
    if (!QSqlDatabase::contains(m_nomeConexao))
        return;
    m_vigia.reset();
    {
        QSqlDatabase banco = QSqlDatabase::database(m_nomeConexao, false);
        // Firebird cannot detach while a transaction is open and would stay attached.
        if (m_emTransacao)
            banco.rollback();
        m_emTransacao = false;
        banco.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
}
