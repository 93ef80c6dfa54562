// The connection dbTercelo: one database, at most one explicit transaction at a time.
//
// Outside an explicit transaction every statement commits at once. iniciar() begins a
// transaction; commit() and rollback() end it, each bumping geracao(). Prepared statements stay
// prepared across both (on SQLite, on PostgreSQL and on the program's Firebird driver alike)
// and, run again, see what the transaction's end left. Every reopening (reabrir) bumps
// geracao() and abertura(), and statements prepared under an earlier opening prepare again.
#pragma once

#include "ConfigAlias.h"
#include "Motor.h"
#include "Erros.h"
#include "NomesDoBanco.h"
#include "ValoresDriver.h"
#include "Vigia.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlField>
#include <QString>
#include <memory>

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
    // The settings it was opened with (the alias's name and read timeout for messages).
    const ConfigAlias &config() const { return m_config; }
    QSqlDatabase banco() const;

    // How long one statement waits for a lock that another program holds before it fails with
    // ErroBloqueio; a bounded wait for such a lock (EsperaBloqueio.h) tries it again.
    static constexpr int segundosDeEsperaPorBloqueio = 2;

    // Whether the connection still answers (a trivial statement runs). A connection that the
    // server ended or lost answers no more.
    bool responde();
    // Closes the connection and opens it again with the settings it was opened with. Every
    // statement prepared on it must have been released first (ObjetosBanco::reconectarSePerdida).
    // Throws ErroBanco as the constructor does.
    void reabrir();

    // Marks a call that waits for the server, for as long as the object lives: one that waits
    // longer than the alias's read timeout ends the connection (Vigia.h). Nothing on SQLite.
    Vigia::Chamada vigiar() { return Vigia::Chamada(m_vigia.get()); }
    // The error for a failed call, in the driver's words; when the server stopped answering and
    // the connection was ended for it, says that first; a damaged database file (SQLite's
    // SQLITE_CORRUPT, SQLITE_NOTADB) is named as damaged (erroDeDano); a lost connection, a
    // session an administrator ended, a full disk or a file that takes no writes are said with
    // their cause and fix (CausaDaFalha.h).
    ErroBanco erroDoServidor(const QSqlError &erro) const;
    // The database's file is damaged, as the engine found it (its words in detalhe): names the
    // alias and the file and says how to go on.
    ErroBanco erroDeDano(const QString &detalhe) const;
    // Another program held its lock on the database for the whole of the alias's read timeout.
    ErroBanco erroDeBloqueio() const;

    bool emTransacao() const { return m_emTransacao; }
    void iniciar();
    // Throws ErroBloqueio, the transaction still open, when another program's lock kept it from
    // committing (SQLite: a reader of the file): it may be committed again.
    void commit();
    void rollback();
    // Rolls back the transaction in progress, if any, and never throws: for leaving by an error
    // or a cancel, when that error is the one to report (a lost connection took its
    // transaction with it anyway).
    void rollbackSemFalhar() noexcept;
    // Runs a statement as it is, not prepared, on the connection and in its transaction if one
    // is open (a savepoint, a session setting: statements some engines cannot prepare). Throws
    // ErroBanco when it fails.
    void executarDireto(const QString &sql);
    // The statement as the database must read it to find its tables and columns: names that the
    // database keeps in upper case, quoted (NomesDoBanco.h; read at every opening). Every
    // statement that names a table goes through it before it is prepared or run.
    QString noBanco(const QString &sql) const { return m_nomes.noBanco(sql); }
    quint64 geracao() const { return m_geracao; }
    quint64 abertura() const { return m_abertura; }

    // Whether the table's column is declared as a date or date-time. Only SQLite needs to be
    // told (it hands every date back as text); other engines return typed values.
    bool colunaDeData(const QString &tabela, const QString &coluna);

    // How a result's field must be read (FormaCampo in ValoresDriver.h): a date that the driver
    // hands back as text, or a fixed-width text. On SQLite a table's declared column types are
    // looked up once per connection; the other drivers tell by the field's type.
    FormaCampo formaDoCampo(const QSqlField &campo);

    void fechar();

    // For a Firebird database in UTF8 that the alias reads in a single-byte set (charset=WIN1252):
    // a text that set lacks stops the check; the warning names the alias and the setting to
    // change. Empty for every other alias.
    QString avisoDoConjunto() const;

private:
    void abrir();
    void abrirCom(const QString &conjunto);
    const QHash<QString, FormaCampo> &formasSqlite(const QString &tabela);

    ConfigAlias m_config; // as opened, to open again
    QString m_conjuntoDoBanco; // Firebird: the database's default character set
    QString m_nomeConexao;
    Motor m_motor;
    NomesDoBanco m_nomes;
    bool m_emTransacao = false;
    quint64 m_geracao = 0;
    quint64 m_abertura = 0;
    std::unique_ptr<Vigia> m_vigia;

    QHash<QString, QHash<QString, FormaCampo>> m_formasSqlite; // upper-case table -> its columns
};
