// The ledger from sales orders: the row written for an item, the product substitution and its
// unit conversion, the order-type filter, the operation gate, rows already present, and the
// order dates of the period.
#include "PedidoTeste.h"

#include <QtTest>

using namespace Cenario;

// Each test fills a fresh BancoRecuperacao with an operation, orders, items and, where needed,
// product records, runs RecuperaMvGeral_Pedido, and compares the ledger as text, some also the
// ResumoFonte counters. Together they fix the path of an item: the header must fall in the period,
// pass the type filter and have an operation that updates stock; then the quantity is chosen, the
// product replaced and the quantity converted, and the row is written unless already there. Fields
// left out take the defaults of the Cenario structs, on which the expected rows depend.
class TstPedido : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void itemGravaLinhaCompleta()
    {
        BancoRecuperacao f;
        pedidoComOperacao(f);
        // The item's product 000010 is written as 000777, and M with factor 12 turns its quantity
        // 2 into 24.
        f.gravar(Produto{"000010", "000777", "M", 12});
        // Grade 0003 is set to show that it is not carried over: the expected row has 0000.
        f.gravar(ItemPedido{.codProd = "000010", .codGrade = "0003", .quantidade = 2,
                            .qtdeUnidPadrao = 2});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_Pedido);

        QCOMPARE(f.mvGeral(), QStringList{"01|C|000101|1001|000777|0000|10/02/2003|55|24||"});
        // These columns are not in the text that mvGeral gives. The old stock, the old average
        // price and NUMORD must hold 0, while both prices and TURNO come out empty.
        QCOMPARE(f.consultar("SELECT ESTOQANT, PRECMEDANT, PRECOVENDA, PRECOENTRADA, NUMORD, TURNO"
                             " FROM MVGERAL"),
                 QStringList{"0|0|||0|"});
        QCOMPARE(f.mvGeralConfirmado(), f.mvGeral());
        QCOMPARE(resumo.selecionados, 1);
        QCOMPARE(resumo.inseridos, 1);
        QCOMPARE(resumo.jaPresentes, 0);
        // The run must end its own transaction, or what follows on this connection would join it.
        QVERIFY(!f.db.dbTercelo.emTransacao());
    }

    // Quantities, operator and factor are QVariant columns so that a row can pass null as well as
    // a value. With cadastrado false no product record is written, and the three Baixa columns go
    // unused.
    void produtoEQuantidade_data()
    {
        QTest::addColumn<QString>("codProd");
        QTest::addColumn<QVariant>("quantidade");
        QTest::addColumn<QVariant>("qtdeUnidPadrao");
        QTest::addColumn<bool>("cadastrado");
        QTest::addColumn<QString>("codProdBaixa");
        QTest::addColumn<QVariant>("multDivBaixa");
        QTest::addColumn<QVariant>("fatorConvBaixa");
        QTest::addColumn<QString>("produtoEsperado");
        QTest::addColumn<double>("quantidadeEsperada");

        const QVariant nulo;
        QTest::newRow("sem cadastro do produto")
            << "000001" << QVariant(2) << QVariant(2) << false << "" << nulo << nulo << "000001" << 2.0;
        // Without a substitute code the operator and factor are ignored: the quantity stays 2 and
        // does not become 24.
        QTest::newRow("CodProdBaixa vazio")
            << "000001" << QVariant(2) << QVariant(2) << true << "" << QVariant("M") << QVariant(12)
            << "000001" << 2.0;
        QTest::newRow("M multiplica pelo fator")
            << "000010" << QVariant(2) << QVariant(2) << true << "000777" << QVariant("M")
            << QVariant(12) << "000777" << 24.0;
        // The same 2 divided by 12 gives about 0.167.
        QTest::newRow("D divide pelo fator")
            << "000010" << QVariant(2) << QVariant(2) << true << "000777" << QVariant("D")
            << QVariant(12) << "000777" << 2.0 / 12;
        // Only a capital M multiplies. Any other operator tried here, lower case, empty or null,
        // divides, so this is not an error case.
        QTest::newRow("m minusculo divide")
            << "000010" << QVariant(2) << QVariant(2) << true << "000777" << QVariant("m")
            << QVariant(12) << "000777" << 2.0 / 12;
        QTest::newRow("MultDivBaixa vazio divide")
            << "000010" << QVariant(2) << QVariant(2) << true << "000777" << QVariant("")
            << QVariant(12) << "000777" << 2.0 / 12;
        QTest::newRow("MultDivBaixa nulo divide")
            << "000010" << QVariant(2) << QVariant(2) << true << "000777" << nulo << QVariant(12)
            << "000777" << 2.0 / 12;
        // Quantidade is 5 here and QtdeUnidPadrao 0, so the two sources can be told apart in the
        // result.
        QTest::newRow("QtdeUnidPadrao zero usa Quantidade")
            << "000001" << QVariant(5) << QVariant(0) << false << "" << nulo << nulo << "000001" << 5.0;
        QTest::newRow("QtdeUnidPadrao nulo usa Quantidade")
            << "000001" << QVariant(5) << nulo << false << "" << nulo << nulo << "000001" << 5.0;
        // Only zero and null fall back to Quantidade; a negative value is used as it is, giving -2
        // and not 5.
        QTest::newRow("QtdeUnidPadrao negativo")
            << "000001" << QVariant(5) << QVariant(-2) << false << "" << nulo << nulo << "000001" << -2.0;
        // The fallback comes before the conversion: Quantidade 3 is taken first, then multiplied
        // by 12 to give 36.
        QTest::newRow("Quantidade convertida quando QtdeUnidPadrao zero")
            << "000010" << QVariant(3) << QVariant(0) << true << "000777" << QVariant("M")
            << QVariant(12) << "000777" << 36.0;
        // The ledger keeps the first six characters of the code, and the row is still written.
        QTest::newRow("codigo de sete caracteres gravado com seis")
            << "1234567" << QVariant(2) << QVariant(2) << false << "" << nulo << nulo << "123456" << 2.0;
        // The cut applies to the substitute code too; factor 1 leaves the quantity at 2, so only
        // the code changes.
        QTest::newRow("CodProdBaixa de sete caracteres gravado com seis")
            << "000010" << QVariant(2) << QVariant(2) << true << "7777777" << QVariant("M")
            << QVariant(1) << "777777" << 2.0;
    }

    // Qt Test runs this once for each row above, each time with a new BancoRecuperacao, so no row
    // sees the ledger of another.
    void produtoEQuantidade()
    {
        QFETCH(QString, codProd);
        QFETCH(QVariant, quantidade);
        QFETCH(QVariant, qtdeUnidPadrao);
        QFETCH(bool, cadastrado);
        QFETCH(QString, codProdBaixa);
        QFETCH(QVariant, multDivBaixa);
        QFETCH(QVariant, fatorConvBaixa);
        QFETCH(QString, produtoEsperado);
        QFETCH(double, quantidadeEsperada);
        BancoRecuperacao f;
        pedidoComOperacao(f);
        if (cadastrado)
            f.gravar(Produto{codProd, codProdBaixa, multDivBaixa, fatorConvBaixa});
        f.gravar(ItemPedido{.codProd = codProd, .quantidade = quantidade,
                            .qtdeUnidPadrao = qtdeUnidPadrao});

        f.recuperar(&RecuperaMvGeral_Pedido);

        QCOMPARE(f.mvGeral(), QStringList{linhaCliente(produtoEsperado, quantidadeEsperada)});
    }

    // The product record is found by the whole seven-character code, not by its first six.
    void codigoDeSeteCaracteresProcuradoInteiro()
    {
        BancoRecuperacao f;
        pedidoComOperacao(f);
        f.gravar(Produto{"1234567", "000777", "M", 3});
        // A decoy: a search by the first six characters would find this record and write 000888
        // with 200 instead of 000777 with 2 x 3 = 6.
        f.gravar(Produto{"123456", "000888", "M", 100});
        f.gravar(ItemPedido{.codProd = "1234567", .quantidade = 2, .qtdeUnidPadrao = 2});

        f.recuperar(&RecuperaMvGeral_Pedido);

        QCOMPARE(f.mvGeral(), QStringList{linhaCliente("000777", 6)});
    }

    void filtroTipoPedido_data()
    {
        QTest::addColumn<QString>("tipoPedido");
        QTest::addColumn<QStringList>("esperado");
        const QStringList so55{linhaCliente("000001", 2, "1001", "55")};
        // Order 1001 comes first although its type 55 is above 51: rows are compared in document
        // order, not by type.
        const QStringList todos{linhaCliente("000001", 2, "1001", "55"),
                                linhaCliente("000001", 2, "1002", "51")};
        QTest::newRow("vazio: todos os tipos") << "" << todos;
        // Blanks alone mean no filter, the same as empty; taken literally they would match no
        // order and leave the ledger empty.
        QTest::newRow("brancos: todos os tipos") << "   " << todos;
        QTest::newRow("55") << "55" << so55;
        QTest::newRow("55 entre brancos") << " 55 " << so55;
        // Tab, carriage return and line feed are trimmed like spaces before the type is compared.
        QTest::newRow("55 entre caracteres de controle") << "\t55\r\n" << so55;
    }

    void filtroTipoPedido()
    {
        QFETCH(QString, tipoPedido);
        QFETCH(QStringList, esperado);
        BancoRecuperacao f;
        pedidoComOperacao(f);
        f.gravar(ItemPedido{});
        // Same operation and customer as the first order, so only the type can keep this one out
        // of the ledger.
        f.gravar(Pedido{.tipoPedido = "51", .codPedido = "1002"});
        f.gravar(ItemPedido{.tipoPedido = "51", .codPedido = "1002"});

        f.recuperar(&RecuperaMvGeral_Pedido, entradas2003(tipoPedido));

        QCOMPARE(f.mvGeral(), esperado);
    }

    void operacaoSemAtualizacaoDeEstoque_data()
    {
        QTest::addColumn<QString>("atualEst");
        QTest::newRow("N") << "N";
        // The comparison with S is case-sensitive, so this row is refused like N.
        QTest::newRow("s minusculo") << "s";
        QTest::newRow("vazio") << "";
    }

    void operacaoSemAtualizacaoDeEstoque()
    {
        QFETCH(QString, atualEst);
        BancoRecuperacao f;
        f.gravar(Operacao{"5915", atualEst});
        f.gravar(Pedido{.codOper = "5915"});
        f.gravar(ItemPedido{});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_Pedido);

        QCOMPARE(f.mvGeral(), QStringList{});
        // A refused header still counts as selected and moves the bar, which would otherwise stop
        // short of its end.
        QCOMPARE(f.progresso.eventosDe("avancarBarra").size(), 1);
        QCOMPARE(resumo.selecionados, 1);
        QCOMPARE(resumo.semAtualizacaoEstoque, 1);
        QCOMPARE(resumo.operacaoDesconhecida, 0);
    }

    // A code that CDOPERC does not hold does not update stock, whether or not an earlier
    // header's code was found (a failed search keeps the previous row current).
    void operacaoInexistente_data()
    {
        QTest::addColumn<bool>("depoisDeOperacaoEncontrada");
        QTest::newRow("depois de uma operacao encontrada") << true;
        QTest::newRow("antes de qualquer operacao encontrada") << false;
    }

    void operacaoInexistente()
    {
        QFETCH(bool, depoisDeOperacaoEncontrada);
        BancoRecuperacao f;
        f.gravar(Operacao{"5102", "S"});
        // With this order present, 5102 is the last operation found when 9999 is searched; without
        // it, no search has succeeded yet.
        if (depoisDeOperacaoEncontrada) {
            f.gravar(Pedido{.codPedido = "1001", .codOper = "5102"});
            f.gravar(ItemPedido{.codPedido = "1001"});
        }
        f.gravar(Pedido{.codPedido = "1002", .codOper = "9999"});
        // Reading this item would stop the rebuild: its product divides by a zero factor.
        f.gravar(Produto{"000011", "000012", "D", 0});
        f.gravar(ItemPedido{.codPedido = "1002", .codProd = "000011"});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_Pedido);

        // Order 1002 writes nothing in either case; only order 1001, where it exists, leaves a
        // row.
        const QStringList esperado = depoisDeOperacaoEncontrada
                                         ? QStringList{linhaCliente("000001", 2, "1001")}
                                         : QStringList{};
        QCOMPARE(f.mvGeral(), esperado);
        QCOMPARE(resumo.operacaoDesconhecida, 1);
        QCOMPARE(resumo.semAtualizacaoEstoque, 0);
        // One step for each selected header, two or one depending on the case, the unknown code
        // included.
        QCOMPARE(f.progresso.eventosDe("avancarBarra").size(), resumo.selecionados);
    }

    void linhaPresenteFicaComoEstava()
    {
        BancoRecuperacao f;
        pedidoComOperacao(f);
        f.gravar(ItemPedido{.quantidade = 2, .qtdeUnidPadrao = 2});
        // Same key as the row the item gives, but quantity 7 against 2. Quantity takes no part in
        // the match, so the item counts as present and the 7 is neither replaced nor added to.
        f.gravar(MvGeral{.tipoAgente = "C", .codigoAgente = "000101", .documento = "1001",
                         .codProd = "000001", .tipoMov = "55", .quantidade = 7});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_Pedido);

        QCOMPARE(f.mvGeral(), QStringList{linhaCliente("000001", 7)});
        QCOMPARE(resumo.inseridos, 0);
        QCOMPARE(resumo.jaPresentes, 1);
    }

    // Order dates hold a time of day in some databases: the ledger keeps the day.
    void dataComHoraGravaODia()
    {
        BancoRecuperacao f;
        pedidoComOperacao(f, Pedido{.dataPedido = "2003-02-10 15:00:00"});
        f.gravar(ItemPedido{});

        f.recuperar(&RecuperaMvGeral_Pedido);
        // Running again shows that the search uses the day as the insert does; with 15:00 left in
        // it, the row would not be found and would be inserted twice.
        const ResumoFonte segunda = f.recuperar(&RecuperaMvGeral_Pedido);

        QCOMPARE(f.mvGeral(), QStringList{linhaCliente("000001", 2)});
        QCOMPARE(segunda.inseridos, 0);
        QCOMPARE(segunda.jaPresentes, 1);
    }

    void periodoIncluiODiaFinalInteiro()
    {
        BancoRecuperacao f;
        f.gravar(Operacao{});
        // Two dates on each side of the two limits: one second before the first day, its midnight,
        // the afternoon of the last day, and the midnight after it.
        for (const auto &[codPedido, data] :
             QList<std::pair<QString, QString>>{{"1001", "2002-12-31 23:59:59"},
                                                {"1002", "2003-01-01"},
                                                {"1003", "2003-12-31 15:00:00"},
                                                {"1004", "2004-01-01"}}) {
            f.gravar(Pedido{.codPedido = codPedido, .dataPedido = data});
            f.gravar(ItemPedido{.codPedido = codPedido});
        }

        f.recuperar(&RecuperaMvGeral_Pedido);

        // Order 1003 is the delicate one: an upper limit of 2003-12-31 at midnight would drop it,
        // while one that took in the next midnight would let 1004 through.
        QCOMPARE(f.mvGeral(), (QStringList{linhaCliente("000001", 2, "1002", "55", "01/01/2003"),
                                          linhaCliente("000001", 2, "1003", "55", "31/12/2003")}));
    }
};

// The tests run without a GUI application; the .moc below holds the meta-object code of the class
// declared in this .cpp, by which Qt Test finds the slots.
QTEST_GUILESS_MAIN(TstPedido)
#include "tst_pedido.moc"
