// Passwords in the system keyring, against a real Secret Service (com_chaveiro.sh starts one)
// and a real server: recmov-senha stores an alias's password read from its standard input, and
// an alias whose file holds no password opens with it. No password ever shows in what
// recmov-senha prints nor in an error.
#include "settings/Alias.h"
#include "sql/Conexao.h"
#include "sql/Erros.h"
#include "tests/support/BancoTeste.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

enum class NoChaveiro { Nada, SenhaCerta, SenhaErrada };

struct SaidaSenha {
    int status = -1;
    QString texto; // standard output and error together
};

// recmov-senha for the alias, given the line on its standard input, in the test's environment
// or the one given.
SaidaSenha guardarComRecmovSenha(const QString &alias, const QString &entrada,
                                 const QProcessEnvironment &ambiente =
                                     QProcessEnvironment::systemEnvironment())
{
    QProcess programa;
    programa.setProcessEnvironment(ambiente);
    programa.setProcessChannelMode(QProcess::MergedChannels);
    programa.start(QStringLiteral(RECMOV_SENHA), {alias});
    if (!programa.waitForStarted(10000))
        return {};
    programa.write(entrada.toUtf8());
    programa.closeWriteChannel();
    if (!programa.waitForFinished(30000)) {
        programa.kill();
        programa.waitForFinished();
        return {};
    }
    return {programa.exitCode(), QString::fromLocal8Bit(programa.readAll())};
}

// A password of its own for each use, so that it could not be found anywhere by chance.
QString senhaNova()
{
    return QStringLiteral("Chv-") + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

class TesteChaveiro : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_pasta;
    QString m_arquivo;

    // The alias file, readable by its owner alone, with one section per alias on the database.
    void escreverAliases(const ConfigAlias &banco, const QStringList &aliases,
                         const QString &senhaNoArquivo = {})
    {
        QFile arquivo(m_arquivo);
        QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        for (const QString &alias : aliases) {
            QString secao = QStringLiteral("[%1]\ndriver=%2\nhost=%3\nport=%4\ndatabase=%5\n"
                                           "user name=%6\ncharset=%7\n")
                                .arg(alias, nomeDoMotor(banco.motor), banco.host)
                                .arg(banco.porta)
                                .arg(banco.banco, banco.usuario, banco.conjuntoCaracteres);
            if (!senhaNoArquivo.isEmpty())
                secao += QStringLiteral("password=\"%1\"\n").arg(senhaNoArquivo);
            arquivo.write(secao.toUtf8());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        EXIGIR_MOTOR_DE_TESTE();
        QVERIFY(m_pasta.isValid());
        m_arquivo = m_pasta.filePath(QStringLiteral("aliases.ini"));
        qputenv(variavelArquivoAliases.toLatin1().constData(), m_arquivo.toLocal8Bit());
    }

    void senhaDoChaveiro_data()
    {
        QTest::addColumn<NoChaveiro>("noChaveiro");
        QTest::addColumn<bool>("senhaNoArquivo");
        QTest::addColumn<bool>("abre");
        QTest::newRow("senha guardada") << NoChaveiro::SenhaCerta << false << true;
        QTest::newRow("senha errada guardada") << NoChaveiro::SenhaErrada << false << false;
        QTest::newRow("nada guardado") << NoChaveiro::Nada << false << false;
        QTest::newRow("a do arquivo vale") << NoChaveiro::SenhaErrada << true << true;
    }

    // Each row on an alias of its own, stored under another letter case than the file's.
    void senhaDoChaveiro()
    {
        QFETCH(NoChaveiro, noChaveiro);
        QFETCH(bool, senhaNoArquivo);
        QFETCH(bool, abre);
        BancoTeste banco(BancoTeste::Conteudo::Vazio);
        const QString alias = QStringLiteral("Estoque-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        escreverAliases(banco.config(), {alias}, senhaNoArquivo ? banco.config().senha : QString());
        const QString errada = senhaNova();
        if (noChaveiro != NoChaveiro::Nada) {
            const QString guardada = noChaveiro == NoChaveiro::SenhaCerta ? banco.config().senha
                                                                            : errada;
            const SaidaSenha saida = guardarComRecmovSenha(alias.toUpper(), guardada + u'\n');
            QVERIFY2(saida.status == 0, qPrintable(saida.texto));
            QVERIFY(saida.texto.contains(QLatin1String("guardada no chaveiro")));
            QVERIFY(!saida.texto.contains(guardada));
        }

        QString mensagem;
        try {
            Conexao conexao(resolverAlias(alias), QStringLiteral("chaveiro"));
        } catch (const ErroBanco &erro) {
            mensagem = erro.mensagem();
        }
        QVERIFY2(mensagem.isEmpty() == abre, qPrintable(mensagem));
        if (!abre)
            QVERIFY2(mensagem.contains(QStringLiteral("\"%1\"").arg(alias)), qPrintable(mensagem));
        QVERIFY(!mensagem.contains(banco.config().senha));
        QVERIFY(!mensagem.contains(errada));
    }

    void recmovSenhaNaoGuardaSemMotivo_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("entrada vazia") << "Servidor" << "" << "Nenhuma senha informada";
        QTest::newRow("linha vazia") << "Servidor" << "\n" << "Nenhuma senha informada";
        QTest::newRow("alias indefinido") << "Outro" << "x\n" << "não está definido";
        QTest::newRow("alias SQLite") << "Local" << "x\n" << "SQLite, que não usa senha";
    }

    void recmovSenhaNaoGuardaSemMotivo()
    {
        QFETCH(QString, alias);
        QFETCH(QString, entrada);
        QFETCH(QString, motivo);
        BancoTeste banco(BancoTeste::Conteudo::Vazio);
        escreverAliases(banco.config(), {QStringLiteral("Servidor")});
        QFile arquivo(m_arquivo);
        QVERIFY(arquivo.open(QIODevice::Append));
        arquivo.write(QByteArrayLiteral("[Local]\ndriver=sqlite\ndatabase=:memory:\n"));
        arquivo.close();
        const SaidaSenha saida = guardarComRecmovSenha(alias, entrada);
        QCOMPARE(saida.status, 1);
        QVERIFY2(saida.texto.contains(motivo), qPrintable(saida.texto));
    }

    // With no alias file at all, "Tercelo" is the embedded SQLite database: nothing to store,
    // and nothing created for it either.
    void recmovSenhaSemArquivoDeAliases()
    {
        QTemporaryDir casa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(variavelArquivoAliases);
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
        ambiente.insert(QStringLiteral("XDG_CONFIG_DIRS"), casa.filePath(QStringLiteral("xdg")));
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("dados")));
        const SaidaSenha saida = guardarComRecmovSenha(aliasPadrao, QStringLiteral("x\n"), ambiente);
        QCOMPARE(saida.status, 1);
        QVERIFY2(saida.texto.contains(QStringLiteral("Não há arquivo de aliases")),
                 qPrintable(saida.texto));
        QVERIFY(!QFileInfo::exists(casa.filePath(QStringLiteral("dados/recmovimentacao"))));
    }
};

QTEST_MAIN(TesteChaveiro)
#include "tst_chaveiro.moc"
