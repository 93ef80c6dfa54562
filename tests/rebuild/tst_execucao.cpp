// What the five rebuilds do alike, and a whole run over them in their fixed order: the gauge,
// status text and message processing; the empty selection; a second run writing nothing; a
// cancel or an error rolling back the source it hit and only that source; and the ledger a
// whole run leaves.
#include "BancoRecuperacao.h"

#include "db/Erros.h"

#include <QtTest>

using namespace Cenario;

namespace {

// One source row per date (one header with one item where the source has headers).
void linhasDaFonte(BancoRecuperacao &f, Fonte fonte, const QStringList &datas)
{
    f.gravar(Operacao{"5102", "S"});
    f.gravar(Operacao{"1102", "S"});
    for (qsizetype i = 0; i < datas.size(); ++i) {
        const QString n = QString::number(i + 1);
        const QString &data = datas.at(i);
        switch (fonte) {
        case Fonte::Pedido:
            f.gravar(Pedido{.codPedido = "100" + n, .dataPedido = data});
            f.gravar(ItemPedido{.codPedido = "100" + n});
            break;
        case Fonte::IniciEst:
            f.gravar(InicioEstoque{.codProd = "00000" + n, .dataInicio = data});
            break;
        case Fonte::NFEntr:
            f.gravar(NotaEntrada{.numeroNF = "450" + n, .dtEntrada = data});
            f.gravar(ItemNota{.numeroNF = "450" + n});
            break;
        case Fonte::MvEntSai:
            f.gravar(Movimento{.dtMovimento = data, .documento = "AJ000" + n});
            break;
        case Fonte::Inventario:
            f.gravar(Inventario{.dataInv = data, .codProd = "00000" + n});
            break;
        }
    }
}

const QStringList tresDatasDoPeriodo{"2003-01-01", "2003-06-15", "2003-12-31 18:00:00"};

// The run's dispatcher: every source in the fixed order, stopping at the first error.
QList<ResumoFonte> recuperarTudo(BancoRecuperacao &f, const EntradasExecucao &entradas)
{
    QList<ResumoFonte> resumos;
    for (const Turno &turno : turnosDeRecuperacao())
        resumos << f.recuperar(turno.recupera, entradas);
    return resumos;
}

void cadaFonte()
{
    QTest::addColumn<int>("turno");
    for (int i = 0; i < int(turnosDeRecuperacao().size()); ++i)
        QTest::newRow(qPrintable(nomeDaFonte(turnosDeRecuperacao()[std::size_t(i)].fonte))) << i;
}

} // namespace

class TstExecucao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ordemDasFontes()
    {
        QList<Fonte> fontes;
        for (const Turno &turno : turnosDeRecuperacao())
            fontes << turno.fonte;
        QCOMPARE(fontes, (QList<Fonte>{Fonte::Pedido, Fonte::IniciEst, Fonte::NFEntr,
                                       Fonte::MvEntSai, Fonte::Inventario}));
    }

    void progressoDeCadaFonte_data()
    {
        QTest::addColumn<int>("turno");
        QTest::addColumn<QString>("status");
        QTest::newRow("Pedidos") << 0 << "Recuperando MvGeral dos Pedidos...";
        QTest::newRow("Inicio de Estoque") << 1 << "Recuperando MvGeral do Inicio de Estoque...";
        QTest::newRow("NF de Entrada") << 2 << "Recuperando MvGeral das NF de Entrada...";
        QTest::newRow("Entradas e Saidas")
            << 3 << "Recuperando MvGeral do Movimento de Entradas e Saidas...";
        QTest::newRow("Inventarios") << 4 << "Recuperando MvGeral dos Inventarios...";
    }

    // Three rows: the gauge runs from 0 to 3, the status text is set and pending messages are
    // processed once, then each row shows the hourglass, advances the gauge and shows the arrow.
    void progressoDeCadaFonte()
    {
        QFETCH(int, turno);
        QFETCH(QString, status);
        const Turno &t = turnosDeRecuperacao()[std::size_t(turno)];
        BancoRecuperacao f;
        linhasDaFonte(f, t.fonte, tresDatasDoPeriodo);

        const ResumoFonte resumo = f.recuperar(t.recupera);

        QStringList esperado{"iniciarBarra(3)", "status:" + status, "processarMensagens"};
        for (int i = 0; i < 3; ++i)
            esperado << "cursor:ocupado" << "avancarBarra" << "cursor:seta";
        QCOMPARE(f.progresso.eventos, esperado);
        QCOMPARE(resumo.fonte, t.fonte);
        QCOMPARE(resumo.selecionados, 3);
        QCOMPARE(resumo.inseridos, 3);
        QCOMPARE(f.mvGeral().size(), 3);
    }

    void selecaoVazia_data() { cadaFonte(); }

    // Nothing in the period (the rows lie just outside it): the gauge starts at zero and is set
    // to its maximum, and no transaction is begun or ended.
    void selecaoVazia()
    {
        QFETCH(int, turno);
        const Turno &t = turnosDeRecuperacao()[std::size_t(turno)];
        BancoRecuperacao f;
        linhasDaFonte(f, t.fonte, {"2002-12-31 23:59:59", "2004-01-01"});
        const quint64 geracao = f.db.dbTercelo.geracao();

        const ResumoFonte resumo = f.recuperar(t.recupera);

        QCOMPARE(f.progresso.eventosDe("iniciarBarra"), QStringList{"iniciarBarra(0)"});
        QCOMPARE(f.progresso.eventos.last(), QStringLiteral("barraNoMaximo"));
        QCOMPARE(f.progresso.eventosDe("processarMensagens").size(), 1);
        QCOMPARE(f.progresso.eventosDe("avancarBarra").size(), 0);
        QCOMPARE(f.db.dbTercelo.geracao(), geracao);
        QCOMPARE(resumo.selecionados, 0);
        QCOMPARE(f.mvGeral(), QStringList{});
    }

    void segundaExecucaoNaoGravaNada_data() { cadaFonte(); }

    void segundaExecucaoNaoGravaNada()
    {
        QFETCH(int, turno);
        const Turno &t = turnosDeRecuperacao()[std::size_t(turno)];
        BancoRecuperacao f;
        linhasDaFonte(f, t.fonte, tresDatasDoPeriodo);
        f.recuperar(t.recupera);
        const QStringList depoisDaPrimeira = f.mvGeral();

        const ResumoFonte segunda = f.recuperar(t.recupera);

        QCOMPARE(f.mvGeral(), depoisDaPrimeira);
        QCOMPARE(f.mvGeralConfirmado(), depoisDaPrimeira);
        QCOMPARE(segunda.inseridos, 0);
        QCOMPARE(segunda.jaPresentes, 3);
    }

    void cancelamentoDesfazAFonte_data() { cadaFonte(); }

    // The user cancels once the first row is done: the source's rows written so far go back.
    void cancelamentoDesfazAFonte()
    {
        QFETCH(int, turno);
        const Turno &t = turnosDeRecuperacao()[std::size_t(turno)];
        BancoRecuperacao f;
        linhasDaFonte(f, t.fonte, tresDatasDoPeriodo);
        f.progresso.cancelarApos(1);

        QVERIFY_THROWS_EXCEPTION(ExecucaoCancelada, f.recuperar(t.recupera));

        QVERIFY(!f.db.dbTercelo.emTransacao());
        QCOMPARE(f.mvGeral(), QStringList{});
        QCOMPARE(f.progresso.eventosDe("avancarBarra").size(), 1);
    }

    // The database refuses an item of the second invoice (a trigger of the stock system that
    // rejects an entry with a negative quantity). The orders and the initial stock stay
    // committed; the invoice rows written before the refusal go back; the later sources do not
    // run; and a later run does not commit the failed source's rows with its own.
    void erroNaTerceiraFonteDesfazSoEla()
    {
        BancoRecuperacao f;
        f.gravar(Operacao{"5102", "S"});
        f.gravar(Operacao{"1102", "S"});
        f.gravar(Pedido{});
        f.gravar(ItemPedido{});
        f.gravar(InicioEstoque{});
        f.gravar(NotaEntrada{.numeroNF = "4501"});
        f.gravar(ItemNota{.numeroNF = "4501"});
        f.gravar(NotaEntrada{.numeroNF = "4502"});
        f.gravar(ItemNota{.numeroNF = "4502", .quantidade = -5});
        f.gravar(Movimento{});
        f.sql("CREATE TRIGGER MVGERAL_ENTRADA_NEGATIVA BEFORE INSERT ON MVGERAL"
              " WHEN NEW.TIPOMOV = '01' AND NEW.QUANTIDADE < 0"
              " BEGIN SELECT RAISE(ABORT, 'entrada com quantidade negativa'); END");

        try {
            recuperarTudo(f, entradas2003());
            QFAIL("a nota recusada deveria parar a recuperação");
        } catch (const ErroBanco &erro) {
            QVERIFY2(erro.mensagem().contains("entrada com quantidade negativa"), erro.what());
        }

        QVERIFY(!f.db.dbTercelo.emTransacao());
        const QStringList duasPrimeiras{
            "01|A|0000000000|05032003|000001|0000|05/03/2003|04|20|3.5|3.5",
            "01|C|000101|1001|000001|0000|10/02/2003|55|2||"};
        QCOMPARE(f.mvGeralConfirmado(), duasPrimeiras);
        QCOMPARE(f.mvGeral(), duasPrimeiras);

        f.recuperar(&RecuperaMvGeral_MvEntSai);
        QCOMPARE(f.mvGeralConfirmado(),
                 (QStringList{"01|A|0000000000|05032003|000001|0000|05/03/2003|04|20|3.5|3.5",
                              "01|A|0000000000|AJ0001|000001|0000|10/02/2003|05|3||",
                              "01|C|000101|1001|000001|0000|10/02/2003|55|2||"}));
    }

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

        const QList<ResumoFonte> primeira = recuperarTudo(f, entradas2003());
        const QStringList depoisDaPrimeira = f.mvGeralConfirmado();
        const QList<ResumoFonte> segunda = recuperarTudo(f, entradas2003());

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
        QList<int> inseridos, jaPresentes;
        for (const ResumoFonte &r : primeira)
            inseridos << r.inseridos;
        QCOMPARE(inseridos, (QList<int>{2, 1, 2, 2, 2}));
        QCOMPARE(primeira.at(0).semAtualizacaoEstoque, 1);
        QCOMPARE(primeira.at(1).jaPresentes, 1);
        QCOMPARE(f.mvGeral(), depoisDaPrimeira);
        inseridos.clear();
        for (const ResumoFonte &r : segunda) {
            inseridos << r.inseridos;
            jaPresentes << r.jaPresentes;
        }
        QCOMPARE(inseridos, (QList<int>{0, 0, 0, 0, 0}));
        QCOMPARE(jaPresentes, (QList<int>{2, 2, 2, 2, 2}));
    }
};

QTEST_GUILESS_MAIN(TstExecucao)
#include "tst_execucao.moc"
