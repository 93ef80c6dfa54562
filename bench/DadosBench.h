// The benchmark's data set in its database: generated (tools/estoque) in a child process of its
// own, known by the table RECMOV_BENCH it leaves, and put back as generated between runs.
#pragma once

#include "sql/Conexao.h"
#include "tools/estoque/Demo.h"

#include <QCoreApplication>
#include <QStringList>

// Runs a statement directly; the rows it touched. Throws ErroBanco when it fails.
int executar(Conexao &conexao, const QString &sql);

// Deletes the ledger rows that a run inserted (returns how many), and rids the ledger of what is
// left of them so that the next run does not pay for it: PostgreSQL vacuums it, a full read
// settles Firebird's back versions. Every table a run reads is then read once more, so that each
// run measured after it finds the same warm caches.
int apagarInseridas(Conexao &conexao);

// The ledger rows that a run inserted, as far as a comparison needs them: how many, and the
// sum of their quantities in thousandths (an exact integer, whatever order the engine adds in),
// which differs when a repeated key kept another of its rows.
struct Inseridas {
    qint64 linhas = 0;
    qint64 milesimos = 0;
    bool operator==(const Inseridas &) const = default;
};
Inseridas lerInseridas(Conexao &conexao);

// The child process: the schema and the data set, its ledger rows marked as generated
// (NUMORD = -1), and the mark of the whole database last.
void gerar(const ConfigAlias &config, Volume volume);

// Starts this program again with its own arguments and the given ones, which make it generate;
// throws when it fails.
void gerarEmOutroProcesso(const QCoreApplication &app, const QStringList &destino);

// The alias's database ready for a run: generated when it holds no table, else, when the bench
// generated it, put back as generated (the variant below undone, the ledger rows that an
// earlier run inserted deleted). Says which. Refuses a database of tables the bench did not
// make, touching nothing.
void prepararAlias(const QCoreApplication &app, const ConfigAlias &config);

// The generated ledger rows of the order types that the option "one product written off into
// another" deletes (51, 55, 56), kept aside in a table of the bench's own before runs with the
// option (guardarDaOpcao: once; a database that holds the copy keeps it) and put back after
// them (devolverDaOpcao: what the runs inserted and what is left of those types deleted, the
// copy inserted again); prepararAlias puts them back too, after a bench that stopped between.
void guardarDaOpcao(Conexao &conexao);
void devolverDaOpcao(Conexao &conexao);

// The variant of a generated data set with one order item that only the row-by-row way handles
// exactly: the first item of the first order (company 01, type 51, order 00000001, customer
// 000001, product 000001, an operation that updates stock) with an empty product code, which
// widens the ledger probe. Throws when the row to change is not there.
void tornarSoPorLinha(Conexao &conexao);
// Gives that item its product code back; nothing when the variant is not applied.
void desfazerSoPorLinha(Conexao &conexao);
