// Verificar in the window: the check with the window's inputs writes nothing and hands its
// dialog exactly the changes that "Recuperar agora" then writes, on every engine; and the
// dialog itself: its title, figures, sorting, filters and CSV export.
#include "JanelaTeste.h"

#include "app/CampoData.h"
#include "app/DialogoVerificacao.h"
#include "rebuild/Recusas.h"
#include "sql/Datas.h"
#include "rebuild/TabelaPrevisao.h"
#include "sql/Consulta.h"
#include "tools/estoque/Demo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

namespace {

// The ledger by its eight key values ("|" between them), each row's quantity.
using Livro = std::map<QString, double>;

// Both livro() and aplicar() build their keys here, so a row read from the table and a change read
// from the dialog meet under the same text, such as
// "01|A|0000000000|0000123456|000000000123456|0000|2003-01-02|54". The date goes in as ISO text,
// whatever form each side held it in.
QString chave(const QStringList &valores, const QDate &data, const QString &tipoMov)
{
    return (valores + QStringList{data.toString(Qt::ISODate), tipoMov}).join(QLatin1Char('|'));
}

// A snapshot of the whole MVGERAL table, taken before and after a check or a run so that the two
// can be compared. The query needs no ORDER BY, because the map orders the rows by key.
Livro livro(ObjetosBanco &db)
{
    Consulta q(db.dbTercelo, {"SELECT CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD,",
                              "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE FROM MVGERAL"});
    q.abrir();
    Livro mapa;
    for (; !q.fim(); q.proximo()) {
        QStringList valores;
        for (const char *campo : {"CodEmpresa", "TipoAgente", "CodigoAgente", "Documento",
                                  "CodProd", "CodGrade"})
            valores << q.campoTexto(QLatin1String(campo));
        // Plain assignment: two rows with the same eight key values would leave one entry, holding
        // the quantity read last.
        mapa[chave(valores, q.campoDataHora("Dt_Movimento").date(), q.campoTexto("TipoMov"))] =
            q.campoNumero("Quantidade");
    }
    q.fechar();
    return mapa;
}

// The changes as the dialog's model gives them (the columns of colunasDaAcao, the date as
// aaaa-mm-dd), applied to the ledger.
Livro aplicar(Livro mapa, const std::vector<QStringList> &acoes)
{
    // The changes are applied in the order listed, and that order counts: a removal followed by an
    // insertion under one key leaves the inserted row, while the reverse leaves none.
    for (const QStringList &a : acoes) {
        // Columns 2 to 7 are the six leading key values, 8 is the date and 9 the movement type.
        // Columns 0 and 1 are not part of the key.
        const QString k = chave(a.mid(2, 6), QDate::fromString(a[8], Qt::ISODate), a[9]);
        const double quantidade = a[10].toDouble();
        // Inserting replaces whatever the key held, while the last branch adds to it. Adding to a
        // key the ledger lacks starts from 0, since operator[] creates the entry.
        if (a[0] == nomeDaAcao(AcaoPrevista::Tipo::Remover))
            mapa.erase(k);
        else if (a[0] == nomeDaAcao(AcaoPrevista::Tipo::Inserir))
            mapa[k] = quantidade;
        else
            mapa[k] += quantidade;
    }
    return mapa;
}

// Equal sizes plus every expected key found means that the two key sets are the same, so a row too
// many fails as surely as a missing one. QCOMPARE and QVERIFY2 return only from this helper: a
// failure is recorded, but the calling test goes on to its next line.
void compararLivros(const Livro &obtido, const Livro &esperado)
{
    QCOMPARE(obtido.size(), esperado.size());
    for (const auto &[k, quantidade] : esperado) {
        const auto achado = obtido.find(k);
        QVERIFY2(achado != obtido.end(), qPrintable(k));
        // The tolerance is relative from 1 upwards and absolute below it: 1e-6 for a quantity of
        // 1000, 1e-9 for 0.5. Sums made here in double may differ in the last digits from those
        // the database holds.
        QVERIFY2(qAbs(achado->second - quantidade) < 1e-9 * qMax(1.0, qAbs(quantidade)),
                 qPrintable(k));
    }
}

// Builds a change with just enough filled in for the model and the dialog. The document holds a
// comma and double quotes on purpose, so that the CSV comparison also covers characters with a
// meaning in that format. The quantity is repeated in the origin, so 9 gives "PEDIDOI 01/V1/9".
AcaoPrevista acao(AcaoPrevista::Tipo tipo, Fonte fonte, double quantidade, QDate data)
{
    AcaoPrevista a{tipo, fonte, {}};
    a.linha.codEmpresa = QStringLiteral("01");
    a.linha.documento = QStringLiteral("D, \"1\"");
    a.linha.quantidade = Decimal::aproximado(quantidade);
    a.linha.dtMovimento = data;
    a.linha.origem = QStringLiteral("PEDIDOI 01/V1/%1").arg(quantidade);
    return a;
}

} // namespace

class TstJanelaVerificacao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this once before the other slots, and runs none of them if it fails or skips.
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    // QtTest calls a slot ending in _data first, then runs the slot of the same name once for each
    // row added here.
    void recuperarAgoraGravaOQueAVerificacaoListou_data()
    {
        QTest::addColumn<bool>("baixaEmOutro");
        QTest::addColumn<QString>("tipoPedido");
        QTest::newRow("cinco fontes") << false << "";
        QTest::newRow("cinco fontes, opção") << true << "";
        QTest::newRow("opção, um tipo de pedido") << true << "55";
    }

    void recuperarAgoraGravaOQueAVerificacaoListou()
    {
        QFETCH(bool, baixaEmOutro);
        QFETCH(QString, tipoPedido);
        JanelaTeste t;
        ObjetosBanco &db = t.janela().banco();
        preencherDemo(db.dbTercelo);
        // The baseline for both halves of the test: the ledger must still equal it after the first
        // check, and must equal it plus the listed changes after the run. It is therefore read
        // after the demo data goes in and before any click.
        const Livro antes = livro(db);
        const char *fontes[] = {"ckPedido", "ckIniciEst", "ckNFEntr", "ckMvEntSai", "ckInventario"};
        // Called once only. The second click on Verificar relies on the inputs the first check
        // left in place, so a check that reset the window would make the second half fail as well.
        const auto preparar = [&] {
            for (const char *nome : fontes)
                t.controle<QCheckBox>(nome)->setChecked(true);
            t.controle<QCheckBox>("ChkProdBaixaEmOutro")->setChecked(baixaEmOutro);
            t.controle<QLineEdit>("TipoPedido")->setText(tipoPedido);
        };

        // Fechar: nothing written, the window as the check left it, ready for a run.
        preparar();
        t.clicar("Verificar");
        QCOMPARE(t.caixas.size(), std::size_t(1));
        QCOMPARE(t.caixas[0].tipo, CaixaMostrada::Verificacao);
        // Without this, an empty list would let the comparison after the run pass with nothing
        // written at all.
        QVERIFY(!t.caixas[0].acoes.empty());
        QVERIFY(t.caixas[0].resumo.verificacao);
        QCOMPARE(t.caixas[0].resumo.fontes.size(), std::size_t(5));
        compararLivros(livro(db), antes);
        QCOMPARE(t.controle<QStatusBar>("Status")->currentMessage(),
                 QStringLiteral("Verificação finalizada."));
        QVERIFY(t.controle<QWidget>("Recuperar")->isEnabled());
        QVERIFY(t.controle<QCheckBox>("ckInventario")->isChecked());
        QVERIFY(t.controle<QWidget>("ckInventario")->isEnabled());

        // Recuperar agora: the run of those inputs writes exactly the listed changes.
        t.recuperarAgora = true;
        t.clicar("Verificar");
        // The boxes add up over both clicks: index 0 is the first check's dialog, 1 the second
        // check's, and 2 the message that ends the run.
        QCOMPARE(t.caixas.size(), std::size_t(3));
        const CaixaMostrada &verificacao = t.caixas[1];
        // The first check wrote nothing, so the second, with the same inputs, must list as many
        // changes.
        QCOMPARE(verificacao.acoes.size(), t.caixas[0].acoes.size());
        QCOMPARE(t.caixas[2].texto, QStringLiteral("Dados recuperados com sucesso!"));
        // The expected ledger is worked out from the baseline and the dialog's list alone, without
        // the rebuild code. aplicar() takes its map by value, so the baseline itself stays
        // unchanged.
        compararLivros(livro(db), aplicar(antes, verificacao.acoes));
        QVERIFY(!t.controle<QCheckBox>("ckPedido")->isChecked()); // the run's reset
    }

    // The check refuses what a run refuses, with the same words.
    void semFonteRecusa()
    {
        JanelaTeste t;
        t.clicar("Verificar");
        QCOMPARE(t.caixas.size(), std::size_t(1));
        QCOMPARE(t.caixas[0].tipo, CaixaMostrada::Informacao);
        QCOMPARE(t.caixas[0].texto,
                 QStringLiteral("Você tem que selecionar alguma tabela para recuperar os dados!"));
    }

    void periodoRecusadoNaoTravaAJanela_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("recusa");
        // Two different refusals: a start date missing from the calendar with the end left at the
        // empty mask, and two valid dates in the wrong order, just one day apart.
        QTest::newRow("data que não existe, saída com Tab")
            << "31/02/2003" << Datas::mascaraVazia << textoDataInvalida;
        QTest::newRow("fim antes do início") << "10/03/2003" << "09/03/2003" << textoPeriodoInvertido;
    }

    // A check refused for its period: the plain box says why, the window keeps every input and
    // both buttons as they were, and the journal keeps a refused check, not a failed run.
    void periodoRecusadoNaoTravaAJanela()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, recusa);
        if (BancoTeste::motor() != Motor::SQLite)
            QSKIP("A recusa não chega ao banco.");
        // Declared before the window, so it is destroyed after it: the folder with the journal
        // outlives the window that writes there.
        QTemporaryDir pasta;
        const QString diario = pasta.filePath(QStringLiteral("diario.jsonl"));
        JanelaTeste t;
        t.janela().definirDiario(diario);
        t.controle<QCheckBox>("ckNFEntr")->setChecked(true);
        t.controle<CampoData>("DataIni")->definirTexto(inicio);
        t.controle<CampoData>("DataFim")->definirTexto(fim);
        t.clicar("Verificar");
        QCOMPARE(t.caixas.size(), std::size_t(1));
        QCOMPARE(t.caixas[0].tipo, CaixaMostrada::Simples);
        QCOMPARE(t.caixas[0].texto, recusa);
        for (const char *nome : {"Recuperar", "Verificar", "ckNFEntr", "DataIni", "DataFim"})
            QVERIFY2(t.controle<QWidget>(nome)->isEnabled(), nome);
        QVERIFY(t.controle<QCheckBox>("ckNFEntr")->isChecked());
        QCOMPARE(t.controle<CampoData>("DataIni")->texto(), inicio);
        QCOMPARE(t.controle<CampoData>("DataFim")->texto(), fim);

        QFile arquivo(diario);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        // The whole file is parsed as one JSON document, so this also proves that the journal has
        // a single line. With a second line the parse would fail, and the empty object would not
        // match the values below.
        const QJsonObject linha = QJsonDocument::fromJson(arquivo.readAll().trimmed()).object();
        QCOMPARE(linha.value("comando").toString(), QStringLiteral("verificar"));
        QCOMPARE(linha.value("resultado").toString(), QStringLiteral("recusada"));
        QCOMPARE(linha.value("erro").toString(), recusa);
    }

    // A cancelled check says so, shows no dialog and resets the window as a cancelled run does.
    void verificacaoCancelada()
    {
        JanelaTeste t;
        std::vector<Fonte> ordem;
        // The replaced turn throws the cancellation itself, so the test depends on neither a
        // user's click nor timing. It also checks that the turn is told that it runs for a check.
        t.janela().substituirTurnos(turnosGravados(ordem, [](Fonte, const EntradasExecucao &e, Progresso &) {
            QVERIFY(e.verificacao);
            throw ExecucaoCancelada();
        }));
        t.controle<QCheckBox>("ckNFEntr")->setChecked(true);
        t.clicar("Verificar");
        QVERIFY(t.caixas.empty());
        QCOMPARE(t.controle<QStatusBar>("Status")->currentMessage(),
                 QStringLiteral("Verificação cancelada."));
        // Here the source ends up unchecked, unlike after a check whose dialog was closed, which
        // keeps the inputs.
        QVERIFY(!t.controle<QCheckBox>("ckNFEntr")->isChecked());
        QVERIFY(t.controle<QWidget>("Verificar")->isEnabled());
        QVERIFY(t.controle<QWidget>("Recuperar")->isEnabled());
    }

    // The model keeps each row as bytes and gives back exactly the texts of camposDaAcao: as
    // recmov's table shows them (Qt::DisplayRole) and as its CSV writes them (campos), accented
    // letters, an empty price, a text longer than 127 bytes and a row longer than the blocks the
    // rows are kept in included, whatever the rows around it.
    void modeloDevolveOsTextos_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<std::optional<double>>("preco");
        QTest::newRow("curto") << "D1" << std::optional<double>();
        QTest::newRow("acentos, preço") << "AÇÚCAR-Ñ" << std::optional<double>(31.5);
        // A price of 0 is a value and must not come back as the empty text of a missing price,
        // which the first and last rows cover.
        QTest::newRow("200 caracteres") << QString(200, QLatin1Char('x')) << std::optional<double>(0);
        QTest::newRow("maior que um bloco") << QString(70000, QChar(0xe7)) << std::optional<double>();
    }

    void modeloDevolveOsTextos()
    {
        QFETCH(QString, documento);
        QFETCH(std::optional<double>, preco);
        std::vector<AcaoPrevista> acoes;
        // 3 and 5 share no factor, so each pairing of action and source turns up within every 15
        // rows. Eighths are exact in binary, so the quantities, from 0 to 374.875, bring no
        // rounding of their own.
        for (int i = 0; i < 3000; ++i) {
            acoes.push_back(acao(AcaoPrevista::Tipo(i % 3), Fonte(i % 5), i / 8.0,
                                 QDate(2003, 1, 1).addDays(i)));
            // Only rows 500, 1500 and 2500 take the unusual texts. The ordinary rows before and
            // after them show whether a long row disturbs its neighbours.
            if (i % 1000 == 500) {
                acoes.back().linha.documento = documento;
                acoes.back().linha.precoMedio =
                    preco ? std::optional<Decimal>(Decimal::aproximado(*preco)) : std::nullopt;
                acoes.back().linha.origem.clear();
            }
        }
        ModeloVerificacao modelo;
        for (const AcaoPrevista &a : acoes)
            modelo.acrescentar(a);
        QCOMPARE(modelo.rowCount(), 3000);
        // Rows are read back only once all 3000 are in, so a row damaged by a later addition would
        // show up here.
        for (int linha = 0; linha < modelo.rowCount(); ++linha) {
            const AcaoPrevista &a = acoes[std::size_t(linha)];
            QCOMPARE(modelo.campos(linha), camposDaAcao(a, true));
            QStringList mostrados;
            for (int coluna = 0; coluna < modelo.columnCount(); ++coluna)
                mostrados << modelo.index(linha, coluna).data().toString();
            QCOMPARE(mostrados, camposDaAcao(a, false));
            QCOMPARE(modelo.tipo(linha), a.tipo);
            QCOMPARE(modelo.fonte(linha), a.fonte);
        }
    }

    // On a screen 1280 pixels wide the dialog shows quantity and prices with no scrolling,
    // under titles in words, for a row of the widths a stock system writes.
    void dialogoMostraQuantidadeEPrecosEm1280()
    {
        ResumoExecucao resumo;
        resumo.verificacao = true;
        resumo.fontes = {ResumoFonte{Fonte::MvEntSai}};
        AcaoPrevista a = acao(AcaoPrevista::Tipo::Acumular, Fonte::MvEntSai, 12345678.1234,
                              QDate(2003, 1, 2));
        a.linha.tipoAgente = QStringLiteral("A");
        a.linha.codigoAgente = QStringLiteral("0000000000");
        a.linha.documento = QStringLiteral("0000123456");
        a.linha.codProd = QStringLiteral("000000000123456");
        a.linha.codGrade = QStringLiteral("0000");
        a.linha.tipoMov = QStringLiteral("54");
        a.linha.precoCusto = a.linha.precoMedio = Decimal::aproximado(1234567.8912);
        a.linha.origem = QStringLiteral("MVENTSAI 01/2003-01-02/S/0000123456/000000000123456");
        ModeloVerificacao modelo;
        modelo.acrescentar(a);
        DialogoVerificacao dialogo(QStringLiteral("Firebird em 127.0.0.1, porta 3050, banco "
                                                  "/srv/firebird/estoque.fdb"),
                                   resumo, modelo);
        dialogo.show();
        // Column widths and the viewport have their final sizes only once the window is laid out
        // and exposed, so the measurements below must wait for this.
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QVERIFY(dialogo.frameGeometry().width() <= 1280);
        auto *tabela = dialogo.findChild<QTableView *>("tabela");
        const QHeaderView *cabecalho = tabela->horizontalHeader();
        for (const int coluna : {10, 11, 12}) {
            const QString titulo = modelo.headerData(coluna, Qt::Horizontal).toString();
            // A section's position counts from the viewport's left edge, so position plus width is
            // its right edge. Past the viewport's width, the column would be cut off or need
            // scrolling.
            QVERIFY2(cabecalho->sectionViewportPosition(coluna) + cabecalho->sectionSize(coluna)
                         <= tabela->viewport()->width(),
                     qPrintable(titulo));
        }
        QCOMPARE(modelo.headerData(11, Qt::Horizontal).toString(), QStringLiteral("Preço custo"));
        QCOMPARE(modelo.headerData(11, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Preço de custo"));
    }

    void dialogoOrdenaFiltraEExporta()
    {
        ResumoExecucao resumo;
        resumo.verificacao = true;
        resumo.fontes = {ResumoFonte{Fonte::Pedido}, ResumoFonte{Fonte::IniciEst}};
        resumo.fontes[0].inseridos = 2;
        resumo.fontes[0].removidos = 1;
        resumo.fontes[1].inseridos = 1;
        // The values tell a sort by text from a sort by value. As text, "10" and "100" come before
        // "2,5" and "9", and "31/12/2002" comes after "03/01/2003".
        const std::vector<AcaoPrevista> acoes{
            acao(AcaoPrevista::Tipo::Remover, Fonte::Pedido, 9, QDate(2003, 1, 2)),
            acao(AcaoPrevista::Tipo::Inserir, Fonte::Pedido, 10, QDate(2003, 1, 3)),
            acao(AcaoPrevista::Tipo::Inserir, Fonte::Pedido, 2.5, QDate(2002, 12, 31)),
            acao(AcaoPrevista::Tipo::Inserir, Fonte::IniciEst, 100, QDate(2003, 1, 1)),
        };
        ModeloVerificacao modelo;
        for (const AcaoPrevista &a : acoes)
            modelo.acrescentar(a);
        DialogoVerificacao dialogo(QStringLiteral("SQLite, arquivo /x/estoque.db"), resumo, modelo);
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Verificação"));
        QCOMPARE(dialogo.findChild<QLabel *>("banco")->text(),
                 QStringLiteral("Banco: SQLite, arquivo /x/estoque.db"));
        // The dialog's figures come from the summary, added over its sources: 2 insertions for
        // Pedido and 1 for IniciEst give 3.
        QVERIFY(dialogo.findChild<QLabel *>("figuras")->text().contains(
            QStringLiteral("A inserir: 3 · Já presentes: 0 · A acumular: 0 · A remover: 1")));
        for (const char *botao : {"exportarCsv", "recuperarAgora"})
            QVERIFY(dialogo.findChild<QPushButton *>(botao));
        QCOMPARE(dialogo.findChild<QPushButton *>("exportarCsv")->text(),
                 QStringLiteral("&Exportar CSV…"));

        auto *tabela = dialogo.findChild<QTableView *>("tabela");
        // Reads through the view's own model, not through modelo, so the texts come back in the
        // order and with the rows that the sorting and filters leave.
        const auto coluna = [&](int c) {
            QStringList valores;
            for (int linha = 0; linha < tabela->model()->rowCount(); ++linha)
                valores << tabela->model()->index(linha, c).data().toString();
            return valores;
        };
        QCOMPARE(coluna(13).size(), 4);
        QVERIFY(coluna(13)[1].startsWith(QLatin1String("PEDIDOI ")));
        tabela->sortByColumn(10, Qt::AscendingOrder); // numbers as numbers
        QCOMPARE(coluna(10), QStringList({"2,5", "9", "10", "100"}));
        tabela->sortByColumn(8, Qt::DescendingOrder); // dates as dates
        QCOMPARE(coluna(8), QStringList({"03/01/2003", "02/01/2003", "01/01/2003", "31/12/2002"}));

        auto *fonte = dialogo.findChild<QComboBox *>("filtroFonte");
        auto *tipo = dialogo.findChild<QComboBox *>("filtroAcao");
        fonte->setCurrentIndex(fonte->findText(QStringLiteral("Pedidos")));
        // The descending date order still holds under the filter: of the Pedido rows, 3 January
        // inserts, 2 January removes and 31 December inserts.
        QCOMPARE(coluna(0), QStringList({"inserir", "remover", "inserir"}));
        tipo->setCurrentIndex(tipo->findText(QStringLiteral("A inserir")));
        QCOMPARE(coluna(10), QStringList({"10", "2,5"}));
        QCOMPARE(dialogo.findChild<QLabel *>("contagem")->text(), QStringLiteral("2 de 4 linha(s)"));

        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("verificacao.csv"));
        // exportarCsv() gives a result that tests false on success and true on failure, hence the
        // negation here and its absence in the last check, where the folder "falta" does not
        // exist.
        QVERIFY(!dialogo.exportarCsv(arquivo));
        QFile csv(arquivo);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // What a spreadsheet in Portuguese opens as columns: the byte order mark, ';', the
        // values as the table shows them.
        QCOMPARE(csv.readAll(),
                 (marcaUtf8 + linhasCsv({colunasDaAcao(), camposDaAcao(acoes[1], false),
                                         camposDaAcao(acoes[2], false)}, u';'))
                     .toUtf8());
        QVERIFY(dialogo.exportarCsv(pasta.filePath(QStringLiteral("falta/x.csv"))));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstJanelaVerificacao)
#include "tst_janela_verificacao.moc"
