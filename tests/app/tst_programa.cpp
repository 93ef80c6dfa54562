// The program as users know it: the real message boxes with its name as title and Qt's own
// texts in Portuguese, the edit fields' context menu in Portuguese, the start that fails
// with the reason in Portuguese and no name of the program's internals, and signals that end
// the program while its start-up box is open.
#include "JanelaTeste.h"

#include "app/Inicio.h"
#include "app/JanelaHistorico.h"
#include "app/Programa.h"
#include "rebuild/Diario.h"
#include "settings/Alias.h"
#include "tests/support/PerfilDeTeste.h"

#include <QDialogButtonBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <csignal>
#ifdef Q_OS_UNIX
#include <sys/types.h>
#endif

namespace {

// The texts of a menu's actions without their accelerator marks.
QStringList textosDoMenu(const QMenu &menu)
{
    QStringList textos;
    for (const QAction *acao : menu.actions())
        if (!acao->isSeparator())
            textos << acao->text().remove(u'&').section(u'\t', 0, 0);
    return textos;
}

class CaixasDaPartida final : public Caixas {
public:
    void informacao(QWidget *, const QString &texto, const QString &) override { erros << texto; }
    void simples(QWidget *, const QString &texto) override { erros << texto; }
    void sucesso(QWidget *, const QString &texto, const QString &,
                 const std::function<QList<QStringList>()> &) override
    {
        erros << texto;
    }
    void erro(QWidget *, const QString &texto, const QString &) override { erros << texto; }
    bool erroDePartida(QWidget *, const QString &texto) override
    {
        erros << texto;
        return configurar;
    }
    bool verificacao(QWidget *, const QString &, const ResumoExecucao &,
                     ModeloVerificacao &) override
    {
        return false;
    }
    QStringList erros;
    bool configurar = false; // the answer to "Configurar conexão…"
};

} // namespace

class TestePrograma : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tiposDeArquivoEmPortugues();
    void caixasReais_data();
    void caixasReais();
    void caixasComSegundoBotao_data();
    void caixasComSegundoBotao();
    void menuDeContextoDosCampos_data();
    void menuDeContextoDosCampos();
    void partidaRecusadaEmPortugues_data();
    void partidaRecusadaEmPortugues();
#ifdef Q_OS_UNIX // POSIX signals
    void sinalComACaixaDaPartidaAberta_data();
    void sinalComACaixaDaPartidaAberta();
#endif
    void primeiroUsoVaiAConfiguracao();
    void historicoCabeEm1280();
};

void TestePrograma::initTestCase()
{
    QVERIFY2(instalarTraducoesDoQt(), "as traduções do Qt (qt6-translations-l10n) não carregaram");
}

// The file chooser names a folder in Portuguese, as it names everything else.
void TestePrograma::tiposDeArquivoEmPortugues()
{
    QTemporaryDir pasta;
    const QString tipo = QFileIconProvider().type(QFileInfo(pasta.path()));
#ifdef Q_OS_WIN
    QCOMPARE(tipo, QStringLiteral("Pasta de arquivos"));
#else
    QCOMPARE(tipo, QStringLiteral("Pasta"));
#endif
}

void TestePrograma::caixasReais_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("icone");
    QTest::newRow("informacao") << int(CaixaMostrada::Informacao) << "Informação"
                                << int(QMessageBox::Information);
    QTest::newRow("simples") << int(CaixaMostrada::Simples) << nomeDoPrograma
                             << int(QMessageBox::NoIcon);
    QTest::newRow("erro") << int(CaixaMostrada::Erro) << nomeDoPrograma
                          << int(QMessageBox::Critical);
}

// Each box is read while it is open, then closed with its button.
void TestePrograma::caixasReais()
{
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    QFETCH(int, icone);
    QString tituloVisto, textoVisto, complementoVisto, botaoOk;
    int iconeVisto = -1;
    QTimer::singleShot(0, this, [&] {
        QMessageBox *caixa = nullptr;
        for (QWidget *janela : QApplication::topLevelWidgets())
            if (janela->isVisible() && qobject_cast<QMessageBox *>(janela))
                caixa = qobject_cast<QMessageBox *>(janela);
        QVERIFY(caixa);
        tituloVisto = caixa->windowTitle();
        textoVisto = caixa->text();
        complementoVisto = caixa->informativeText();
        iconeVisto = caixa->icon();
        botaoOk = caixa->button(QMessageBox::Ok)->text();
        caixa->button(QMessageBox::Ok)->click();
    });
    const std::unique_ptr<Caixas> caixas = caixasModais();
    const QString texto = QStringLiteral("Dados recuperados com sucesso!");
    switch (tipo) {
    case CaixaMostrada::Informacao: caixas->informacao(nullptr, texto, QStringLiteral("Pedidos: 3")); break;
    case CaixaMostrada::Simples: caixas->simples(nullptr, texto); break;
    case CaixaMostrada::Erro: caixas->erro(nullptr, texto); break;
    }
    QCOMPARE(tituloVisto, titulo);
    QCOMPARE(textoVisto, texto);
    QCOMPARE(iconeVisto, icone);
    QCOMPARE(botaoOk, QStringLiteral("OK"));
    if (tipo == CaixaMostrada::Informacao)
        QCOMPARE(complementoVisto, QStringLiteral("Pedidos: 3"));
}

void TestePrograma::caixasComSegundoBotao_data()
{
    QTest::addColumn<bool>("partida");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("apertar");
    QTest::newRow("partida, OK") << true << "Configurar conexão…" << false;
    QTest::newRow("partida, configurar") << true << "Configurar conexão…" << true;
    QTest::newRow("sucesso, ver histórico") << false << "Ver histórico" << true;
}

// The start-up error box offers "Configurar conexão…" beside "OK", the success box "Ver
// histórico" when a journal is kept; each tells which was pressed.
void TestePrograma::caixasComSegundoBotao()
{
    QFETCH(bool, partida);
    QFETCH(QString, botao);
    QFETCH(bool, apertar);
    QStringList botoes;
    QTimer::singleShot(0, this, [&] {
        for (QWidget *janela : QApplication::topLevelWidgets())
            if (auto *caixa = qobject_cast<QMessageBox *>(janela); caixa && caixa->isVisible()) {
                QAbstractButton *outro = nullptr;
                for (QAbstractButton *b : caixa->buttons()) {
                    botoes << b->text().remove(u'&');
                    if (b != caixa->button(QMessageBox::Ok))
                        outro = b;
                }
                (apertar ? outro : caixa->button(QMessageBox::Ok))->click();
            }
    });
    const std::unique_ptr<Caixas> caixas = caixasModais();
    int historicosPedidos = 0;
    if (partida) {
        QCOMPARE(caixas->erroDePartida(nullptr, QStringLiteral("falhou")), apertar);
    } else {
        // The journal's window opens modal: close it as it shows.
        QTimer::singleShot(50, this, [] {
            for (QWidget *janela : QApplication::topLevelWidgets())
                if (janela->isVisible() && qobject_cast<QDialog *>(janela))
                    qobject_cast<QDialog *>(janela)->reject();
        });
        caixas->sucesso(nullptr, QStringLiteral("Dados recuperados com sucesso!"), {}, [&] {
            ++historicosPedidos;
            return QList<QStringList>{{QStringLiteral("Quando")}};
        });
        QCOMPARE(historicosPedidos, 1);
    }
    QStringList esperados{botao, QStringLiteral("OK")};
    esperados.sort();
    botoes.sort();
    QCOMPARE(botoes, esperados);
}

void TestePrograma::menuDeContextoDosCampos_data()
{
    QTest::addColumn<QString>("campo");
    QTest::newRow("TipoPedido") << "TipoPedido";
    QTest::newRow("DataIni") << "DataIni";
}

void TestePrograma::menuDeContextoDosCampos()
{
    QFETCH(QString, campo);
    JanelaTeste t;
    const std::unique_ptr<QMenu> menu(
        t.controle<QLineEdit>(campo.toLatin1().constData())->createStandardContextMenu());
    const QStringList textos = textosDoMenu(*menu);
    for (const char *esperado : {"Desfazer", "Refazer", "Recortar", "Copiar", "Colar", "Excluir",
                                 "Selecionar tudo"})
        QVERIFY2(textos.contains(QString::fromUtf8(esperado)), qPrintable(textos.join(u'|')));
    QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
             QStringLiteral("Cancelar"));
}

void TestePrograma::partidaRecusadaEmPortugues_data()
{
    QTest::addColumn<QString>("secao");
    QTest::addColumn<QString>("inicio");
    QTest::newRow("alias ausente") << "[Outro]\ndriver=sqlite\ndatabase=vazio.db\n"
                                   << "Não foi possível abrir o alias \"Tercelo\": não está definido";
    QTest::newRow("banco sem as tabelas") << "[Tercelo]\ndriver=sqlite\ndatabase=vazio.db\n"
                                          << "O banco do alias \"Tercelo\" não é o do sistema";
    QTest::newRow("arquivo que não é um banco") << "[Tercelo]\ndriver=sqlite\ndatabase=aliases.ini\n"
                                               << "O banco do alias \"Tercelo\" (";
    QTest::newRow("driver desconhecido") << "[Tercelo]\ndriver=paradox\ndatabase=vazio.db\n"
                                         << "Não foi possível abrir o alias \"Tercelo\": ";
}

void TestePrograma::partidaRecusadaEmPortugues()
{
    QFETCH(QString, secao);
    QFETCH(QString, inicio);
    QTemporaryDir pasta;
    QFile vazio(pasta.filePath(QStringLiteral("vazio.db")));
    QVERIFY(vazio.open(QIODevice::WriteOnly));
    QFile aliases(pasta.filePath(QStringLiteral("aliases.ini")));
    QVERIFY(aliases.open(QIODevice::WriteOnly));
    aliases.write(secao.toUtf8());
    aliases.close();
    qputenv(variavelArquivoAliases.toLatin1().constData(), aliases.fileName().toLocal8Bit());

    // The box offers "Configurar conexão…": chosen, the setup program is started.
    for (bool configurar : {false, true}) {
        CaixasDaPartida caixas;
        caixas.configurar = configurar;
        int configuracoes = 0;
        QVERIFY(!abrirJanela(caixas, [&] { ++configuracoes; }));
        QCOMPARE(caixas.erros.size(), 1);
        // The reason itself comes first: no type name stands before it.
        QVERIFY2(caixas.erros[0].startsWith(inicio), qPrintable(caixas.erros[0]));
        // A file that SQLite cannot read is damaged, not a database without the stock tables.
        if (secao.contains(u"aliases.ini"))
            QVERIFY2(caixas.erros[0].contains(u"está danificado"), qPrintable(caixas.erros[0]));
        QCOMPARE(configuracoes, int(configurar));
    }
}

#ifdef Q_OS_UNIX
void TestePrograma::sinalComACaixaDaPartidaAberta_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
}

// The program started as a shell script starts a background job (SIGINT ignored), on a database
// that is not the stock system's: with its error box open, waiting for OK, the signal ends it.
void TestePrograma::sinalComACaixaDaPartidaAberta()
{
    QFETCH(int, sinal);
    QTemporaryDir pasta;
    QFile(pasta.filePath(QStringLiteral("vazio.db"))).open(QIODevice::WriteOnly);
    QFile aliases(pasta.filePath(QStringLiteral("aliases.ini")));
    QVERIFY(aliases.open(QIODevice::WriteOnly));
    aliases.write("[Tercelo]\ndriver=sqlite\ndatabase=vazio.db\n");
    aliases.close();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(variavelArquivoAliases, aliases.fileName());
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess janela;
    janela.setProcessEnvironment(ambiente);
    janela.setChildProcessModifier([] { std::signal(SIGINT, SIG_IGN); });
    janela.start(QStringLiteral(RECMOV_JANELA), QStringList{});
    QVERIFY(janela.waitForStarted());

    // The box is open once the program sleeps, waiting for the user, for half a second on end.
    const QString estado = QStringLiteral("/proc/%1/status").arg(janela.processId());
    int dormindo = 0;
    for (int i = 0; i < 200 && dormindo < 5 && janela.state() == QProcess::Running; ++i) {
        QFile arquivo(estado);
        const bool dorme = arquivo.open(QIODevice::ReadOnly)
                           && arquivo.readAll().contains("State:\tS (sleeping)");
        dormindo = dorme ? dormindo + 1 : 0;
        QTest::qWait(100);
    }
    QCOMPARE(janela.state(), QProcess::Running);
    QCOMPARE(dormindo, 5);
    ::kill(pid_t(janela.processId()), sinal);
    const bool terminou = janela.waitForFinished(10000);
    if (!terminou)
        janela.kill();
    QVERIFY2(terminou, "o programa não terminou com o sinal");
    QCOMPARE(janela.exitStatus(), QProcess::CrashExit);
}
#endif

// A first launch, with neither an alias file nor the embedded database, goes to the setup
// program and creates no database; once the embedded database exists, the window opens on it.
void TestePrograma::primeiroUsoVaiAConfiguracao()
{
    if (!PerfilDeTeste::disponivel())
        QSKIP("Este sistema não deixa apontar as pastas do usuário para as de um teste.");
    const PerfilDeTeste perfil;
    qunsetenv(variavelArquivoAliases.toLatin1().constData());
    CaixasDaPartida caixas;
    int configuracoes = 0;
    QVERIFY(!abrirJanela(caixas, [&] { ++configuracoes; }));
    QCOMPARE(configuracoes, 1);
    QVERIFY(caixas.erros.isEmpty());
    QVERIFY(!QFileInfo::exists(caminhoBancoEmbutido()));
}

// The journal's window, on a screen 1280 pixels wide, shows every column of runs and checks of
// every source with a long error, without scrolling sideways; a check's figures say what a run
// would do, not what it did.
void TestePrograma::historicoCabeEm1280()
{
    std::vector<QJsonObject> linhas;
    for (int i = 0; i < 40; ++i) {
        RegistroDiario r;
        r.quando = QDateTime(QDate(2026, 12, 18), QTime(9, 30));
        r.usuario = QStringLiteral("joao.araujo");
        r.programa = QStringLiteral("janela");
        r.alias = QStringLiteral("Tercelo");
        r.verificacao = i % 2 == 0;
        r.fontes = {Fonte::Pedido, Fonte::IniciEst, Fonte::NFEntr, Fonte::MvEntSai, Fonte::Inventario};
        r.entradas.periodo = {QStringLiteral("01/01/2003"), QStringLiteral("31/12/2026")};
        for (Fonte f : r.fontes)
            r.resumo.fontes.push_back(ResumoFonte{f, 123456, 12345, 0, 3, 2});
        r.resultado = i == 39 ? QStringLiteral("erro") : QStringLiteral("concluída");
        if (i == 39)
            r.erro = QStringLiteral("O servidor não respondeu em 30 s: a conexão com o servidor "
                                    "Firebird em 127.0.0.1, porta 3050, foi perdida durante a fonte "
                                    "Notas de entrada.");
        r.milissegundos = 1234567;
        linhas.push_back(r.json());
    }
    const QList<QStringList> tabela = tabelaDoDiario(linhas);
    QCOMPARE(tabela[1][7], QStringLiteral("61.725 a inserir"));
    QCOMPARE(tabela[2][7], QStringLiteral("61.725"));

    JanelaHistorico janela(tabela);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QVERIFY(janela.frameGeometry().width() <= 1280);
    auto *grade = janela.findChild<QTableWidget *>(QStringLiteral("tabela"));
    QVERIFY(grade);
    QCOMPARE(grade->rowCount(), 40);
    const QHeaderView *colunas = grade->horizontalHeader();
    QCOMPARE(grade->horizontalScrollBar()->maximum(), 0);
    for (int coluna = 0; coluna < grade->columnCount(); ++coluna)
        QVERIFY2(colunas->sectionViewportPosition(coluna) + colunas->sectionSize(coluna)
                     <= grade->viewport()->width(),
                 qPrintable(tabela[0][coluna]));
    QCOMPARE(grade->item(39, 10)->toolTip().left(6), QStringLiteral("erro: "));
}

QTEST_MAIN(TestePrograma)
#include "tst_programa.moc"
