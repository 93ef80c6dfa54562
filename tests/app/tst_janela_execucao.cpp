// A run: the sources it rebuilds and in which order, the period it completes, the reset, the
// report and errors.
#include "JanelaTeste.h"

#include "app/BarraProgresso.h"
#include "app/CampoData.h"
#include "sql/Datas.h"
#include "sql/Erros.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

namespace {

const QString sucesso = QStringLiteral("Dados recuperados com sucesso!");
// Where a click on a check box or a radio item lands: on its indicator.
const QPoint naCaixinha(7, 8);

// The success box's report as the user reads it: its first line, then the table's cells row
// by row.
QStringList linhasDoResumo(const QString &html)
{
    // Parsing the report as a document makes the comparison rest on the text shown and not on the
    // markup.
    QTextDocument documento;
    documento.setHtml(html);
    QStringList linhas{documento.firstBlock().text()};
    // A table is one kind of frame, so the cast picks the tables and passes over other frames.
    for (QTextFrame *quadro : documento.rootFrame()->childFrames())
        if (auto *tabela = qobject_cast<QTextTable *>(quadro))
            for (int linha = 0; linha < tabela->rows(); ++linha) {
                QStringList celulas;
                // Cells are joined with a bar and their non-breaking spaces turned into plain
                // ones, so a row can be written in a test as "Pedidos|0|0|0|0|0|0". Only the first
                // paragraph of a cell is read.
                for (int coluna = 0; coluna < tabela->columns(); ++coluna)
                    celulas << tabela->cellAt(linha, coluna)
                                   .firstCursorPosition()
                                   .block()
                                   .text()
                                   .replace(QChar::Nbsp, u' ');
                linhas << celulas.join(QLatin1Char('|'));
            }
    return linhas;
}

} // namespace

// Most tests swap the program's rebuilds for recorded turns, so that only the window's part is
// tried; two keep the real ones, to show their order and a real conversion error. A run can be
// watched at two points: inside a turn, through the function given to turnosGravados, and while
// its box is open, through aoMostrarCaixa. After a successful run the window resets itself, so the
// completed dates and the final status have to be caught at those points and not after the click.
class TesteExecucao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void semFonteMarcadaSoAvisa();
    void periodoVazioPreenchidoDuranteAExecucao_data();
    void periodoVazioPreenchidoDuranteAExecucao();
    void sucessoResumeEReiniciaAJanela();
    void ordemFixaQualquerQueSejaAOrdemDeMarcar();
    void rebuildsReaisNaOrdemFixa();
    void segundaExecucaoEncontraCdOpercAberto();
    void erroNaTerceiraFonte_data();
    void erroNaTerceiraFonte();
    void dataInvalidaNaExecucaoMostraOErro();
    void diarioAnotaCadaExecucao();
    void diarioQueNaoSeGravaDizNaJanela();
};

void TesteExecucao::semFonteMarcadaSoAvisa()
{
    JanelaTeste t;
    std::vector<Fonte> ordem;
    t.janela().substituirTurnos(turnosGravados(ordem));
    // A date is set and the focus put elsewhere beforehand, so that the checks below can tell a
    // refusal from a reset: the date has to stay, and the focus has to move to ckPedido.
    t.controle<CampoData>("DataIni")->definirTexto(QStringLiteral("10/03/2003"));
    t.focar("TipoPedido");
    t.clicar("Recuperar");
    QCOMPARE(t.caixas.size(), std::size_t(1));
    QCOMPARE(t.caixas[0].tipo, CaixaMostrada::Informacao);
    QCOMPARE(t.caixas[0].texto,
             QStringLiteral("Você tem que selecionar alguma tabela para recuperar os dados!"));
    QCOMPARE(JanelaTeste::foco(), t.controle<QWidget>("ckPedido"));
    QVERIFY(ordem.empty());
    QVERIFY(t.controle<QWidget>("Recuperar")->isEnabled());
    QCOMPARE(t.controle<CampoData>("DataIni")->texto(), QStringLiteral("10/03/2003"));
    // The refusal comes before a run opens anything, so the dataset is still closed.
    QVERIFY(!t.janela().banco().CdOperc.aberta());
}

void TesteExecucao::periodoVazioPreenchidoDuranteAExecucao_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("inicioNaExecucao");
    QTest::addColumn<QString>("fimNaExecucao");
    const QString vazio = Datas::mascaraVazia;
    // Only a date left wholly blank is completed, each end on its own: a blank start becomes
    // 01/01/1901 and a blank end 31/12/2999.
    QTest::newRow("ambos vazios") << vazio << vazio << "01/01/1901" << "31/12/2999";
    QTest::newRow("so o inicio vazio") << vazio << "10/03/2003" << "01/01/1901" << "10/03/2003";
    QTest::newRow("so o fim vazio") << "10/03/2003" << vazio << "10/03/2003" << "31/12/2999";
    // A date with some digits in it is not blank, so it reaches the run just as it was typed.
    QTest::newRow("incompleto fica como esta") << "1 /03/    " << vazio << "1 /03/    "
                                               << "31/12/2999";
    // A period whose start is after its end is neither swapped nor refused by the window.
    QTest::newRow("inicio depois do fim") << "10/03/2003" << "09/03/2003" << "10/03/2003"
                                          << "09/03/2003";
}

void TesteExecucao::periodoVazioPreenchidoDuranteAExecucao()
{
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QString, inicioNaExecucao);
    QFETCH(QString, fimNaExecucao);
    JanelaTeste t;
    std::vector<Fonte> ordem;
    Periodo lido;
    t.janela().substituirTurnos(
        turnosGravados(ordem, [&](Fonte, const EntradasExecucao &e, Progresso &) { lido = e.periodo; }));
    auto *dataIni = t.controle<CampoData>("DataIni");
    auto *dataFim = t.controle<CampoData>("DataFim");
    dataIni->definirTexto(inicio);
    dataFim->definirTexto(fim);
    QStringList naCaixa;
    // Reads the fields while the box is open, before the reset blanks them, to show that the
    // completed dates are also written into the window. A second box would add two more texts and
    // fail the comparison.
    t.aoMostrarCaixa = [&](const CaixaMostrada &) { naCaixa << dataIni->texto() << dataFim->texto(); };
    t.controle<QCheckBox>("ckMvEntSai")->setChecked(true);
    t.clicar("Recuperar");
    QCOMPARE(lido.dataIni, inicioNaExecucao);
    QCOMPARE(lido.dataFim, fimNaExecucao);
    QCOMPARE(naCaixa, QStringList({inicioNaExecucao, fimNaExecucao}));
    QCOMPARE(dataIni->texto(), Datas::mascaraVazia);
    QCOMPARE(dataFim->texto(), Datas::mascaraVazia);
}

void TesteExecucao::sucessoResumeEReiniciaAJanela()
{
    JanelaTeste t;
    std::vector<Fonte> ordem;
    EntradasExecucao lidas;
    t.janela().substituirTurnos(turnosGravados(ordem, [&](Fonte, const EntradasExecucao &e, Progresso &p) {
        // Copied because the inputs are compared after the run has ended.
        lidas = e;
        // Moves the gauge and writes a status, so that the reset has something to undo.
        p.iniciarBarra(2);
        p.avancarBarra();
        p.definirStatus(QStringLiteral("trabalhando"));
    }));
    t.focar("TipoPedido");
    JanelaTeste::digitar(QStringLiteral("v1"));
    t.focar("TipoMvEntSai");
    // A single blank is a value of its own: it must reach the run as " " and neither be trimmed
    // nor be taken for an empty field.
    JanelaTeste::digitar(QStringLiteral(" "));
    t.focar("TipoMvGeral");
    JanelaTeste::digitar(QStringLiteral("xx"));
    t.controle<QCheckBox>("ChkProdBaixaEmOutro")->setChecked(true);
    // Marked in the reverse of the order in which the report has to list the two sources.
    t.controle<QCheckBox>("ckNFEntr")->setChecked(true);
    t.controle<QCheckBox>("ckIniciEst")->setChecked(true);
    auto *status = t.controle<QStatusBar>("Status");
    QString statusNaCaixa;
    // The status holds its final text only while the box is open; the reset empties it.
    t.aoMostrarCaixa = [&](const CaixaMostrada &) { statusNaCaixa = status->currentMessage(); };

    t.clicar("Recuperar");

    QCOMPARE(lidas.tipoPedido, QStringLiteral("V1"));
    QCOMPARE(lidas.tipoMvEntSai, QStringLiteral(" "));
    QVERIFY(lidas.prodBaixaEmOutro);
    QCOMPARE(t.caixas.size(), std::size_t(1));
    QCOMPARE(t.caixas[0].tipo, CaixaMostrada::Informacao);
    QCOMPARE(t.caixas[0].texto, sucesso);
    // Two sources of 3 rows read, 2 inserted and 1 present each.
    const QStringList resumo = linhasDoResumo(t.caixas[0].detalhes);
    // One line of totals, the table's header and a row for each of the two sources.
    QCOMPARE(resumo.size(), 4);
    // The totals add up the rows below: 2 + 2 inserted and 1 + 1 already present. The time differs
    // from run to run, so only the text before it is compared.
    QVERIFY2(resumo[0].startsWith(QStringLiteral("Inseridas: 4 · Já presentes: 2 · Acumuladas: 0 · "
                                                 "Removidas: 0 · Ignoradas: 0 · Tempo: ")),
             qPrintable(resumo[0]));
    QCOMPARE(resumo.mid(1), QStringList({"Fonte|Lidas|Inseridas|Já presentes|Acumuladas|Removidas|Ignoradas",
                                         "Início de Estoque|3|2|1|0|0|0",
                                         "Notas Fiscais de Entrada|3|2|1|0|0|0"}));
    QCOMPARE(statusNaCaixa, QStringLiteral("Recuperação Finalizada."));
    // The reset.
    for (const char *nome : {"ckPedido", "ckIniciEst", "ckNFEntr", "ckMvEntSai", "ckInventario"})
        QVERIFY2(!t.controle<QCheckBox>(nome)->isChecked(), nome);
    QVERIFY(status->currentMessage().isEmpty());
    QVERIFY(!t.controle<QWidget>("Barra")->isVisible());
    QCOMPARE(t.controle<BarraProgresso>("Barra")->posicao(), 0);
    QVERIFY(t.controle<QWidget>("Recuperar")->isEnabled());
    QCOMPARE(JanelaTeste::foco(), t.controle<QWidget>("ckPedido"));
    QVERIFY(t.itemForma(1)->isChecked());
    // What the reset leaves alone.
    QCOMPARE(t.controle<QLineEdit>("TipoPedido")->text(), QStringLiteral("V1"));
    QCOMPARE(t.controle<QLineEdit>("TipoMvEntSai")->text(), QStringLiteral(" "));
    QCOMPARE(t.controle<QLineEdit>("TipoMvGeral")->text(), QStringLiteral("XX"));
    QVERIFY(t.controle<QCheckBox>("ChkProdBaixaEmOutro")->isChecked());
}

void TesteExecucao::ordemFixaQualquerQueSejaAOrdemDeMarcar()
{
    JanelaTeste t;
    std::vector<Fonte> ordem;
    t.janela().substituirTurnos(turnosGravados(ordem));
    // Picks the item that is not the default, to show that it leaves the order of the sources as
    // it is.
    QTest::mouseClick(t.itemForma(0), Qt::LeftButton, {}, naCaixinha);
    // Marked from last to first, the reverse of the order expected below, so that a run following
    // the clicks would fail.
    for (const char *nome : {"ckInventario", "ckMvEntSai", "ckNFEntr", "ckIniciEst", "ckPedido"})
        QTest::mouseClick(t.controle<QCheckBox>(nome), Qt::LeftButton, {}, naCaixinha);
    t.clicar("Recuperar");
    QCOMPARE(ordem, (std::vector<Fonte>{Fonte::Pedido, Fonte::IniciEst, Fonte::NFEntr,
                                        Fonte::MvEntSai, Fonte::Inventario}));
    QCOMPARE(t.caixas.back().texto, sucesso);
}

// The program's own turns, on an empty database: what the status line shows tells their order.
void TesteExecucao::rebuildsReaisNaOrdemFixa()
{
    JanelaTeste t;
    QStringList textos;
    // Catches each text as it is set, since the status line is empty again once the click returns.
    connect(t.controle<QStatusBar>("Status"), &QStatusBar::messageChanged, this,
            [&](const QString &texto) { textos << texto; });
    QTest::mouseClick(t.controle<QCheckBox>("ckInventario"), Qt::LeftButton, {}, naCaixinha);
    QTest::mouseClick(t.controle<QCheckBox>("ckPedido"), Qt::LeftButton, {}, naCaixinha);
    t.clicar("Recuperar");
    // ckInventario was marked first, yet the orders come first. The empty text at the end is the
    // reset clearing the line.
    QCOMPARE(textos, QStringList({"Recuperando MvGeral dos Pedidos...",
                                  "Recuperando MvGeral dos Inventarios...",
                                  "Recuperação Finalizada.", ""}));
    QCOMPARE(t.caixas.size(), std::size_t(1));
    QCOMPARE(t.caixas[0].texto, sucesso);
    const QStringList resumo = linhasDoResumo(t.caixas[0].detalhes);
    QCOMPARE(resumo.size(), 4);
    // With no rows in the tables, each source that ran still gets its line in the report, with
    // zeros.
    QVERIFY(resumo[2].startsWith(QStringLiteral("Pedidos|0|0|0|0|0|0")));
    QVERIFY(resumo[3].startsWith(QStringLiteral("Inventários|0|0|0|0|0|0")));
}

void TesteExecucao::segundaExecucaoEncontraCdOpercAberto()
{
    JanelaTeste t;
    std::vector<Fonte> ordem;
    std::vector<bool> operacaoNovaVisivel;
    t.janela().substituirTurnos(turnosGravados(ordem, [&](Fonte, const EntradasExecucao &, Progresso &) {
        // Looks for the operation 999 in the dataset as each run finds it. In the first run it
        // does not exist yet.
        operacaoNovaVisivel.push_back(t.janela().banco().CdOperc.localizar(
            QStringLiteral("CodOper"), QStringLiteral("999")));
    }));
    QVERIFY(!t.janela().banco().CdOperc.aberta());
    t.controle<QCheckBox>("ckPedido")->setChecked(true);
    t.clicar("Recuperar");
    QVERIFY(t.janela().banco().CdOperc.aberta());

    // Writes the row straight to the table, past the dataset that the first run opened and left
    // open.
    QSqlQuery insercao(t.janela().banco().dbTercelo.banco());
    QVERIFY(insercao.exec(QStringLiteral(
        "INSERT INTO CDOPERC (CODOPER, DESCRICAO, ATUALEST) VALUES ('999', 'NOVA', 'S')")));
    // The reset after the first run took the mark away, so the source has to be marked again.
    t.controle<QCheckBox>("ckPedido")->setChecked(true);
    t.clicar("Recuperar");
    // Read once, at the first run: the operation added afterwards is not seen.
    QCOMPARE(operacaoNovaVisivel, (std::vector<bool>{false, false}));
    QCOMPARE(t.caixas.size(), std::size_t(2));
}

void TesteExecucao::erroNaTerceiraFonte_data()
{
    QTest::addColumn<bool>("erroDeData");
    QTest::addColumn<QString>("mensagem");
    // The two rows throw different exception types, and the window has to treat them alike. For
    // the date, the exception is given only "31/02/2003" and makes the sentence around it.
    QTest::newRow("banco") << false << "no such table: NFENTRC";
    QTest::newRow("data") << true << "'31/02/2003' não é uma data válida";
}

void TesteExecucao::erroNaTerceiraFonte()
{
    QFETCH(bool, erroDeData);
    QFETCH(QString, mensagem);
    JanelaTeste t;
    std::vector<Fonte> ordem;
    t.janela().substituirTurnos(turnosGravados(ordem, [&](Fonte fonte, const EntradasExecucao &, Progresso &p) {
        p.iniciarBarra(4);
        p.definirStatus(QStringLiteral("fonte %1").arg(int(fonte)));
        if (fonte != Fonte::NFEntr)
            return;
        // The turn throws without taking the hourglass back, as a failure in the middle of a row
        // would, so restoring the cursor is left to the window.
        p.cursorOcupado(true);
        if (erroDeData)
            throw ErroConversaoData(QStringLiteral("31/02/2003"));
        throw ErroBanco(QStringLiteral("no such table: NFENTRC"));
    }));
    for (const char *nome : {"ckPedido", "ckIniciEst", "ckNFEntr", "ckMvEntSai", "ckInventario"})
        t.controle<QCheckBox>(nome)->setChecked(true);
    // The failing row had set the hourglass: the box already shows the arrow.
    bool ocupadoNaCaixa = true;
    // ocupadoNaCaixa starts as true, so the check below also fails if no box was shown.
    // overrideCursor() is null when no cursor is set over the normal one.
    t.aoMostrarCaixa = [&](const CaixaMostrada &) { ocupadoNaCaixa = QApplication::overrideCursor(); };
    t.clicar("Recuperar");

    QVERIFY(!ocupadoNaCaixa);
    QVERIFY(!QApplication::overrideCursor());
    // The failure ends the run: the two sources after NFEntr are marked but get no turn.
    QCOMPARE(ordem, (std::vector<Fonte>{Fonte::Pedido, Fonte::IniciEst, Fonte::NFEntr}));
    QCOMPARE(t.caixas.size(), std::size_t(1));
    QCOMPARE(t.caixas[0].tipo, CaixaMostrada::Erro);
    QCOMPARE(t.caixas[0].texto, mensagem);
    // Under it, what stays written and what was undone.
    QCOMPARE(t.caixas[0].detalhes,
             QStringLiteral("Ficaram gravadas no MvGeral as fontes concluídas:\n"
                            "- Pedidos: %1\n- Início de Estoque: %2\n"
                            "Desfeita: Notas Fiscais de Entrada (nada do que esta fonte gravou "
                            "ficou no MvGeral; execute-a de novo).")
                 .arg(resumoGravado(Fonte::Pedido).figuras(false),
                      resumoGravado(Fonte::IniciEst).figuras(false)));
    // The window stays as the failing source left it, closed to runs until Cancelar.
    auto *recuperar = t.controle<QWidget>("Recuperar");
    QVERIFY(!recuperar->isEnabled());
    // The turns write their Fonte as a number, and NFEntr is 2, so this text is the one set by the
    // source that failed.
    QCOMPARE(t.controle<QStatusBar>("Status")->currentMessage(), QStringLiteral("fonte 2"));
    QVERIFY(t.controle<QWidget>("Barra")->isVisible());
    // The start was blank, and the date completed for the run is still there, because a failed run
    // does not reset the window.
    QCOMPARE(t.controle<CampoData>("DataIni")->texto(), QStringLiteral("01/01/1901"));
    QVERIFY(t.controle<QCheckBox>("ckInventario")->isChecked());
    // The inputs are unlocked once the run is over; only Recuperar stays disabled.
    QVERIFY(t.controle<QWidget>("ckInventario")->isEnabled());
    QVERIFY(!t.janela().emExecucao());
    // After a failure Esc must not close the window either, so the state it was left in can still
    // be read.
    t.focar("TipoPedido");
    JanelaTeste::tecla(Qt::Key_Escape);
    QVERIFY(t.janela().isVisible());

    // With no run in progress, Cancelar resets the window: it enables Recuperar again and clears
    // the marks and the status line.
    t.clicar("Cancelar");
    QVERIFY(recuperar->isEnabled());
    QVERIFY(!t.controle<QCheckBox>("ckInventario")->isChecked());
    QVERIFY(t.controle<QStatusBar>("Status")->currentMessage().isEmpty());
}

// The program's own order rebuild on a start date typed and left with Tab.
void TesteExecucao::dataInvalidaNaExecucaoMostraOErro()
{
    JanelaTeste t;
    t.focar("DataIni");
    t.controle<CampoData>("DataIni")->setCursorPosition(0);
    // The eight digits become 31/02/2003 in the mask, a day that does not exist.
    JanelaTeste::digitar(QStringLiteral("31022003"));
    JanelaTeste::tecla(Qt::Key_Tab);
    // Leaving the field raises no complaint: the mask takes any digits, and the date is converted
    // only when the run needs it.
    QVERIFY(t.caixas.empty());
    t.controle<QCheckBox>("ckPedido")->setChecked(true);
    t.clicar("Recuperar");
    QCOMPARE(t.caixas.size(), std::size_t(1));
    QCOMPARE(t.caixas[0].tipo, CaixaMostrada::Erro);
    // The expected text comes from the exception class itself, so this checks which date and which
    // kind of error are shown and not the wording.
    QCOMPARE(t.caixas[0].texto, ErroConversaoData(QStringLiteral("31/02/2003")).mensagem());
    QVERIFY(!t.controle<QWidget>("Recuperar")->isEnabled());
}

// A run, a check and a run that fails each append their line to the window's journal.
void TesteExecucao::diarioAnotaCadaExecucao()
{
    QTemporaryDir pasta;
    const QString diario = pasta.filePath(QStringLiteral("diario.jsonl"));
    JanelaTeste t;
    t.janela().definirDiario(diario);
    std::vector<Fonte> ordem;
    bool falhar = false;
    t.janela().substituirTurnos(turnosGravados(ordem, [&](Fonte fonte, const EntradasExecucao &, Progresso &) {
        if (falhar && fonte == Fonte::NFEntr)
            throw ErroBanco(QStringLiteral("falhou"));
    }));
    // The mark is set on each pass because the reset takes it away. On the third pass the failure
    // is switched on, so that one line of each outcome is written.
    for (const char *botao : {"Recuperar", "Verificar", "Recuperar"}) {
        t.controle<QCheckBox>("ckPedido")->setChecked(true);
        t.controle<QCheckBox>("ckNFEntr")->setChecked(true);
        t.clicar(botao);
        // Becomes true only after the pass with Verificar, so the first run and the check succeed
        // and the last run fails.
        falhar = QLatin1String(botao) == QLatin1String("Verificar");
    }
    QFile arquivo(diario);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QStringList resumo;
    // The journal holds one JSON object per line. The trim drops the line break at the end, which
    // would otherwise add an empty entry to the list.
    for (const QByteArray &linha : arquivo.readAll().trimmed().split('\n')) {
        const QJsonObject l = QJsonDocument::fromJson(linha).object();
        // A key that a line does not have reads as an empty string, so the lines of work that
        // succeeded end in two empty fields.
        resumo << QStringList{l.value("programa").toString(), l.value("comando").toString(),
                              l.value("resultado").toString(),
                              QString::number(l.value("fontes").toArray().size()),
                              l.value("desfeita").toString(), l.value("erro").toString()}
                      .join(QLatin1Char('|'));
    }
    // "fontes" counts the sources that were concluded: in the last run only Pedido was, hence 1,
    // while the source that threw is named as undone, followed by its error.
    QCOMPARE(resumo, QStringList({"janela|recuperar|concluída|2||",
                                  "janela|verificar|concluída|2||",
                                  "janela|recuperar|erro|1|Notas Fiscais de Entrada|falhou"}));
}

// A journal whose folder cannot be made (a file stands where it would be, as a read-only
// mount refuses it) leaves the run as it was and says so in a box of its own, before the
// run's own box.
void TesteExecucao::diarioQueNaoSeGravaDizNaJanela()
{
    QTemporaryDir pasta;
    // An ordinary file takes the folder's name, so making the folder fails whatever rights the
    // user running the test has; a folder without write permission would not stop an
    // administrator.
    QFile ocupa(pasta.filePath(QStringLiteral("recmovimentacao")));
    QVERIFY(ocupa.open(QIODevice::WriteOnly));
    const QString diario = pasta.filePath(QStringLiteral("recmovimentacao/diario.jsonl"));
    JanelaTeste t;
    t.janela().definirDiario(diario);
    std::vector<Fonte> ordem;
    t.janela().substituirTurnos(turnosGravados(ordem));
    t.controle<QCheckBox>("ckPedido")->setChecked(true);
    t.clicar("Recuperar");
    QCOMPARE(t.caixas.size(), std::size_t(2));
    QCOMPARE(t.caixas[0].tipo, CaixaMostrada::Informacao);
    // Only the beginning is compared, up to the path and the failure; what the message says after
    // that is left free.
    QVERIFY2(t.caixas[0].texto.startsWith(
                 QStringLiteral("O diário de execuções \"%1\" não pôde ser gravado").arg(diario)),
             qPrintable(t.caixas[0].texto));
    // The run itself still ends in its usual box, so a journal that cannot be written does not
    // turn a good run into an error.
    QCOMPARE(t.caixas[1].texto, QStringLiteral("Dados recuperados com sucesso!"));
}

QTEST_MAIN(TesteExecucao)
#include "tst_janela_execucao.moc"
