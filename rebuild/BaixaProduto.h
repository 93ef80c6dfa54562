// A product whose stock is written off into another one: which product the ledger carries for
// an order item, and in which quantity.
#pragma once

#include "sql/Consulta.h"

#include <QHash>
#include <QString>

struct Baixa {
    QString codProd;    // the ledger product code, at most six characters
    Decimal quantidade; // converted when the product is written off into another
};

// Looks products up through the product statement, once per product code and run.
class BaixaProduto {
public:
    explicit BaixaProduto(Consulta &produto) : m_produto(produto) {}

    // The item's product (first six characters) and quantity, or, when its product record names
    // a product to write off into, that product (first six characters) and the quantity
    // multiplied by the factor ("M") or divided by it (anything else), exactly when both are
    // exact: the product whole, the quotient cut after escalaDoQuociente decimals, as the
    // set-based statements compute them (FontesConjunto.h). Throws ErroRecuperacao naming the
    // product when it would divide by zero.
    Baixa aplicar(const QString &codProd, const Decimal &quantidade);

private:
    struct Registro {
        QString codProdBaixa;
        QString multDivBaixa;
        Decimal fatorConvBaixa;
    };
    const Registro &registro(const QString &codProd);

    Consulta &m_produto;
    QHash<QString, Registro> m_registros;
};
