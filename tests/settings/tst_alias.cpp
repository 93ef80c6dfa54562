// Alias resolution and opening: the embedded default, the alias file and where it is found,
// the password rule, and the errors a user meets. Every alias file holds a distinctive
// password, and every error text is checked to name the alias and never to show it.
#include "settings/Alias.h"
#include "settings/GravacaoAlias.h"
#include "plataforma/Plataforma.h"
#include "sql/Conexao.h"
#include "sql/Erros.h"
#include "sql/FalhaConexao.h"
#include "tests/support/PerfilDeTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

const QString senha = QStringLiteral("Zx9-senha-que-nunca-aparece");
constexpr int soDono = 0600;

QFileDevice::Permissions permissoesDe(int modo)
{
    QFileDevice::Permissions permissoes;
    const std::pair<int, QFileDevice::Permission> bits[] = {
        {0400, QFileDevice::ReadOwner}, {0200, QFileDevice::WriteOwner},
        {0040, QFileDevice::ReadGroup}, {0020, QFileDevice::WriteGroup},
        {0004, QFileDevice::ReadOther}, {0002, QFileDevice::WriteOther}};
    for (const auto &[bit, permissao] : bits)
        if (modo & bit)
            permissoes |= permissao;
    return permissoes;
}

} // namespace

class TstAlias : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<PerfilDeTeste> m_perfil;

    // A path of the test: under config/ the user's settings, under xdg/ the settings every
    // user shares, under data/ the user's data (PerfilDeTeste.h); elsewhere a folder of its own.
    // It has the system's own separators, as the paths the program makes and shows.
    QString caminho(const QString &relativo) const
    {
        for (const auto &[raiz, pasta] : {std::pair{QStringLiteral("config/"), m_perfil->configuracao()},
                                          std::pair{QStringLiteral("xdg/"), m_perfil->sistema()},
                                          std::pair{QStringLiteral("data/"), m_perfil->dados()}})
            if (relativo.startsWith(raiz))
                return QDir::toNativeSeparators(pasta + u'/' + relativo.mid(raiz.size()));
        return QDir::toNativeSeparators(m_pasta->filePath(relativo));
    }
    QString arquivoDoUsuario() const { return caminho("config/recmovimentacao/aliases.ini"); }
    QString arquivoDoSistema() const { return caminho("xdg/recmovimentacao/aliases.ini"); }

    // The file as a user leaves it: one that only its owner may read (no group or other bits)
    // made so as the program makes it (on Windows, by its access list).
    static void escrever(const QString &arquivo, const QString &texto, int modo = soDono)
    {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        if ((modo & 077) == 0)
            QVERIFY(Plataforma::criarArquivoDoDono(arquivo));
        QFile saida(arquivo);
        QVERIFY(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
        saida.write(texto.toUtf8());
        saida.close();
        QVERIFY(saida.setPermissions(permissoesDe(modo)));
    }

    // The message of the ErroBanco that resolving and opening the alias raises.
    static QString erroAoAbrir(const QString &alias)
    {
        try {
            Conexao conexao(resolverAlias(alias));
        } catch (const ErroBanco &erro) {
            return erro.mensagem();
        }
        return {};
    }

    static void verificarErro(const QString &mensagem, const QString &alias)
    {
        QVERIFY2(!mensagem.isEmpty(), "no error was raised");
        QVERIFY2(mensagem.contains(u'"' + alias + u'"'), qPrintable(mensagem));
        QVERIFY2(!mensagem.contains(senha), qPrintable(mensagem));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!PerfilDeTeste::disponivel())
            QSKIP("Este sistema não deixa apontar as pastas do usuário para as de um teste.");
    }
    // Each test sees its own empty user and system folders and no TERCELO_ALIASES.
    void init()
    {
        m_perfil.reset();
        m_pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pasta->isValid());
        m_perfil = std::make_unique<PerfilDeTeste>();
        qunsetenv("TERCELO_ALIASES");
    }

    void semArquivoTerceloEhOBancoEmbutido()
    {
        QVERIFY(arquivoAliases().isEmpty());
        const ConfigAlias config = resolverAlias();
        QCOMPARE(config.nome, aliasPadrao);
        QCOMPARE(config.motor, Motor::SQLite);
        QCOMPARE(config.banco, caminho("data/recmovimentacao/tercelo.db"));
        QCOMPARE(caminhoBancoEmbutido(), config.banco);

        Conexao conexao(config);
        QVERIFY(conexao.banco().isOpen());
        QVERIFY(QFileInfo::exists(config.banco));
    }

#ifdef Q_OS_UNIX
    // Whatever the umask lets others read, the embedded database is the user's alone: its
    // folder 0700 and its file 0600, also when an earlier version left them open.
    void bancoEmbutidoSoDoDono_data()
    {
        QTest::addColumn<bool>("jaExistia");
        QTest::newRow("novo") << false;
        QTest::newRow("deixado aberto") << true;
    }
    void bancoEmbutidoSoDoDono()
    {
        QFETCH(bool, jaExistia);
        const QString banco = caminho("data/recmovimentacao/tercelo.db");
        if (jaExistia)
            escrever(banco, {}, 0644);
        const mode_t antes = ::umask(022);
        { Conexao conexao(resolverAlias()); }
        ::umask(antes);
        const auto soDono = [](const QString &arquivo, QFileDevice::Permissions permitidas) {
            const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
                | QFileDevice::ExeOther;
            const QFileDevice::Permissions p = QFileInfo(arquivo).permissions();
            return !(p & outros) && (p & permitidas) == permitidas;
        };
        QVERIFY(soDono(QFileInfo(banco).absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner));
        QVERIFY(soDono(banco, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
#endif

    void aliasConfigurado()
    {
        escrever(arquivoDoUsuario(), QStringLiteral("[Outro]\ndriver=sqlite\ndatabase=x.db\n"
                                                    "[Tercelo]\ndriver=PostgreSQL\n"
                                                    "database=estoque\nhost=db.exemplo\n"
                                                    "port=5433\nUSER NAME=ordel\n"
                                                    "password=\"%1\"\n")
                                         .arg(senha));
        QCOMPARE(arquivoAliases(), arquivoDoUsuario());
        const ConfigAlias config = resolverAlias(QStringLiteral("Tercelo"));
        QCOMPARE(config.nome, QStringLiteral("Tercelo"));
        QCOMPARE(config.motor, Motor::PostgreSQL);
        QCOMPARE(config.banco, QStringLiteral("estoque"));
        QCOMPARE(config.host, QStringLiteral("db.exemplo"));
        QCOMPARE(config.porta, 5433);
        QCOMPARE(config.usuario, QStringLiteral("ordel"));
        QCOMPARE(config.senha, senha);
    }

    // A value is read as written by hand on Windows: backslashes kept (Qt's INI reader took
    // them for escapes: "C:adosSTOQUE.FDB"), "\\\\" one backslash, a quoted value whole, a ';'
    // ending an unquoted one, a byte-order mark skipped.
    void valorComoEscrito_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("lido");
        QTest::newRow("caminho do Windows") << "C:\\Dados\\ESTOQUE.FDB" << "C:\\Dados\\ESTOQUE.FDB";
        QTest::newRow("letras de escape") << "C:\\novo\\tabela\\x.fdb" << "C:\\novo\\tabela\\x.fdb";
        QTest::newRow("barras dobradas") << "C:\\\\Dados\\\\E.FDB" << "C:\\Dados\\E.FDB";
        QTest::newRow("entre aspas") << "\"C:\\\\Dados\\\\A;B \\\"x\\\".FDB\"" << "C:\\Dados\\A;B \"x\".FDB";
        QTest::newRow("comentário") << "/srv/e.fdb   ; o banco da loja" << "/srv/e.fdb";
        QTest::newRow("acentos e espaços") << "C:\\Users\\João Araújo\\e.fdb" << "C:\\Users\\João Araújo\\e.fdb";
    }
    void valorComoEscrito()
    {
        QFETCH(QString, escrito);
        QFETCH(QString, lido);
        escrever(arquivoDoUsuario(), QStringLiteral("\uFEFF; aliases da loja\r\n[Tercelo]\r\n"
                                                    "driver=firebird\r\nhost=127.0.0.1\r\n"
                                                    "database=%1\r\n").arg(escrito));
        QCOMPARE(resolverAlias().banco, lido);
    }

    // "Salvar" writes a path as a Windows user would write it by hand, in quotes only when the
    // reader would take it otherwise, and the program reads back what was saved.
    void gravadoComoSeEscreve_data()
    {
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("linha");
        QTest::newRow("caminho do Windows") << "C:\\Users\\João Araújo\\ESTOQUE.FDB"
                                            << "database=C:\\Users\\João Araújo\\ESTOQUE.FDB";
        QTest::newRow("pasta da rede") << "\\\\servidor\\dados\\E.FDB"
                                       << "database=\"\\\\\\\\servidor\\\\dados\\\\E.FDB\"";
        QTest::newRow("ponto e vírgula") << "C:\\A;B\\E.FDB" << "database=\"C:\\\\A;B\\\\E.FDB\"";
    }
    void gravadoComoSeEscreve()
    {
        QFETCH(QString, banco);
        QFETCH(QString, linha);
        ConfigAlias config;
        config.nome = aliasPadrao;
        config.motor = Motor::Firebird;
        config.host = QStringLiteral("127.0.0.1");
        config.banco = banco;
        gravarAlias(arquivoDoUsuario(), config, true);
        QFile arquivo(arquivoDoUsuario());
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(arquivo.readAll());
        QVERIFY2(texto.contains(linha + u'\n') || texto.contains(linha + QStringLiteral("\r\n")),
                 qPrintable(texto));
        QCOMPARE(resolverAlias().banco, banco);
    }

    // PostgreSQL's primary and standby: the servers in order, one port each or one for all.
    void variosServidores_data()
    {
        QTest::addColumn<QString>("portas");
        QTest::addColumn<int>("porta");
        QTest::addColumn<QList<int>>("cadaPorta");
        QTest::newRow("uma porta por servidor") << "5484,5434" << 0 << QList<int>{5484, 5434};
        QTest::newRow("uma porta para todos") << "5484" << 5484 << QList<int>{};
    }
    void variosServidores()
    {
        QFETCH(QString, portas);
        QFETCH(int, porta);
        QFETCH(QList<int>, cadaPorta);
        escrever(arquivoDoUsuario(), QStringLiteral("[Tercelo]\ndriver=postgresql\ndatabase=e\n"
                                                    "host=db1.exemplo,db2.exemplo\nport=%1\n")
                                         .arg(portas));
        const ConfigAlias config = resolverAlias();
        QCOMPARE(config.host, QStringLiteral("db1.exemplo,db2.exemplo"));
        QCOMPARE(config.porta, porta);
        QCOMPARE(config.portas, cadaPorta);
    }

    // What a section leaves out: the shipped user name, no password, no host, the engine's
    // port; a relative SQLite file lies beside the alias file; the section's name may differ
    // in letter case.
    void valoresOmitidos()
    {
        escrever(arquivoDoUsuario(), QStringLiteral("[tercelo]\ndriver=sqlite\n"
                                                    "database=dados/estoque.db\n"));
        escrever(caminho("config/recmovimentacao/dados/estoque.db"), QString());
        const ConfigAlias config = resolverAlias();
        QCOMPARE(config.motor, Motor::SQLite);
        QCOMPARE(config.banco, caminho("config/recmovimentacao/dados/estoque.db"));
        QCOMPARE(config.usuario, QStringLiteral("SYSDBA"));
        QVERIFY(config.senha.isEmpty());
        QVERIFY(config.host.isEmpty());
        QCOMPARE(config.porta, 0);
    }

    void arquivoEmVigor_data()
    {
        QTest::addColumn<bool>("variavel");
        QTest::addColumn<bool>("doUsuario");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("o do usuário antes do do sistema") << false << true << "usuario";
        QTest::newRow("o do sistema, sem o do usuário") << false << false << "sistema";
        QTest::newRow("o da variável antes de todos") << true << true << "variavel";
    }
    void arquivoEmVigor()
    {
        QFETCH(bool, variavel);
        QFETCH(bool, doUsuario);
        QFETCH(QString, esperado);
        const auto definir = [this](const QString &arquivo, const QString &banco) {
            escrever(caminho(banco + ".db"), QString());
            escrever(arquivo, QStringLiteral("[Tercelo]\ndriver=sqlite\ndatabase=%1\n")
                                  .arg(caminho(banco + ".db")));
        };
        definir(arquivoDoSistema(), QStringLiteral("sistema"));
        if (doUsuario)
            definir(arquivoDoUsuario(), QStringLiteral("usuario"));
        if (variavel) {
            definir(caminho("outro/aliases.ini"), QStringLiteral("variavel"));
            qputenv("TERCELO_ALIASES", caminho("outro/aliases.ini").toLocal8Bit());
        }
        QCOMPARE(resolverAlias().banco, caminho(esperado + ".db"));
    }

#ifdef Q_OS_UNIX // the permission bits of a file
    void senhaSoComArquivoLegivelPeloDono_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("0600") << 0600 << true;
        QTest::newRow("0400") << 0400 << true;
        QTest::newRow("0640") << 0640 << false;
        QTest::newRow("0604") << 0604 << false;
        QTest::newRow("0644") << 0644 << false;
        QTest::newRow("0620: escrita do grupo") << 0620 << false;
    }
    void senhaSoComArquivoLegivelPeloDono()
    {
        QFETCH(int, modo);
        QFETCH(bool, aceita);
        escrever(arquivoDoUsuario(),
                 QStringLiteral("[Tercelo]\ndriver=firebird\ndatabase=/srv/estoque.fdb\n"
                                "password=%1\n").arg(senha), modo);
        if (aceita) {
            QCOMPARE(resolverAlias().senha, senha);
            return;
        }
        const QString mensagem = erroAoAbrir(aliasPadrao);
        verificarErro(mensagem, aliasPadrao);
        QVERIFY2(mensagem.contains(QStringLiteral("chmod 600 \"%1\"").arg(arquivoDoUsuario())),
                 qPrintable(mensagem));
    }
#endif

    // A login refused with the file's password sends the user to that password, not to the
    // keyring, which it wins over.
    void senhaDoArquivoRecusadaAconselhaOArquivo()
    {
        escrever(arquivoDoUsuario(),
                 QStringLiteral("[Tercelo]\ndriver=postgresql\nhost=db.loja\ndatabase=estoque\n"
                                "password=%1\n").arg(senha));
        const QString mensagem =
            mensagemFalhaConexao(resolverAlias(), FalhaConexao::LoginRecusado, QStringLiteral("x"));
        QVERIFY2(mensagem.contains(QStringLiteral("O que fazer: Confira \"user name\" em %1 e a "
                                                  "senha em password= (a do arquivo vale mais")
                                       .arg(arquivoDoUsuario())),
                 qPrintable(mensagem));
        QVERIFY2(!mensagem.contains(QLatin1String("recmov-senha")), qPrintable(mensagem));
        QVERIFY(!mensagem.contains(senha));
    }

    void semSenhaQualquerLeitorServe()
    {
        escrever(caminho("x.db"), QString());
        escrever(arquivoDoUsuario(),
                 QStringLiteral("[Tercelo]\ndriver=sqlite\ndatabase=%1\n").arg(caminho("x.db")),
                 0644);
        QCOMPARE(resolverAlias().banco, caminho("x.db"));
    }

    // Configuration mistakes: each is refused before any database is reached.
    void erroDeConfiguracao_data()
    {
        QTest::addColumn<QString>("secao");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("trecho");
        const QString valida = QStringLiteral("[Tercelo]\ndriver=sqlite\ndatabase=/x.db\n");
        QTest::newRow("driver desconhecido") << "[Tercelo]\ndriver=oracle\ndatabase=x\n"
                                             << "Tercelo" << "\"oracle\"";
        QTest::newRow("sem driver") << "[Tercelo]\ndatabase=x\n" << "Tercelo" << "driver=";
        QTest::newRow("sem banco") << "[Tercelo]\ndriver=firebird\n" << "Tercelo" << "database=";
        QTest::newRow("porta inválida") << "[Tercelo]\ndriver=postgresql\ndatabase=e\nport=x5\n"
                                        << "Tercelo" << "\"x5\"";
        QTest::newRow("uma porta a menos que os servidores")
            << "[Tercelo]\ndriver=postgresql\ndatabase=e\nhost=a,b,c\nport=5432,5433\n"
            << "Tercelo" << "uma porta para cada servidor";
        QTest::newRow("vários servidores no firebird")
            << "[Tercelo]\ndriver=firebird\ndatabase=/e.fdb\nhost=a,b\n" << "Tercelo"
            << "só o driver postgresql aceita";
        QTest::newRow("alias não definido") << valida << "Vendas" << "não está definido";
        QTest::newRow("sem arquivo, alias não é Tercelo") << QString() << "Vendas"
                                                          << "aliases.ini";
    }
    void erroDeConfiguracao()
    {
        QFETCH(QString, secao);
        QFETCH(QString, alias);
        QFETCH(QString, trecho);
        if (!secao.isNull())
            escrever(arquivoDoUsuario(), secao + QStringLiteral("password=%1\n").arg(senha));
        const QString mensagem = erroAoAbrir(alias);
        verificarErro(mensagem, alias);
        QVERIFY2(mensagem.contains(trecho), qPrintable(mensagem));
    }

    void variavelIndicaArquivoQueNaoExiste()
    {
        qputenv("TERCELO_ALIASES", caminho("nao-existe.ini").toLocal8Bit());
        const QString mensagem = erroAoAbrir(aliasPadrao);
        verificarErro(mensagem, aliasPadrao);
        QVERIFY2(mensagem.contains(caminho("nao-existe.ini")), qPrintable(mensagem));
    }

    // An SQLite alias names a database file that must exist: a mistyped path, or a folder, is
    // refused, naming the alias and the path, and no empty database is left in its place.
    void sqliteSemArquivoNaoCriaBanco_data()
    {
        // database as written, %1 for the test's folder; esperado within that folder.
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("caminho relativo") << "dados/estoqe.db"
                                          << "config/recmovimentacao/dados/estoqe.db" << " não existe";
        QTest::newRow("caminho absoluto") << "%1/estoqe.db" << "estoqe.db" << " não existe";
        QTest::newRow("uma pasta") << "dados" << "config/recmovimentacao/dados"
                                   << " é uma pasta, não um arquivo";
    }
    void sqliteSemArquivoNaoCriaBanco()
    {
        QFETCH(QString, database);
        QFETCH(QString, esperado);
        QFETCH(QString, motivo);
        if (database.contains(QStringLiteral("%1")))
            database = database.arg(m_pasta->path());
        database = QDir::toNativeSeparators(database);
        esperado = caminho(esperado);
        QDir().mkpath(caminho("config/recmovimentacao/dados"));
        escrever(arquivoDoUsuario(), QStringLiteral("[Tercelo]\ndriver=sqlite\ndatabase=%1\n"
                                                    "password=%2\n").arg(database, senha));
        const QString mensagem = erroAoAbrir(aliasPadrao);
        verificarErro(mensagem, aliasPadrao);
        QVERIFY2(mensagem.contains(esperado + motivo), qPrintable(mensagem));
        QVERIFY(!QFileInfo(esperado).isFile());
    }

    // A well-formed alias whose database cannot be reached: the driver's reason, the alias,
    // and still no password. Nothing listens on port 1 of the loopback.
    void bancoInacessivel_data()
    {
        QTest::addColumn<QString>("secao");
        QTest::newRow("postgresql") << "driver=postgresql\nhost=127.0.0.1\nport=1\ndatabase=e\n";
        QTest::newRow("firebird") << "driver=firebird\nhost=127.0.0.1\nport=1\ndatabase=/e.fdb\n";
        QTest::newRow("sqlite numa pasta que não existe")
            << "driver=sqlite\ndatabase=/nao/existe/estoque.db\n";
    }
    void bancoInacessivel()
    {
        QFETCH(QString, secao);
        escrever(arquivoDoUsuario(), QStringLiteral("[Tercelo]\n%1user name=SYSDBA\n"
                                                    "password=%2\n").arg(secao, senha));
        verificarErro(erroAoAbrir(aliasPadrao), aliasPadrao);
    }
};

QTEST_GUILESS_MAIN(TstAlias)
#include "tst_alias.moc"
