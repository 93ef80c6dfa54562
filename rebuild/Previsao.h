// What a check finds: each change a run would make to the ledger, as the rebuilds meet it.
//
// A check is the run itself, set-based or row by row as the run goes, inside one transaction
// that is rolled back at its end whatever ends it, so nothing it does stays written and a later
// source sees what an earlier one would have written, as in a run. On the way it hands every
// change over as the run makes it: row by row in the source's stated order; set-based block by
// block of days, each block's changes in the stated order, before the block's insert.
#pragma once

#include "LinhaMvGeral.h"
#include "Resumo.h"

#include <functional>

struct AcaoPrevista {
    enum class Tipo {
        Inserir,  // a missing ledger row the run inserts
        Remover,  // a row of the period the option's delete removes (no prices, no origin)
        Acumular, // a quantity the option adds to a row this run inserted
    };
    Tipo tipo = Tipo::Inserir;
    Fonte fonte = Fonte::Pedido;
    LinhaMvGeral linha; // its origem names the source row
};

using RegistroPrevisao = std::function<void(const AcaoPrevista &)>;

// "inserir", "remover", "acumular": the word reports use.
QString nomeDaAcao(AcaoPrevista::Tipo tipo);

// A rebuild's status text as a check shows it: "Recuperando MvGeral dos Pedidos..." becomes
// "Verificando MvGeral dos Pedidos...", since a check writes nothing.
QString statusDeVerificacao(const QString &statusDaRecuperacao);
