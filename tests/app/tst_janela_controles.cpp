// The window as it opens: controls, texts, states, layout, the edits' rules, the gauge, closing.
#include "JanelaTeste.h"

#include "app/BarraProgresso.h"
#include "app/CampoData.h"
#include "sql/Datas.h"
#include "sql/Erros.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

// The slots that open a window build their own JanelaTeste, so no state passes from one test to
// the next. Controls are looked up by object name, and a name that is not found stops the program
// through qFatal instead of failing one check. A slot whose name ends in _data only fills the rows
// for the slot of the same name without the suffix, which Qt Test then runs once per row. The last
// test makes the window directly, because there the constructor itself has to throw.
class TesteJanela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void estadoInicial();
    void textosDosControles_data();
    void textosDosControles();
    void janelaSemMinimizarNemMaximizar();
    void rodapeAcompanhaBordaInferior();
    void tamanhoMinimoMostraTodosOsControles();
    void iconeDoPrograma();
    void camposTipoEmMaiusculasComLimite_data();
    void camposTipoEmMaiusculasComLimite();
    void campoDataVazioEDigitado();
    void barraMostraPercentualInteiro_data();
    void barraMostraPercentualInteiro();
    void barraPintaVerdeAzuladoSobreCorDoMenu();
    void barraSemMaximoPulsa_data();
    void barraSemMaximoPulsa();
    void fecharNaoPerguntaEFechaResultados();
    void bancoSemAsTabelasRecusadoAntesDaJanela();
};

void TesteJanela::estadoInicial()
{
    JanelaTeste t;
    QCOMPARE(JanelaTeste::foco(), t.controle<QWidget>("ckPedido"));
    for (const char *nome : {"ckPedido", "ckIniciEst", "ckNFEntr", "ckMvEntSai", "ckInventario",
                             "ChkProdBaixaEmOutro"})
        QVERIFY2(!t.controle<QCheckBox>(nome)->isChecked(), nome);
    // Spelled out here and compared with Datas::mascaraVazia on the next line: if the constant and
    // the fields' mask ever part, or change together, one of the two checks fails.
    QCOMPARE(t.controle<CampoData>("DataIni")->texto(), QStringLiteral("  /  /    "));
    QCOMPARE(t.controle<CampoData>("DataFim")->texto(), Datas::mascaraVazia);
    QVERIFY(t.itemForma(1)->isChecked());
    QVERIFY(!t.itemForma(0)->isChecked());
    for (const char *nome : {"TipoMvGeral", "TipoPedido", "TipoMvEntSai"})
        QVERIFY2(t.controle<QLineEdit>(nome)->text().isEmpty(), nome);
    // The window is shown, so not visible means that the gauge itself is hidden. It exists from
    // the start, and findChild reaches it all the same.
    QVERIFY(!t.controle<QWidget>("Barra")->isVisible());
    QCOMPARE(t.controle<BarraProgresso>("Barra")->posicao(), 0);
    QVERIFY(t.controle<QStatusBar>("Status")->currentMessage().isEmpty());
    QVERIFY(!t.controle<QWidget>("BtAvancado")->isEnabled());
    QVERIFY(!t.controle<QWidget>("Memo1")->isEnabled());
    QVERIFY(t.controle<QWidget>("Recuperar")->isEnabled());
    // Splitting keeps the blank at the end of a line, so "executar o " without its last space
    // would fail.
    QCOMPARE(t.controle<QPlainTextEdit>("Memo1")->toPlainText().split(QLatin1Char('\n')),
             QStringList({"Atenção: Após ", "executar o ", "programa de ", "recuperação ",
                          "reprocessar todos ", "os produtos"}));
    QCOMPARE(t.janela().objectName(), QStringLiteral("RecMovimentacao"));
    QCOMPARE(t.janela().windowTitle(),
             QStringLiteral("Recuperação de tabelas de movimentações - Ordel Informática 2.0 (grade 4)"));
}

void TesteJanela::textosDosControles_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("texto");
    // The control's name doubles as the row's tag, so a failure names the control. The text is
    // read as UTF-8 because of its accents.
    const auto linha = [](const char *nome, const char *texto) {
        QTest::newRow(nome) << QString::fromLatin1(nome) << QString::fromUtf8(texto);
    };
    // The ampersand is part of what title() and text() return, so these rows fix the access keys
    // as well as the words: "&Sair" answers to Alt+S.
    linha("gbTabelas", "&Tabelas que geram movimentação");
    linha("ckPedido", "Pedidos");
    linha("ckIniciEst", "Inicio de Estoque");
    linha("ckNFEntr", "Notas Fiscais de Entrada");
    linha("ckMvEntSai", "Moviment. de Entrada e Saida");
    linha("ckInventario", "Inventarios");
    linha("lbTipoMvGeral", "Tipo de Movimentação no MvGeral");
    linha("lbTipoPedido", "Tipo de Movimentação nas tabelas de Pedido");
    linha("lbTipoMvEntSai", "Tipo de Movimentação na tabela Mov. Ent e Saida");
    linha("gbData", "&Período a ser recuperado");
    linha("a", "a");
    linha("rgForma", "&Forma de recuperação");
    linha("Label1", "Procurar a Ordel sobre conversão de unidades e baixa de um produto em outro !!");
    linha("ChkProdBaixaEmOutro", "Usa um produto baixa em outro ?");
    linha("gbButoes", "");
    linha("Recuperar", "&Recuperar dados");
    linha("BtAvancado", "&Avançado");
    linha("Cancelar", "&Cancelar");
    linha("Sair", "&Sair");
    linha("Verificar", "&Verificar");
}

void TesteJanela::textosDosControles()
{
    QFETCH(QString, nome);
    QFETCH(QString, texto);
    JanelaTeste t;
    // The array made by toLatin1() lives until the end of this statement, long enough for the
    // lookup to read its characters.
    QWidget *controle = t.controle<QWidget>(nome.toLatin1().constData());
    // Check boxes and push buttons are both QAbstractButton, so three kinds cover the table. A new
    // row must name a group box, a button or a label, because the last cast is used without a
    // test.
    if (auto *grupo = qobject_cast<QGroupBox *>(controle))
        QCOMPARE(grupo->title(), texto);
    else if (auto *botao = qobject_cast<QAbstractButton *>(controle))
        QCOMPARE(botao->text(), texto);
    else
        QCOMPARE(qobject_cast<QLabel *>(controle)->text(), texto);
}

void TesteJanela::janelaSemMinimizarNemMaximizar()
{
    JanelaTeste t;
    const Qt::WindowFlags flags = t.janela().windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // frameGeometry() counts the title bar and borders where the platform draws them, so this is
    // the outer size and not the client area.
    QCOMPARE(t.janela().frameGeometry().size(), QSize(474, 314));
    const QRect tela = t.janela().screen()->availableGeometry();
    // One pixel of slack is allowed because QRect::center() rounds: a window 474 wide at x 0 spans
    // 0 to 473, and its centre comes out as 236.
    QVERIFY(qAbs(t.janela().frameGeometry().center().x() - tela.center().x()) <= 1);
    QVERIFY(qAbs(t.janela().frameGeometry().center().y() - tela.center().y()) <= 1);
}

void TesteJanela::rodapeAcompanhaBordaInferior()
{
    JanelaTeste t;
    auto *barra = t.controle<QWidget>("Barra");
    auto *butoes = t.controle<QWidget>("gbButoes");
    auto *status = t.controle<QWidget>("Status");
    auto *memo = t.controle<QWidget>("Memo1");
    const QRect memoAntes = memo->geometry();
    t.janela().resize(600, 420);
    // After the resize the status bar has to fill the last rows of the 420, from the left edge to
    // the full width of 600.
    QCOMPARE(status->geometry(), QRect(0, 420 - status->height(), 600, status->height()));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: buttons whose bottom is
    // 399 touch a status bar that starts at 400.
    QCOMPARE(butoes->geometry().bottom() + 1, status->geometry().top());
    QCOMPARE(butoes->width(), 600);
    // The gauge is still hidden in this test, yet it has to be in place above the buttons, so that
    // it is already right when a run shows it.
    QCOMPARE(barra->geometry().bottom() + 1, butoes->geometry().top());
    QCOMPARE(barra->width(), 600);
    // Only the footer follows the bottom edge; the controls above it keep their place when the
    // window grows.
    QCOMPARE(memo->geometry(), memoAntes);
    QVERIFY(t.controle<QWidget>("ChkProdBaixaEmOutro")->geometry().bottom() < barra->geometry().top());
}

// Shrunk as far as it goes, with the gauge shown, the window cuts off no control, and the
// gauge covers none.
void TesteJanela::tamanhoMinimoMostraTodosOsControles()
{
    JanelaTeste t;
    auto *barra = t.controle<QWidget>("Barra");
    barra->show();
    // A size under the minimum is raised to it by Qt, so asking for 100 by 100 yields the smallest
    // window a user can get.
    t.janela().resize(100, 100);
    QCOMPARE(t.janela().size(), t.janela().minimumSize());
    // The footer's parts are left out of the check against the gauge: it cannot end above itself,
    // and the other two lie below it.
    const QStringList rodape{QStringLiteral("Barra"), QStringLiteral("gbButoes"),
                             QStringLiteral("Status")};
    // findChildren goes down through the whole tree, so the controls inside the group boxes are
    // measured too, each against its own parent.
    for (const QWidget *controle : t.janela().findChildren<QWidget *>()) {
        // Names beginning with qt_ are those Qt gives to the inner widgets of its own controls,
        // such as the viewport of a scroll area.
        if (!controle->isVisible() || controle->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QWidget *pai = controle->parentWidget();
        QVERIFY2(pai->rect().contains(controle->geometry()), qPrintable(controle->objectName()));
        // y is relative to the parent, so only direct children of the window can be compared with
        // the gauge. A check box at y 20 in a group at y 200 would say nothing.
        if (pai == &t.janela() && !rodape.contains(controle->objectName()))
            QVERIFY2(controle->geometry().bottom() < barra->y(),
                     qPrintable(controle->objectName()));
    }
}

void TesteJanela::iconeDoPrograma()
{
    JanelaTeste t;
    // An icon that failed to load has no sizes at all, so both checks below would fail.
    const QList<QSize> tamanhos = t.janela().windowIcon().availableSizes();
    QVERIFY(tamanhos.contains(QSize(16, 16)));
    QVERIFY(tamanhos.contains(QSize(256, 256)));
}

void TesteJanela::camposTipoEmMaiusculasComLimite_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("texto");
    // The third letter is dropped by the limit of two, and the others are raised: "abc" gives
    // "AB". TipoMvEntSai takes a single character, and in the last row an accented letter counts
    // as one character and is raised as well.
    QTest::newRow("TipoPedido") << "TipoPedido" << "abc" << "AB";
    QTest::newRow("TipoMvGeral") << "TipoMvGeral" << "x1y" << "X1";
    QTest::newRow("TipoMvEntSai") << "TipoMvEntSai" << "es" << "E";
    QTest::newRow("acento") << "TipoPedido" << "çé" << "ÇÉ";
}

void TesteJanela::camposTipoEmMaiusculasComLimite()
{
    QFETCH(QString, nome);
    QFETCH(QString, digitado);
    QFETCH(QString, texto);
    JanelaTeste t;
    // digitar sends its keys to whatever has the focus, so the field must have it first.
    t.focar(nome.toLatin1().constData());
    JanelaTeste::digitar(digitado);
    QCOMPARE(t.controle<QLineEdit>(nome.toLatin1().constData())->text(), texto);
}

void TesteJanela::campoDataVazioEDigitado()
{
    JanelaTeste t;
    auto *campo = t.controle<CampoData>("DataIni");
    QCOMPARE(campo->maxLength(), 10);
    t.focar("DataIni");
    // Puts the first digit in the day's first position, wherever taking the focus left the cursor.
    campo->setCursorPosition(0);
    JanelaTeste::digitar("1");
    QCOMPARE(campo->texto(), QStringLiteral("1 /  /    "));
    // The letter is refused without moving the cursor, so the 2 lands in the day's second
    // position.
    JanelaTeste::digitar("a2");
    QCOMPARE(campo->texto(), QStringLiteral("12/  /    "));
    // Six digits fill the rest, because the cursor steps over the fixed slashes: 03 goes to the
    // month and 2003 to the year.
    JanelaTeste::digitar("032003");
    QCOMPARE(campo->texto(), QStringLiteral("12/03/2003"));
    // Clearing leaves the blank mask with its slashes, not an empty string, and that mask is what
    // counts as an empty date.
    campo->clear();
    QCOMPARE(campo->texto(), Datas::mascaraVazia);
}

void TesteJanela::barraMostraPercentualInteiro_data()
{
    QTest::addColumn<int>("maximo");
    QTest::addColumn<int>("avancos");
    QTest::addColumn<QString>("texto");
    QTest::newRow("inicio") << 3 << 0 << "0%";
    QTest::newRow("um de tres") << 3 << 1 << "33%";
    // The percentage is cut, not rounded: 2 of 3 is 66.7 and shows as 66%.
    QTest::newRow("dois de tres") << 3 << 2 << "66%";
    QTest::newRow("tres de tres") << 3 << 3 << "100%";
    // Advances past the maximum are held there: after 5 of 3 the position is 3 and the text stays
    // at 100%.
    QTest::newRow("alem do maximo") << 3 << 5 << "100%";
    QTest::newRow("selecao vazia") << 0 << 0 << "0%";
}

void TesteJanela::barraMostraPercentualInteiro()
{
    QFETCH(int, maximo);
    QFETCH(int, avancos);
    QFETCH(QString, texto);
    JanelaTeste t;
    t.janela().iniciarBarra(maximo);
    // With a maximum of zero there is nothing to advance, so the gauge is sent to its end
    // directly. That end is position 0, and the text must still be "0%".
    if (maximo == 0)
        t.janela().barraNoMaximo();
    for (int i = 0; i < avancos; ++i)
        t.janela().avancarBarra();
    auto *barra = t.controle<BarraProgresso>("Barra");
    QVERIFY(barra->isVisible());
    QCOMPARE(barra->textoPercentual(), texto);
    QCOMPARE(barra->posicao(), std::min(avancos, maximo));
}

void TesteJanela::barraPintaVerdeAzuladoSobreCorDoMenu()
{
    JanelaTeste t;
    // One step of four fills a quarter of the bar, so the pixel at x 2 falls in the filled part
    // and the one near the right edge in the empty part.
    t.janela().iniciarBarra(4);
    t.janela().avancarBarra();
    auto *barra = t.controle<BarraProgresso>("Barra");
    const QImage imagem = barra->grab().toImage();
    const int y = imagem.height() / 2;
    QCOMPARE(imagem.pixelColor(2, y), QColor(0, 128, 128));
    QCOMPARE(imagem.pixelColor(imagem.width() - 3, y),
             QApplication::palette("QMenu").color(QPalette::Window));
    // The text's strokes, antialiased: some pixel around the centre is (nearly) black.
    bool temPreto = false;
    // value() is the largest of the red, green and blue parts. The teal's is 128, so the filled
    // part can never pass for black text under the limit of 40.
    for (int x = imagem.width() / 2 - 12; x < imagem.width() / 2 + 12; ++x)
        for (int linha = 0; linha < imagem.height(); ++linha)
            temPreto = temPreto || imagem.pixelColor(x, linha).value() < 40;
    QVERIFY2(temPreto, "percentual em preto no centro");
}

void TesteJanela::barraSemMaximoPulsa_data()
{
    QTest::addColumn<int>("maximo");     // the gauge before; -1: none shown yet
    QTest::addColumn<bool>("porLinhas"); // rows done on it, else pulses (the quick check)
    QTest::addColumn<bool>("pulsa");
    QTest::newRow("verificação rápida, primeira execução") << -1 << false << true;
    QTest::newRow("verificação rápida após uma fonte") << 4 << false << true;
    QTest::newRow("linhas de uma barra sem máximo") << 0 << true << true;
    QTest::newRow("linhas de uma barra com máximo") << 4 << true << false;
}

// Work of no size known moves the gauge: a teal segment that walks along the bar, pulse after
// pulse, where a gauge with a maximum would stand at 0 %.
void TesteJanela::barraSemMaximoPulsa()
{
    QFETCH(int, maximo);
    QFETCH(bool, porLinhas);
    QFETCH(bool, pulsa);
    JanelaTeste t;
    // For -1 the gauge is never started, so the first pulse has to show it by itself.
    if (maximo >= 0)
        t.janela().iniciarBarra(maximo);
    auto *barra = t.controle<BarraProgresso>("Barra");
    // One step of work followed by a picture of the gauge, so that pictures taken at different
    // steps can be compared.
    const auto passo = [&] {
        if (porLinhas)
            t.janela().avancarBarraEm(500);
        else
            t.janela().pulsarBarra();
        return barra->grab().toImage();
    };
    const QImage primeira = passo();
    // Four steps whose pictures are not needed. With its own step, the second picture is taken
    // five steps after the first.
    for (int i = 0; i < 4; ++i)
        passo();
    const QImage quinta = passo();
    QVERIFY(barra->isVisible());
    QCOMPARE(barra->pulsos() > 0, pulsa);
    if (!pulsa)
        return;
    QCOMPARE(barra->textoPercentual(), QStringLiteral("0%"));
    // Where the segment is, along the middle line: it has moved on.
    const auto trecho = [](const QImage &imagem) {
        QList<int> verdes;
        for (int x = 0; x < imagem.width(); ++x)
            if (imagem.pixelColor(x, imagem.height() / 2) == QColor(0, 128, 128))
                verdes << x;
        return verdes;
    };
    QVERIFY(!trecho(primeira).isEmpty());
    QVERIFY(trecho(quinta).first() > trecho(primeira).first());
}

void TesteJanela::fecharNaoPerguntaEFechaResultados()
{
    JanelaTeste t;
    // Opens the dataset by hand, as a run would leave it, and shows a gauge. Neither counts as a
    // run in progress, so the window must still close at once.
    t.janela().banco().CdOperc.abrir();
    t.janela().iniciarBarra(10);
    QVERIFY(t.janela().close());
    QVERIFY(!t.janela().isVisible());
    QVERIFY(t.caixas.empty());
    // The window object still exists here, so it is the closing that shut the dataset and not the
    // destructor.
    QVERIFY(!t.janela().banco().CdOperc.aberta());
}

// A database that is not the stock system's: the window is never made, and the error names
// the tables it lacks.
void TesteJanela::bancoSemAsTabelasRecusadoAntesDaJanela()
{
    BancoTeste banco(BancoTeste::Conteudo::Vazio);
    try {
        // The constructor has to throw. Should it return, QFAIL ends the test on the next line.
        TRecMovimentacao janela(banco.config());
        QFAIL("a janela abriu num banco sem as tabelas do estoque");
    } catch (const ErroBanco &erro) {
        // Two neighbouring names with their separator are enough to show that the message lists
        // the tables; the rest of its wording is left free.
        QVERIFY2(erro.mensagem().contains("MVGERAL, PEDIDOC"), qPrintable(erro.mensagem()));
    }
    // Hidden windows are listed too, so this also fails if the constructor leaves a widget behind,
    // or if an earlier test did.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Makes the QApplication that widgets need and runs the slots. The .moc file is included after it
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TesteJanela)
#include "tst_janela_controles.moc"
