// One attachment to a Firebird database through the client library's C API, shared by the
// driver and the results it creates.
//
// Contract:
// - The attachment speaks the character set it was opened with; texts cross it through the
//   converter of that set (texto() and bytes()); a character the set cannot hold is an error,
//   never a silent '?'.
// - Every transaction it starts is read committed, record version, waiting for locks (for at
//   most the lock timeout, when one is set): a select sees what other connections committed
//   before it ran.
// - transacaoExplicita() is the transaction begun by the program, or none. Outside it, each
//   statement runs in a transaction of its own (novaTransacao()): a select's ends with its
//   cursor, any other statement's commits at once. No transaction stays open while the program
//   waits, so none holds back another program's work.
// - cancelar() may be called from any thread: the statement running on the attachment ends
//   with an error.
// - fechar() releases every statement of every result first (ending their transactions), then
//   rolls back the explicit transaction, then detaches. Nothing of it outlives fechar().
#pragma once

#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <ibase.h>

class ResultadoFirebird;

// The failure of a call of the client library: the library's own text for the status vector,
// and the vector's error codes (isc_unique_key_violation, isc_lock_timeout...) in decimal,
// separated by blanks.
struct FalhaFirebird {
    QString texto;
    QString codigos = {};
};

// A status vector for one call; falhou() tells whether the call failed.
class Status {
public:
    ISC_STATUS *operator&() { return m_vetor; }
    bool falhou() const { return m_vetor[0] == 1 && m_vetor[1] != 0; }
    ISC_STATUS codigo() const { return falhou() ? m_vetor[1] : 0; }
    FalhaFirebird falha() const;
    // Throws the failure when the call failed.
    void verificar() const;

private:
    ISC_STATUS m_vetor[ISC_STATUS_LENGTH] = {};
};

class Ligacao {
public:
    struct Parametros {
        QString banco; // "host/port:path" or a local path
        QString usuario;
        QString senha;
        QString conjunto = QStringLiteral("UTF8"); // the connection's character set
        int tempoLimiteConexao = 0;                 // seconds; 0: the library's default
        int tempoLimiteBloqueio = 0; // seconds a statement waits for a lock; 0: no limit
    };

    // The Qt converter name of a Firebird character set, or an empty text when none is known.
    static QString nomeDoConversor(const QString &conjunto);

    // Not attached: every call on it fails.
    Ligacao() = default;
    // Attaches; throws FalhaFirebird.
    explicit Ligacao(const Parametros &parametros);
    ~Ligacao();
    Ligacao(const Ligacao &) = delete;
    Ligacao &operator=(const Ligacao &) = delete;

    isc_db_handle *banco() { return &m_banco; }
    int tempoLimiteBloqueio() const { return m_tempoLimiteBloqueio; }
    bool aberta() const { return m_banco != 0; }

    // Throws FalhaFirebird with isc_malformed_string's code when the bytes are no text of the
    // set (bytes of another set that a NONE column hands over untouched, read as UTF8), never
    // reading them as U+FFFD: the text would no longer be the one stored.
    QString texto(const char *dados, qsizetype tamanho) const;
    // Throws FalhaFirebird when the text has a character the set cannot hold.
    QByteArray bytes(const QString &texto) const;

    void iniciar();
    void commit();
    void rollback();
    isc_tr_handle *transacaoExplicita() { return m_explicita ? &m_explicita : nullptr; }
    // A new transaction for one statement outside the explicit one; the caller ends it.
    isc_tr_handle novaTransacao(bool somenteLeitura);
    void encerrar(isc_tr_handle &transacao, bool confirmar);

    void cancelar();
    // Ends the attachment from the client's side at once, from any thread (the server undoes
    // its open transaction); every later call on it fails.
    void abortar();

    void registrar(ResultadoFirebird *resultado) { m_resultados.insert(resultado); }
    void esquecer(ResultadoFirebird *resultado) { m_resultados.remove(resultado); }
    void fechar();

private:
    isc_db_handle m_banco = 0;
    isc_tr_handle m_explicita = 0;
    int m_tempoLimiteBloqueio = 0;
    QString m_conjunto; // the connection's character set, for messages
    QSet<ResultadoFirebird *> m_resultados;
    mutable QStringDecoder m_decodificador;
    mutable QStringEncoder m_codificador;
};
