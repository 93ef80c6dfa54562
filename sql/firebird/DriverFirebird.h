// The program's Qt SQL driver for Firebird, on the client library (libfbclient).
//
// Connect options (QSqlDatabase::setConnectOptions), separated by ';':
//   ISC_DPB_LC_CTYPE=WIN1252       the connection's character set (UTF8 when absent); texts
//                                  are converted to and from it by Qt's converters
//   ISC_DPB_CONNECT_TIMEOUT=15     seconds to wait for the server when connecting
//   ISC_TPB_LOCK_TIMEOUT=2         seconds a statement waits for another transaction's lock
//                                  before it fails (isc_lock_timeout); no limit when absent
// The database name is a local path, or "path" with the host name and port set apart.
//
// Transactions are read committed, record version, waiting for locks (see Ligacao.h).
// cancelQuery() ends the statement running on the connection with an error; it may be called
// from another thread while the connection's own thread waits for the server.
#pragma once

#include <QSqlDriver>
#include <QSqlError>
#include <memory>

class Ligacao;

class DriverFirebird : public QSqlDriver {
    Q_OBJECT

public:
    explicit DriverFirebird(QObject *parent = nullptr);
    ~DriverFirebird() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &banco, const QString &usuario, const QString &senha,
              const QString &host, int porta, const QString &opcoes) override;
    void close() override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType tipo) const override;
    QVariant handle() const override;
    bool cancelQuery() override;
    // Ends the connection from the client's side at once; may be called from another thread.
    void abortar();

private:
    bool transacao(void (Ligacao::*acao)(), const QString &contexto);
    bool falhar(const QString &contexto, const struct FalhaFirebird &falha,
                QSqlError::ErrorType tipo);

    std::shared_ptr<Ligacao> m_ligacao;
};
