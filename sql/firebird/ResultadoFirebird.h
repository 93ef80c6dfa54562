// The result of one statement on a Firebird attachment (QSqlResult): prepared once, executed
// any number of times with positional parameters, read forward only.
//
// Contract beyond QSqlResult's:
// - A statement runs in the program's explicit transaction when one is open. Outside it, a
//   select reads in a read-only transaction of its own that ends with its cursor (the last row
//   read, the result finished or run again), and any other statement runs in a transaction of
//   its own that commits before exec() returns.
// - The statement stays prepared across commits and rollbacks; run again, it sees what was
//   committed since.
// - size() is -1 (Firebird does not know it before the last row); numRowsAffected() is the
//   count of rows the last insert, update or delete touched, asked of the server on demand.
// - Errors carry the server's own text in databaseText() and the status vector's codes in
//   nativeErrorCode(); a unique key violation reported only after the whole lock timeout also
//   carries isc_lock_timeout (the key belongs to a transaction still running).
#pragma once

#include "Descritor.h"

#include <QSqlError>
#include <QSqlResult>
#include <memory>

class DriverFirebird;
class Ligacao;

class ResultadoFirebird : public QSqlResult {
public:
    ResultadoFirebird(const DriverFirebird *driver, std::shared_ptr<Ligacao> ligacao);
    ~ResultadoFirebird() override;

    // Frees the statement on the server; called by the attachment before it closes.
    void liberar();

protected:
    bool prepare(const QString &sql) override;
    bool reset(const QString &sql) override;
    bool exec() override;
    QVariant data(int i) override;
    bool isNull(int i) override;
    bool fetch(int i) override;
    bool fetchNext() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override { return -1; }
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant handle() const override;
    void detachFromResultSet() override;

private:
    void fecharCursor();
    struct FalhaFirebird comEsperaEsgotada(struct FalhaFirebird falha, qint64 esperouMs) const;
    bool falhar(const QString &contexto, const struct FalhaFirebird &falha,
                QSqlError::ErrorType tipo = QSqlError::StatementError);

    std::shared_ptr<Ligacao> m_ligacao;
    isc_stmt_handle m_comando = 0;
    int m_tipo = 0;              // isc_info_sql_stmt_*
    Descritor m_colunas;
    Descritor m_parametros;
    isc_tr_handle *m_transacao = nullptr; // where the last execution ran
    isc_tr_handle m_propria = 0;          // its own, outside the program's transaction
    bool m_cursorAberto = false;
    int m_afetadas = -1;
};
