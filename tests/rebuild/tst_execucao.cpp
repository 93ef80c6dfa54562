// What the five rebuilds do alike: their fixed order, the gauge, status text and message
// processing; the empty selection; a second run writing nothing; a cancel or an error rolling
// back the source it hit and only that source.
#include "BancoRecuperacao.h"

#include "rebuild/Rodada.h"
#include "sql/Consulta.h"
#include "sql/Erros.h"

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

// The first day of 2003, a day in the middle, and its last day with a time of day.
const QStringList tresDatasDoPeriodo{"2003-01-01", "2003-06-15", "2003-12-31 18:00:00"};

// One data row per source, by its place in the fixed order.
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
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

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
        QTest::addColumn<bool>("porLinha");
        const QList<std::pair<const char *, QString>> fontes{
            {"Pedidos", "Recuperando MvGeral dos Pedidos..."},
            {"Inicio de Estoque", "Recuperando MvGeral do Inicio de Estoque..."},
            {"NF de Entrada", "Recuperando MvGeral das NF de Entrada..."},
            {"Entradas e Saidas", "Recuperando MvGeral do Movimento de Entradas e Saidas..."},
            {"Inventarios", "Recuperando MvGeral dos Inventarios..."}};
        for (int turno = 0; turno < fontes.size(); ++turno)
            for (const bool porLinha : {true, false})
                QTest::addRow("%s, %s", fontes.at(turno).first, porLinha ? "linha a linha" : "em conjunto")
                    << turno << fontes.at(turno).second << porLinha;
    }

    // Three rows: the gauge runs from 0 to 3, the status text is set and pending messages are
    // processed once; then row by row, each row shows the hourglass, advances the gauge and
    // shows the arrow; set-based, the block of the three rows does that once, advancing the
    // gauge by three.
    void progressoDeCadaFonte()
    {
        QFETCH(int, turno);
        QFETCH(QString, status);
        QFETCH(bool, porLinha);
        const Turno &t = turnosDeRecuperacao()[std::size_t(turno)];
        BancoRecuperacao f;
        linhasDaFonte(f, t.fonte, tresDatasDoPeriodo);
        EntradasExecucao entradas = entradas2003();
        entradas.porLinha = porLinha;

        const ResumoFonte resumo = f.recuperar(t.recupera, entradas);

        QStringList esperado{"iniciarBarra(3)", "status:" + status, "processarMensagens"};
        if (porLinha) {
            for (int i = 0; i < 3; ++i)
                esperado << "cursor:ocupado" << "avancarBarra" << "cursor:seta";
        } else {
            esperado << "cursor:ocupado" << "avancarBarra" << "avancarBarra" << "avancarBarra"
                     << "cursor:seta";
        }
        QCOMPARE(f.progresso.eventos, esperado);
        QCOMPARE(resumo.emConjunto, !porLinha);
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

    void cancelamentoDesfazAFonte_data()
    {
        QTest::addColumn<int>("turno");
        QTest::addColumn<bool>("porLinha");
        for (int i = 0; i < int(turnosDeRecuperacao().size()); ++i)
            for (const bool porLinha : {true, false})
                QTest::addRow("%s, %s", qPrintable(nomeDaFonte(turnosDeRecuperacao()[std::size_t(i)].fonte)),
                              porLinha ? "linha a linha" : "em conjunto")
                    << i << porLinha;
    }

    // The user cancels once the gauge has moved: row by row that is after the first row, set-
    // based after the block of all three; either way the source's rows written so far go back.
    void cancelamentoDesfazAFonte()
    {
        QFETCH(int, turno);
        QFETCH(bool, porLinha);
        const Turno &t = turnosDeRecuperacao()[std::size_t(turno)];
        BancoRecuperacao f;
        linhasDaFonte(f, t.fonte, tresDatasDoPeriodo);
        f.progresso.cancelarApos(1);
        EntradasExecucao entradas = entradas2003();
        entradas.porLinha = porLinha;

        QVERIFY_THROWS_EXCEPTION(ExecucaoCancelada, f.recuperar(t.recupera, entradas));

        QVERIFY(!f.db.dbTercelo.emTransacao());
        QCOMPARE(f.mvGeral(), QStringList{});
        QCOMPARE(f.progresso.eventosDe("avancarBarra").size(), porLinha ? 1 : 3);
    }

    void cancelamentoNaRodada_data()
    {
        QTest::addColumn<bool>("verificacao");
        QTest::addColumn<int>("cancelarApos");
        QTest::addColumn<QString>("cancelada");
        QTest::newRow("recuperação, depois da última fonte") << false << 3 << QString();
        QTest::newRow("recuperação, durante a fonte") << false << 1 << "Recuperação cancelada.";
        QTest::newRow("verificação, durante a fonte")
            << true << 1 << "Verificação cancelada; nada foi gravado.";
    }

    // A run of the entry and exit movements alone, row by row, cancelled once the gauge has
    // moved that often: during the source, the cancel says what it cancelled; once the source
    // has committed its last row, nothing is left to cancel, and the run ends well though
    // later turns (not chosen) remain.
    void cancelamentoNaRodada()
    {
        QFETCH(bool, verificacao);
        QFETCH(int, cancelarApos);
        QFETCH(QString, cancelada);
        BancoRecuperacao f;
        linhasDaFonte(f, Fonte::MvEntSai, tresDatasDoPeriodo);
        f.progresso.cancelarApos(cancelarApos);
        EntradasExecucao entradas = entradas2003();
        entradas.porLinha = true;
        if (verificacao)
            entradas.verificacao = [](const AcaoPrevista &) {};
        const auto soMovimentos = [](Fonte fonte) { return fonte == Fonte::MvEntSai; };
        try {
            const ResumoExecucao resumo =
                executarTurnos(f.db, entradas, f.progresso, turnosPadrao(), soMovimentos);
            QVERIFY2(cancelada.isEmpty(), "não cancelou");
            QCOMPARE(resumo.totais().inseridos, 3);
        } catch (const ExecucaoCancelada &erro) {
            QCOMPARE(QString::fromUtf8(erro.what()), cancelada);
            QCOMPARE(f.mvGeralConfirmado(), QStringList{});
        }
    }

    // On SQLite the file's quick check, before the first source's gauge, moves the gauge as it
    // reads (a large file takes seconds there); the servers have no such check.
    void verificacaoRapidaMoveABarra()
    {
        BancoRecuperacao f;
        linhasDaFonte(f, Fonte::MvEntSai, tresDatasDoPeriodo);
        executarTurnos(f.db, entradas2003(), f.progresso, turnosPadrao(),
                       [](Fonte fonte) { return fonte == Fonte::MvEntSai; });
        const qsizetype pulso = f.progresso.eventos.indexOf(QStringLiteral("pulsarBarra"));
        if (BancoTeste::motor() != Motor::SQLite) {
            QCOMPARE(pulso, -1);
            return;
        }
        QVERIFY2(pulso >= 0, qPrintable(f.progresso.eventos.join(QLatin1Char(' '))));
        QVERIFY(pulso < f.progresso.eventos.indexOf(QStringLiteral("iniciarBarra(3)")));
    }

    // The database refuses the item of the second invoice: the stock system keeps one ledger
    // row per document and product (a unique index without the date), and its row for invoice
    // 4502 carries another date, so the probe misses it and the insert breaks the index. The
    // orders and the initial stock stay committed; the invoice rows written before the refusal
    // go back; the later sources do not run; and a later run does not commit the failed
    // source's rows with its own.
    // An administrator ends the program's session after the first source: the next source's
    // first statement says what happened and what to do (QPSQL, given no words by the server,
    // cannot tell an ended session from a lost connection), not in the driver's bare words.
    void sessaoEncerradaEntreFontes()
    {
        QString sessao, encerra;
        switch (BancoTeste::motor()) {
        case Motor::SQLite:
            QSKIP("o SQLite não tem sessões que um administrador encerre");
        case Motor::Firebird:
            sessao = "SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE";
            encerra = "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1";
            break;
        case Motor::PostgreSQL:
            sessao = "SELECT pg_backend_pid() AS ID";
            encerra = "SELECT pg_terminate_backend(%1)";
            break;
        }
        BancoRecuperacao f;
        linhasDaFonte(f, Fonte::IniciEst, {"2003-03-05"});
        const auto encerrarSessao = [&](ObjetosBanco &db, const EntradasExecucao &, Progresso &) {
            Consulta propria(db.dbTercelo, {sessao});
            propria.abrir();
            const QString id = propria.campoTexto(QStringLiteral("ID"));
            propria.fechar();
            Conexao administrador(f.banco.config(), QStringLiteral("administrador"));
            administrador.executarDireto(encerra.arg(id));
            return ResumoFonte{};
        };
        std::vector<TurnoExecucao> turnos{{Fonte::Pedido, encerrarSessao}};
        for (const TurnoExecucao &turno : turnosPadrao())
            if (turno.fonte == Fonte::IniciEst)
                turnos.push_back(turno);
        QString erro;
        try {
            executarTurnos(f.db, entradas2003(), f.progresso, turnos, [](Fonte) { return true; });
        } catch (const ErroBanco &falha) {
            erro = falha.mensagem();
        }
        QVERIFY2(erro.contains(QStringLiteral("Confira se o servidor está no ar e execute de novo.")),
                 qPrintable(erro));
    }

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
        f.gravar(ItemNota{.numeroNF = "4502"});
        f.gravar(Movimento{});
        const QString linhaDaOutraData = "01|F|000501|4502|000001|0000|09/02/2003|01|10||";
        f.gravar(MvGeral{.tipoAgente = "F", .codigoAgente = "000501", .documento = "4502",
                         .codProd = "000001", .dtMovimento = "2003-02-09", .tipoMov = "01",
                         .quantidade = 10});
        f.sql("CREATE UNIQUE INDEX MVGERAL_DOCUMENTO_PRODUTO ON MVGERAL (CODEMPRESA, TIPOAGENTE,"
              " CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, TIPOMOV)");

        QVERIFY_THROWS_EXCEPTION(ErroBanco, f.recuperarTudo());

        QVERIFY(!f.db.dbTercelo.emTransacao());
        // The rows of the first two sources and the one that was there before.
        const QStringList antesDaNota{
            "01|A|0000000000|05032003|000001|0000|05/03/2003|04|20|3.5|3.5",
            "01|C|000101|1001|000001|0000|10/02/2003|55|2||", linhaDaOutraData};
        QCOMPARE(f.mvGeralConfirmado(), antesDaNota);
        QCOMPARE(f.mvGeral(), antesDaNota);

        f.recuperar(&RecuperaMvGeral_MvEntSai);
        QCOMPARE(f.mvGeralConfirmado(),
                 (QStringList{"01|A|0000000000|05032003|000001|0000|05/03/2003|04|20|3.5|3.5",
                              "01|A|0000000000|AJ0001|000001|0000|10/02/2003|05|3||",
                              "01|C|000101|1001|000001|0000|10/02/2003|55|2||",
                              linhaDaOutraData}));
    }
};

QTEST_GUILESS_MAIN(TstExecucao)
#include "tst_execucao.moc"
