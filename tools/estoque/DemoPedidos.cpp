// Orders and initial stock of the demo database.
#include "DemoCadastros.h"
#include "DemoFontes.h"

namespace {

struct ItemPedido {
    QString codProd;
    double quantidade;
    double qtdeUnidPadrao; // 0 on older items, which carry only the quantity sold
};

struct Pedido {
    QString codEmpresa, tipoPedido, codPedido, codCliente;
    QDate data;
    QString codOper;
    QList<ItemPedido> itens;
};

// Thirty orders every three days, of four order types and both companies, some under
// operations that do not update stock; then one order whose two items are both written off
// into product 000777.
QList<Pedido> pedidosDemo()
{
    const QStringList tipos{"51", "55", "56", "01"};
    const QList<ProdutoDemo> &produtos = produtosDemo();
    QList<Pedido> pedidos;
    for (int i = 0; i < 30; ++i) {
        // Of the thirty orders, six update no stock (i = 4, 14, 24 and 9, 19, 29), six go under
        // 5910 and eighteen under 5102.
        const QString operacao = i % 10 == 4   ? "5915"
                                 : i % 10 == 9 ? "5949"
                                 : i % 5 == 2  ? "5910"
                                               : "5102";
        // Orders i = 0 to 9 fall in January; i = 10 lands on 1 February, the first day without
        // ledger rows.
        Pedido pedido{i % 3 == 2 ? "02" : "01", tipos.at(i % 4),    codigo(1001 + i),
                      codigo(101 + i % 7),  DatasDemo::inicio.addDays(i * 3), operacao, {}};
        for (int j = 0; j <= i % 4; ++j) {
            const double quantidade = 1 + (i * 3 + j * 5) % 10;
            // Positions four apart do not repeat within an order, whose key allows a product and
            // grade only once. Order i = 3 takes 15, 19, 2 and 6, that is 000016, 000777, 000003
            // and 000007.
            pedido.itens.append({produtos.at((i * 5 + j * 4) % produtos.size()).codProd,
                                 quantidade, (i + j) % 3 == 0 ? 0 : quantidade});
        }
        pedidos.append(pedido);
    }
    // Two boxes of 12 and one pack of 50 become 24 and 50 of 000777 under the same ledger key. The
    // February date keeps both out of the ledger here.
    pedidos.append({"01", "55", codigo(1031), codigo(105), QDate(2023, 2, 15), "5102",
                    {{"000010", 2, 2}, {"000019", 1, 1}}});
    return pedidos;
}

} // namespace

void gravarPedidos(Conexao &conexao, MvGeralDemo &mvGeral)
{
    Insercao cabecalho(conexao, QStringLiteral("PEDIDOC"),
                       {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE", "DATAPEDIDO",
                        "CODOPER", "CODVENDEDOR", "TOTALPEDIDO", "SITUACAO"});
    Insercao item(conexao, QStringLiteral("PEDIDOI"),
                  {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE", "CODPROD", "CODGRADE",
                   "QUANTIDADE", "PRECOUNIT", "QTDEUNIDPADRAO", "ALIQICM"});
    int n = 0;
    for (const Pedido &p : pedidosDemo()) {
        double total = 0;
        for (const ItemPedido &i : p.itens) {
            // The counter runs on from one order to the next, so prices cycle from 4.5 to 22.5
            // every nine items, whatever the size of the orders.
            const double preco = 4.5 + (n++ % 9) * 2.25;
            item.inserir({p.codEmpresa, p.tipoPedido, p.codPedido, p.codCliente, i.codProd,
                          ValoresMvGeral::gradeUnica, i.quantidade, preco, i.qtdeUnidPadrao, 18});
            total += i.quantidade * preco;
            if (!atualizaEstoque(p.codOper))
                continue;
            // An item with 0 in standard units moves the quantity sold instead; either one is
            // converted when the product is written off into another.
            const BaixaDemo baixa =
                baixaDoItem(i.codProd, i.qtdeUnidPadrao != 0 ? i.qtdeUnidPadrao : i.quantidade);
            mvGeral.registrar({p.codEmpresa, "C", p.codCliente, p.codPedido, baixa.codProd,
                               p.data, p.tipoPedido, baixa.quantidade, {}});
        }
        // The header waits for the total of its items. The seller is the customer's last digit
        // plus one, so customer 107 gets seller 8.
        cabecalho.inserir({p.codEmpresa, p.tipoPedido, p.codPedido, p.codCliente, p.data,
                           p.codOper, codigo(p.codCliente.right(1).toInt() + 1, 3), total,
                           "F"});
    }
}

// Company 01 started its stock on the first working day of the year, company 02 a month later.
void gravarInicioEstoque(Conexao &conexao, MvGeralDemo &mvGeral)
{
    Insercao inicio(conexao, QStringLiteral("INCIEST"),
                    {"CODEMPRESA", "CODPROD", "CODGRADE", "DATAINICIO", "QUANTIDADE",
                     "PRECOMEDIO", "USUARIO", "DATAHORA"});
    const QList<ProdutoDemo> &produtos = produtosDemo();
    for (int k = 0; k < 18; ++k) {
        const QString empresa = k < 12 ? "01" : "02";
        // Company 02 starts exactly on the cut-off day, so its six rows stay out of the ledger and
        // only the twelve of company 01 go in.
        const QDate data = k < 12 ? DatasDemo::inicio : QDate(2023, 2, 1);
        // From k = 12 the list starts again, which gives company 02 the first six products.
        const QString codProd = produtos.at(k < 12 ? k : k - 12).codProd;
        const double quantidade = 20 + k * 5;
        const double precoMedio = 3.5 + k * 1.75;
        inicio.inserir({empresa, codProd, ValoresMvGeral::gradeUnica, data,
                        quantidade, precoMedio, "ADMIN", data.toString("ddMMyyyy") + "0800"});
        // The start date serves as the document, 02012023 for company 01. The other demo fillers
        // pass no price; this one passes the average.
        mvGeral.registrar({empresa, "A", ValoresMvGeral::agenteNenhum,
                           data.toString("ddMMyyyy"), codProd, data, "04", quantidade,
                           precoMedio});
    }
}
