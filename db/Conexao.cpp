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

FormaCampo Conexao::formaDoCampo(const QSqlField &campo)
{
    FormaCampo forma;
    const QString tabela = campo.tableName();
    if (m_motor == Motor::SQLite) {
        forma.data = !tabela.isEmpty() && colunaDeData(tabela, campo.name());
        return forma;
    }
    // Firebird hands a CHAR value back padded to the bytes that its declared width could take
    // in UTF-8, four a character. Other engines give CHAR values at their declared width.
    constexpr int sqlText = 452; // the driver's type of a CHAR field, plus one when nullable
    if (m_motor != Motor::Firebird || (campo.typeID() & ~1) != sqlText)
        return forma;
    forma.largura = campo.length() / 4; // an expression's field: its width in the connection
    if (tabela.isEmpty())
        return forma;
    auto larguras = m_largurasChar.constFind(tabela);
    if (larguras == m_largurasChar.constEnd()) {
        QHash<QString, int> declaradas;
        QSqlQuery info(banco());
        info.prepare(QStringLiteral(
            "SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R"
            " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE"
            " WHERE R.RDB$RELATION_NAME = ? AND F.RDB$FIELD_TYPE = 14"));
        info.addBindValue(tabela);
        if (info.exec())
            while (info.next())
                declaradas.insert(info.value(0).toString(), info.value(1).toInt());
        larguras = m_largurasChar.insert(tabela, declaradas);
    }
    forma.largura = larguras->value(campo.name(), forma.largura);
    return forma;
}

void Conexao::fechar()
{
    if (!QSqlDatabase::contains(m_nomeConexao))
        return;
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
