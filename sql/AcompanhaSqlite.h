// A long SQLite select that keeps the program alive and stops when it must. PRAGMA quick_check
// reads every page of the file (seconds to minutes on a large one), most of it in one step of
// SQLite's work that calls nothing back, so the select runs on a connection of its own to the
// same file, in a thread of its own, while the calling thread calls acompanhar at once and then
// every intervaloMs until the select has ended:
// the gauge, the window's pending input, a cancel, a time limit. When acompanhar throws, the
// select is interrupted (SQLite's sqlite3_interrupt, which that step too honours page by page)
// and, once its thread has ended, what acompanhar threw is thrown.
//
// SQLite's functions are reached in the library that Qt's SQLite driver loaded
// (Plataforma::bibliotecaSqlite). Where the program cannot reach them (a Qt whose SQLite is built
// into its plugin) acompanhar still runs, but the select goes on to its end before what
// acompanhar threw is thrown: sqliteInterrompivel() says which.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

#include <functional>

struct LinhasDoSelect {
    QStringList linhas; // each row's first column
    QSqlError erro;     // NoError when the select ran to its end
};

// Runs select on banco, in this thread: each row's first column, or the error that stopped it.
LinhasDoSelect lerLinhas(const QSqlDatabase &banco, const QString &select);

// The connection's file, its driver and its options (the wait for another program's lock) are
// those of banco, which must have no transaction open (the select would not see its writes).
LinhasDoSelect selecionarAcompanhado(const QSqlDatabase &banco, const QString &select, int intervaloMs,
                                     const std::function<void()> &acompanhar);

bool sqliteInterrompivel();
