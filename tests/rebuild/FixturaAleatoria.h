// Random stock data of the shapes that decide what a rebuild writes: source rows that give the
// same ledger key (items of several grades, products written off into one product, movement
// kinds that map to one type, initial stock of one day in several grades), dates with a time of
// day and dates just outside the period, operations that update stock, that do not, that the
// table lacks or whose flag is not exactly "S", quantities whose conversion and sum are not
// exact, ledger rows already present (also of the types the option deletes). The same seed
// writes the same rows.
//
// Texts the stock system left unfilled are NULL on the legacy schema, where the columns take
// it, and '' elsewhere.
#pragma once

#include "BancoRecuperacao.h"

struct FormaFixtura {
    unsigned semente = 1;
    bool legado = false;
    // Empty values where they change the ledger probe or widen an item selection: items and
    // headers without a customer or a product, movements and inventory counts without one.
    bool comVazios = false;
    // An order item whose product is written off into another dividing by a zero factor.
    bool comDivisaoPorZero = false;
    // The shapes of older stock systems' databases: a collation that compares and sorts as a
    // person reads (BancoTeste::conjuntoLinguistico), movement kinds in lower case, operation
    // codes stored with a trailing blank, a product written off into a code in lower case, and
    // on the legacy schema a product listed twice.
    bool antigo = false;
    // A trigger that stamps every ledger row written after the fixture's own with 10:30 of its
    // day (Gatilhos::horaNoLedger): the rows a rebuild inserts hold a time of day.
    bool horaPorGatilho = false;
};

void gravarFixturaAleatoria(BancoRecuperacao &f, const FormaFixtura &forma);
