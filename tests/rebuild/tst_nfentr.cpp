// The ledger from purchase invoices: the entry row written for an item, the operation gate
// per header, headers without items, rows of the same invoice that are not this row, prices
// left null after the initial stock bound prices, and entry dates with a time of day.
#include "BancoRecuperacao.h"

#include <QtTest>

using namespace Cenario;

// Each test fills a BancoRecuperacao of its own with operations, invoice headers and items, runs
// RecuperaMvGeral_NFEntr over it, and compares the ledger rows as text and the counters of the
// returned ResumoFonte. Fields that a test leaves out take the defaults of the Cenario structs,
// and the expected rows count on them: a plain header and item give invoice 4501, product 000001,
// quantity 10, on 10/02/2003.
class TstNFEntr : public QObject {
    Q_OBJECT

private:
    // Only invoice, product and quantity vary. The two empty fields at the end are the prices, so
    // a row with a price bound cannot match.
    static QString linhaFornecedor(const QString &codProd, const QString &quantidade,
                                   const QString &numeroNF = QStringLiteral("4501"))
    {
        return QStringLiteral("01|F|000501|%1|%2|0000|10/02/2003|01|%3||")
            .arg(numeroNF, codProd, quantidade);
    }

private Q_SLOTS:
    // Qt Test calls this slot once before the others and runs none of them if it fails.
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void itensGravamLinhasCompletas()
    {
        BancoRecuperacao f;
        f.gravar(Operacao{"1102", "S"});
        f.gravar(NotaEntrada{});
        // The item has grade 0002 but its expected row has 0000: the item's grade does not reach
        // the ledger.
        f.gravar(ItemNota{.codProd = "000001", .quantidade = 10, .codGrade = "0002"});
        f.gravar(ItemNota{.codProd = "000002", .quantidade = 2.5});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_NFEntr);

        QCOMPARE(f.mvGeral(), (QStringList{linhaFornecedor("000001", "10"),
                                          linhaFornecedor("000002", "2.5")}));
        QCOMPARE(f.mvGeralConfirmado(), f.mvGeral());
        // The two counters differ in unit: one header is selected, and its two items give two
        // inserted rows.
        QCOMPARE(resumo.selecionados, 1);
        QCOMPARE(resumo.inseridos, 2);
    }

    void cabecalhoSemItens()
    {
        BancoRecuperacao f;
        f.gravar(Operacao{"1102", "S"});
        f.gravar(NotaEntrada{.numeroNF = "4500"});
        f.gravar(NotaEntrada{.numeroNF = "4501"});
        f.gravar(ItemNota{.numeroNF = "4501"});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_NFEntr);

        QCOMPARE(f.mvGeral(), QStringList{linhaFornecedor("000001", "10")});
        // The bar advances once per header, so invoice 4500 moves it too although it writes
        // nothing.
        QCOMPARE(f.progresso.eventosDe("avancarBarra").size(), 2);
        QCOMPARE(resumo.selecionados, 2);
        QCOMPARE(resumo.inseridos, 1);
    }

    void operacaoSemAtualizacaoDeEstoque_data()
    {
        QTest::addColumn<QString>("atualEst");
        QTest::newRow("N") << "N";
        // The gate takes a capital S only; lower case and empty both count as no stock update.
        QTest::newRow("s minusculo") << "s";
        QTest::newRow("vazio") << "";
    }

    void operacaoSemAtualizacaoDeEstoque()
    {
        QFETCH(QString, atualEst);
        BancoRecuperacao f;
        f.gravar(Operacao{"1949", atualEst});
        f.gravar(NotaEntrada{.codOper = "1949"});
        f.gravar(ItemNota{});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_NFEntr);

        QCOMPARE(f.mvGeral(), QStringList{});
        QCOMPARE(f.progresso.eventosDe("avancarBarra").size(), 1);
        QCOMPARE(resumo.semAtualizacaoEstoque, 1);
    }

    // A code that CDOPERC does not hold, after a header whose code it holds.
    void operacaoInexistente()
    {
        BancoRecuperacao f;
        f.gravar(Operacao{"1102", "S"});
        f.gravar(NotaEntrada{.numeroNF = "4501", .codOper = "1102"});
        f.gravar(ItemNota{.numeroNF = "4501"});
        // The 1102 found for invoice 4501 must not carry over to this one: its S would let the
        // item of 4502 into the ledger.
        f.gravar(NotaEntrada{.numeroNF = "4502", .codOper = "9999"});
        f.gravar(ItemNota{.numeroNF = "4502"});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_NFEntr);

        QCOMPARE(f.mvGeral(), QStringList{linhaFornecedor("000001", "10", "4501")});
        QCOMPARE(f.progresso.eventosDe("avancarBarra").size(), 2);
        // An unknown code has a counter of its own and is not counted among the operations without
        // stock update.
        QCOMPARE(resumo.operacaoDesconhecida, 1);
        QCOMPARE(resumo.semAtualizacaoEstoque, 0);
    }

    // Rows of the same invoice and product with another type, grade or date are other rows.
    void linhasDeOutroTipoGradeOuDataNaoContam()
    {
        BancoRecuperacao f;
        f.gravar(Operacao{"1102", "S"});
        f.gravar(NotaEntrada{});
        f.gravar(ItemNota{});
        // This row equals the one the item gives and is never written itself; each copy below
        // changes one field, so a search that ignored that field would take the copy for the
        // item's row and insert nothing.
        const MvGeral vizinha{.tipoAgente = "F", .codigoAgente = "000501", .documento = "4501",
                              .codProd = "000001", .tipoMov = "01", .quantidade = 10};
        MvGeral outroTipo = vizinha, outraGrade = vizinha, outraData = vizinha;
        outroTipo.tipoMov = "05";
        outraGrade.codGrade = "0002";
        outraData.dtMovimento = "2003-02-11";
        for (const MvGeral &linha : {outroTipo, outraGrade, outraData})
            f.gravar(linha);

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_NFEntr);

        // Rows come ordered by grade, then date, then type, not in the order they were written.
        QCOMPARE(f.mvGeral(), (QStringList{"01|F|000501|4501|000001|0000|10/02/2003|01|10||",
                                          "01|F|000501|4501|000001|0000|10/02/2003|05|10||",
                                          "01|F|000501|4501|000001|0000|11/02/2003|01|10||",
                                          "01|F|000501|4501|000001|0002|10/02/2003|01|10||"}));
        QCOMPARE(resumo.inseridos, 1);
    }

    // The initial stock binds both prices; the invoice rows written after it in the same run
    // carry none.
    void precosNulosDepoisDoInicioDeEstoque()
    {
        BancoRecuperacao f;
        f.gravar(Operacao{"1102", "S"});
        f.gravar(InicioEstoque{.dataInicio = "2003-02-10", .quantidade = 20, .precoMedio = 3.5});
        f.gravar(NotaEntrada{});
        f.gravar(ItemNota{});

        // This source must run first, on the same f: only then have prices been bound before the
        // invoice rows are written.
        f.recuperar(&RecuperaMvGeral_IniciEst);
        f.recuperar(&RecuperaMvGeral_NFEntr);

        QCOMPARE(f.mvGeral(),
                 (QStringList{"01|A|0000000000|10022003|000001|0000|10/02/2003|04|20|3.5|3.5",
                              linhaFornecedor("000001", "10")}));
    }

    void dataComHoraGravaODia()
    {
        BancoRecuperacao f;
        f.gravar(Operacao{"1102", "S"});
        f.gravar(NotaEntrada{.dtEntrada = "2003-02-10 09:15:00"});
        f.gravar(ItemNota{});

        f.recuperar(&RecuperaMvGeral_NFEntr);
        // The second run must find the row by its day; a search with 09:15 in it would miss the
        // stored date and insert the item again.
        const ResumoFonte segunda = f.recuperar(&RecuperaMvGeral_NFEntr);

        QCOMPARE(f.mvGeral(), QStringList{linhaFornecedor("000001", "10")});
        QCOMPARE(segunda.inseridos, 0);
        QCOMPARE(segunda.jaPresentes, 1);
    }
};

// The main it makes has no GUI application; the .moc is included below because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstNFEntr)
#include "tst_nfentr.moc"
