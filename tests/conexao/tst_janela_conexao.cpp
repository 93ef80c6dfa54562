// The setup window "Configurar conexão" as a new user meets it, on every engine: it writes an
// alias the program then opens (the file where the program reads it, readable by its owner
// alone, the password in the system keyring that com_chaveiro.sh starts for the suite, not in
// the file), names the database, proposes the character set from the database's own default,
// and creates the demo database in a new SQLite file.
#include "conexao/JanelaConexao.h"
#include "settings/Alias.h"
#include "sql/Conexao.h"
#include "plataforma/Plataforma.h"
#include "stock/TabelasExigidas.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/PerfilDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QtTest>

class TstJanelaConexao : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<PerfilDeTeste> m_perfil;

    QString arquivoDoUsuario() const
    {
        return QDir::toNativeSeparators(m_perfil->configuracao()
                                        + QStringLiteral("/recmovimentacao/aliases.ini"));
    }

    // "Tercelo" as typed into the window: a server on 127.0.0.1.
    static ConfigAlias digitado(Motor motor, const QString &banco, int porta)
    {
        ConfigAlias c;
        c.nome = aliasPadrao;
        c.motor = motor;
        c.host = QStringLiteral("127.0.0.1");
        c.porta = porta;
        c.banco = banco;
        return c;
    }

private Q_SLOTS:
    void initTestCase()
    {
        EXIGIR_MOTOR_DE_TESTE();
        if (!PerfilDeTeste::disponivel())
            QSKIP("Este sistema não deixa apontar as pastas do usuário para as de um teste.");
    }

    // Each test sees its own empty config folders and no TERCELO_ALIASES.
    void init()
    {
        m_perfil.reset();
        m_pasta = std::make_unique<QTemporaryDir>();
        m_perfil = std::make_unique<PerfilDeTeste>();
        qunsetenv("TERCELO_ALIASES");
    }

    void gravaUmAliasQueOProgramaAbre()
    {
        BancoTeste banco;
        const ConfigAlias &alvo = banco.config();
        JanelaConexao janela(QStringLiteral("Estoque"));
        QCOMPARE(janela.windowTitle(), QStringLiteral("Configurar conexão"));
        ConfigAlias digitado = alvo;
        digitado.nome = QStringLiteral("Estoque");
        janela.mostrar(digitado);
        QVERIFY2(janela.testarConexao(), qPrintable(janela.resultado()));
        QVERIFY2(janela.resultado().contains(alvo.banco), qPrintable(janela.resultado()));
        QVERIFY2(janela.salvar(), qPrintable(janela.resultado()));
        QVERIFY2(janela.resultado().contains(arquivoDoUsuario()), qPrintable(janela.resultado()));

        QVERIFY(Plataforma::legivelSoPeloDono(arquivoDoUsuario()));
        QFile arquivo(arquivoDoUsuario());
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(arquivo.readAll());
        QVERIFY2(!texto.contains(QLatin1String("password")), qPrintable(texto));

        // The program's own reading of the alias opens the stock database, the password coming
        // from the keyring.
        const ConfigAlias lido = resolverAlias(QStringLiteral("Estoque"));
        QCOMPARE(lido.motor, alvo.motor);
        QCOMPARE(lido.senha, alvo.senha);
        Conexao conexao(lido);
        exigirTabelasDoEstoque(conexao, lido.nome);
    }

    void senhaNoArquivoSoAPedido()
    {
        if (BancoTeste::motor() == Motor::SQLite)
            QSKIP("Um alias SQLite não tem senha.");
        BancoTeste banco;
        // A file the user wrote: its comment and other section stay, the alias's own section
        // (whatever its letter case) is replaced.
        QDir().mkpath(QFileInfo(arquivoDoUsuario()).absolutePath());
        QFile escrito(arquivoDoUsuario());
        QVERIFY(escrito.open(QIODevice::WriteOnly));
        escrito.write("; meus bancos\n[Outro]\ndriver=sqlite\ndatabase=outro.db\n\n"
                      "[arquivo]\ndriver=sqlite\ndatabase=velho.db\n");
        escrito.close();
        JanelaConexao janela(QStringLiteral("Arquivo"));
        ConfigAlias digitado = banco.config();
        digitado.nome = QStringLiteral("Arquivo");
        janela.mostrar(digitado);
        janela.findChild<QCheckBox *>(QStringLiteral("senhaNoArquivo"))->setChecked(true);
        QVERIFY2(janela.salvar(), qPrintable(janela.resultado()));
        QFile arquivo(arquivoDoUsuario());
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(arquivo.readAll());
        for (const char *trecho : {"; meus bancos\n[Outro]\ndriver=sqlite\ndatabase=outro.db\n",
                                   "\n[Arquivo]\n", "\nuser name=", "\npassword="})
            QVERIFY2(texto.contains(QLatin1String(trecho)), qPrintable(texto));
        QVERIFY2(!texto.contains(QLatin1String("velho.db")), qPrintable(texto));
        QVERIFY(Plataforma::legivelSoPeloDono(arquivoDoUsuario()));
        Conexao conexao(resolverAlias(QStringLiteral("Arquivo")));
    }

    // The password the file held, the box unticked: "Salvar" moves it into the keyring, which
    // gives it back before the file drops it, and the program still logs in.
    void senhaDoArquivoVaiParaOChaveiro()
    {
        if (BancoTeste::motor() == Motor::SQLite)
            QSKIP("Um alias SQLite não tem senha.");
        BancoTeste banco;
        ConfigAlias digitado = banco.config();
        digitado.nome = QStringLiteral("Movida");
        {
            JanelaConexao noArquivo(digitado.nome);
            noArquivo.mostrar(digitado);
            noArquivo.findChild<QCheckBox *>(QStringLiteral("senhaNoArquivo"))->setChecked(true);
            QVERIFY2(noArquivo.salvar(), qPrintable(noArquivo.resultado()));
        }
        JanelaConexao janela(digitado.nome);
        QCOMPARE(janela.config().senha, banco.config().senha);
        janela.findChild<QCheckBox *>(QStringLiteral("senhaNoArquivo"))->setChecked(false);
        QVERIFY2(janela.salvar(), qPrintable(janela.resultado()));
        QVERIFY2(janela.resultado().contains(QLatin1String("A senha ficou no chaveiro do sistema.")),
                 qPrintable(janela.resultado()));
        QFile arquivo(arquivoDoUsuario());
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QVERIFY(!arquivo.readAll().contains("password"));
        Conexao conexao(resolverAlias(digitado.nome));
        exigirTabelasDoEstoque(conexao, digitado.nome);
    }

    void proponeOConjuntoDoBanco_data()
    {
        QTest::addColumn<QString>("doBanco");
        QTest::addColumn<QString>("proposto");
        QTest::newRow("UTF8") << "UTF8" << "UTF8";
        QTest::newRow("WIN1252") << "WIN1252" << "WIN1252";
        QTest::newRow("NONE") << "NONE" << "WIN1252";
    }

    void proponeOConjuntoDoBanco()
    {
        QFETCH(QString, doBanco);
        QFETCH(QString, proposto);
        if (BancoTeste::motor() != Motor::Firebird)
            QSKIP("Só o Firebird escolhe o conjunto de caracteres da conexão.");
        BancoTeste banco(BancoTeste::Conteudo::Vazio, Motor::Firebird, doBanco);
        JanelaConexao janela(QStringLiteral("Tercelo"));
        ConfigAlias digitado = banco.config();
        digitado.conjuntoCaracteres = QStringLiteral("ISO8859_1");
        janela.mostrar(digitado);
        QVERIFY2(janela.proporConjunto(), qPrintable(janela.resultado()));
        QCOMPARE(janela.config().conjuntoCaracteres, proposto);
    }

    // A first try of the program: the demo in a new SQLite file, then its alias.
    void criaOBancoDeDemonstracao()
    {
        if (BancoTeste::motor() != Motor::SQLite)
            QSKIP("A demonstração num arquivo novo é SQLite.");
        JanelaConexao janela(QStringLiteral("Tercelo"));
        ConfigAlias novo;
        novo.nome = QStringLiteral("Tercelo");
        // A name the alias file must quote.
        novo.banco = m_pasta->filePath(QStringLiteral("demo; '1', teste.db"));
        janela.mostrar(novo);
        QVERIFY2(janela.criarDemonstracao(), qPrintable(janela.resultado()));
        QVERIFY(Plataforma::legivelSoPeloDono(novo.banco));
        QVERIFY2(janela.testarConexao(), qPrintable(janela.resultado()));
        QVERIFY(!janela.criarDemonstracao()); // a database with tables is left alone
        QVERIFY2(janela.resultado().contains(QStringLiteral("já tem tabelas")),
                 qPrintable(janela.resultado()));
        QVERIFY(janela.salvar());
        Conexao conexao(resolverAlias());
        exigirTabelasDoEstoque(conexao, aliasPadrao);
    }

    // "demo.db" typed in a window started from another folder: the demo, the test, the save and
    // the program all take the file beside the alias file, and the window shows its whole path.
    void caminhoRelativoAoLadoDoArquivoDeAlias()
    {
        if (BancoTeste::motor() != Motor::SQLite)
            QSKIP("Um caminho relativo é de um banco SQLite.");
        const QString trabalho = m_pasta->filePath(QStringLiteral("trabalho"));
        QVERIFY(QDir().mkpath(trabalho));
        const QString antes = QDir::currentPath();
        QDir::setCurrent(trabalho);
        const auto voltar = qScopeGuard([&] { QDir::setCurrent(antes); });
        const QString esperado = QDir::toNativeSeparators(
            QFileInfo(arquivoDoUsuario()).absoluteDir().filePath(QStringLiteral("demo.db")));

        JanelaConexao janela(aliasPadrao);
        janela.findChild<QComboBox *>(QStringLiteral("motor"))->setCurrentIndex(
            janela.findChild<QComboBox *>(QStringLiteral("motor"))->findData(int(Motor::SQLite)));
        janela.findChild<QLineEdit *>(QStringLiteral("banco"))->setText(QStringLiteral("demo.db"));
        auto *caminho = janela.findChild<QLabel *>(QStringLiteral("caminhoBanco"));
        QVERIFY(caminho->isVisibleTo(&janela));
        QVERIFY2(caminho->text().contains(esperado), qPrintable(caminho->text()));
        QVERIFY2(janela.criarDemonstracao(), qPrintable(janela.resultado()));
        QVERIFY(QFileInfo::exists(esperado));
        QVERIFY(QDir(trabalho).isEmpty());
        QVERIFY2(janela.testarConexao() && janela.resultado().contains(esperado),
                 qPrintable(janela.resultado()));
        QVERIFY2(janela.salvar(), qPrintable(janela.resultado()));
        const ConfigAlias lido = resolverAlias();
        QCOMPARE(lido.banco, esperado);
        Conexao conexao(lido);
        exigirTabelasDoEstoque(conexao, aliasPadrao);
    }

    void abreOAliasComoOArquivoOEscreve_data()
    {
        QTest::addColumn<QByteArray>("secao");
        QTest::addColumn<QFileDevice::Permissions>("permissoes");
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("banco"); // relative: beside the alias file
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("senhaNoArquivo");
        const auto soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QTest::newRow("arquivo SQLite que não existe")
            << QByteArray("driver=sqlite\ndatabase=dados/sumiu.db\n") << soDono << int(Motor::SQLite)
            << "dados/sumiu.db" << "" << false;
        QTest::newRow("porta inválida")
            << QByteArray("driver=firebird\nhost=10.0.0.7\nport=30x50\ndatabase=/srv/e.fdb\n")
            << soDono << int(Motor::Firebird) << "/srv/e.fdb" << "10.0.0.7" << false;
        QTest::newRow("senha num arquivo que outros leem")
            << QByteArray("driver=postgresql\nhost=db.loja\ndatabase=estoque\npassword=x\n")
            << (soDono | QFileDevice::ReadGroup | QFileDevice::ReadOther) << int(Motor::PostgreSQL)
            << "estoque" << "db.loja" << true;
    }

    // The alias that the start-up box sent the user here for: its values as written, and why
    // the program refuses it; never a blank form that saving would put in its place.
    void abreOAliasComoOArquivoOEscreve()
    {
        QFETCH(QByteArray, secao);
        QFETCH(QFileDevice::Permissions, permissoes);
        QFETCH(int, motor);
        QFETCH(QString, banco);
        QFETCH(QString, host);
        QFETCH(bool, senhaNoArquivo);
        if (BancoTeste::motor() != Motor::SQLite)
            QSKIP("A leitura do arquivo de alias não depende do motor em teste.");
        QVERIFY(QDir().mkpath(QFileInfo(arquivoDoUsuario()).absolutePath()));
        QFile arquivo(arquivoDoUsuario());
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("[Tercelo]\n" + secao);
        arquivo.close();
        QVERIFY(arquivo.setPermissions(permissoes));
        QString recusa;
        try {
            resolverAlias();
        } catch (const std::exception &erro) {
            recusa = QString::fromUtf8(erro.what());
        }
        QVERIFY(!recusa.isEmpty());

        JanelaConexao janela(aliasPadrao);
        const ConfigAlias c = janela.config();
        QCOMPARE(int(c.motor), motor);
        QCOMPARE(c.banco, motor == int(Motor::SQLite)
                              ? QDir::toNativeSeparators(
                                    QFileInfo(arquivoDoUsuario()).absoluteDir().filePath(banco))
                              : banco);
        QCOMPARE(c.host, host);
        QCOMPARE(janela.findChild<QCheckBox *>(QStringLiteral("senhaNoArquivo"))->isChecked(),
                 senhaNoArquivo);
        QVERIFY2(janela.resultado().contains(recusa), qPrintable(janela.resultado()));
    }

    // A first launch: a guide says what to do first, SQLite and the embedded database's place
    // are proposed, the demo is created there though its folder does not exist yet, and once
    // saved the recovery window is offered.
    void primeiroUsoGuiaAteODemo()
    {
        if (BancoTeste::motor() != Motor::SQLite)
            QSKIP("A demonstração num arquivo novo é SQLite.");
        JanelaConexao janela(aliasPadrao);
        auto *guia = janela.findChild<QLabel *>(QStringLiteral("guia"));
        QVERIFY(guia->isVisibleTo(&janela));
        QVERIFY(guia->text().contains(QStringLiteral("\"Criar banco de demonstração\"")));
        QCOMPARE(janela.config().motor, Motor::SQLite);
        QCOMPARE(janela.config().banco, caminhoBancoEmbutido());
        QVERIFY(janela.resultado().isEmpty());
        QVERIFY(!QFileInfo::exists(QFileInfo(caminhoBancoEmbutido()).absolutePath()));
        QVERIFY2(janela.criarDemonstracao(), qPrintable(janela.resultado()));
        auto *abrir = janela.findChild<QPushButton *>(QStringLiteral("abrirRecuperacao"));
        QVERIFY(!abrir->isVisibleTo(&janela));
        QVERIFY2(janela.salvar(), qPrintable(janela.resultado()));
        QVERIFY(abrir->isVisibleTo(&janela));
        Conexao conexao(resolverAlias());
        exigirTabelasDoEstoque(conexao, aliasPadrao);
        JanelaConexao depois(aliasPadrao);
        QVERIFY(!depois.findChild<QLabel *>(QStringLiteral("guia"))->isVisibleTo(&depois));
    }

    void servidorQueNaoRespondeNomeiaOsCampos_data()
    {
        QTest::addColumn<int>("motor");
        QTest::newRow("PostgreSQL") << int(Motor::PostgreSQL);
        QTest::newRow("Firebird") << int(Motor::Firebird);
    }

    // In the window, where nothing is saved yet, the message sends the user to its fields.
    void servidorQueNaoRespondeNomeiaOsCampos()
    {
        QFETCH(int, motor);
        if (BancoTeste::motor() != Motor::SQLite)
            QSKIP("Nenhum servidor é alcançado.");
        JanelaConexao janela(aliasPadrao);
        janela.mostrar(digitado(Motor(motor), QStringLiteral("estoque"), 1));
        QVERIFY(!janela.testarConexao());
        if (janela.resultado().contains(QStringLiteral("cliente do Firebird não está instalada")))
            QSKIP("Sem a biblioteca cliente do Firebird (tst_cliente_firebird confere essa mensagem).");
        for (const char *trecho : {"respondeu em 127.0.0.1, porta 1 (valores desta janela, ainda "
                                   "não salvos)",
                                   "corrija os campos Host e Porta desta janela.",
                                   "\nDetalhe do driver: "})
            QVERIFY2(janela.resultado().contains(QString::fromUtf8(trecho)),
                     qPrintable(janela.resultado()));
        QVERIFY2(!janela.resultado().contains(QLatin1String("arquivo de aliases")),
                 qPrintable(janela.resultado()));
    }

    void semBancoDizQueCampoPreencher_data()
    {
        QTest::addColumn<int>("motor");
        QTest::newRow("SQLite") << int(Motor::SQLite);
        QTest::newRow("PostgreSQL") << int(Motor::PostgreSQL);
    }

    // Every button on an empty database field names the field and what goes in it.
    void semBancoDizQueCampoPreencher()
    {
        QFETCH(int, motor);
        if (BancoTeste::motor() != Motor::SQLite)
            QSKIP("Nenhum banco é alcançado.");
        JanelaConexao janela(aliasPadrao);
        janela.mostrar(digitado(Motor(motor), QString(), 0));
        for (const auto acao : {&JanelaConexao::testarConexao, &JanelaConexao::criarDemonstracao,
                                &JanelaConexao::salvar}) {
            QVERIFY(!(janela.*acao)());
            QVERIFY2(janela.resultado().startsWith(QLatin1String("Preencha o campo Banco de dados com ")),
                     qPrintable(janela.resultado()));
        }
        QVERIFY(!QFileInfo::exists(arquivoDoUsuario()));
    }
};

QTEST_MAIN(TstJanelaConexao)
#include "tst_janela_conexao.moc"
