/*
 * Holds a database attachment and the transactions run on it, and turns library failures into
 * thrown FalhaFirebird values. The constructor sets up the character converters first and then
 * attaches; texto() and bytes() use those converters for what passes between Qt and the server.
 * novaTransacao() and encerrar() serve both the explicit transaction and the statements' own ones,
 * a handle of 0 meaning none. Results register themselves so that fechar() can release their
 * statements while the attachment is still open.
 */
#include "Ligacao.h"

#include "ClienteFirebird.h"
#include "ResultadoFirebird.h"
#include "plataforma/Plataforma.h"

#include <QRegularExpression>

FalhaFirebird Status::falha() const
{
    FalhaFirebird falha;
    QStringList codigos;
    // The vector is a run of entries of a type and its value, except isc_arg_cstring, which takes
    // three slots (type, length, pointer). For {isc_arg_gds, 335544665, isc_arg_string, p,
    // isc_arg_end} the loop notes "335544665" at 0, skips the string at 2 and stops at 4. The
    // bound leaves room to read m_vetor[i + 1].
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && m_vetor[i] != isc_arg_end;) {
        if (m_vetor[i] == isc_arg_gds)
            codigos << QString::number(m_vetor[i + 1]);
        i += m_vetor[i] == isc_arg_cstring ? 3 : 2;
    }
    falha.codigos = codigos.join(u' ');
    // fb_interpret moves the pointer it is given on to the next message, so it gets a copy; it
    // returns 0 when no message is left.
    const ISC_STATUS *vetor = m_vetor;
    char linha[1024];
    QStringList linhas;
    while (clienteFirebird().fb_interpret(linha, sizeof linha, &vetor) > 0)
        linhas << QString::fromLocal8Bit(linha).trimmed();
    falha.texto = linhas.join(QStringLiteral(" - "));
    return falha;
}

void Status::verificar() const
{
    if (falhou())
        throw falha();
}

namespace {

// A clumplet of a parameter block: tag, length, bytes.
void acrescentar(QByteArray &bloco, char tag, const QByteArray &valor)
{
    bloco += tag;
    bloco += char(valor.size());
    bloco += valor;
}

QByteArray inteiro4(int valor)
{
    QByteArray bytes(4, Qt::Uninitialized);
    // Lowest byte first, whatever the machine's own order: 300 gives 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((valor >> (8 * i)) & 0xff); // the library reads it little-endian
    return bytes;
}

} // namespace

QString Ligacao::nomeDoConversor(const QString &conjunto)
{
    const QString nome = conjunto.trimmed().toUpper();
    if (nome == u"UTF8" || nome == u"UNICODE_FSS")
        return QStringLiteral("UTF-8");
    // NONE hands each column's bytes over untouched: read one character per byte so that
    // they go back as they came.
    if (nome == u"NONE" || nome == u"ASCII")
        return QStringLiteral("ISO-8859-1");
    // WIN1252 gives windows-1252, ISO8859_15 gives ISO-8859-15 and DOS850 gives IBM850. The
    // anchors refuse near misses such as WIN1259, which end in the empty text that the constructor
    // reports.
    static const QRegularExpression win(QStringLiteral("^WIN(125[0-8])$"));
    static const QRegularExpression iso(QStringLiteral("^ISO8859_([1-9]|1[3-5])$"));
    static const QRegularExpression dos(QStringLiteral("^DOS(437|737|775|850|852|857|858|860|861|862|863|864|865|866|869)$"));
    if (const auto m = win.match(nome); m.hasMatch())
        return QStringLiteral("windows-") + m.captured(1);
    if (const auto m = iso.match(nome); m.hasMatch())
        return QStringLiteral("ISO-8859-") + m.captured(1);
    if (const auto m = dos.match(nome); m.hasMatch())
        return QStringLiteral("IBM") + m.captured(1);
    return {};
}

Ligacao::Ligacao(const Parametros &parametros)
    : m_tempoLimiteBloqueio(parametros.tempoLimiteBloqueio), m_conjunto(parametros.conjunto.trimmed().toUpper())
{
    const QString conversor = nomeDoConversor(parametros.conjunto);
    m_decodificador = QStringDecoder(conversor.toLatin1().constData(),
                                     QStringConverter::Flag::Stateless);
    m_codificador = QStringEncoder(conversor.toLatin1().constData(),
                                   QStringConverter::Flag::Stateless);
    // Checked before attaching, so an unknown set fails without reaching the server. A known name
    // is not enough: Qt must also have the converter, which depends on how Qt was built.
    if (conversor.isEmpty() || !m_decodificador.isValid() || !m_codificador.isValid())
        throw FalhaFirebird{QStringLiteral("conjunto de caracteres \"%1\" desconhecido; use "
                                           "UTF8, WIN1252, ISO8859_1 ou NONE")
                                .arg(parametros.conjunto),
                            QString::number(isc_charset_not_found)};

    // The version byte must come first; the clumplets follow it.
    QByteArray dpb(1, char(isc_dpb_version1));
    acrescentar(dpb, isc_dpb_user_name, parametros.usuario.toUtf8());
    acrescentar(dpb, isc_dpb_password, parametros.senha.toUtf8());
    acrescentar(dpb, isc_dpb_lc_ctype, parametros.conjunto.trimmed().toUpper().toLatin1());
    if (parametros.tempoLimiteConexao > 0)
        acrescentar(dpb, isc_dpb_connect_timeout, inteiro4(parametros.tempoLimiteConexao));
    const QByteArray caminho = parametros.banco.toUtf8();
    Status status;
    {
        // The library takes over SIGINT and SIGTERM when it first connects.
        const Plataforma::ManterSinais sinais;
        clienteFirebird().isc_attach_database(&status, short(caminho.size()), caminho.constData(), &m_banco,
                            short(dpb.size()), dpb.constData());
    }
    if (status.falhou()) {
        m_banco = 0;
        throw status.falha();
    }
}

Ligacao::~Ligacao() { fechar(); }

QString Ligacao::texto(const char *dados, qsizetype tamanho) const
{
    // An invalid sequence met in an earlier text would otherwise still count as an error for this
    // one.
    m_decodificador.resetState();
    QString texto = m_decodificador.decode(QByteArrayView(dados, tamanho));
    if (m_decodificador.hasError()) {
        m_decodificador.resetState();
        throw FalhaFirebird{QStringLiteral("o banco enviou um texto que não é %1 válido: bytes %2")
                                .arg(m_conjunto,
                                     QString::fromLatin1(QByteArray(dados, qMin<qsizetype>(tamanho, 40))
                                                             .toHex(' ').toUpper())),
                            QString::number(isc_malformed_string)};
    }
    return texto;
}

QByteArray Ligacao::bytes(const QString &texto) const
{
    QByteArray bytes = m_codificador.encode(texto);
    // Converters differ in how they report a character they cannot map (some write '?'
    // silently): what does not come back as it went is refused.
    if (texto.size() && QString(m_decodificador.decode(bytes)) != texto)
        throw FalhaFirebird{QStringLiteral("o texto \"%1\" tem caracteres que o conjunto de "
                                           "caracteres da conexão não representa")
                                .arg(texto)};
    return bytes;
}

// The handle returned is the only hold on the transaction: it must reach encerrar(), or the
// transaction stays open until the attachment ends.
isc_tr_handle Ligacao::novaTransacao(bool somenteLeitura)
{
    QByteArray tpb;
    tpb += char(isc_tpb_version3);
    tpb += char(somenteLeitura ? isc_tpb_read : isc_tpb_write);
    tpb += char(isc_tpb_read_committed);
    tpb += char(isc_tpb_rec_version);
    tpb += char(isc_tpb_wait);
    // The timeout qualifies isc_tpb_wait, so it belongs after it and only when positive.
    if (m_tempoLimiteBloqueio > 0)
        acrescentar(tpb, isc_tpb_lock_timeout, inteiro4(m_tempoLimiteBloqueio));
    isc_tr_handle transacao = 0;
    Status status;
    clienteFirebird().isc_start_transaction(&status, &transacao, 1, &m_banco, short(tpb.size()), tpb.constData());
    status.verificar();
    return transacao;
}

void Ligacao::iniciar()
{
    // Starting another would overwrite m_explicita and lose the handle of the open transaction.
    if (m_explicita)
        throw FalhaFirebird{QStringLiteral("já há uma transação em andamento")};
    m_explicita = novaTransacao(false);
}

void Ligacao::commit() { encerrar(m_explicita, true); }

void Ligacao::rollback() { encerrar(m_explicita, false); }

// The handle comes by reference: the library sets it to 0 on success and the failing path does so
// below, so the caller's member does not keep a finished transaction. A second call, or commit()
// with nothing begun, therefore does nothing and reports no error.
void Ligacao::encerrar(isc_tr_handle &transacao, bool confirmar)
{
    if (!transacao)
        return;
    Status status;
    if (confirmar)
        clienteFirebird().isc_commit_transaction(&status, &transacao);
    else
        clienteFirebird().isc_rollback_transaction(&status, &transacao);
    if (!status.falhou())
        return;
    const FalhaFirebird falha = status.falha();
    // A commit that failed leaves the transaction open: undo it, so that nothing of it stays.
    if (confirmar) {
        // A Status of its own, so that the rollback's outcome does not replace the commit's
        // failure, which is the one thrown.
        Status desfazer;
        clienteFirebird().isc_rollback_transaction(&desfazer, &transacao);
    }
    transacao = 0;
    throw falha;
}

void Ligacao::cancelar()
{
    if (!m_banco)
        return;
    // The status is dropped: having no statement to stop is no failure for the caller.
    Status status;
    clienteFirebird().fb_cancel_operation(&status, &m_banco, fb_cancel_raise);
}

void Ligacao::abortar()
{
    if (!m_banco)
        return;
    // Only the library is told. The registered results and the transaction handle stay as they are
    // until fechar() clears them.
    Status status;
    clienteFirebird().fb_cancel_operation(&status, &m_banco, fb_cancel_abort);
}

void Ligacao::fechar()
{
    if (!m_banco)
        return;
    // liberar() drops its statement only while aberta() is true, so m_banco turns 0 last. It does
    // not change m_resultados, so the loop can run over the set itself. The result objects live on
    // without a statement, and their later esquecer() finds nothing to remove.
    for (ResultadoFirebird *resultado : std::as_const(m_resultados))
        resultado->liberar();
    m_resultados.clear();
    Status status;
    if (m_explicita)
        clienteFirebird().isc_rollback_transaction(&status, &m_explicita);
    // Neither outcome is checked and both handles are cleared regardless: the destructor calls
    // this, so a failure here must not throw, and a second call returns at once.
    clienteFirebird().isc_detach_database(&status, &m_banco);
    m_explicita = 0;
    m_banco = 0;
}
