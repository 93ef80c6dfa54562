// Keys: the window's key handlers (Enter, Escape, Up arrow, the last key), the keys the toolkit
// keeps (Tab, arrows on check boxes, radio items and buttons, Enter on a button, accelerators).
#include "JanelaTeste.h"

#include "app/CampoData.h"
#include "app/TeclasVirtuais.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

// Names that begin with "item" are radio items, picked by their last character: "item1" gives
// itemForma(1), so only one digit is read. Any other name is looked up as a control.
QWidget *controlePorNome(const JanelaTeste &t, const QString &nome)
{
    if (nome.startsWith(QLatin1String("item")))
        return t.itemForma(nome.back().digitValue());
    return t.controle<QWidget>(nome.toLatin1().constData());
}

} // namespace

// Each test works on a fresh window, but UltimaTecla lives outside it, so tests that need a known
// starting value set it to 0 first. Controls are named by text in the tables and resolved by
// controlePorNome.
class TesteTeclado : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void focoSegueOrdemDeTabulacao_data();
    void focoSegueOrdemDeTabulacao();
    void ultimaTeclaAteSoltar_data();
    void ultimaTeclaAteSoltar();
    void setaParaCimaNaoMoveCursorDoCampo();
    void enterEmBotaoPressiona();
    void escapeFechaSoComRecuperarHabilitado();
    void aceleradorDeGrupoFocaPrimeiroControle_data();
    void aceleradorDeGrupoFocaPrimeiroControle();
    void aceleradorDeBotaoComAlt();
    void letraSozinhaAcionaAceleradorForaDeCampos();
    void rgFormaVoltaSempreAoItem1();
};

// Each row names the control that has the focus, the key with its modifiers, and the control that
// must have it next. Enter and Tab follow the tab order; arrows on check boxes, radio items and
// buttons move among neighbours and wrap round, while Up in a text or date field goes back one
// control.
void TesteTeclado::focoSegueOrdemDeTabulacao_data()
{
    QTest::addColumn<QString>("origem");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<QString>("destino");
    // Key and modifiers are stored as int to match their columns, and the test casts them back.
    // Modifiers default to none, so only the Shift+Tab rows pass them.
    const auto caso = [](const char *nome, const char *origem, Qt::Key tecla, const char *destino,
                         Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::newRow(nome) << origem << int(tecla) << int(mods) << destino;
    };
    caso("Enter ckPedido", "ckPedido", Qt::Key_Return, "ckIniciEst");
    caso("Enter teclado numerico", "ckPedido", Qt::Key_Enter, "ckIniciEst");
    caso("Enter ckInventario", "ckInventario", Qt::Key_Return, "TipoMvGeral");
    caso("Enter TipoMvEntSai", "TipoMvEntSai", Qt::Key_Return, "DataIni");
    caso("Enter item1", "item1", Qt::Key_Return, "Recuperar");
    // Enter on item0 stops at item1, while Enter on item1 leaves the group for Recuperar.
    caso("Enter item0 clicado", "item0", Qt::Key_Return, "item1");
    // Verificar came last, after ChkProdBaixaEmOutro: every other control keeps its place.
    caso("Enter ChkProdBaixaEmOutro vai a Verificar", "ChkProdBaixaEmOutro", Qt::Key_Return,
         "Verificar");
    // Verificar is the last stop, so Tab wraps to ckPedido; the Shift+Tab row from ckPedido tests
    // the same wrap backwards.
    caso("Tab Verificar volta ao inicio", "Verificar", Qt::Key_Tab, "ckPedido");
    caso("Shift+Tab Verificar volta a ChkProdBaixaEmOutro", "Verificar", Qt::Key_Backtab,
         "ChkProdBaixaEmOutro", Qt::ShiftModifier);
    caso("Cima TipoMvGeral", "TipoMvGeral", Qt::Key_Up, "ckInventario");
    caso("Cima DataIni", "DataIni", Qt::Key_Up, "TipoMvEntSai");
    caso("Cima DataFim", "DataFim", Qt::Key_Up, "DataIni");
    caso("Tab ckPedido", "ckPedido", Qt::Key_Tab, "ckIniciEst");
    // Tab enters a radio group at its checked item, which is item1, so item0 is passed over.
    caso("Tab DataFim pula item0", "DataFim", Qt::Key_Tab, "item1");
    caso("Tab Cancelar", "Cancelar", Qt::Key_Tab, "Sair");
    caso("Tab Sair pula desabilitados", "Sair", Qt::Key_Tab, "ChkProdBaixaEmOutro");
    caso("Shift+Tab ckPedido volta ao fim", "ckPedido", Qt::Key_Backtab, "Verificar",
         Qt::ShiftModifier);
    caso("Shift+Tab Recuperar", "Recuperar", Qt::Key_Backtab, "item1", Qt::ShiftModifier);
    // Up from the first check box wraps to the last one, and the next row checks the way back.
    caso("Cima ckPedido no grupo", "ckPedido", Qt::Key_Up, "ckInventario");
    caso("Baixo ckInventario no grupo", "ckInventario", Qt::Key_Down, "ckPedido");
    caso("Esquerda ckNFEntr", "ckNFEntr", Qt::Key_Left, "ckIniciEst");
    caso("Direita Recuperar pula BtAvancado", "Recuperar", Qt::Key_Right, "Cancelar");
    caso("Direita Sair volta a Recuperar", "Sair", Qt::Key_Right, "Recuperar");
    caso("Cima Recuperar volta a Sair", "Recuperar", Qt::Key_Up, "Sair");
    caso("Direita Verificar vai aos quatro botoes", "Verificar", Qt::Key_Right, "Recuperar");
    // The arrow moves the focus to item0, yet the test still requires item1 to be the checked one.
    caso("Cima item1", "item1", Qt::Key_Up, "item0");
    caso("Baixo ChkProdBaixaEmOutro entre os controles da janela", "ChkProdBaixaEmOutro",
         Qt::Key_Down, "TipoMvGeral");
}

void TesteTeclado::focoSegueOrdemDeTabulacao()
{
    QFETCH(QString, origem);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(QString, destino);
    JanelaTeste t;
    // Period fields left with Enter check their dates: give them valid ones.
    t.controle<CampoData>("DataIni")->definirTexto(QStringLiteral("01/03/2003"));
    t.controle<CampoData>("DataFim")->definirTexto(QStringLiteral("31/03/2003"));
    // Focus is given as a click would give it, which also reaches item0, a control that Tab passes
    // over.
    controlePorNome(t, origem)->setFocus(Qt::MouseFocusReason);
    JanelaTeste::tecla(Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    QCOMPARE(JanelaTeste::foco(), controlePorNome(t, destino));
    // Holds for every row: no key in the table may change the checked item or raise a box.
    QVERIFY(t.itemForma(1)->isChecked());
    QVERIFY(t.caixas.empty());
}

// The code is the value UltimaTecla must hold while the key is down. Both Enter keys share 13, and
// 0 marks keys that the window's handlers do not record, such as Tab, or Down on a check box.
void TesteTeclado::ultimaTeclaAteSoltar_data()
{
    QTest::addColumn<QString>("origem");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("codigo");
    QTest::newRow("Enter") << "TipoPedido" << int(Qt::Key_Return) << 13;
    QTest::newRow("Enter teclado numerico") << "TipoPedido" << int(Qt::Key_Enter) << 13;
    QTest::newRow("Cima num campo") << "TipoPedido" << int(Qt::Key_Up) << 38;
    QTest::newRow("espaco numa caixa") << "ckPedido" << int(Qt::Key_Space) << 32;
    QTest::newRow("letra") << "TipoPedido" << int(Qt::Key_A) << 65;
    QTest::newRow("Tab fica com o toolkit") << "TipoPedido" << int(Qt::Key_Tab) << 0;
    QTest::newRow("seta em caixa fica com o toolkit") << "ckPedido" << int(Qt::Key_Down) << 0;
}

// Press and release are sent apart so that the value can be read between them; after the release
// it must be 0 again.
void TesteTeclado::ultimaTeclaAteSoltar()
{
    QFETCH(QString, origem);
    QFETCH(int, tecla);
    QFETCH(int, codigo);
    JanelaTeste t;
    controlePorNome(t, origem)->setFocus(Qt::MouseFocusReason);
    UltimaTecla = 0;
    QTest::keyPress(JanelaTeste::foco(), Qt::Key(tecla));
    QCOMPARE(int(UltimaTecla), codigo);
    // The focus is asked for again because the press may have moved it, as Tab does; the release
    // goes to the widget that has it now.
    QTest::keyRelease(JanelaTeste::foco(), Qt::Key(tecla));
    QCOMPARE(int(UltimaTecla), 0);
}

void TesteTeclado::setaParaCimaNaoMoveCursorDoCampo()
{
    JanelaTeste t;
    auto *campo = t.controle<QLineEdit>("TipoPedido");
    t.focar("TipoPedido");
    JanelaTeste::digitar(QStringLiteral("ab"));
    // Between the two letters, so that a move to either end would show in the position checked
    // below.
    campo->setCursorPosition(1);
    JanelaTeste::tecla(Qt::Key_Up);
    QCOMPARE(JanelaTeste::foco(), t.controle<QWidget>("TipoMvGeral"));
    QCOMPARE(campo->cursorPosition(), 1);
    // The field turns typed letters into capitals, so "ab" reads back as "AB".
    QCOMPARE(campo->text(), QStringLiteral("AB"));
}

// With no source checked, Enter on Recuperar must press it once: one box, with the refusal. On
// Cancelar, the keypad's Enter must clear the check box and send the focus to ckPedido.
void TesteTeclado::enterEmBotaoPressiona()
{
    JanelaTeste t;
    t.focar("Recuperar");
    JanelaTeste::tecla(Qt::Key_Return);
    QCOMPARE(t.caixas.size(), std::size_t(1));
    QCOMPARE(t.caixas[0].texto,
             QStringLiteral("Você tem que selecionar alguma tabela para recuperar os dados!"));
    QCOMPARE(UltimaTecla, quint16(0));

    // Something for Cancelar to clear, so that the press leaves a visible result.
    t.controle<QCheckBox>("ckNFEntr")->setChecked(true);
    t.focar("Cancelar");
    JanelaTeste::tecla(Qt::Key_Enter);
    QVERIFY(!t.controle<QCheckBox>("ckNFEntr")->isChecked());
    QCOMPARE(JanelaTeste::foco(), t.controle<QWidget>("ckPedido"));
}

// The same key is sent twice to one window, and only the state of Recuperar differs: disabled, the
// window stays open; enabled, it closes.
void TesteTeclado::escapeFechaSoComRecuperarHabilitado()
{
    JanelaTeste t;
    t.controle<QWidget>("Recuperar")->setEnabled(false);
    t.focar("TipoPedido");
    JanelaTeste::tecla(Qt::Key_Escape);
    QVERIFY(t.janela().isVisible());
    t.controle<QWidget>("Recuperar")->setEnabled(true);
    JanelaTeste::tecla(Qt::Key_Escape);
    QVERIFY(!t.janela().isVisible());
}

void TesteTeclado::aceleradorDeGrupoFocaPrimeiroControle_data()
{
    QTest::addColumn<int>("letra");
    QTest::addColumn<QString>("destino");
    QTest::newRow("Alt+T") << int(Qt::Key_T) << "ckPedido";
    QTest::newRow("Alt+P") << int(Qt::Key_P) << "DataIni";
    // The group's target is item1, the checked item, and not item0.
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "item1";
}

void TesteTeclado::aceleradorDeGrupoFocaPrimeiroControle()
{
    QFETCH(int, letra);
    QFETCH(QString, destino);
    JanelaTeste t;
    // Having visited another control of the group does not change where the accelerator goes.
    t.focar("ckNFEntr");
    t.focar("DataFim");
    t.itemForma(0)->setFocus(Qt::MouseFocusReason);
    t.focar("TipoPedido");
    // Cleared so that the check at the end shows that the accelerator itself left no key recorded.
    UltimaTecla = 0;
    JanelaTeste::tecla(Qt::Key(letra), Qt::AltModifier);
    QCOMPARE(JanelaTeste::foco(), controlePorNome(t, destino));
    QCOMPARE(UltimaTecla, quint16(0));
}

void TesteTeclado::aceleradorDeBotaoComAlt()
{
    JanelaTeste t;
    t.controle<QCheckBox>("ckIniciEst")->setChecked(true);
    t.focar("TipoPedido");
    JanelaTeste::tecla(Qt::Key_C, Qt::AltModifier);
    // Qt answers a button's accelerator with an animated click that ends later in the event loop,
    // so the result is waited for.
    QTRY_VERIFY(!t.controle<QCheckBox>("ckIniciEst")->isChecked());
    // The C of Alt+C must not land in the text field that had the focus.
    QVERIFY(t.controle<QLineEdit>("TipoPedido")->text().isEmpty());

    JanelaTeste::tecla(Qt::Key_A, Qt::AltModifier); // BtAvancado: disabled, nothing happens
    // Alt+C has already cleared ckIniciEst, so this run has no source and ends in a single
    // information box.
    JanelaTeste::tecla(Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(t.caixas.size(), std::size_t(1));
    QCOMPARE(t.caixas[0].tipo, CaixaMostrada::Informacao);

    // Alt+V: the check, with the run's refusal of no source.
    JanelaTeste::tecla(Qt::Key_V, Qt::AltModifier);
    QTRY_COMPARE(t.caixas.size(), std::size_t(2));
    QCOMPARE(t.caixas[1].texto, t.caixas[0].texto);
}

// On a check box a plain letter acts as the accelerator: c presses Cancelar and p goes to the
// period group. In a text field the same c is only typed, and the focus stays.
void TesteTeclado::letraSozinhaAcionaAceleradorForaDeCampos()
{
    JanelaTeste t;
    t.controle<QCheckBox>("ckIniciEst")->setChecked(true);
    t.focar("ckMvEntSai");
    JanelaTeste::digitar(QStringLiteral("c"));
    // Checked at once, without the wait used for Alt+C: the plain letter must have taken effect by
    // the time digitar returns.
    QVERIFY(!t.controle<QCheckBox>("ckIniciEst")->isChecked());
    QCOMPARE(JanelaTeste::foco(), t.controle<QWidget>("ckPedido"));

    JanelaTeste::digitar(QStringLiteral("p"));
    QCOMPARE(JanelaTeste::foco(), t.controle<QWidget>("DataIni"));

    t.focar("TipoMvGeral");
    JanelaTeste::digitar(QStringLiteral("c"));
    QCOMPARE(t.controle<QLineEdit>("TipoMvGeral")->text(), QStringLiteral("C"));
    QCOMPARE(JanelaTeste::foco(), t.controle<QWidget>("TipoMvGeral"));
}

void TesteTeclado::rgFormaVoltaSempreAoItem1()
{
    JanelaTeste t;
    QTest::mouseClick(t.itemForma(0), Qt::LeftButton);
    QVERIFY(t.itemForma(1)->isChecked());
    QVERIFY(!t.itemForma(0)->isChecked());
    // Setting item0 from code must fall back to item1 just as the click does.
    t.itemForma(0)->setChecked(true);
    QVERIFY(t.itemForma(1)->isChecked());
}

// Supplies main with the application object and runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TesteTeclado)
#include "tst_janela_teclado.moc"
