// The connection dbTercelo: one database, at most one explicit transaction at a time.
//
// Outside an explicit transaction every statement commits at once. iniciar() begins a
// transaction; commit() and rollback() end it. Every end of a transaction bumps geracao(), so
// statements prepared before it know to prepare again (Firebird cannot reuse prepared DML
// across a transaction's end).
#pragma once

#include "Alias.h"
#include "Motor.h"
#include "ValoresDriver.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlField>
#include <QString>

class Conexao {
public:
    static inline const QString nome = QStringLiteral("dbTercelo");

    // Opens the database that the alias settings describe. Throws ErroBanco naming the alias
    // and the reason when it cannot; the message never carries the password.
    explicit Conexao(const ConfigAlias &config, const QString &nomeConexao = nome);
    ~Conexao();
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

    Motor motor() const { return m_motor; }
    QSqlDatabase banco() const;

    bool emTransacao() const { return m_emTransacao; }
    void iniciar();
    void commit();
    void rollback();
    quint64 geracao() const { return m_geracao; }

    // Whether the table's column is declared as a date or date-time. Only SQLite needs to be
    // told (it hands every date back as text); other engines return typed values.
    bool colunaDeData(const QString &tabela, const QString &coluna);

    // How a result's field must be read to give back its values as stored (FormaCampo in
    // ValoresDriver.h). A table's columns are looked up once per connection.
    FormaCampo formaDoCampo(const QSqlField &campo);

    void fechar();

private:
    QString m_nomeConexao;
    Motor m_motor;
    bool m_emTransacao = false;
    quint64 m_geracao = 0;
    QHash<QString, QSet<QString>> m_colunasDeData; // upper-case table -> its date columns
    QHash<QString, QHash<QString, int>> m_largurasChar; // Firebird: table -> CHAR column widths
};
