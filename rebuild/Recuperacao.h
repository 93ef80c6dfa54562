// The five ledger rebuilds and their fixed order.
//
// Each selects its source rows of the period, drives the gauge and the status text, and for
// every source row that should have a ledger row and has none inserts exactly that row. All its
// writes go into one transaction, committed once at its end; an error or a cancel rolls that
// transaction back before it propagates, so a failed source is left untouched and can simply be
// run again. The operations table must be open.
#pragma once

#include "EntradasExecucao.h"
#include "Progresso.h"
#include "Resumo.h"
#include "stock/ObjetosBanco.h"

#include <array>
#include <stdexcept>

// Thrown by a rebuild that stopped because the user asked to cancel: "Recuperação cancelada.",
// or for a check "Verificação cancelada; nada foi gravado."
class ExecucaoCancelada : public std::runtime_error {
public:
    explicit ExecucaoCancelada(bool verificacao = false)
        : std::runtime_error(verificacao ? "Verificação cancelada; nada foi gravado."
                                         : "Recuperação cancelada.") {}
};

// A source row that cannot be turned into a ledger row (a product written off into another
// with a zero factor to divide by). The rebuild's writes are rolled back.
class ErroRecuperacao : public std::runtime_error {
public:
    explicit ErroRecuperacao(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

using RotinaRecuperacao = ResumoFonte (*)(ObjetosBanco &, const EntradasExecucao &, Progresso &);

ResumoFonte RecuperaMvGeral_Pedido(ObjetosBanco &db, const EntradasExecucao &e, Progresso &p);
ResumoFonte RecuperaMvGeral_IniciEst(ObjetosBanco &db, const EntradasExecucao &e, Progresso &p);
ResumoFonte RecuperaMvGeral_NFEntr(ObjetosBanco &db, const EntradasExecucao &e, Progresso &p);
ResumoFonte RecuperaMvGeral_MvEntSai(ObjetosBanco &db, const EntradasExecucao &e, Progresso &p);
ResumoFonte RecuperaMvGeral_Inventario(ObjetosBanco &db, const EntradasExecucao &e, Progresso &p);

struct Turno {
    Fonte fonte;
    RotinaRecuperacao recupera;
};

// Orders, initial stock, purchase invoices, entry and exit movements, inventories.
const std::array<Turno, 5> &turnosDeRecuperacao();
