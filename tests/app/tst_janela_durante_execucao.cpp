// What the window allows while a run is in progress: locked inputs, refused close requests,
// Cancelar as a request to stop, pending input handled as the gauge advances, and the alias
// held against recmov.
#include "JanelaTeste.h"

#include "app/CampoData.h"
#include "sql/Datas.h"
#include "rebuild/TravaAlias.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <optional>

namespace {

// A click that waits in the queue until the run processes pending input.
void clicarNaFila(QAbstractButton *botao)
{
    // Whether the button is enabled is tested when the click is delivered, not when it is queued:
    // click() on a disabled button does nothing.
    QMetaObject::invokeMethod(botao, &QAbstractButton::click, Qt::QueuedConnection);
}

} // namespace

// The tests look at the window from inside a run: the function given to turnosGravados is called
// before t.clicar returns, while the inputs are locked. What it sees is kept in local variables
// and compared after the click, because a failed QVERIFY or QCOMPARE inside the function would
// leave only that function and let the run go on. Input that should arrive in mid-run is queued
// first and then let through by processarMensagens or by an advance of the gauge.
class TesteDuranteExecucao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entradasTravadasDuranteAExecucao();
    void fecharRecusadoDuranteAExecucao();
    void cancelarDuranteAExecucaoParaEReinicia();
    void mensagensProcessadasACadaDecimoDeSegundo();
    void travaDoAliasComoORecmov_data();
    void travaDoAliasComoORecmov();
};

void TesteDuranteExecucao::entradasTravadasDuranteAExecucao()
{
    JanelaTeste t;
    std::vector<Fonte> ordem;
    // The same list serves twice: these must be disabled during the run and enabled again after
    // it.
    const std::vector<const char *> travados{"ckPedido",   "ckIniciEst",   "ckNFEntr",
                                             "ckMvEntSai", "ckInventario", "TipoPedido",
                                             "TipoMvEntSai", "DataIni",    "DataFim",
                                             "ChkProdBaixaEmOutro", "Recuperar"};
    QStringList habilitados;
    t.janela().substituirTurnos(turnosGravados(ordem, [&](Fonte fonte, const EntradasExecucao &, Progresso &p) {
        if (fonte != Fonte::Pedido)
            return;
        for (const char *nome : travados)
            if (t.controle<QWidget>(nome)->isEnabled())
                habilitados << QString::fromLatin1(nome);
        // TipoMvGeral, Cancelar and Sair must stay usable. One that is locked goes into the same
        // list with "não" before its name, so a single comparison with an empty list covers both
        // rules, and a failure prints the names.
        for (const char *nome : {"TipoMvGeral", "Cancelar", "Sair"})
            if (!t.controle<QWidget>(nome)->isEnabled())
                habilitados << QStringLiteral("não %1").arg(QLatin1String(nome));
        clicarNaFila(t.controle<QCheckBox>("ckNFEntr"));
        clicarNaFila(t.controle<QPushButton>("Recuperar"));
        // Delivers the two clicks while the controls are still locked. Left in the queue, they
        // would arrive after the run, when the controls are enabled again.
        p.processarMensagens();
    }));
    t.controle<QCheckBox>("ckPedido")->setChecked(true);
    t.clicar("Recuperar");
    QCOMPARE(habilitados, QStringList());
    // The queued click on a locked box changed nothing, and Recuperar did not start again.
    QCOMPARE(ordem, std::vector<Fonte>{Fonte::Pedido});
    QCOMPARE(t.caixas.size(), std::size_t(1));
    for (const char *nome : travados)
        QVERIFY2(t.controle<QWidget>(nome)->isEnabled(), nome);
}

void TesteDuranteExecucao::fecharRecusadoDuranteAExecucao()
{
    JanelaTeste t;
    std::vector<Fonte> ordem;
    std::vector<bool> fechou;
    t.janela().substituirTurnos(turnosGravados(ordem, [&](Fonte fonte, const EntradasExecucao &, Progresso &p) {
        if (fonte == Fonte::Pedido) {
            // Three ways of closing are tried in the first turn: the window's own close(), a click
            // on Sair and the Esc key.
            fechou.push_back(t.janela().close());
            clicarNaFila(t.controle<QPushButton>("Sair"));
            p.processarMensagens();
            // Esc needs a control with the focus, and TipoMvGeral is one that stays enabled during
            // a run.
            t.focar("TipoMvGeral");
            JanelaTeste::tecla(Qt::Key_Escape);
        }
        fechou.push_back(!t.janela().isVisible());
    }));
    t.controle<QCheckBox>("ckPedido")->setChecked(true);
    t.controle<QCheckBox>("ckInventario")->setChecked(true);
    t.clicar("Recuperar");
    // The first turn adds close()'s answer and then whether the window is gone; the second turn
    // adds only the latter. That makes three entries, and all must be false.
    QCOMPARE(fechou, (std::vector<bool>{false, false, false}));
    QCOMPARE(ordem, (std::vector<Fonte>{Fonte::Pedido, Fonte::Inventario}));
    QCOMPARE(t.caixas.back().texto, QStringLiteral("Dados recuperados com sucesso!"));
    // The dataset stays open after the run and is closed with the window, which Sair can now
    // close.
    QVERIFY(t.janela().banco().CdOperc.aberta());
    t.clicar("Sair");
    QVERIFY(!t.janela().isVisible());
    QVERIFY(!t.janela().banco().CdOperc.aberta());
}

void TesteDuranteExecucao::cancelarDuranteAExecucaoParaEReinicia()
{
    JanelaTeste t;
    std::vector<Fonte> ordem;
    qint64 agora = 0;
    // Each reading of the clock is 100 ms after the one before, so the first advance of the gauge
    // already finds a tenth of a second gone and handles the waiting click.
    t.janela().substituirRelogio([&] { return agora += 100; });
    int linhasFeitas = 0;
    t.janela().substituirTurnos(turnosGravados(ordem, [&](Fonte fonte, const EntradasExecucao &, Progresso &p) {
        if (fonte != Fonte::IniciEst)
            return;
        p.iniciarBarra(1000);
        clicarNaFila(t.controle<QPushButton>("Cancelar"));
        // Only the cancellation ends this loop. In the first pass there is no request yet, so a
        // row is done, and its advance delivers the click on Cancelar; the second pass finds the
        // request and throws. That is why linhasFeitas is 1.
        for (;;) {
            if (p.cancelamentoPedido())
                throw ExecucaoCancelada();
            p.cursorOcupado(true);
            ++linhasFeitas;
            p.avancarBarra();
            p.cursorOcupado(false);
        }
    }));
    for (const char *nome : {"ckPedido", "ckIniciEst", "ckInventario"})
        t.controle<QCheckBox>(nome)->setChecked(true);
    t.clicar("Recuperar");

    QCOMPARE(ordem, (std::vector<Fonte>{Fonte::Pedido, Fonte::IniciEst}));
    QCOMPARE(linhasFeitas, 1);
    // A cancelled run reports in the status line only. The window is then reset as after a
    // finished run, with the marks and the completed dates gone.
    QVERIFY(t.caixas.empty());
    QCOMPARE(t.controle<QStatusBar>("Status")->currentMessage(),
             QStringLiteral("Recuperação cancelada."));
    QVERIFY(t.controle<QWidget>("Recuperar")->isEnabled());
    QVERIFY(!t.controle<QCheckBox>("ckInventario")->isChecked());
    QVERIFY(!t.controle<QWidget>("Barra")->isVisible());
    QCOMPARE(t.controle<CampoData>("DataIni")->texto(), Datas::mascaraVazia);
    QVERIFY(!t.janela().emExecucao());
    QVERIFY(!QApplication::overrideCursor());
}

// Pending input is handled on gauge advances once a tenth of a second of work has passed.
void TesteDuranteExecucao::mensagensProcessadasACadaDecimoDeSegundo()
{
    JanelaTeste t;
    std::vector<Fonte> ordem;
    qint64 agora = 0;
    // This clock stands still unless the turn moves it, so the time between advances is exact.
    t.janela().substituirRelogio([&] { return agora; });
    QList<bool> tratadoAposAvanco;
    t.janela().substituirTurnos(turnosGravados(ordem, [&](Fonte, const EntradasExecucao &, Progresso &p) {
        bool tratado = false;
        p.iniciarBarra(3);
        QMetaObject::invokeMethod(qApp, [&tratado] { tratado = true; }, Qt::QueuedConnection);
        // The clock reads 60, 99 and 100 at the three advances. The waiting call must still be
        // waiting at 99 and be handled at 100, while the local variable it writes to exists.
        for (qint64 passo : {60, 39, 1}) {
            agora += passo;
            p.avancarBarra();
            tratadoAposAvanco << tratado;
        }
    }));
    t.controle<QCheckBox>("ckPedido")->setChecked(true);
    t.clicar("Recuperar");
    QCOMPARE(tratadoAposAvanco, QList<bool>({false, false, true}));
}


void TesteDuranteExecucao::travaDoAliasComoORecmov_data()
{
    QTest::addColumn<QString>("botao");
    QTest::newRow("Recuperar") << "Recuperar";
    QTest::newRow("Verificar") << "Verificar";
}

// The window takes the lock recmov takes (rebuild/TravaAlias.h) for each run and check: while
// another program holds it (recmov, here this test) a run or a check is refused in a box with
// the lock's words, nothing runs and the inputs stay; while the window's own run is under way,
// recmov on that alias is refused.
void TesteDuranteExecucao::travaDoAliasComoORecmov()
{
    QFETCH(QString, botao);
    JanelaTeste t;
    std::vector<Fonte> ordem;
    std::optional<QString> recusaDoOutro;
    t.janela().substituirTurnos(turnosGravados(ordem, [&](Fonte, const EntradasExecucao &, Progresso &) {
        // A second holder tries the lock in the middle of the run. The temporary object is gone at
        // the end of the statement, so it keeps nothing held.
        recusaDoOutro = TravaAlias(t.config().nome).recusa();
    }));
    t.controle<QCheckBox>("ckPedido")->setChecked(true);
    {
        // Held until the end of this block; leaving the block releases the lock, and the same
        // click then succeeds.
        const TravaAlias outro(t.config().nome);
        QVERIFY(!outro.recusa());
        t.clicar(qPrintable(botao));
        QCOMPARE(t.caixas.size(), std::size_t(1));
        QCOMPARE(t.caixas[0].tipo, CaixaMostrada::Informacao);
        // The process named is the one that holds the lock. Here that is this test, which shares
        // its process with the window, so the lock must also refuse a second holder within one
        // process.
        QVERIFY2(t.caixas[0].texto.contains(QStringLiteral("já está em andamento (processo %1)")
                                                .arg(QCoreApplication::applicationPid())),
                 qPrintable(t.caixas[0].texto));
        QVERIFY(ordem.empty());
        for (const char *nome : {"Recuperar", "Verificar", "ckPedido", "DataIni"})
            QVERIFY2(t.controle<QWidget>(nome)->isEnabled(), nome);
        QVERIFY(t.controle<QCheckBox>("ckPedido")->isChecked());
    }
    // The refusal left ckPedido marked, so the second click runs its source without marking it
    // again.
    t.clicar(qPrintable(botao));
    QCOMPARE(ordem, std::vector<Fonte>{Fonte::Pedido});
    QVERIFY(recusaDoOutro);
    QVERIFY2(recusaDoOutro->contains(QStringLiteral("já está em andamento")), qPrintable(*recusaDoOutro));
    // Taking the lock once more shows that the window let go of it when its work ended.
    QVERIFY(!TravaAlias(t.config().nome).recusa());
}

QTEST_MAIN(TesteDuranteExecucao)
#include "tst_janela_durante_execucao.moc"
