// What one rebuild did, for the report at the end of a run.
#pragma once

#include <QString>

enum class Fonte { Pedido, IniciEst, NFEntr, MvEntSai, Inventario };

struct ResumoFonte {
    Fonte fonte = Fonte::Pedido;
    int selecionados = 0;            // source rows, or headers where the source has items
    int inseridos = 0;               // ledger rows inserted
    int jaPresentes = 0;             // ledger rows found present, left alone
    int acumulados = 0;              // quantities added to a row this run inserted
    int semAtualizacaoEstoque = 0;   // headers whose operation does not update stock
    int operacaoDesconhecida = 0;    // headers whose operation code is not in CDOPERC
    bool emConjunto = false;         // rebuilt by set-based statements, not row by row

    // One line of Portuguese text for the success box.
    QString linha() const;
};

QString nomeDaFonte(Fonte fonte);
