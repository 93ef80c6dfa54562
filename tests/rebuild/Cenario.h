// Rows of the stock system's tables, written with explicit values so that each test shows its
// case. The defaults are the common case (company "01", a day of February 2003, an operation
// that updates stock); a test names only what its case is about.
//
// Dates are "yyyy-MM-dd", or "yyyy-MM-dd hh:mm:ss" for a date with a time of day. A QVariant
// left invalid writes a null.
#pragma once

#include <QString>
#include <QVariant>

namespace Cenario {

struct Operacao {
    QString codOper = QStringLiteral("5102");
    QString atualEst = QStringLiteral("S");
};

struct Produto {
    QString codProd = {};
    QString codProdBaixa = {};
    QVariant multDivBaixa = {};
    QVariant fatorConvBaixa = {};
};

struct Pedido {
    QString codEmpresa = QStringLiteral("01");
    QString tipoPedido = QStringLiteral("55");
    QString codPedido = QStringLiteral("1001");
    QString codCliente = QStringLiteral("000101");
    QString dataPedido = QStringLiteral("2003-02-10");
    QString codOper = QStringLiteral("5102");
};

struct ItemPedido {
    QString codEmpresa = QStringLiteral("01");
    QString tipoPedido = QStringLiteral("55");
    QString codPedido = QStringLiteral("1001");
    QString codCliente = QStringLiteral("000101");
    QString codProd = QStringLiteral("000001");
    QString codGrade = QStringLiteral("0000");
    QVariant quantidade = 2;
    QVariant qtdeUnidPadrao = 2;
};

struct InicioEstoque {
    QString codEmpresa = QStringLiteral("01");
    QString codProd = QStringLiteral("000001");
    QString codGrade = QStringLiteral("000");
    QString dataInicio = QStringLiteral("2003-03-05");
    QVariant quantidade = 20;
    QVariant precoMedio = 3.5;
};

struct NotaEntrada {
    QString codEmpresa = QStringLiteral("01");
    QString codFornec = QStringLiteral("000501");
    QString numeroNF = QStringLiteral("4501");
    QString dtEntrada = QStringLiteral("2003-02-10");
    QString codOper = QStringLiteral("1102");
};

struct ItemNota {
    QString codEmpresa = QStringLiteral("01");
    QString numeroNF = QStringLiteral("4501");
    QString codFornec = QStringLiteral("000501");
    QString codProd = QStringLiteral("000001");
    QVariant quantidade = 10;
    QString codGrade = QStringLiteral("0000");
};

struct Movimento {
    QString codEmpresa = QStringLiteral("01");
    QString dtMovimento = QStringLiteral("2003-02-10");
    QString tipoMov = QStringLiteral("E");
    QString documento = QStringLiteral("AJ0001");
    QString codProd = QStringLiteral("000001");
    QString codGrade = QStringLiteral("0000");
    QVariant quantidade = 3;
};

struct Inventario {
    QString codEmpresa = QStringLiteral("01");
    QString dataInv = QStringLiteral("2003-02-10");
    QString codProd = QStringLiteral("000001");
    QString documento = QStringLiteral("INV0203");
    QVariant quantidade = 12;
    QVariant quantKardex = 9;
};

// A ledger row already there before the rebuild runs.
struct MvGeral {
    QString codEmpresa = QStringLiteral("01");
    QString tipoAgente = {};
    QString codigoAgente = {};
    QString documento = {};
    QString codProd = {};
    QString codGrade = QStringLiteral("0000");
    QString dtMovimento = QStringLiteral("2003-02-10");
    QString tipoMov = {};
    QVariant quantidade = 1;
    QVariant precoCusto = {};
    QVariant precoMedio = {};
};

} // namespace Cenario
