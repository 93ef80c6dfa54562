// A whole run over the five sources in their fixed order: on a small database written out here,
// and on the demo database. The ledger it leaves, row by row, and a second run that changes
// nothing.
#include "BancoRecuperacao.h"

#include "tools/estoque/Demo.h"

#include <QtTest>

using namespace Cenario;

namespace {

QList<int> inseridos(const QList<ResumoFonte> &resumos)
{
    QList<int> contagens;
    for (const ResumoFonte &r : resumos)
        contagens << r.inseridos;
    return contagens;
}

QList<int> jaPresentes(const QList<ResumoFonte> &resumos)
{
    QList<int> contagens;
    for (const ResumoFonte &r : resumos)
        contagens << r.jaPresentes;
    return contagens;
}

// Both period fields left empty: the run widens them to these dates.
EntradasExecucao periodoInteiro(bool prodBaixaEmOutro = false)
{
    return EntradasExecucao{Periodo{"01/01/1901", "31/12/2999"}, {}, {}, prodBaixaEmOutro};
}

// The demo database's ledger after a whole run.
QStringList mvGeralDoDemo(const EntradasExecucao &entradas)
{
    BancoRecuperacao f;
    preencherDemo(f.db.dbTercelo);
    f.recuperarTudo(entradas);
    return f.mvGeralConfirmado();
}

} // namespace

class TstExecucaoCompleta : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    // A small database with rows of all five sources, some of them not to be rebuilt and one
    // ledger row already present: the ledger after a whole run, row by row, and after a second.
    void execucaoCompleta()
    {
        BancoRecuperacao f;
        f.gravar(Operacao{"5102", "S"});
        f.gravar(Operacao{"5915", "N"});
        f.gravar(Operacao{"1102", "S"});
        f.gravar(Produto{"000010", "000777", "M", 12});
        f.gravar(Pedido{.codPedido = "1001", .codCliente = "000101", .dataPedido = "2003-02-10"});
        f.gravar(ItemPedido{.codPedido = "1001", .codCliente = "000101", .codProd = "000010",
                            .quantidade = 2, .qtdeUnidPadrao = 2});
        f.gravar(ItemPedido{.codPedido = "1001", .codCliente = "000101", .codProd = "000003",
                            .quantidade = 5, .qtdeUnidPadrao = 0});
        f.gravar(Pedido{.tipoPedido = "51", .codPedido = "1002", .codCliente = "000102",
                        .dataPedido = "2003-03-15", .codOper = "5915"});
        f.gravar(ItemPedido{.tipoPedido = "51", .codPedido = "1002", .codCliente = "000102"});
        f.gravar(Pedido{.tipoPedido = "01", .codPedido = "1003", .dataPedido = "2004-01-05"});
        f.gravar(ItemPedido{.tipoPedido = "01", .codPedido = "1003"});
        f.gravar(InicioEstoque{.codEmpresa = "01", .codProd = "000001", .dataInicio = "2003-01-02",
                               .quantidade = 20, .precoMedio = 3.5});
        f.gravar(InicioEstoque{.codEmpresa = "02", .codProd = "000002", .dataInicio = "2003-01-02",
                               .quantidade = 15, .precoMedio = 2});
        f.gravar(NotaEntrada{.dtEntrada = "2003-02-20"});
        f.gravar(ItemNota{.codProd = "000001", .quantidade = 10, .codGrade = "0002"});
        f.gravar(ItemNota{.codProd = "000004", .quantidade = 6});
        f.gravar(Movimento{.codEmpresa = "01", .dtMovimento = "2003-03-01", .tipoMov = "E",
                           .documento = "AJ0001", .codProd = "000001", .quantidade = 3});
        f.gravar(Movimento{.codEmpresa = "02", .dtMovimento = "2003-03-02", .tipoMov = "S",
                           .documento = "AJ0002", .codProd = "000002", .quantidade = 4});
        f.gravar(Inventario{.dataInv = "2003-03-31", .codProd = "000001", .documento = "INV0303",
                            .quantidade = 28, .quantKardex = 30});
        f.gravar(Inventario{.dataInv = "2003-03-31", .codProd = "000004", .documento = "INV0303",
                            .quantidade = 7, .quantKardex = 6});
        f.gravar(MvGeral{.codEmpresa = "02", .tipoAgente = "A", .codigoAgente = "0000000000",
                         .documento = "02012003", .codProd = "000002", .dtMovimento = "2003-01-02",
                         .tipoMov = "04", .quantidade = 15, .precoCusto = 2, .precoMedio = 2});
        f.gravar(MvGeral{.tipoAgente = "C", .codigoAgente = "000101", .documento = "0900",
                         .codProd = "000001", .dtMovimento = "2002-12-15", .tipoMov = "55",
                         .quantidade = 9});

        const QList<ResumoFonte> primeira = f.recuperarTudo();
        const QStringList depoisDaPrimeira = f.mvGeralConfirmado();
        const QList<ResumoFonte> segunda = f.recuperarTudo();

        QCOMPARE(depoisDaPrimeira,
                 (QStringList{"01|A|0000000000|02012003|000001|0000|02/01/2003|04|20|3.5|3.5",
                              "01|A|0000000000|AJ0001|000001|0000|01/03/2003|05|3||",
                              "01|A|0000000000|INV0303|000001|0000|31/03/2003|52|2||",
                              "01|A|0000000000|INV0303|000004|0000|31/03/2003|02|1||",
                              "01|C|000101|0900|000001|0000|15/12/2002|55|9||",
                              "01|C|000101|1001|000003|0000|10/02/2003|55|5||",
                              "01|C|000101|1001|000777|0000|10/02/2003|55|24||",
                              "01|F|000501|4501|000001|0000|20/02/2003|01|10||",
                              "01|F|000501|4501|000004|0000|20/02/2003|01|6||",
                              "02|A|0000000000|02012003|000002|0000|02/01/2003|04|15|2|2",
                              "02|A|0000000000|AJ0002|000002|0000|02/03/2003|54|4||"}));
        QCOMPARE(inseridos(primeira), (QList<int>{2, 1, 2, 2, 2}));
        QCOMPARE(primeira.at(0).semAtualizacaoEstoque, 1);
        QCOMPARE(primeira.at(1).jaPresentes, 1);
        QCOMPARE(f.mvGeral(), depoisDaPrimeira);
        QCOMPARE(inseridos(segunda), (QList<int>{0, 0, 0, 0, 0}));
        QCOMPARE(jaPresentes(segunda), (QList<int>{2, 2, 2, 2, 2}));
    }

    // The demo's ledger holds the rows of January (46); the run adds those of February and
    // March. Counts and rows worked out by hand from the demo's data: 42 order items (17
    // headers that update stock, order 001040 without a customer among them, and order 001031
    // whose second item lands on the row of its first), 6 initial-stock rows of company 02, 10
    // items of 5 invoices (004505's operation does not update stock), 9 movements and 4
    // inventory rows (one of each without a document).
    void demo()
    {
        BancoRecuperacao f;
        preencherDemo(f.db.dbTercelo);
        const QStringList antes = f.mvGeral();

        const QList<ResumoFonte> primeira = f.recuperarTudo(periodoInteiro());
        const QStringList depois = f.mvGeralConfirmado();
        const QList<ResumoFonte> segunda = f.recuperarTudo(periodoInteiro());

        QCOMPARE(antes.size(), 46);
        QCOMPARE(inseridos(primeira), (QList<int>{42, 6, 10, 9, 4}));
        QCOMPARE(jaPresentes(primeira), (QList<int>{21, 12, 6, 4, 4}));
        QCOMPARE(primeira.at(0).semAtualizacaoEstoque, 6);
        QCOMPARE(primeira.at(2).semAtualizacaoEstoque, 1);
        QCOMPARE(depois.size(), 46 + 71);
        for (const QString &linha : antes)
            QVERIFY2(depois.contains(linha), qPrintable(linha));
        const QStringList algumasNovas{
            "01|C|000105|001031|000777|0000|15/02/2023|55|24||",
            "01|C|000102|001016|123456|0000|16/02/2023|01|6||",
            "01|C|000102|001023|000006|0000|09/03/2023|56|7||",
            "01|C|000102|001023|000013|0000|09/03/2023|56|3.5||",
            "01|C|000102|001023|000777|0000|09/03/2023|56|24||",
            "02|A|0000000000|01022023|000001|0000|01/02/2023|04|80|24.5|24.5",
            "02|A|0000000000|01022023|000006|0000|01/02/2023|04|105|33.25|33.25",
            "02|F|000502|004508|000001|0000|16/03/2023|01|30||",
            "02|F|000502|004508|000006|0000|16/03/2023|01|40||",
            "02|A|0000000000|AJ0006|000002|0000|14/02/2023|54|6||",
            "02|A|0000000000|INV0323|000002|0000|31/03/2023|02|5||",
            "02|A|0000000000|INV0323|000005|0000|31/03/2023|52|2.5||",
            "02|A|0000000000|INV0323|000008|0000|31/03/2023|52|0||",
            "02|C||001040|000020|0000|20/03/2023|55|3||",
            "01|A|0000000000||000005|0000|22/02/2023|54|2||",
            "01|A|0000000000||000003|0000|31/03/2023|52|2||"};
        for (const QString &linha : algumasNovas)
            QVERIFY2(depois.contains(linha), qPrintable(linha));
        QVERIFY(!depois.join('\n').contains("|004505|"));
        QCOMPARE(f.mvGeral(), depois);
        QCOMPARE(inseridos(segunda), (QList<int>{0, 0, 0, 0, 0}));
    }

    // With the option, the period's rows of types 51, 55 and 56 are written afresh: the ledger
    // is the one without the option but for order 001031, whose two items both land on product
    // 000777 (2 x 12 + 1 x 50). A second run with the option changes nothing.
    void demoComOpcao()
    {
        QStringList esperado = mvGeralDoDemo(periodoInteiro(false));
        const qsizetype i = esperado.indexOf("01|C|000105|001031|000777|0000|15/02/2023|55|24||");
        QVERIFY(i >= 0);
        esperado[i] = "01|C|000105|001031|000777|0000|15/02/2023|55|74||";

        BancoRecuperacao f;
        preencherDemo(f.db.dbTercelo);
        const QList<ResumoFonte> primeira = f.recuperarTudo(periodoInteiro(true));
        const QStringList depois = f.mvGeralConfirmado();
        f.recuperarTudo(periodoInteiro(true));

        QCOMPARE(depois, esperado);
        QCOMPARE(primeira.at(0).acumulados, 1);
        QCOMPARE(f.mvGeral(), esperado);
    }
};

QTEST_GUILESS_MAIN(TstExecucaoCompleta)
#include "tst_execucao_completa.moc"
