// Purchase invoices, entry and exit movements and inventories of the demo database.
#include "DemoCadastros.h"
#include "DemoFontes.h"

// Nine invoices from three suppliers, one every ten days; one under an operation that does
// not update stock, one item of another grade.
void gravarNotasEntrada(Conexao &conexao, MvGeralDemo &mvGeral)
{
    Insercao cabecalho(conexao, QStringLiteral("NFENTRC"),
                       {"CODEMPRESA", "CODFORNEC", "NUMERONF", "DT_ENTRADA", "CODOPER",
                        "DT_EMISSAO", "TOTALNF", "CIFFOB", "VENCPARC01", "VLRPARC01", "ENVIADO"});
    Insercao item(conexao, QStringLiteral("NFENTRI"),
                  {"CODEMPRESA", "NUMERONF", "CODFORNEC", "CODPROD", "QUANTIDADE",
                   "QTDUNIDSAIDA", "PRECONF", "ALIQICM", "TIPOFISC", "CODGRADE"});
    const QList<ProdutoDemo> &produtos = produtosDemo();
    for (int k = 0; k < 9; ++k) {
        // Company 02 gets invoices k = 1, 4 and 7, and with them only supplier 502, since both
        // follow k modulo 3.
        const QString empresa = k % 3 == 1 ? "02" : "01";
        const QString fornecedor = codigo(501 + k % 3);
        const QString numero = codigo(4501 + k);
        // The dates run from 5 January to 26 March. The first three, on 5, 15 and 25 January, fall
        // before the ledger's cut-off and bring it six rows.
        const QDate entrada = QDate(2023, 1, 5).addDays(k * 10);
        const QString operacao = k == 4 ? "1949" : "1102";
        double total = 0;
        for (int j = 0; j <= k % 3; ++j) {
            // Steps of five keep the products of one invoice apart, as the key of NFENTRI needs: k
            // = 2 takes positions 6, 11 and 16, that is 000007, 000012 and 000017.
            const QString codProd = produtos.at((k * 3 + j * 5) % produtos.size()).codProd;
            const double quantidade = 10 * (1 + (k + j) % 5);
            // Prices run from 2.5 to 20.5. For k = 2 the items are 30 at 14.5, 40 at 17.5 and 50
            // at 20.5, a total of 2160.
            const double preco = 2.5 + ((k * 2 + j) % 7) * 3;
            const QString grade = k == 1 && j == 0 ? "0002" : ValoresMvGeral::gradeUnica;
            item.inserir({empresa, numero, fornecedor, codProd, quantidade, quantidade, preco,
                          12, "00", grade});
            total += quantidade * preco;
            // Invoice k = 4, under 1949, keeps its items but reports nothing to the ledger. A
            // purchase goes in under the product's own code, without the conversion an order item
            // gets.
            if (atualizaEstoque(operacao))
                mvGeral.registrar({empresa, "F", fornecedor, numero, codProd, entrada, "01",
                                   quantidade, {}});
        }
        // Written after its items because the total is summed over them; the single instalment
        // carries all of it.
        cabecalho.inserir({empresa, fornecedor, numero, entrada, operacao, entrada.addDays(-2),
                           total, "C", entrada.addDays(28), total, "S"});
    }
}

// Twelve weekly manual movements alternating between the companies: entries ("E") and exits
// ("S").
void gravarMovimentos(Conexao &conexao, MvGeralDemo &mvGeral)
{
    Insercao movimento(conexao, QStringLiteral("MVENTSAI"),
                       {"CODEMPRESA", "DT_MOVIMENTO", "TIPOMOV", "DOCUMENTO", "CODPROD",
                        "CODGRADE", "QUANTIDADE", "TURNO"});
    const QList<ProdutoDemo> &produtos = produtosDemo();
    for (int m = 0; m < 12; ++m) {
        const QString empresa = m % 2 == 1 ? "02" : "01";
        // Movements 0 to 3, on 10, 17, 24 and 31 January, get ledger rows; the last one is on 28
        // March.
        const QDate data = QDate(2023, 1, 10).addDays(m * 7);
        const QString tipo = m % 3 == 2 ? "S" : "E";
        const QString documento = "AJ" + codigo(m + 1, 4);
        const QString codProd = produtos.at((m * 4 + 2) % produtos.size()).codProd;
        const double quantidade = 1 + m % 6;
        movimento.inserir({empresa, data, tipo, documento, codProd, ValoresMvGeral::gradeUnica,
                           quantidade, "1"});
        // The quantity is positive for both kinds, so the direction lies in the type alone: "05"
        // for an entry, "54" for an exit.
        mvGeral.registrar({empresa, "A", ValoresMvGeral::agenteNenhum, documento, codProd, data,
                           tipo == "E" ? "05" : "54", quantidade, {}});
    }
}

// Two counts: company 01 at the end of January, company 02 at the end of March. The counted
// quantity lies above, below and at the kardex quantity.
void gravarInventarios(Conexao &conexao, MvGeralDemo &mvGeral)
{
    // The document stands before the product here but after it in the INSERT; both are strings, so
    // a swap would still compile.
    struct Contagem {
        QString codEmpresa;
        QDate data;
        QString documento, codProd;
        double quantidade, quantKardex;
    };
    const QList<Contagem> contagens{
        {"01", {2023, 1, 31}, "INV0123", "000001", 12, 9},
        {"01", {2023, 1, 31}, "INV0123", "000004", 9, 12},
        {"01", {2023, 1, 31}, "INV0123", "000007", 2.5, 10},
        {"01", {2023, 1, 31}, "INV0123", "000013", 5, 5},
        {"02", {2023, 3, 31}, "INV0323", "000002", 30, 25},
        {"02", {2023, 3, 31}, "INV0323", "000005", 18, 20.5},
        {"02", {2023, 3, 31}, "INV0323", "000008", 40, 40},
    };
    Insercao inventario(conexao, QStringLiteral("INVENTA"),
                        {"CODEMPRESA", "DATAINV", "CODPROD", "DOCUMENTO", "PROCESSADO",
                         "DATAHORA", "USUARIO", "QUANTIDADE", "QUANTKARDEX", "CODCAUSA"});
    for (const Contagem &c : contagens) {
        inventario.inserir({c.codEmpresa, c.data, c.codProd, c.documento, "S",
                            c.data.toString("ddMMyyyy") + "1800", "ADMIN", c.quantidade,
                            c.quantKardex, "01"});
        const double diferenca = c.quantidade - c.quantKardex;
        // The sign of the difference picks the type, and the quantity is stored without it: 12
        // counted against 9 gives "02" with 3, and 2.5 against 10 gives "52" with 7.5. An equal
        // count, 5 against 5, falls to "52" with quantity 0.
        mvGeral.registrar({c.codEmpresa, "A", ValoresMvGeral::agenteNenhum, c.documento,
                           c.codProd, c.data, diferenca > 0 ? "02" : "52",
                           diferenca < 0 ? -diferenca : diferenca, {}});
    }
}
