// Data for the demo database and for the benchmarks, written through the data layer.
#pragma once

#include "DefinicaoTabela.h"
#include "sql/Conexao.h"

// A small, realistic stock database: two companies, products of which some are written off
// into another with a conversion factor, operations that update stock and some that do not,
// orders, purchase invoices, initial stock, entry and exit movements and inventories over a
// few months, a few of them with texts the stock system left unfilled (empty in today's
// schema, NULL in the legacy flavour), and part of their ledger rows already present: the
// movements are dated in the first quarter of 2023 and the ledger holds the rows of those
// dated in January.
//
// Both fillers write into a database that holds the schema and no rows, in one transaction of
// their own (the connection must have none open), rolled back when a statement fails.
void preencherDemo(Conexao &conexao, Feitio feitio = Feitio::Atual);

// A large generated data set for the benchmarks, the same for the same figures on every engine.
struct Volume {
    int linhasFonte = 100000;       // source rows over the five sources (items, not headers)
    int linhasMvGeral = 1000000;    // ledger rows in all, the present source rows' among them
    double fracaoPresente = 0.5;    // share of the needed ledger rows already present
    unsigned semente = 1;
    int numOrd = 0;                 // NUMORD of the generated ledger rows
};
// Writes it by set-based statements, a few per table, then, on PostgreSQL, gathers the tables'
// statistics, as its autovacuum would before long.
void gerarVolume(Conexao &conexao, const Volume &volume);
