// A machine with no keyring service, as a new user's often is (sem_chaveiro.sh takes the D-Bus
// session away): "Salvar" in "Configurar conexão" never loses a password that worked, says
// so in Portuguese and offers to keep the password in the alias file; recmov-senha gives the
// same advice. Saving and storing connect to no server, so no server is needed.
#include "conexao/JanelaConexao.h"
#include "settings/Alias.h"
#include "plataforma/Plataforma.h"

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

const QString alias = QStringLiteral("Estoque");
const QString senha = QStringLiteral("s3nh@; \"antiga\"");

// The alias file as a user wrote it: a comment, another alias, and the server alias with its
// password, quoted as the file needs it.
const QByteArray arquivoDoUsuario =
    "; bancos da loja\n[Local]\ndriver=sqlite\ndatabase=loja.db\n\n"
    "[Estoque]\ndriver=postgresql\nhost=127.0.0.1\nport=5433\ndatabase=estoque\n"
    "user name=ordel\npassword=\"s3nh@; \\\"antiga\\\"\"\n";

QByteArray conteudo(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace

class TstSemChaveiro : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pasta;

    QString arquivo() const
    {
        return m_pasta->filePath(QStringLiteral("config/recmovimentacao/aliases.ini"));
    }

    void escreverArquivoDoUsuario()
    {
        QVERIFY(Plataforma::criarPastaDoDono(QFileInfo(arquivo()).absolutePath()));
        QVERIFY(Plataforma::criarArquivoDoDono(arquivo()));
        QFile escrito(arquivo());
        QVERIFY(escrito.open(QIODevice::WriteOnly));
        escrito.write(arquivoDoUsuario);
    }

private Q_SLOTS:
    void init()
    {
        m_pasta = std::make_unique<QTemporaryDir>();
        qunsetenv("TERCELO_ALIASES");
        qputenv("XDG_CONFIG_HOME", m_pasta->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_pasta->filePath(QStringLiteral("xdg")).toLocal8Bit());
    }

    void salvarNaoPerdeASenha_data()
    {
        QTest::addColumn<bool>("haviaArquivo");
        QTest::newRow("a senha estava no arquivo") << true;
        QTest::newRow("primeiro alias, sem arquivo") << false;
    }

    // The keyring fails: the file stays byte for byte as it was (or is not made), the window
    // says why in Portuguese, the keyring's own words last, and offers "Gravar a senha no
    // arquivo", which saves the alias with its password in the file.
    void salvarNaoPerdeASenha()
    {
        QFETCH(bool, haviaArquivo);
        if (haviaArquivo)
            escreverArquivoDoUsuario();
        JanelaConexao janela(alias);
        if (!haviaArquivo) {
            ConfigAlias digitado;
            digitado.nome = alias;
            digitado.motor = Motor::PostgreSQL;
            digitado.host = QStringLiteral("127.0.0.1");
            digitado.banco = QStringLiteral("estoque");
            digitado.senha = senha;
            janela.mostrar(digitado);
        }
        QCOMPARE(janela.config().senha, senha);
        janela.findChild<QCheckBox *>(QStringLiteral("senhaNoArquivo"))->setChecked(false);
        auto *oferta = janela.findChild<QPushButton *>(QStringLiteral("gravarNoArquivo"));
        QVERIFY(!oferta->isVisibleTo(&janela));

        QVERIFY(!janela.salvar());
        QCOMPARE(conteudo(arquivo()), haviaArquivo ? arquivoDoUsuario : QByteArray());
        QCOMPARE(QFileInfo::exists(arquivo()), haviaArquivo);
        const QStringList linhas = janela.resultado().split(u'\n');
        QVERIFY2(linhas.first().contains(QStringLiteral("Nada foi salvo: o arquivo %1 ficou como "
                                                        "estava.").arg(arquivo()))
                     && linhas.first().contains(QLatin1String("\"Gravar a senha no arquivo\"")),
                 qPrintable(janela.resultado()));
        QVERIFY2(linhas.size() == 2 && linhas.last().startsWith(QLatin1String("Detalhe do chaveiro: ")),
                 qPrintable(janela.resultado()));
        QVERIFY(!janela.resultado().contains(senha));
        QVERIFY(oferta->isVisibleTo(&janela));
        QCOMPARE(oferta->text().remove(u'&'), QStringLiteral("Gravar a senha no arquivo"));

        oferta->click();
        QVERIFY2(janela.resultado().contains(QLatin1String("A senha ficou no arquivo.")),
                 qPrintable(janela.resultado()));
        QVERIFY(!oferta->isVisibleTo(&janela));
        QVERIFY(Plataforma::legivelSoPeloDono(arquivo()));
        QCOMPARE(resolverAlias(alias).senha, senha);
        if (haviaArquivo)
            QVERIFY(conteudo(arquivo()).startsWith("; bancos da loja\n[Local]\n"));
    }

    // recmov-senha stores nothing, says why and what to do instead, the keyring's own words
    // last.
    void recmovSenhaAconselhaOArquivo()
    {
        escreverArquivoDoUsuario();
        QProcess programa;
        programa.setProcessChannelMode(QProcess::MergedChannels);
        programa.start(QStringLiteral(RECMOV_SENHA), {alias});
        QVERIFY(programa.waitForStarted());
        programa.write("outra senha\n");
        programa.closeWriteChannel();
        QVERIFY(programa.waitForFinished());
        const QString saida = QString::fromLocal8Bit(programa.readAll()).trimmed();
        QCOMPARE(programa.exitCode(), 1);
        const QStringList linhas = saida.split(u'\n');
        QVERIFY2(linhas.first().startsWith(QStringLiteral("O chaveiro do sistema não guardou a "
                                                          "senha do alias \"Estoque\""))
                     && linhas.first().contains(QLatin1String("\"Gravar a senha no arquivo\""))
                     && linhas.first().contains(arquivo()),
                 qPrintable(saida));
        QVERIFY2(linhas.size() == 2 && linhas.last().startsWith(QLatin1String("Detalhe do chaveiro: ")),
                 qPrintable(saida));
        QVERIFY(!saida.contains(QLatin1String("outra senha")));
        QCOMPARE(conteudo(arquivo()), arquivoDoUsuario);
    }
};

QTEST_MAIN(TstSemChaveiro)
#include "tst_sem_chaveiro.moc"
