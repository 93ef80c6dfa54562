// The period fields check their dates only when left with Enter.
#include "JanelaTeste.h"

#include "app/CampoData.h"
#include "sql/Datas.h"

#include <QRadioButton>
#include <QtTest>

namespace {
// Expected box texts. The tests compare them whole with QCOMPARE, so one accent or full stop
// changed on either side fails the row.
const QString dataInvalida = QStringLiteral("Data Inválida.");
const QString ordemInvertida = QStringLiteral("A data final não pode ser anterior à data inicial.");
} // namespace

// Every test builds its own JanelaTeste, so no dates, boxes or focus carry over from one row to
// the next. A slot whose name ends in _data fills the table for the slot of the same name, which
// then runs once per row. The results read are the boxes gathered in t.caixas, the text of the
// field and the widget that holds the focus.
class TestePeriodo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saidaDoCampo_data();
    void saidaDoCampo();
    void cadaEnterNumCampoVazioAvisaDeNovo();
    void digitadoComAnoDeDoisDigitos();
    void digitadoComBrancos_data();
    void digitadoComBrancos();
};

// Each row gives the text of both fields, the field that has the focus, the key pressed there, and
// then the expected box, text and focus. For example, 10/03/2003 and 09/03/2003 with Enter in
// DataFim expect the order message, an emptied DataFim and the focus still on it.
void TestePeriodo::saidaDoCampo_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<int>("tecla");
    // An empty message means that no box may appear.
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("textoDepois");
    // Either a control's name or "item1", which the test resolves through itemForma(1).
    QTest::addColumn<QString>("focoDepois");
    // An emptied field reads back as this mask, so the rows compare with it and not with an empty
    // string.
    const QString vazio = Datas::mascaraVazia;
    // The values must be streamed in the order and with the types of the columns above: QTest
    // stores a const char * as a QString, and the key goes in as an int.
    const auto caso = [](const char *nome, const char *campo, const QString &inicio,
                         const QString &fim, Qt::Key tecla, const QString &mensagem,
                         const QString &textoDepois, const char *focoDepois) {
        QTest::newRow(nome) << campo << inicio << fim << int(tecla) << mensagem << textoDepois
                            << focoDepois;
    };
    caso("inicio vazio com Enter", "DataIni", vazio, vazio, Qt::Key_Return, dataInvalida, vazio,
         "DataIni");
    // The same empty field as in the row above, but Tab moves on with no box.
    caso("inicio vazio com Tab", "DataIni", vazio, vazio, Qt::Key_Tab, {}, vazio, "DataFim");
    caso("inicio valido com Enter", "DataIni", "10/03/2003", vazio, Qt::Key_Return, {},
         "10/03/2003", "DataFim");
    // One missing part refuses the whole date, and the month and year that were filled in are
    // cleared with it.
    caso("inicio sem dia com Enter", "DataIni", "  /03/2003", vazio, Qt::Key_Return, dataInvalida,
         vazio, "DataIni");
    caso("inicio 31/02 com Enter", "DataIni", "31/02/2003", vazio, Qt::Key_Enter, dataInvalida,
         vazio, "DataIni");
    // Tab leaves the impossible date in the field, where Enter would have cleared it.
    caso("inicio 31/02 com Tab", "DataIni", "31/02/2003", vazio, Qt::Key_Tab, {}, "31/02/2003",
         "DataFim");
    caso("fim 31/02 com Enter", "DataFim", "10/03/2003", "31/02/2003", Qt::Key_Return,
         dataInvalida, vazio, "DataFim");
    // The Up arrow behaves like Tab here: it goes back to DataIni and keeps the bad date.
    caso("fim invalido com seta para cima", "DataFim", vazio, "31/02/2003", Qt::Key_Up, {},
         "31/02/2003", "DataIni");
    caso("fim antes do inicio", "DataFim", "10/03/2003", "09/03/2003", Qt::Key_Return,
         ordemInvertida, vazio, "DataFim");
    caso("fim antes do inicio com Tab", "DataFim", "10/03/2003", "09/03/2003", Qt::Key_Tab, {},
         "09/03/2003", "item1");
    // Equal dates pass, and the row with one day less is refused: the end may be the same as the
    // start but not before it.
    caso("fim igual ao inicio", "DataFim", "10/03/2003", "10/03/2003", Qt::Key_Return, {},
         "10/03/2003", "item1");
    caso("fim depois do inicio", "DataFim", "10/03/2003", "11/03/2003", Qt::Key_Return, {},
         "11/03/2003", "item1");
    // Without a usable start there is nothing to compare with, so the end is accepted. The next
    // row expects the same when the start is 31/02/2003, whose own error is not reported from
    // DataFim.
    caso("fim com inicio vazio", "DataFim", vazio, "09/03/2003", Qt::Key_Return, {},
         "09/03/2003", "item1");
    caso("fim com inicio invalido", "DataFim", "31/02/2003", "09/03/2003", Qt::Key_Return, {},
         "09/03/2003", "item1");
}

void TestePeriodo::saidaDoCampo()
{
    QFETCH(QString, campo);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(int, tecla);
    QFETCH(QString, mensagem);
    QFETCH(QString, textoDepois);
    QFETCH(QString, focoDepois);
    JanelaTeste t;
    // Both fields are filled before the focus arrives, because the order check in DataFim also
    // depends on DataIni.
    t.controle<CampoData>("DataIni")->definirTexto(inicio);
    t.controle<CampoData>("DataFim")->definirTexto(fim);
    t.focar(campo.toLatin1().constData());
    JanelaTeste::tecla(Qt::Key(tecla));

    if (mensagem.isEmpty()) {
        QVERIFY(t.caixas.empty());
    } else {
        // QCOMPARE leaves the function when it fails, so the size check must come before caixas[0]
        // is read.
        QCOMPARE(t.caixas.size(), std::size_t(1));
        QCOMPARE(t.caixas[0].tipo, CaixaMostrada::Simples);
        QCOMPARE(t.caixas[0].texto, mensagem);
    }
    QCOMPARE(t.controle<CampoData>(campo.toLatin1().constData())->texto(), textoDepois);
    QWidget *esperado = focoDepois == QLatin1String("item1")
                            ? t.itemForma(1)
                            : t.controle<QWidget>(focoDepois.toLatin1().constData());
    QCOMPARE(JanelaTeste::foco(), esperado);
}

// A refused Enter keeps the focus in the field, so the second one meets the same empty date and
// must give a second box. The count then has to stay at 2 after the mouse click.
void TestePeriodo::cadaEnterNumCampoVazioAvisaDeNovo()
{
    JanelaTeste t;
    t.focar("DataIni");
    JanelaTeste::tecla(Qt::Key_Return);
    JanelaTeste::tecla(Qt::Key_Return);
    QCOMPARE(t.caixas.size(), std::size_t(2));
    QCOMPARE(JanelaTeste::foco(), t.controle<QWidget>("DataIni"));
    // The mouse leaves it without a word.
    QTest::mouseClick(t.controle<QWidget>("TipoPedido"), Qt::LeftButton);
    QCOMPARE(JanelaTeste::foco(), t.controle<QWidget>("TipoPedido"));
    QCOMPARE(t.caixas.size(), std::size_t(2));
}

void TestePeriodo::digitadoComAnoDeDoisDigitos()
{
    JanelaTeste t;
    t.focar("DataIni");
    // Typing starts at the first place, so 010203 fills the day, the month and the first two year
    // places. The last two stay blank, which is why the expected text ends in two spaces.
    t.controle<CampoData>("DataIni")->setCursorPosition(0);
    JanelaTeste::digitar(QStringLiteral("010203"));
    JanelaTeste::tecla(Qt::Key_Return);
    QVERIFY(t.caixas.empty());
    QCOMPARE(t.controle<CampoData>("DataIni")->texto(), QStringLiteral("01/02/03  "));
    QCOMPARE(JanelaTeste::foco(), t.controle<QWidget>("DataFim"));
}

// A blank may be typed in any digit place; the date rule then reads the text.
void TestePeriodo::digitadoComBrancos_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    // Place by place: "1 " is the day, "2 " the month and 2003 the year. The slashes belong to the
    // mask and are not typed.
    QTest::newRow("brancos depois do dia e do mes") << "1 2 2003" << "1 /2 /2003" << true;
    QTest::newRow("brancos antes do dia e do mes") << " 1 22003" << " 1/ 2/2003" << true;
    // Here the year places receive "2 03". A blank between digits makes the date invalid, unlike
    // one beside a day or month digit.
    QTest::newRow("branco entre digitos do ano") << "01022 03" << "01/02/2 03" << false;
}

void TestePeriodo::digitadoComBrancos()
{
    QFETCH(QString, digitado);
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    JanelaTeste t;
    auto *campo = t.controle<CampoData>("DataIni");
    t.focar("DataIni");
    campo->setCursorPosition(0);
    JanelaTeste::digitar(digitado);
    // Checked before Enter, so that a typing fault is not mistaken for a fault of the date check.
    QCOMPARE(campo->texto(), texto);
    JanelaTeste::tecla(Qt::Key_Return);
    QCOMPARE(t.caixas.empty(), valida);
    // An accepted date keeps its blanks as typed; a refused one is replaced by the empty mask.
    QCOMPARE(campo->texto(), valida ? texto : Datas::mascaraVazia);
}

QTEST_MAIN(TestePeriodo)
#include "tst_janela_periodo.moc"
