/*
 * Connects Qt's SQL classes to a Ligacao, which does the work with the client library. open()
 * turns Qt's arguments and the option text into Ligacao::Parametros and attaches; createResult()
 * then gives a share of that attachment to a result, and the transaction calls act on it. Ligacao
 * reports failures by throwing FalhaFirebird; open() and the transaction calls catch it and turn
 * it into lastError() and a false return. close() detaches even while results still hold their
 * share.
 */
#include "DriverFirebird.h"

#include "Ligacao.h"
#include "ResultadoFirebird.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// "NAME=value;NAME=value", names in any letter case.
bool lerOpcoes(const QString &opcoes, Ligacao::Parametros &parametros, QString &erro)
{
    // Empty parts are skipped, so a trailing ';' does no harm; a name given twice keeps its last
    // value. On false, parametros may be partly filled and must not be used.
    for (const QString &opcao : opcoes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nome = opcao.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        // Everything after the first '=' belongs to the value: "A=b=c" gives the name A and the
        // value "b=c".
        const QString valor = opcao.section(QLatin1Char('='), 1).trimmed();
        if (nome == u"ISC_DPB_LC_CTYPE") {
            parametros.conjunto = valor;
        } else if (nome == u"ISC_DPB_CONNECT_TIMEOUT" || nome == u"ISC_TPB_LOCK_TIMEOUT") {
            bool numero = false;
            const int segundos = valor.toInt(&numero);
            // An option without '=' has an empty value, which toInt() refuses, so it ends here as
            // well; 0 passes and leaves the timeout unset.
            if (!numero || segundos < 0) {
                erro = QStringLiteral("tempo limite inválido: %1=\"%2\"").arg(nome, valor);
                return false;
            }
            (nome == u"ISC_DPB_CONNECT_TIMEOUT" ? parametros.tempoLimiteConexao
                                                : parametros.tempoLimiteBloqueio) = segundos;
        } else {
            erro = QStringLiteral("opção de conexão desconhecida: \"%1\"").arg(nome);
            return false;
        }
    }
    return true;
}

} // namespace

DriverFirebird::DriverFirebird(QObject *parent) : QSqlDriver(parent) {}

DriverFirebird::~DriverFirebird() { close(); }

bool DriverFirebird::hasFeature(DriverFeature feature) const
{
    // Qt adapts to what is answered with false: without NamedPlaceholders it rewrites ":name" to
    // "?" before prepare(), and without QuerySize a query's size() is -1.
    switch (feature) {
    case Transactions:
    case PreparedQueries:
    case PositionalPlaceholders:
    case BLOB:
    case Unicode:
    case CancelQuery:
        return true;
    default:
        return false;
    }
}

bool DriverFirebird::falhar(const QString &contexto, const FalhaFirebird &falha,
                            QSqlError::ErrorType tipo)
{
    // The codes go into nativeErrorCode() as one text, possibly several numbers: look for a code
    // in it instead of comparing the whole.
    setLastError(QSqlError(contexto, falha.texto, tipo, falha.codigos));
    return false;
}

bool DriverFirebird::open(const QString &banco, const QString &usuario, const QString &senha,
                          const QString &host, int porta, const QString &opcoes)
{
    close();
    Ligacao::Parametros parametros;
    parametros.usuario = usuario;
    parametros.senha = senha;
    parametros.banco = banco;
    // "srv" with port 3050 gives "srv/3050:path", with port 0 "srv:path".
    if (!host.isEmpty())
        parametros.banco = (porta > 0 ? QStringLiteral("%1/%2:").arg(host).arg(porta)
                                      : host + QLatin1Char(':'))
                           + banco;
    QString erro;
    if (!lerOpcoes(opcoes, parametros, erro)) {
        setOpenError(true);
        return falhar(QStringLiteral("Não foi possível conectar"), FalhaFirebird{erro},
                      QSqlError::ConnectionError);
    }
    try {
        m_ligacao = std::make_shared<Ligacao>(parametros);
    } catch (const FalhaFirebird &falha) {
        setOpenError(true);
        return falhar(QStringLiteral("Não foi possível conectar"), falha,
                      QSqlError::ConnectionError);
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void DriverFirebird::close()
{
    // Results share the Ligacao, so dropping m_ligacao alone would not detach while one of them
    // lives. With nothing open this only resets the flags, so open() and the destructor can call
    // it in any state.
    if (m_ligacao)
        m_ligacao->fechar();
    m_ligacao.reset();
    setOpen(false);
    setOpenError(false);
}

QSqlResult *DriverFirebird::createResult() const
{
    // A result made while closed works on an attachment that is not open: its calls fail.
    auto ligacao = m_ligacao ? m_ligacao : std::make_shared<Ligacao>();
    return new ResultadoFirebird(this, ligacao);
}

bool DriverFirebird::transacao(void (Ligacao::*acao)(), const QString &contexto)
{
    // m_ligacao is null while closed; returning here leaves lastError() as it was.
    if (!isOpen())
        return false;
    try {
        ((*m_ligacao).*acao)();
    } catch (const FalhaFirebird &falha) {
        return falhar(contexto, falha, QSqlError::TransactionError);
    }
    return true;
}

bool DriverFirebird::beginTransaction()
{
    return transacao(&Ligacao::iniciar, QStringLiteral("Não foi possível iniciar a transação"));
}

bool DriverFirebird::commitTransaction()
{
    return transacao(&Ligacao::commit, QStringLiteral("Não foi possível confirmar a transação"));
}

bool DriverFirebird::rollbackTransaction()
{
    return transacao(&Ligacao::rollback, QStringLiteral("Não foi possível desfazer a transação"));
}

QStringList DriverFirebird::tables(QSql::TableType tipo) const
{
    QStringList tabelas;
    if (!isOpen())
        return tabelas;
    QString condicao;
    // tipo is a set of flags: each kind asked for adds one bracketed condition, joined by OR.
    // COALESCE counts a null system flag as 0, a user's relation.
    if (tipo & QSql::Tables)
        condicao += QStringLiteral("(RDB$VIEW_BLR IS NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0)");
    if (tipo & QSql::Views)
        condicao += QString(condicao.isEmpty() ? "" : " OR ")
                    + QStringLiteral("(RDB$VIEW_BLR IS NOT NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0)");
    if (tipo & QSql::SystemTables)
        condicao += QString(condicao.isEmpty() ? "" : " OR ")
                    + QStringLiteral("(COALESCE(RDB$SYSTEM_FLAG, 0) <> 0)");
    // With no kind asked for, the SELECT would end in a bare WHERE.
    if (condicao.isEmpty())
        return tabelas;
    QSqlQuery consulta(createResult());
    consulta.setForwardOnly(true);
    if (consulta.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE ")
                      + condicao))
        while (consulta.next())
            tabelas << consulta.value(0).toString();
    return tabelas;
}

QVariant DriverFirebird::handle() const
{
    return m_ligacao ? QVariant::fromValue(static_cast<quintptr>(*m_ligacao->banco())) : QVariant();
}

bool DriverFirebird::cancelQuery()
{
    if (!m_ligacao)
        return false;
    // The true below means that the request was made, not that a statement was running.
    m_ligacao->cancelar();
    return true;
}

void DriverFirebird::abortar()
{
    if (m_ligacao)
        m_ligacao->abortar();
}
