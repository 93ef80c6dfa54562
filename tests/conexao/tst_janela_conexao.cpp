// The setup window "Configurar conexão" as a new user meets it, on every engine: it writes an
// alias the program then opens (the file where the program reads it, readable by its owner
// alone, the password in the system keyring that com_chaveiro.sh starts for the suite, not in
// the file), names the database, proposes the character set from the database's own default,
// and creates the demo database in a new SQLite file.
#include "conexao/JanelaConexao.h"
#include "settings/Alias.h"
#include "sql/Conexao.h"
#include "sql/Plataforma.h"
#include "stock/TabelasExigidas.h"
#include "tests/support/BancoTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

class TstJanelaConexao : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pasta;

    QString arquivoDoUsuario() const
    {
        return m_pasta->filePath(QStringLiteral("config/recmovimentacao/aliases.ini"));
    }

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    // Each test sees its own empty config folders and no TERCELO_ALIASES.
    void init()
    {
        m_pasta = std::make_unique<QTemporaryDir>();
        qunsetenv("TERCELO_ALIASES");
        qputenv("XDG_CONFIG_HOME", m_pasta->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_pasta->filePath(QStringLiteral("xdg")).toLocal8Bit());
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
        novo.banco = m_pasta->filePath(QStringLiteral("demo; \"1\", teste.db"));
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

};

QTEST_MAIN(TstJanelaConexao)
#include "tst_janela_conexao.moc"
