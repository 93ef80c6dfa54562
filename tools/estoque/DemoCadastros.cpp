/*
 * Keeps the demo's products and operations as fixed lists in memory and writes them, with the
 * parameters row, to their tables. The movement fillers read the same lists: they pick products by
 * position, ask whether an operation moves stock and turn an order item into what it moves in the
 * ledger. A change to a list therefore alters both the registers and the movements derived from
 * them.
 */
#include "DemoCadastros.h"

#include "Insercao.h"

const QList<ProdutoDemo> &produtosDemo()
{
    // The movement fillers index this list by position, mostly modulo its size of 21, so adding or
    // reordering a product changes which ones they use.
    static const QList<ProdutoDemo> produtos{
        {"000001", "CIMENTO CP-II 50KG", "SC", {}, {}, 0},
        {"000002", "AREIA MEDIA", "M3", {}, {}, 0},
        {"000003", "BRITA 1", "M3", {}, {}, 0},
        {"000004", "TIJOLO CERAMICO 6 FUROS", "UN", {}, {}, 0},
        {"000005", "CAL HIDRATADA 20KG", "SC", {}, {}, 0},
        {"000006", "TELHA CERAMICA COLONIAL", "UN", {}, {}, 0},
        {"000007", "TUBO PVC ESGOTO 100MM 6M", "BR", {}, {}, 0},
        {"000008", "JOELHO PVC ESGOTO 100MM", "UN", {}, {}, 0},
        {"000009", "TINTA ACRILICA BRANCA 18L", "LT", {}, {}, 0},
        {"000010", "PARAFUSO 6MM CAIXA C/ 12", "CX", "000777", "M", 12},
        {"000011", "ARAME RECOZIDO (METRO)", "M", "000012", "D", 50},
        {"000012", "ARAME RECOZIDO ROLO 50M", "RL", {}, {}, 0},
        {"000013", "PREGO 18X27 (KG)", "KG", {}, {}, 0},
        {"000014", "PREGO 18X27 PACOTE 500G", "PC", "000013", "D", 2},
        {"000015", "LUVA DE RASPA", "PR", {}, {}, 0},
        {"000016", "CARRINHO DE MAO", "UN", {}, {}, 0},
        {"000017", "ARGAMASSA AC-I 20KG", "SC", {}, {}, 0},
        {"000018", "CAIXA D'AGUA 500L", "UN", {}, {}, 0},
        {"000019", "PARAFUSO 6MM PACOTE C/ 50", "PC", "000777", "M", 50},
        {"000777", "PARAFUSO 6MM (UNIDADE)", "UN", {}, {}, 0},
        {"1234567", "REJUNTE FLEXIVEL CINZA 1KG", "UN", {}, {}, 0},
    };
    return produtos;
}

const QList<OperacaoDemo> &operacoesDemo()
{
    static const QList<OperacaoDemo> operacoes{
        {"5102", "VENDA DE MERCADORIA", "S"},
        {"5910", "REMESSA EM BONIFICACAO", "S"},
        {"5915", "REMESSA PARA CONSERTO", "N"},
        {"5949", "ORCAMENTO", "N"},
        {"1102", "COMPRA PARA COMERCIALIZACAO", "S"},
        {"1949", "ENTRADA PARA DEMONSTRACAO", "N"},
    };
    return operacoes;
}

bool atualizaEstoque(const QString &codOper)
{
    for (const OperacaoDemo &operacao : operacoesDemo())
        if (operacao.codOper == codOper)
            return operacao.atualEst == QLatin1String("S");
    // A code that is not in the list counts as not updating stock.
    return false;
}

BaixaDemo baixaDoItem(const QString &codProd, double quantidade)
{
    for (const ProdutoDemo &produto : produtosDemo()) {
        if (produto.codProd != codProd || produto.codProdBaixa.isEmpty())
            continue;
        // Whatever is not "M" divides, so such a product needs a nonzero factor.
        const double convertida = produto.multDivBaixa == QLatin1String("M")
                                      ? quantidade * produto.fatorConvBaixa
                                      : quantidade / produto.fatorConvBaixa;
        // One step only: the target's own write-off is not looked up. Two of 000010 give 24 of
        // 000777, and three of 000014 give 1.5 of 000013.
        return {produto.codProdBaixa.left(6), convertida};
    }
    // Without a write-off the quantity stays as it is, and 1234567 becomes 123456.
    return {codProd.left(6), quantidade};
}

void gravarCadastros(Conexao &conexao)
{
    Insercao produto(conexao, QStringLiteral("PRODUTO"),
                     {"CODPROD", "DESCRICAO", "UNIDADE", "CODPRODBAIXA", "MULTDIVBAIXA",
                      "FATORCONVBAIXA"});
    for (const ProdutoDemo &p : produtosDemo()) {
        const bool baixa = !p.codProdBaixa.isEmpty();
        // Products without a write-off get NULL as direction and factor, not the 0 held in the
        // list.
        produto.inserir({p.codProd, p.descricao, p.unidade, p.codProdBaixa,
                         baixa ? QVariant(p.multDivBaixa) : QVariant(),
                         baixa ? QVariant(p.fatorConvBaixa) : QVariant()});
    }
    Insercao operacao(conexao, QStringLiteral("CDOPERC"), {"CODOPER", "DESCRICAO", "ATUALEST"});
    for (const OperacaoDemo &o : operacoesDemo())
        operacao.inserir({o.codOper, o.descricao, o.atualEst});
    Insercao(conexao, QStringLiteral("PARACAD"), {"NUMORD", "CODEMPRESAPADRAO"})
        .inserir({0, QStringLiteral("01")});
}
