// The ledger from the three sources without headers: initial stock, entry and exit movements
// and inventories. The row written for a source row, the keys that make two source rows one
// ledger row, dates with a time of day, and empty key values probed without their condition.
#include "BancoRecuperacao.h"

#include <QtTest>

using namespace Cenario;

class TstFontesSimples : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void inicioDeEstoqueGravaLinhaCompleta()
    {
        BancoRecuperacao f;
        f.gravar(InicioEstoque{.codProd = "000001", .codGrade = "001", .dataInicio = "2003-03-05",
                               .quantidade = 20, .precoMedio = 3.5});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_IniciEst);

        QCOMPARE(f.mvGeral(),
                 QStringList{"01|A|0000000000|05032003|000001|0000|05/03/2003|04|20|3.5|3.5"});
        QCOMPARE(f.mvGeralConfirmado(), f.mvGeral());
        QCOMPARE(resumo.selecionados, 1);
        QCOMPARE(resumo.inseridos, 1);
    }

    void inicioDeEstoqueDeGradesDiferentesDaUmaLinha()
    {
        BancoRecuperacao f;
        f.gravar(InicioEstoque{.codGrade = "001", .quantidade = 20, .precoMedio = 3.5});
        f.gravar(InicioEstoque{.codGrade = "002", .quantidade = 30, .precoMedio = 4});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_IniciEst);

        QCOMPARE(f.mvGeral(),
                 QStringList{"01|A|0000000000|05032003|000001|0000|05/03/2003|04|20|3.5|3.5"});
        QCOMPARE(resumo.inseridos, 1);
        QCOMPARE(resumo.jaPresentes, 1);
    }

    // A start date with a time of day: the ledger keeps the day, the document is cut from it,
    // and the next run finds the row.
    void inicioDeEstoqueComHoraGravaODia()
    {
        BancoRecuperacao f;
        f.gravar(InicioEstoque{.dataInicio = "2003-03-05 14:30:00"});

        f.recuperar(&RecuperaMvGeral_IniciEst);
        const ResumoFonte segunda = f.recuperar(&RecuperaMvGeral_IniciEst);

        QCOMPARE(f.mvGeral(),
                 QStringList{"01|A|0000000000|05032003|000001|0000|05/03/2003|04|20|3.5|3.5"});
        QCOMPARE(segunda.inseridos, 0);
        QCOMPARE(segunda.jaPresentes, 1);
    }

    void movimentoPorTipo_data()
    {
        QTest::addColumn<QString>("tipoMvEntSai");
        QTest::addColumn<QStringList>("esperado");
        const QString e = "01|A|0000000000|AJ0001|000001|0000|10/02/2003|05|3||";
        const QString s = "01|A|0000000000|AJ0002|000001|0000|10/02/2003|54|4||";
        const QString x = "01|A|0000000000|AJ0003|000001|0000|10/02/2003|54|5||";
        const QString vazio = "01|A|0000000000|AJ0004|000001|0000|10/02/2003|54|6||";
        const QString eMinusculo = "01|A|0000000000|AJ0005|000001|0000|10/02/2003|54|7||";
        QTest::newRow("vazio: todos, so E vira 05") << "" << QStringList{e, s, x, vazio, eMinusculo};
        QTest::newRow("E") << "E" << QStringList{e};
        QTest::newRow("S") << "S" << QStringList{s};
    }

    void movimentoPorTipo()
    {
        QFETCH(QString, tipoMvEntSai);
        QFETCH(QStringList, esperado);
        BancoRecuperacao f;
        f.gravar(Movimento{.tipoMov = "E", .documento = "AJ0001", .quantidade = 3});
        f.gravar(Movimento{.tipoMov = "S", .documento = "AJ0002", .quantidade = 4});
        f.gravar(Movimento{.tipoMov = "X", .documento = "AJ0003", .quantidade = 5});
        f.gravar(Movimento{.tipoMov = "", .documento = "AJ0004", .quantidade = 6});
        f.gravar(Movimento{.tipoMov = "e", .documento = "AJ0005", .quantidade = 7});

        f.recuperar(&RecuperaMvGeral_MvEntSai, entradas2003({}, tipoMvEntSai));

        QCOMPARE(f.mvGeral(), esperado);
    }

    // 19/10/2003 had no midnight in Brazil (ctest runs these tests under America/Sao_Paulo):
    // the row still carries that day and is found by the next run.
    void diaSemMeiaNoiteLocal()
    {
        BancoRecuperacao f;
        f.gravar(Movimento{.dtMovimento = "2003-10-19"});

        f.recuperar(&RecuperaMvGeral_MvEntSai);
        const ResumoFonte segunda = f.recuperar(&RecuperaMvGeral_MvEntSai);

        QCOMPARE(f.mvGeral(),
                 QStringList{"01|A|0000000000|AJ0001|000001|0000|19/10/2003|05|3||"});
        QCOMPARE(segunda.jaPresentes, 1);
    }

    // Two movements that map to one ledger row: the first inserts it, the second finds it.
    void movimentosDeUmaSoLinha_data()
    {
        QTest::addColumn<QString>("tipo2");
        QTest::addColumn<QString>("grade2");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("grades diferentes")
            << "S" << "0002" << "01|A|0000000000|AJ0001|000001|0000|10/02/2003|54|3||";
        QTest::newRow("dois tipos que dao 54")
            << "X" << "0001" << "01|A|0000000000|AJ0001|000001|0000|10/02/2003|54|3||";
    }

    void movimentosDeUmaSoLinha()
    {
        QFETCH(QString, tipo2);
        QFETCH(QString, grade2);
        QFETCH(QString, esperado);
        BancoRecuperacao f;
        f.gravar(Movimento{.tipoMov = "S", .codGrade = "0001", .quantidade = 3});
        f.gravar(Movimento{.tipoMov = tipo2, .codGrade = grade2, .quantidade = 8});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_MvEntSai);

        QCOMPARE(f.mvGeral(), QStringList{esperado});
        QCOMPARE(resumo.inseridos, 1);
        QCOMPARE(resumo.jaPresentes, 1);
    }

    void inventarioCodigoEQuantidade_data()
    {
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("quantKardex");
        QTest::addColumn<QString>("esperado");
        const QString linha = "01|A|0000000000|INV0203|000001|0000|10/02/2003|%1|%2||";
        QTest::newRow("12 contra 9") << 12.0 << 9.0 << linha.arg("02", "3");
        QTest::newRow("9 contra 12") << 9.0 << 12.0 << linha.arg("52", "3");
        QTest::newRow("2.5 contra 10") << 2.5 << 10.0 << linha.arg("52", "7.5");
        QTest::newRow("iguais") << 10.0 << 10.0 << linha.arg("52", "0");
    }

    void inventarioCodigoEQuantidade()
    {
        QFETCH(double, quantidade);
        QFETCH(double, quantKardex);
        QFETCH(QString, esperado);
        BancoRecuperacao f;
        f.gravar(Inventario{.quantidade = quantidade, .quantKardex = quantKardex});

        f.recuperar(&RecuperaMvGeral_Inventario);

        QCOMPARE(f.mvGeral(), QStringList{esperado});
    }

    // The row of the other code (the inventory's quantities changed since) is not this row.
    void inventarioDeOutroCodigoNaoContaComoPresente()
    {
        BancoRecuperacao f;
        f.gravar(MvGeral{.tipoAgente = "A", .codigoAgente = "0000000000", .documento = "INV0203",
                         .codProd = "000001", .tipoMov = "02", .quantidade = 3});
        f.gravar(Inventario{.quantidade = 9, .quantKardex = 12});

        f.recuperar(&RecuperaMvGeral_Inventario);

        QCOMPARE(f.mvGeral(), (QStringList{"01|A|0000000000|INV0203|000001|0000|10/02/2003|02|3||",
                                          "01|A|0000000000|INV0203|000001|0000|10/02/2003|52|3||"}));
    }

    // A null text reads as an empty one: on an older database, whose movements may leave
    // the document NULL and whose ledger refuses NULL in its key, a movement without a document
    // and one with an empty document each give a row with an empty document, in either order.
    void documentoNuloGravaVazio_data()
    {
        QTest::addColumn<bool>("nuloPrimeiro");
        QTest::newRow("nulo, depois vazio") << true;
        QTest::newRow("vazio, depois nulo") << false;
    }

    void documentoNuloGravaVazio()
    {
        QFETCH(bool, nuloPrimeiro);
        BancoRecuperacao f(BancoTeste::Conteudo::Legado);
        const QVariant nulo;
        const QVariant vazio = QStringLiteral("");
        const QVariant documentos[] = {nuloPrimeiro ? nulo : vazio, nuloPrimeiro ? vazio : nulo};
        for (int i = 0; i < 2; ++i)
            f.inserir("MVENTSAI", {{"CODEMPRESA", "01"}, {"DT_MOVIMENTO", "2003-02-10"},
                                   {"TIPOMOV", "E"}, {"DOCUMENTO", documentos[i]},
                                   {"CODPROD", QStringLiteral("00000%1").arg(i + 1)},
                                   {"CODGRADE", "0000"}, {"QUANTIDADE", 3}},
                      {"DT_MOVIMENTO"});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_MvEntSai);

        QCOMPARE(resumo.inseridos, 2);
        QCOMPARE(f.consultar("SELECT COUNT(*) FROM MVGERAL WHERE DOCUMENTO = ''"),
                 QStringList{"2"});
    }

    // An empty document or product puts no condition on its column: a ledger row that matches
    // the other values counts as present, and nothing is written.
    void chaveVaziaSemCondicao_data()
    {
        QTest::addColumn<bool>("inventario");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("codProd");
        QTest::newRow("inventario sem documento") << true << "" << "000999";
        QTest::newRow("inventario sem produto") << true << "OUTRO" << "";
        QTest::newRow("movimento sem documento") << false << "" << "000999";
        QTest::newRow("movimento sem produto") << false << "OUTRO" << "";
    }

    void chaveVaziaSemCondicao()
    {
        QFETCH(bool, inventario);
        QFETCH(QString, documento);
        QFETCH(QString, codProd);
        BancoRecuperacao f;
        f.gravar(MvGeral{.tipoAgente = "A", .codigoAgente = "0000000000", .documento = "OUTRO",
                         .codProd = "000999", .tipoMov = inventario ? "02" : "05"});
        const QStringList antes = f.mvGeral();
        ResumoFonte resumo;
        if (inventario) {
            f.gravar(Inventario{.codProd = codProd, .documento = documento});
            resumo = f.recuperar(&RecuperaMvGeral_Inventario);
        } else {
            f.gravar(Movimento{.tipoMov = "E", .documento = documento, .codProd = codProd});
            resumo = f.recuperar(&RecuperaMvGeral_MvEntSai);
        }

        QCOMPARE(f.mvGeral(), antes);
        QCOMPARE(resumo.jaPresentes, 1);
    }
};

QTEST_GUILESS_MAIN(TstFontesSimples)
#include "tst_fontes_simples.moc"
