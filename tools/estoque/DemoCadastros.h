// The registers of the demo database: products (some written off into another with a
// conversion factor, one with a seven-character code), the operations, with and without stock
// update, and the one-row parameters table.
#pragma once

#include "sql/Conexao.h"

#include <QList>
#include <QString>

struct ProdutoDemo {
    QString codProd;
    QString descricao;
    QString unidade;
    QString codProdBaixa; // empty: the product's own stock moves
    QString multDivBaixa; // "M" multiplies by the factor, "D" divides
    double fatorConvBaixa = 0;
};
const QList<ProdutoDemo> &produtosDemo();

struct OperacaoDemo {
    QString codOper;
    QString descricao;
    QString atualEst;
};
const QList<OperacaoDemo> &operacoesDemo();
bool atualizaEstoque(const QString &codOper);

// The product and quantity that an order item moves in the ledger: its own code cut to six
// characters, or the product it is written off into, with the quantity converted.
struct BaixaDemo {
    QString codProd;
    double quantidade;
};
BaixaDemo baixaDoItem(const QString &codProd, double quantidade);

void gravarCadastros(Conexao &conexao);
