#include "Conexao.h"

#include "Erros.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The driver's words, with the password taken out should a driver ever echo it.
QString semSenha(QString mensagem, const QString &senha)
{
    if (!senha.isEmpty())
        mensagem.replace(senha, QStringLiteral("****"));
    return mensagem.trimmed();
}

} // namespace

Conexao::Conexao(const ConfigAlias &config, const QString &nomeConexao)
    : m_nomeConexao(nomeConexao), m_motor(config.motor)
{
    QSqlDatabase banco = QSqlDatabase::addDatabase(driverQt(m_motor), m_nomeConexao);
    if (!banco.isValid()) {
        QSqlDatabase::removeDatabase(m_nomeConexao);
        throw ErroBanco(QStringLiteral("Não foi possível abrir o alias \"%1\": o driver %2 não "
                                       "está instalado.")
                            .arg(config.nome, driverQt(m_motor)));
    }
    banco.setDatabaseName(config.banco);
    if (m_motor != Motor::SQLite) {
        banco.setHostName(config.host);
        if (config.porta > 0)
            banco.setPort(config.porta);
        banco.setUserName(config.usuario);
        banco.setPassword(config.senha);
    }
    if (!banco.open()) {
        const QString motivo = semSenha(banco.lastError().text(), config.senha);
        banco = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nomeConexao);
        throw ErroBanco(QStringLiteral("Não foi possível abrir o alias \"%1\" (%2, banco %3): %4")
                            .arg(config.nome, nomeDoMotor(m_motor), config.banco, motivo));
    }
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

QSqlDatabase Conexao::banco() const { return QSqlDatabase::database(m_nomeConexao, false); }

void Conexao::iniciar()
{
    if (!banco().transaction())
        throw ErroBanco(banco().lastError().text());
    m_emTransacao = true;
}

void Conexao::commit()
{
    const bool ok = banco().commit();
    ++m_geracao;
    if (!ok)
        throw ErroBanco(banco().lastError().text());
    m_emTransacao = false;
}

void Conexao::rollback()
{
    const bool ok = banco().rollback();
    ++m_geracao;
    m_emTransacao = false;
    if (!ok)
        throw ErroBanco(banco().lastError().text());
}

bool Conexao::colunaDeData(const QString &tabela, const QString &coluna)
{
    const QString chave = tabela.toUpper();
    auto achado = m_colunasDeData.constFind(chave);
    if (achado == m_colunasDeData.constEnd()) {
        QSet<QString> datas;
        QSqlQuery info(banco());
        if (info.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(tabela).replace(u'"', QStringLiteral("\"\"")))))
            while (info.next()) {
                const QString tipo = info.value(2).toString().toUpper();
                if (tipo.contains(QLatin1String("DATE")) || tipo.contains(QLatin1String("TIME")))
                    datas.insert(info.value(1).toString().toUpper());
            }
        achado = m_colunasDeData.insert(chave, datas);
    }
    return achado->contains(coluna.toUpper());
}

void Conexao::fechar()
{
    if (!QSqlDatabase::contains(m_nomeConexao))
        return;
    {
        QSqlDatabase banco = QSqlDatabase::database(m_nomeConexao, false);
        banco.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
}
