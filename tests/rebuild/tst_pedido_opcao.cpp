// The ledger from sales orders, when it cannot be rebuilt and with the option "one product
// written off into another": a zero factor to divide by rolls the orders back; the option
// deletes the period's rows of types 51, 55 and 56 in the orders' transaction and sums the items
// of one order that land on one product into the row the run inserted.
#include "PedidoTeste.h"
#include "sql/Consulta.h"
#include "sql/Datas.h"
#include "tests/support/Gatilhos.h"
#include "tools/estoque/SqlGerado.h"

#include <QtTest>

using namespace Cenario;

class TstPedidoOpcao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void fatorZeroAoDividirDesfazOsPedidos()
    {
        BancoRecuperacao f;
        pedidoComOperacao(f);
        f.gravar(Produto{"000011", "000012", "D", 0});
        f.gravar(ItemPedido{.codProd = "000001"});
        f.gravar(ItemPedido{.codProd = "000011"});

        try {
            f.recuperar(&RecuperaMvGeral_Pedido);
            QFAIL("a divisão por um fator zero deveria parar a recuperação");
        } catch (const ErroRecuperacao &erro) {
            QVERIFY2(QString::fromUtf8(erro.what()).contains("000011"), erro.what());
        }

        QVERIFY(!f.db.dbTercelo.emTransacao());
        QCOMPARE(f.mvGeral(), QStringList{});
    }

    // Option ticked, no order in the period: the period's rows of types 51, 55 and 56 are
    // deleted for every company, the end day's late rows included, and the delete is committed.
    void opcaoApagaTiposDoPeriodo()
    {
        BancoRecuperacao f;
        const auto linha = [&](const QString &empresa, const QString &tipo, const QString &data) {
            f.gravar(MvGeral{.codEmpresa = empresa, .tipoAgente = "C", .codigoAgente = "000101",
                             .documento = "0900", .codProd = "000001", .dtMovimento = data,
                             .tipoMov = tipo});
        };
        linha("01", "51", "2003-01-01");
        linha("02", "55", "2003-06-01");
        linha("01", "56", "2003-12-31 18:30:00");
        linha("01", "01", "2003-06-01");
        linha("01", "52", "2003-06-01");
        linha("01", "55", "2002-12-31");
        linha("02", "56", "2004-01-01");
        f.gravar(Pedido{.dataPedido = "2004-02-01"});
        f.gravar(ItemPedido{});
        const quint64 geracao = f.db.dbTercelo.geracao();

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_Pedido, entradas2003({}, {}, true));

        const QStringList mantidas{"01|C|000101|0900|000001|0000|31/12/2002|55|1||",
                                   "01|C|000101|0900|000001|0000|01/06/2003|01|1||",
                                   "01|C|000101|0900|000001|0000|01/06/2003|52|1||",
                                   "02|C|000101|0900|000001|0000|01/01/2004|56|1||"};
        QCOMPARE(f.mvGeralConfirmado(), mantidas);
        QCOMPARE(resumo.selecionados, 0);
        QCOMPARE(f.progresso.eventos.last(), QStringLiteral("barraNoMaximo"));
        QVERIFY(f.db.dbTercelo.geracao() > geracao);
        QVERIFY(!f.db.dbTercelo.emTransacao());
    }

    // Option ticked with an order type typed: only the rows of that type are deleted, for only
    // orders of that type are written afresh; a type other than 51, 55 and 56 deletes none.
    void opcaoComTipoApagaSoOTipo_data()
    {
        QTest::addColumn<QString>("tipoPedido");
        QTest::addColumn<QStringList>("tiposMantidos");
        QTest::newRow("sem tipo") << "" << QStringList{"01"};
        QTest::newRow("55") << "55" << QStringList{"01", "51", "56"};
        QTest::newRow("56 entre brancos") << " 56 " << QStringList{"01", "51", "55"};
        QTest::newRow("01") << "01" << QStringList{"01", "51", "55", "56"};
    }

    void opcaoComTipoApagaSoOTipo()
    {
        QFETCH(QString, tipoPedido);
        QFETCH(QStringList, tiposMantidos);
        BancoRecuperacao f;
        for (const char *tipo : {"01", "51", "55", "56"})
            f.gravar(MvGeral{.tipoAgente = "C", .codigoAgente = "000101", .documento = "0900",
                             .codProd = "000001", .tipoMov = tipo});

        f.recuperar(&RecuperaMvGeral_Pedido, entradas2003(tipoPedido, {}, true));

        QStringList mantidas;
        for (const QString &tipo : tiposMantidos)
            mantidas << "01|C|000101|0900|000001|0000|10/02/2003|" + tipo + "|1||";
        QCOMPARE(f.mvGeralConfirmado(), mantidas);
    }

    // A period that starts and ends on a day with no local midnight (19/10/2003 in Brazil): the
    // delete takes that whole day and nothing of the days around it.
    void opcaoApagaODiaSemMeiaNoiteLocal()
    {
        BancoRecuperacao f;
        const auto linha = [&](const QString &documento, const QString &data) {
            f.gravar(MvGeral{.tipoAgente = "C", .codigoAgente = "000101", .documento = documento,
                             .codProd = "000001", .dtMovimento = data, .tipoMov = "55"});
        };
        linha("0900", "2003-10-18");
        linha("0900", "2003-10-19");
        linha("0901", "2003-10-19 12:00:00"); // a time of day where the engine keeps one
        linha("0900", "2003-10-20");
        const EntradasExecucao entradas{Periodo{"19/10/2003", "19/10/2003"}, {}, {}, true};

        f.recuperar(&RecuperaMvGeral_Pedido, entradas);

        QCOMPARE(f.mvGeralConfirmado(),
                 (QStringList{"01|C|000101|0900|000001|0000|18/10/2003|55|1||",
                              "01|C|000101|0900|000001|0000|20/10/2003|55|1||"}));
    }

    // Option ticked on a ledger of thousands of rows, the period's rows of types 51, 55 and 56
    // among rows of other types and other days (a ledger without its key, times of day that a
    // trigger stamps on the days at the period's ends): exactly those rows go, in a run
    // and in a check alike, and the ledger is read once. Firebird, whose delete goes as many
    // short calls, counts the rows its attachment read in table order: no call reads again what
    // an earlier one passed. The gauge moves by every row removed, while the delete goes on:
    // elsewhere it goes in stretches of the table, here made small, each moving it.
    void opcaoApagaLendoOLivroUmaVez_data()
    {
        QTest::addColumn<bool>("legado");
        QTest::addColumn<QString>("conjunto");
        QTest::addColumn<bool>("gatilho");
        QTest::addColumn<bool>("verificacao");
        const QString linguistico = BancoTeste::conjuntoLinguistico();
        QTest::newRow("atual") << false << QString() << false << false;
        QTest::newRow("atual, verificação") << false << QString() << false << true;
        QTest::newRow("legado linguístico sem chave, hora por gatilho")
            << true << linguistico + " SEM CHAVE" << true << false;
        QTest::newRow("legado linguístico sem chave, hora por gatilho, verificação")
            << true << linguistico + " SEM CHAVE" << true << true;
        if (BancoTeste::motor() == Motor::Firebird)
            QTest::newRow("legado linguístico, dialeto 1") << true << linguistico + " DIALECT 1" << false << false;
    }

    void opcaoApagaLendoOLivroUmaVez()
    {
        QFETCH(bool, legado);
        QFETCH(QString, conjunto);
        QFETCH(bool, gatilho);
        QFETCH(bool, verificacao);
        BancoRecuperacao f(legado ? BancoTeste::Conteudo::Legado : BancoTeste::Conteudo::Esquema, conjunto);
        const Motor motor = f.db.dbTercelo.motor();
        // Row n: type tipos[n % 7], day 01/11/2002 + (7n % 500), a document of its own.
        constexpr int linhas = 6000;
        const QStringList tipos{"51", "01", "55", "52", "56", "55", "02"};
        const QDate primeiro(2002, 11, 1);
        const SqlGerado g(motor, 1);
        const QString n = SqlGerado::numero();
        // SQL dialect 1 knows no DATE: its TIMESTAMP is that dialect's date.
        const auto noDialeto = [&](QString texto) {
            return conjunto.endsWith(" DIALECT 1") ? texto.replace("DATE '", "TIMESTAMP '") : texto;
        };
        f.sql(noDialeto(QStringLiteral("INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                             "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE) SELECT '01', 'C', %1, %2, %3, '0000', %4, %5, 1 FROM %6")
                  .arg(g.codigo(g.resto(n, 50)), g.codigo(n), g.codigo(g.resto(n, 97)),
                       g.dia(primeiro, g.resto(QStringLiteral("7 * ") + n, 500)), g.escolha(n, tipos), g.serie(linhas))));
        int apagaveis = 0;
        const QStringList refeitos{"51", "55", "56"};
        for (int i = 0; i < linhas; ++i)
            apagaveis += refeitos.contains(tipos.at(i % 7)) &&
                         primeiro.addDays(7 * i % 500).year() == 2003;
        if (legado) {
            for (const QString &comando : gatilho ? Gatilhos::horaNoLedger(motor) : QStringList())
                f.sql(comando);
            for (const auto &[dia, tipo] : {std::pair{"2003-01-01", "56"}, std::pair{"2003-12-31", "51"},
                                            std::pair{"2002-12-31", "55"}, std::pair{"2004-01-01", "56"}})
                f.gravar(MvGeral{.tipoAgente = "C", .codigoAgente = "000101", .documento = "0900",
                                 .codProd = "000001", .dtMovimento = dia, .tipoMov = tipo});
            apagaveis += 2;
        }
        const QStringList antes = f.mvGeral();
        const auto lidasEmOrdem = [&](const QString &id) {
            Conexao outra(f.banco.config(), QStringLiteral("monitor"));
            Consulta lidas(outra, {"SELECT R.MON$RECORD_SEQ_READS AS LIDAS FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS R "
                                   "ON R.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = " + id});
            lidas.abrir();
            return qint64(lidas.campoNumero("LIDAS"));
        };
        QString ligacao;
        qint64 lidasAntes = 0;
        if (motor == Motor::Firebird) {
            Consulta id(f.db.dbTercelo, {"SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE"});
            id.abrir();
            ligacao = id.campoTexto("ID");
            if (f.db.dbTercelo.emTransacao())
                f.db.dbTercelo.commit();
            lidasAntes = lidasEmOrdem(ligacao);
        }
        EntradasExecucao entradas = entradas2003({}, {}, true);
        entradas.lugaresPorTrecho = 4;
        QStringList listadas;
        if (verificacao)
            entradas.verificacao = [&](const AcaoPrevista &acao) {
                QCOMPARE(acao.tipo, AcaoPrevista::Tipo::Remover);
                listadas << acao.linha.tipoMov + "|" + Datas::paraTexto(acao.linha.dtMovimento);
            };

        f.progresso.limpar();
        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_Pedido, entradas);
        const qint64 lidas = motor == Motor::Firebird ? lidasEmOrdem(ligacao) - lidasAntes : 0;

        QCOMPARE(resumo.removidos, apagaveis);
        // The delete's events: from its status line to the orders' own gauge.
        const QStringList &eventos = f.progresso.eventos;
        const qsizetype inicio = eventos.indexOf(QRegularExpression("^status:.* a apagar\\.\\.\\.$"));
        QVERIFY2(inicio >= 0, qPrintable(eventos.join('\n')));
        const QStringList doApagamento = eventos.mid(inicio, eventos.indexOf(QRegularExpression("^iniciarBarra"), inicio) - inicio);
        QCOMPARE(doApagamento.count("avancarBarra"), apagaveis);
        int movimentos = 0; // runs of steps, each a part the delete reported
        for (qsizetype i = 0; i < doApagamento.size(); ++i)
            movimentos += doApagamento.at(i) == "avancarBarra" && (i == 0 || doApagamento.at(i - 1) != "avancarBarra");
        QVERIFY2(motor == Motor::Firebird ? movimentos >= 1 : movimentos > 1,
                 qPrintable(QStringLiteral("a barra mexeu %1 vez(es) no apagamento").arg(movimentos)));
        const QStringList restantes = f.mvGeral();
        if (verificacao) {
            QCOMPARE(listadas.size(), apagaveis);
            for (const QString &listada : std::as_const(listadas))
                QVERIFY2(refeitos.contains(listada.section('|', 0, 0)) && listada.endsWith("2003"),
                         qPrintable(listada));
            f.db.dbTercelo.rollbackSemFalhar();
            QCOMPARE(f.mvGeral(), antes);
        }
        QCOMPARE(restantes.size(), antes.size() - apagaveis);
        for (const QString &linha : std::as_const(restantes)) {
            const QString tipo = linha.section('|', 7, 7);
            const bool doPeriodo = linha.section('|', 6, 6).section(' ', 0, 0).endsWith("/2003");
            QVERIFY2(!doPeriodo || !refeitos.contains(tipo), qPrintable(linha));
        }
        QVERIFY2(lidas <= antes.size() + 100,
                 qPrintable(QStringLiteral("%1 lidas para um livro de %2 linhas").arg(lidas).arg(antes.size())));
    }

    // The delete belongs to the orders' transaction: a later failure brings the rows back.
    void opcaoDevolveApagadasQuandoFalha()
    {
        BancoRecuperacao f;
        f.gravar(MvGeral{.tipoAgente = "C", .codigoAgente = "000101", .documento = "0900",
                         .codProd = "000001", .dtMovimento = "2003-03-01", .tipoMov = "51"});
        f.gravar(MvGeral{.tipoAgente = "C", .codigoAgente = "000101", .documento = "0900",
                         .codProd = "000001", .dtMovimento = "2003-03-01", .tipoMov = "56"});
        const QStringList antes = f.mvGeral();
        pedidoComOperacao(f);
        f.gravar(Produto{"000011", "000012", "D", 0});
        f.gravar(ItemPedido{.codProd = "000001"});
        f.gravar(ItemPedido{.codProd = "000011"});

        QVERIFY_THROWS_EXCEPTION(ErroRecuperacao,
                                 f.recuperar(&RecuperaMvGeral_Pedido, entradas2003({}, {}, true)));

        QVERIFY(!f.db.dbTercelo.emTransacao());
        QCOMPARE(f.mvGeral(), antes);
        QCOMPARE(f.mvGeralConfirmado(), antes);
    }

    // Option ticked: items of one order that land on one product are summed into the row the
    // first of them inserted; the accumulate addresses grade "0000", whatever the item's grade.
    void opcaoSomaItensNoMesmoProduto_data()
    {
        QTest::addColumn<QString>("codProd1");
        QTest::addColumn<QString>("codGrade1");
        QTest::addColumn<QString>("codProd2");
        QTest::addColumn<QString>("codGrade2");
        QTest::addColumn<double>("quantidade2");
        QTest::addColumn<double>("soma");
        QTest::addColumn<QString>("dataPedido");
        QTest::newRow("dois produtos baixados no 000777")
            << "000010" << "0000" << "000019" << "0000" << 1.0 << 24.0 + 50.0 << "2003-02-10";
        QTest::newRow("duas grades do mesmo produto")
            << "000010" << "0001" << "000010" << "0002" << 3.0 << 24.0 + 36.0 << "2003-02-10";
        // 19/10/2003 had no midnight in Brazil (these tests run under America/Sao_Paulo).
        QTest::newRow("dia sem meia-noite local")
            << "000010" << "0000" << "000019" << "0000" << 1.0 << 24.0 + 50.0 << "2003-10-19";
    }

    void opcaoSomaItensNoMesmoProduto()
    {
        QFETCH(QString, codProd1);
        QFETCH(QString, codGrade1);
        QFETCH(QString, codProd2);
        QFETCH(QString, codGrade2);
        QFETCH(double, quantidade2);
        QFETCH(double, soma);
        QFETCH(QString, dataPedido);
        BancoRecuperacao f;
        pedidoComOperacao(f, Cenario::Pedido{.dataPedido = dataPedido});
        f.gravar(Produto{"000010", "000777", "M", 12});
        f.gravar(Produto{"000019", "000777", "M", 50});
        f.gravar(ItemPedido{.codProd = codProd1, .codGrade = codGrade1, .quantidade = 2,
                            .qtdeUnidPadrao = 2});
        f.gravar(ItemPedido{.codProd = codProd2, .codGrade = codGrade2, .quantidade = quantidade2,
                            .qtdeUnidPadrao = quantidade2});

        const ResumoFonte primeira =
            f.recuperar(&RecuperaMvGeral_Pedido, entradas2003({}, {}, true));
        const QStringList depoisDaPrimeira = f.mvGeral();
        const ResumoFonte segunda =
            f.recuperar(&RecuperaMvGeral_Pedido, entradas2003({}, {}, true));

        const QString dia = QDate::fromString(dataPedido, Qt::ISODate).toString("dd/MM/yyyy");
        QCOMPARE(depoisDaPrimeira, QStringList{linhaCliente("000777", soma, "1001", "55", dia)});
        QCOMPARE(primeira.inseridos, 1);
        QCOMPARE(primeira.acumulados, 1);
        QCOMPARE(f.mvGeralConfirmado(), depoisDaPrimeira);
        QCOMPARE(segunda.inseridos, 1);
        QCOMPARE(segunda.acumulados, 1);
    }

    // Option ticked, order type 01 (not deleted by the option): the row an earlier run wrote is
    // left alone, and nothing is added to it, however often the rebuild runs.
    void opcaoNaoSomaEmLinhaAnterior()
    {
        BancoRecuperacao f;
        pedidoComOperacao(f, Pedido{.tipoPedido = "01"});
        f.gravar(Produto{"000010", "000777", "M", 12});
        f.gravar(Produto{"000019", "000777", "M", 50});
        f.gravar(ItemPedido{.tipoPedido = "01", .codProd = "000010"});
        f.gravar(ItemPedido{.tipoPedido = "01", .codProd = "000019", .quantidade = 1,
                            .qtdeUnidPadrao = 1});
        f.gravar(MvGeral{.tipoAgente = "C", .codigoAgente = "000101", .documento = "1001",
                         .codProd = "000777", .tipoMov = "01", .quantidade = 74});
        const QStringList antes = f.mvGeral();

        const ResumoFonte primeira =
            f.recuperar(&RecuperaMvGeral_Pedido, entradas2003({}, {}, true));
        f.recuperar(&RecuperaMvGeral_Pedido, entradas2003({}, {}, true));

        QCOMPARE(f.mvGeral(), antes);
        QCOMPARE(primeira.jaPresentes, 2);
        QCOMPARE(primeira.acumulados, 0);
    }

    // Without the option, a second item landing on the row the first inserted adds nothing.
    void semOpcaoSegundoItemNaoSoma()
    {
        BancoRecuperacao f;
        pedidoComOperacao(f);
        f.gravar(Produto{"000010", "000777", "M", 12});
        f.gravar(Produto{"000019", "000777", "M", 50});
        f.gravar(ItemPedido{.codProd = "000010"});
        f.gravar(ItemPedido{.codProd = "000019", .quantidade = 1, .qtdeUnidPadrao = 1});

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_Pedido);

        QCOMPARE(f.mvGeral(), QStringList{linhaCliente("000777", 24)});
        QCOMPARE(resumo.inseridos, 1);
        QCOMPARE(resumo.jaPresentes, 1);
        QCOMPARE(resumo.acumulados, 0);
    }
};

QTEST_GUILESS_MAIN(TstPedidoOpcao)
#include "tst_pedido_opcao.moc"
