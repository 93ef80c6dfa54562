// What the order tests share: the common order and the ledger row its items give.
#pragma once

#include "BancoRecuperacao.h"

// An operation that updates stock (5102) and the order: by default order 1001 of type 55 for
// customer 000101, company 01, of 10/02/2003.
inline void pedidoComOperacao(BancoRecuperacao &f, const Cenario::Pedido &pedido = {})
{
    f.gravar(Cenario::Operacao{});
    f.gravar(pedido);
}

// The ledger row, as BancoRecuperacao::mvGeral() shows it, of an item of customer 000101 of
// company 01: no prices.
inline QString linhaCliente(const QString &codProd, double quantidade,
                            const QString &documento = QStringLiteral("1001"),
                            const QString &tipo = QStringLiteral("55"),
                            const QString &data = QStringLiteral("10/02/2003"))
{
    return QStringLiteral("01|C|000101|%1|%2|0000|%3|%4|%5||")
        .arg(documento, codProd, data, tipo, QString::number(quantidade, 'g', 15));
}
