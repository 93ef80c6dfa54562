// A long SQLite statement that keeps the program alive and stops when it must: while the
// statement runs (PRAGMA quick_check reads every page of the file, seconds to minutes on a large
// one), SQLite calls back every few thousand steps of its work (its progress handler), and
// acompanhar runs there: the window's pending input, a cancel, a time limit. When acompanhar
// throws, the statement is stopped at once (SQLITE_INTERRUPT) and its failure is to be replaced
// by what acompanhar threw: relancarMotivo().
//
// SQLite's functions are reached in the library that Qt's SQLite driver loaded
// (Plataforma::bibliotecaSqlite). Where the program cannot reach them (a Qt whose SQLite is
// built into its plugin) nothing is called back and the statement runs to its end:
// acompanhando() says which.
#pragma once

#include <QSqlDatabase>

#include <exception>
#include <functional>

class AcompanhaSqlite {
public:
    AcompanhaSqlite(const QSqlDatabase &banco, std::function<void()> acompanhar);
    ~AcompanhaSqlite();
    AcompanhaSqlite(const AcompanhaSqlite &) = delete;
    AcompanhaSqlite &operator=(const AcompanhaSqlite &) = delete;

    bool acompanhando() const { return m_sqlite != nullptr; }
    // Throws what acompanhar threw, if it threw; nothing otherwise.
    void relancarMotivo() const;

private:
    static int chamada(void *contexto);

    void *m_sqlite = nullptr; // the connection's sqlite3*, when its handler could be set
    std::function<void()> m_acompanhar;
    std::exception_ptr m_motivo;
};
