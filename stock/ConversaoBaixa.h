// The quantity of an order item as the set-based statements write it (the row-by-row rebuild:
// BaixaProduto): as it is, or for a product written off into another, times the product's
// FATORCONVBAIXA ('M') or divided by it.
//
// Where the quantity and the factor are exact (FormaCampo::exato), exactly: the product whole,
// the quotient cut after escalaDoQuociente decimals (Dialeto::quocienteExato). Otherwise in
// doubles, the dividend times 1.0 so that a division of integers keeps its fraction (PostgreSQL
// divides integers as integers: 5 / 2 is 2). Where the engine's exact numbers hold a bounded
// number of digits (Firebird's NUMERIC(18)), a statement fails on a row whose quantity or result
// would not fit at the scale the statement computes it with: foraDoAlcance is the condition of
// such a row, which only the row-by-row rebuild handles; empty where there is no bound.
#pragma once

#include "sql/Dialeto.h"
#include "sql/ValoresDriver.h"

#include <QString>

struct ConversaoBaixa {
    QString quantidade;
    QString foraDoAlcance;
};

struct OperandosBaixa {
    QString quantidade;     // the item's quantity (QTDEUNIDPADRAO, or QUANTIDADE when zero)
    FormaCampo formaQuantidade;
    QString fator;          // the product's FATORCONVBAIXA
    FormaCampo formaFator;
    QString temBaixa;       // the condition of a product written off into another
    QString multiplica;     // the condition of MULTDIVBAIXA 'M'
};

ConversaoBaixa conversaoBaixa(const Dialeto &dialeto, const OperandosBaixa &o);
