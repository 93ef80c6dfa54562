// What the ledger MVGERAL's own definition says of its eight key columns (Tabelas::chaveMvGeral),
// read from the database's catalog once per source.
#pragma once

#include "sql/Conexao.h"

#include <QStringList>

struct ChaveDoLivro {
    // The collation each key column compares with, in the key's order, where values computed
    // from other tables would otherwise compare another way (Dialeto::colacoes): empty where the
    // engine needs none.
    QStringList colacoes;
    // Whether a unique key of the ledger refuses, within one insert, two rows of one ledger key:
    // a key of Dialeto::chavesUnicas whose every column is one of the eight, compared with that
    // column's own collation. The eight values the rebuild writes are never null and its day is
    // a midnight, so two rows of one ledger key hold the same values in each of the key's
    // columns, and the insert that writes both fails. A trigger of the ledger that fires on an
    // insert may change those values (a time stamped as the row is written), so with one the
    // key does not count.
    bool unica = false;
};

// Throws ErroBanco when the catalog cannot be read.
ChaveDoLivro lerChaveDoLivro(Conexao &conexao);
