/*
 * Runs a statement for QSqlQuery: prepare() allocates it, has its columns and parameters described
 * and asks for its type; exec() sends the bound values and executes it; fetchNext() fills the
 * column buffers with one row, which data() and isNull() read. m_transacao points either to the
 * program's transaction or to m_propria, the statement's own, which this class must end.
 * fecharCursor() ends the cursor and m_propria together, while liberar() also drops the statement,
 * leaving the object ready for another prepare().
 */
#include "ResultadoFirebird.h"

#include "ClienteFirebird.h"
#include "DriverFirebird.h"
#include "Ligacao.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlRecord>

namespace {

// The first numeric item of an information buffer with the given tag, or -1.
int itemDeInformacao(const char *buffer, int tamanho, char tag)
{
    // An item is a tag byte, a two-byte length and the value, both numbers little-endian. A tag
    // followed by 04 00 and 01 00 00 00 gives 1, and the next item starts 7 bytes on. The bound
    // keeps the three header bytes inside the buffer.
    for (int i = 0; i + 3 <= tamanho && buffer[i] != isc_info_end;) {
        const int comprimento = clienteFirebird().isc_vax_integer(buffer + i + 1, 2);
        if (buffer[i] == tag)
            return clienteFirebird().isc_vax_integer(buffer + i + 3, short(comprimento));
        i += 3 + comprimento;
    }
    return -1;
}

constexpr ISC_STATUS violacaoDeChaveUnica = 335544665; // isc_unique_key_violation
constexpr ISC_STATUS esperaEsgotada = 335544510;       // isc_lock_timeout

bool ehSelecao(int tipo)
{
    // Tells whether executing opens a cursor. INSERT ... RETURNING is of neither type: it has
    // columns, but its row comes with the execution itself.
    return tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd;
}

} // namespace

ResultadoFirebird::ResultadoFirebird(const DriverFirebird *driver, std::shared_ptr<Ligacao> ligacao)
    : QSqlResult(driver), m_ligacao(std::move(ligacao))
{
    // Lets Ligacao::fechar() reach this result's statement; the destructor must undo it, or the
    // set would keep a dangling pointer.
    m_ligacao->registrar(this);
}

ResultadoFirebird::~ResultadoFirebird()
{
    // The shared pointer keeps the Ligacao alive up to here even if the driver has closed it; the
    // statement is then already gone and liberar() returns at once.
    liberar();
    m_ligacao->esquecer(this);
}

void ResultadoFirebird::liberar()
{
    if (!m_comando)
        return;
    // Goes first because closing the cursor needs the statement handle that is dropped next.
    fecharCursor();
    Status status;
    if (m_ligacao->aberta())
        clienteFirebird().isc_dsql_free_statement(&status, &m_comando, DSQL_drop);
    m_comando = 0;
    m_transacao = nullptr;
}

bool ResultadoFirebird::falhar(const QString &contexto, const FalhaFirebird &falha,
                               QSqlError::ErrorType tipo)
{
    setLastError(QSqlError(contexto, falha.texto, tipo, falha.codigos));
    return false;
}

// The server reports a unique key that another transaction holds uncommitted as a violation once
// the lock timeout runs out (its lock manager counts a little short of it), without saying that
// it waited; a violation with a committed row comes at once. One that came only after at least
// half the timeout gets the lock timeout's code too, so that the caller knows it may try again.
FalhaFirebird ResultadoFirebird::comEsperaEsgotada(FalhaFirebird falha, qint64 esperouMs) const
{
    // The limit is in seconds and the wait in milliseconds, so limite * 500 is half the limit.
    // With a limit of 2, a violation after 1900 ms gets the second code and one after 5 ms does
    // not; with no limit set the failure passes unchanged.
    const int limite = m_ligacao->tempoLimiteBloqueio();
    const QStringList codigos = falha.codigos.split(u' ');
    if (limite > 0 && esperouMs >= limite * 500
        && codigos.contains(QString::number(violacaoDeChaveUnica)))
        falha.codigos += u' ' + QString::number(esperaEsgotada);
    return falha;
}

void ResultadoFirebird::fecharCursor()
{
    if (m_cursorAberto) {
        // The cursor of a transaction that has ended is closed already: nothing to report.
        Status status;
        clienteFirebird().isc_dsql_free_statement(&status, &m_comando, DSQL_close);
        m_cursorAberto = false;
    }
    // Zero when the statement ran in the program's transaction, which is left running.
    if (m_propria) {
        try {
            m_ligacao->encerrar(m_propria, true);
        } catch (const FalhaFirebird &) {
            // A read-only transaction wrote nothing that could be lost.
        }
    }
}

bool ResultadoFirebird::prepare(const QString &sql)
{
    // Allocating needs a handle of 0, and the statement prepared before would otherwise be lost
    // without being freed.
    liberar();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    m_afetadas = -1;
    try {
        Status status;
        clienteFirebird().isc_dsql_allocate_statement(&status, m_ligacao->banco(), &m_comando);
        status.verificar();
        const QByteArray texto = m_ligacao->bytes(sql);
        // Preparing needs a transaction too. Outside the program's own, a short read-only one
        // serves, since the prepared statement outlives it.
        isc_tr_handle *transacao = m_ligacao->transacaoExplicita();
        if (!transacao) {
            m_propria = m_ligacao->novaTransacao(true);
            transacao = &m_propria;
        }
        clienteFirebird().isc_dsql_prepare(&status, transacao, &m_comando, 0, texto.constData(), SQL_DIALECT_V6,
                         m_colunas.paraDescrever());
        // Comes before the check so that the read-only transaction ends even when preparing
        // failed; fecharCursor() works with a Status of its own and leaves this one intact.
        fecharCursor();
        status.verificar();
        // A statement with more columns than the descriptor has room for is described only in
        // part, so it is enlarged and asked again. reservar() has to wait for the final
        // description, from which the buffers are made.
        if (!m_colunas.completo()) {
            m_colunas.ampliar();
            clienteFirebird().isc_dsql_describe(&status, &m_comando, SQLDA_VERSION1, m_colunas.paraDescrever());
            status.verificar();
        }
        m_colunas.reservar();
        clienteFirebird().isc_dsql_describe_bind(&status, &m_comando, SQLDA_VERSION1, m_parametros.paraDescrever());
        status.verificar();
        if (!m_parametros.completo()) {
            m_parametros.ampliar();
            clienteFirebird().isc_dsql_describe_bind(&status, &m_comando, SQLDA_VERSION1,
                                   m_parametros.paraDescrever());
            status.verificar();
        }
        const char pedido[] = {isc_info_sql_stmt_type};
        char resposta[16] = {};
        clienteFirebird().isc_dsql_sql_info(&status, &m_comando, sizeof pedido, pedido, sizeof resposta, resposta);
        status.verificar();
        m_tipo = itemDeInformacao(resposta, sizeof resposta, isc_info_sql_stmt_type);
    } catch (const FalhaFirebird &falha) {
        liberar();
        return falhar(QStringLiteral("Não foi possível preparar o comando"), falha);
    }
    // exec() goes by this for the transaction's mode and for whether a cursor is open afterwards.
    setSelect(ehSelecao(m_tipo));
    return true;
}

bool ResultadoFirebird::reset(const QString &sql)
{
    return prepare(sql) && exec();
}

bool ResultadoFirebird::exec()
{
    if (!m_comando)
        return falhar(QStringLiteral("Comando não preparado"), FalhaFirebird{});
    // A cursor left open by an earlier execution must be closed before the statement can run
    // again.
    fecharCursor();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    m_afetadas = -1;
    // Outside the program's transaction, in one of its own: read-only for a select, which ends
    // with the cursor; any other statement commits at once.
    try {
        m_transacao = m_ligacao->transacaoExplicita();
        if (!m_transacao) {
            m_propria = m_ligacao->novaTransacao(isSelect());
            m_transacao = &m_propria;
        }
        // Needs the transaction already started: a BLOB parameter is written here, in the same
        // transaction that the statement then runs in.
        m_parametros.definir(boundValues(), *m_ligacao, m_transacao);
        Status status;
        // Such a statement has no cursor to fetch from: the library writes its row straight into
        // the column buffers during the call.
        const bool devolveUmaLinha = !isSelect() && m_colunas.quantidade() > 0;
        QElapsedTimer espera;
        // Started after the parameters are sent, so that writing BLOBs does not count as waiting
        // for a lock.
        espera.start();
        if (devolveUmaLinha)
            clienteFirebird().isc_dsql_execute2(&status, m_transacao, &m_comando, SQLDA_VERSION1,
                              m_parametros.da(), m_colunas.da());
        else
            clienteFirebird().isc_dsql_execute(&status, m_transacao, &m_comando, SQLDA_VERSION1, m_parametros.da());
        if (status.falhou())
            throw comEsperaEsgotada(status.falha(), espera.elapsed());
        m_cursorAberto = isSelect();
        // If this commit fails, encerrar() has already rolled back and set m_propria to 0, so the
        // handler below skips its own rollback and reports the commit's failure.
        if (m_propria && !isSelect())
            m_ligacao->encerrar(m_propria, true);
    } catch (const FalhaFirebird &falha) {
        if (m_propria) {
            try {
                m_ligacao->encerrar(m_propria, false);
            } catch (const FalhaFirebird &) {
                // The statement's failure is what the caller must hear of.
            }
        }
        m_cursorAberto = false;
        m_transacao = nullptr;
        return falhar(QStringLiteral("Não foi possível executar o comando"), falha);
    }
    setActive(true);
    return true;
}

bool ResultadoFirebird::fetchNext()
{
    if (!m_cursorAberto)
        return false;
    Status status;
    const ISC_STATUS r = clienteFirebird().isc_dsql_fetch(&status, &m_comando, SQLDA_VERSION1, m_colunas.da());
    // 100 is the library's answer for no more rows, not an error. Closing here also ends the
    // statement's own transaction, without waiting for the query to be destroyed.
    if (r == 100) {
        fecharCursor();
        setAt(QSql::AfterLastRow);
        return false;
    }
    if (status.falhou()) {
        fecharCursor();
        setAt(QSql::AfterLastRow);
        return falhar(QStringLiteral("Não foi possível ler a linha"), status.falha());
    }
    setAt(at() < 0 ? 0 : at() + 1);
    return true;
}

bool ResultadoFirebird::fetch(int i)
{
    // The current row is still in the buffers, so asking for it again reads nothing. From row 4,
    // fetch(5) advances, while fetch(3) and fetch(7) return false and leave the position alone.
    if (i == at())
        return at() >= 0;
    if (i != at() + 1 && !(at() == QSql::BeforeFirstRow && i == 0))
        return false; // forward only
    return fetchNext();
}

bool ResultadoFirebird::fetchFirst()
{
    // Row 0 can be reached only from before it or while still on it; the cursor does not go back.
    return at() == QSql::BeforeFirstRow ? fetchNext() : at() == 0;
}

bool ResultadoFirebird::fetchLast()
{
    if (!fetchNext())
        return false;
    // The number of rows is not known beforehand, so they are read one by one. With three rows
    // fetchNext() sets 0, the loop sets 1 and 2, and the position stays at 2 instead of moving to
    // AfterLastRow.
    while (m_cursorAberto) {
        Status status;
        if (clienteFirebird().isc_dsql_fetch(&status, &m_comando, SQLDA_VERSION1, m_colunas.da()) != 0) {
            fecharCursor();
            break;
        }
        setAt(at() + 1);
    }
    return true;
}

QVariant ResultadoFirebird::data(int i)
{
    if (i < 0 || i >= m_colunas.quantidade() || at() < 0)
        return {};
    try {
        return m_colunas.valor(i, *m_ligacao, m_transacao,
                               numericalPrecisionPolicy() == QSql::HighPrecision);
    } catch (const FalhaFirebird &falha) {
        // The caller gets an invalid QVariant, and only lastError() tells this failure from a call
        // with no current row.
        falhar(QStringLiteral("Não foi possível ler o valor"), falha);
        return {};
    }
}

bool ResultadoFirebird::isNull(int i)
{
    return i < 0 || i >= m_colunas.quantidade() || m_colunas.nulo(i);
}

int ResultadoFirebird::numRowsAffected()
{
    // -1 stands for not known and is what a select gives. A count once read is kept until the next
    // prepare() or exec() sets it back.
    if (m_afetadas >= 0 || !m_comando || isSelect())
        return m_afetadas;
    const char pedido[] = {isc_info_sql_records};
    char resposta[64] = {};
    Status status;
    clienteFirebird().isc_dsql_sql_info(&status, &m_comando, sizeof pedido, pedido, sizeof resposta, resposta);
    if (status.falhou() || resposta[0] != isc_info_sql_records)
        return -1;
    // The reply is one outer item whose value is itself a list of items, starting after its tag
    // and length. An absent count comes back as -1 and is taken as 0, so 3 updated rows alone give
    // 3.
    const char *itens = resposta + 3;
    const int tamanho = clienteFirebird().isc_vax_integer(resposta + 1, 2);
    int total = 0;
    for (char tag : {char(isc_info_req_insert_count), char(isc_info_req_update_count),
                     char(isc_info_req_delete_count)})
        total += std::max(0, itemDeInformacao(itens, tamanho, tag));
    return m_afetadas = total;
}

QSqlRecord ResultadoFirebird::record() const
{
    QSqlRecord registro;
    if (!m_comando)
        return registro;
    // The description dates from prepare(), so the fields are known before exec().
    for (int i = 0; i < m_colunas.quantidade(); ++i)
        registro.append(m_colunas.campo(i));
    return registro;
}

QVariant ResultadoFirebird::handle() const
{
    return QVariant::fromValue(static_cast<quintptr>(m_comando));
}

// Qt calls this from QSqlQuery::finish(). The statement stays prepared, so exec() can run it
// again.
void ResultadoFirebird::detachFromResultSet() { fecharCursor(); }
