#include "Conexao.h"

#include "Dialeto.h"
#include "AvisosQt.h"
#include "CausaDaFalha.h"
#include "ConjuntoDoBanco.h"
#include "Erros.h"
#include "EsperaBloqueio.h"
#include "FalhaConexao.h"
#include "ServidorPrincipal.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The driver's connect options: the character set (Firebird), how long to wait for a server
// and for another program's locks.
QString opcoesDeConexao(const ConfigAlias &config, const QString &conjunto)
{
    switch (config.motor) {
    case Motor::Firebird:
        return QStringLiteral("ISC_DPB_LC_CTYPE=%1;ISC_DPB_CONNECT_TIMEOUT=%2;ISC_TPB_LOCK_TIMEOUT=%3")
            .arg(conjunto)
            .arg(config.tempoLimiteConexao)
            .arg(Conexao::segundosDeEsperaPorBloqueio);
    case Motor::PostgreSQL: {
        // Keepalives: a server whose machine or network went away is noticed in about a minute.
        const QString servidores = ServidorPrincipal::opcoes(config);
        return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=30;"
                              "keepalives_interval=10;keepalives_count=3%2")
            .arg(config.tempoLimiteConexao)
            .arg(servidores.isEmpty() ? QString() : u';' + servidores);
    }
    case Motor::SQLite:
        return QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(Conexao::segundosDeEsperaPorBloqueio * 1000);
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
    m_conjuntoDoBanco = conjuntoPadraoDoBanco(*this).value_or(QString());
    if (doAlias.isEmpty() && umBytePorCaractere(m_conjuntoDoBanco)) {
        fechar();
        abrirCom(m_conjuntoDoBanco);
    }
}

QString Conexao::avisoDoConjunto() const
{
    if (m_motor != Motor::Firebird)
        return {};
    return avisoDeConjunto(m_config.nome, m_conjuntoDoBanco, m_config.conjuntoCaracteres);
}

// The password goes to the driver only; no message is built from it. (Masking its text in the
// driver's words would give it away whenever it equals the user name.)
void Conexao::abrirCom(const QString &conjunto)
{
    const ConfigAlias &config = m_config;
    QSqlDatabase banco = novaConexaoQt(m_motor, m_nomeConexao);
    // Leaving without a connection: nothing of it stays registered.
    const auto desistir = [&](const ErroBanco &erro) {
        banco.close();
        banco = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nomeConexao);
        return erro;
    };
    if (!banco.isValid())
        throw desistir(ErroBanco(QStringLiteral("Não foi possível abrir o alias \"%1\": o driver "
                                                "de %2 do Qt não está instalado.")
                                     .arg(config.nome, nomeDoMotor(m_motor))));
    banco.setDatabaseName(config.banco);
    if (m_motor != Motor::SQLite) {
        banco.setHostName(config.host);
        if (config.porta > 0)
            banco.setPort(config.porta);
        banco.setUserName(config.usuario);
        banco.setPassword(config.senha);
    }
    banco.setConnectOptions(opcoesDeConexao(config, conjunto));
    avisosDoQtRecebidos();
    const bool postgresql = m_motor == Motor::PostgreSQL;
    if (!banco.open()) {
        // Several servers and none that writes: say so when the one that answers only reads.
        if (postgresql && ServidorPrincipal::variosServidores(config))
            if (const std::optional<QString> leitura = ServidorPrincipal::servidorQueSoLe(banco))
                throw desistir(ServidorPrincipal::erroSoDeLeitura(config, *leitura));
        const QSqlError erro = banco.lastError();
        // What the driver warned of while it tried, after its error (QPSQL says some there).
        const QStringList detalhe = QStringList{erro.text().trimmed()} + avisosDoQtRecebidos();
        throw desistir(ErroBanco(mensagemFalhaConexao(config, classificarFalhaConexao(m_motor, erro),
                                                      detalhe.join(QStringLiteral(" | ")))));
    }
    if (auto abortar = abortadorDaConexao(m_motor, banco))
        m_vigia = std::make_unique<Vigia>(std::chrono::seconds(config.tempoLimiteResposta),
                                          std::move(abortar));
    if (postgresql) {
        std::optional<QString> leitura;
        {
            const auto chamada = vigiar();
            leitura = ServidorPrincipal::soDeLeitura(banco);
        }
        if (leitura) {
            m_vigia.reset();
            throw desistir(ServidorPrincipal::erroSoDeLeitura(config, *leitura));
        }
        const auto chamada = vigiar();
        m_nomes = NomesDoBanco::lidos(banco, m_motor, config.tabelasDosComandos);
    }
    if (m_motor == Motor::SQLite) {
        // A rebuild probes the ledger's key index once per source row: keep it in memory
        // rather than re-reading its pages from the file (128 MiB at the most). The pragma
        // reads the schema: another program's lock on the file is waited for, bounded.
        try {
            esperarPeloBloqueio(*this, [&] {
                QSqlQuery pragma(banco);
                return pragma.exec(QStringLiteral("PRAGMA cache_size = -131072"))
                       || tipoDaFalha(m_motor, pragma.lastError()) != FalhaComando::Bloqueio;
            }, {});
        } catch (const ErroBanco &erro) {
            throw desistir(erro);
        }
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
        throw erroDoServidor(banco().lastError());
    m_emTransacao = true;
}

void Conexao::commit()
{
    const auto chamada = vigiar();
    const bool ok = banco().commit();
    ++m_geracao;
    if (!ok) {
        const QSqlError erro = banco().lastError();
        if (tipoDaFalha(m_motor, erro) == FalhaComando::Bloqueio)
            throw ErroBloqueio(erroDoServidor(erro).mensagem());
        throw erroDoServidor(erro);
    }
    m_emTransacao = false;
}

void Conexao::rollback()
{
    const auto chamada = vigiar();
    const bool ok = banco().rollback();
    ++m_geracao;
    m_emTransacao = false;
    if (!ok)
        throw erroDoServidor(banco().lastError());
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
    const auto chamada = vigiar(); // the statement's freeing too
    QSqlQuery query(banco());
    if (!query.exec(noBanco(sql)))
        throw erroDoServidor(query.lastError());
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
    // Exact numbers: Firebird's SMALLINT, INTEGER and BIGINT, scaled or not (a NUMERIC or
    // DECIMAL; dialect 1 keeps one of 10 digits or more as a DOUBLE PRECISION, which is none),
    // and PostgreSQL's int8, int2, int4 and numeric.
    static const QList<int> exatosFirebird{500, 496, 580};
    static const QList<int> exatosPostgres{20, 21, 23, 1700};
    FormaCampo forma;
    switch (m_motor) {
    case Motor::SQLite:
        if (!campo.tableName().isEmpty())
            forma = formasSqlite(campo.tableName()).value(campo.name().toUpper());
        break;
    case Motor::Firebird:
        forma.fixo = (campo.typeID() & ~1) == charFirebird;
        forma.exato = exatosFirebird.contains(campo.typeID() & ~1);
        forma.escala = forma.exato ? std::max(0, campo.precision()) : 0;
        break;
    case Motor::PostgreSQL:
        forma.fixo = campo.typeID() == bpcharPostgres;
        forma.exato = exatosPostgres.contains(campo.typeID());
        forma.escala = forma.exato ? std::max(0, campo.precision()) : 0;
        break;
    }
    return forma;
}

ErroBanco Conexao::erroDoServidor(const QSqlError &erro) const
{
    const QString textoDoDriver = textoDoErro(erro);
    if (tipoDaFalha(m_motor, erro) == FalhaComando::Dano)
        return erroDeDano(textoDoDriver);
    if (!m_vigia || !m_vigia->disparou()) {
        if (const std::optional<QString> causa = causaDaFalha(m_config, erro))
            return ErroBanco(*causa);
        return erroDoDriver(textoDoDriver);
    }
    return ErroBanco(QStringLiteral("O servidor não respondeu em %1 s (parado, inacessível ou à "
                                    "espera de outro programa); a conexão foi encerrada e o servidor "
                                    "desfaz a transação que estava aberta. (%2)")
                         .arg(m_vigia->limite().count() / 1000)
                         .arg(textoDoDriver.trimmed()));
}

ErroBanco Conexao::erroDeDano(const QString &detalhe) const
{
    const QString copia =
        m_motor == Motor::SQLite
            ? QStringLiteral(" (ou salve o que ainda for legível com sqlite3 \"%1\" .recover | "
                             "sqlite3 novo.db e indique o arquivo novo em database= do alias)")
                  .arg(m_config.banco)
            : QString();
    return ErroBanco(QStringLiteral("O banco do alias \"%1\" (%2) está danificado: o próprio banco "
                                    "encontrou dados que não consegue ler (%3). Confira se "
                                    "database= do alias indica o banco do sistema de estoque; se "
                                    "indica, não recupere o MvGeral nele: restaure-o de uma cópia "
                                    "de segurança%4 e execute de novo.")
                         .arg(m_config.nome, m_config.banco, detalhe.trimmed(), copia));
}

ErroBanco Conexao::erroDeBloqueio() const
{
    return ErroBanco(QStringLiteral("O banco do alias \"%1\" continua bloqueado por outro programa "
                                    "depois de %2 s de espera (read timeout do alias): esse "
                                    "programa mantém uma gravação aberta. Termine a gravação do "
                                    "outro programa (ou feche-o) e execute de novo; para esperar "
                                    "mais, aumente read timeout no alias.")
                         .arg(m_config.nome)
                         .arg(m_config.tempoLimiteResposta));
}

void Conexao::fechar()
{
    if (!QSqlDatabase::contains(m_nomeConexao))
        return;
    {
        // Rollback and detach wait for the server too (a frozen one ends them from here).
        const auto chamada = vigiar();
        QSqlDatabase banco = QSqlDatabase::database(m_nomeConexao, false);
        // Firebird cannot detach while a transaction is open and would stay attached.
        if (m_emTransacao)
            banco.rollback();
        m_emTransacao = false;
        banco.close();
    }
    m_vigia.reset();
    QSqlDatabase::removeDatabase(m_nomeConexao);
}
