// A connection that does not open, on the servers: the message says what happened in
// Portuguese, names the alias, its file, the engine, host and port, says what to do, and keeps
// the driver's own text as its last line; Qt's driver warnings never reach the handler that
// writes to standard error.
#include "sql/AvisosQt.h"
#include "sql/Conexao.h"
#include "sql/Erros.h"
#include "tests/support/BancoTeste.h"

#include <QTest>

namespace {

// Makes connections fail on purpose, one cause per row, and checks the message carried by
// ErroBanco while a list catches what Qt logs meanwhile. This function owns that list, the state
// shared between the message handler and the test. The handler appends to it, and each row empties
// it just before connecting and requires it to be still empty at the end. A row starts from the
// working settings of a fresh test database and spoils one of them.
QStringList &recebidas()
{
    static QStringList lista;
    return lista;
}

// What would reach standard error once the program's handler is in place.
void ateOTerminal(QtMsgType, const QMessageLogContext &, const QString &texto)
{
    recebidas() << texto;
}

} // namespace

class TstFalhaConexao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        EXIGIR_MOTOR_DE_TESTE();
        // A skip in initTestCase skips every test of the class, and here it also comes before any
        // handler is changed.
        if (BancoTeste::motor() == Motor::SQLite)
            QSKIP("Sem servidor no SQLite.");
        // This must come first: qInstallMessageHandler replaces the current handler, so installed
        // last it would displace the program's own.
        qInstallMessageHandler(ateOTerminal);
        desviarAvisosDoQt();
    }

    void mensagemDizComoResolver_data()
    {
        // Zero here, or an empty text in the next three columns, keeps the setting of the test
        // database.
        QTest::addColumn<int>("porta");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("conjunto");
        QTest::addColumn<QString>("banco"); // empty: the test's own
        QTest::addColumn<QStringList>("trechos");
        QTest::newRow("servidor parado")
            << 1 << "" << "" << ""
            << QStringList{"nenhum servidor", "respondeu em 127.0.0.1, porta 1",
                           "O que fazer: Inicie o servidor", "corrija host e port em "
                                                             "/cfg/aliases.ini"};
        QTest::newRow("login recusado")
            << 0 << "senha-errada" << "" << ""
            << QStringList{"recusou o login do usuário", "definido em /cfg/aliases.ini",
                           "O que fazer: Confira \"user name\" em /cfg/aliases.ini e grave a "
                           "senha com recmov-senha Teste."};
        // The missing database is a plain name on PostgreSQL and a file path on Firebird.
        QTest::newRow("banco que não existe")
            << 0 << "" << ""
            << (BancoTeste::motor() == Motor::PostgreSQL ? "estoque_que_nao_existe"
                                                         : "/tmp/recmov/nao/existe.fdb")
            << QStringList{"respondeu, mas não tem esse banco de dados",
                           "O que fazer: Corrija database em /cfg/aliases.ini com o "};
        if (BancoTeste::motor() == Motor::Firebird)
            QTest::newRow("conjunto de caracteres")
                << 0 << "" << "XYZ" << ""
                << QStringList{"o conjunto de caracteres \"XYZ\" (charset) não é conhecido",
                               "O que fazer: Em /cfg/aliases.ini, escreva em charset"};
    }

    void mensagemDizComoResolver()
    {
        QFETCH(int, porta);
        QFETCH(QString, senha);
        QFETCH(QString, conjunto);
        QFETCH(QString, banco);
        QFETCH(QStringList, trechos);
        BancoTeste teste(BancoTeste::Conteudo::Vazio);
        // A copy, so the spoiled settings do not reach teste, which still has its own database to
        // look after.
        ConfigAlias config = teste.config();
        if (!banco.isEmpty())
            config.banco = banco;
        // Fixed values that the expected fragments can quote, whatever the test database itself
        // uses.
        config.arquivo = QStringLiteral("/cfg/aliases.ini");
        config.comoGravarSenha = QStringLiteral("grave a senha com recmov-senha Teste");
        if (porta)
            config.porta = porta;
        if (!senha.isEmpty())
            config.senha = senha;
        if (!conjunto.isEmpty())
            config.conjuntoCaracteres = conjunto;
        // Cleared only after the test database exists, so warnings from its creation are not
        // counted.
        recebidas().clear();
        try {
            Conexao conexao(config, QStringLiteral("falha"));
            QFAIL("a conexão abriu");
        } catch (const ErroBanco &erro) {
            const QString mensagem = erro.mensagem();
            QVERIFY2(mensagem.startsWith(QStringLiteral("Não foi possível abrir o alias \"Teste\"")),
                     qPrintable(mensagem));
            for (const QString &trecho : trechos)
                QVERIFY2(mensagem.contains(trecho), qPrintable(mensagem));
            const QStringList linhas = mensagem.split(QLatin1Char('\n'));
            // What happened, what to do and the driver's detail take one line each. The count is
            // checked first because a mismatch returns before linhas[2] could be read out of
            // range.
            QCOMPARE(linhas.size(), 3);
            QVERIFY2(linhas[2].startsWith(QStringLiteral("Detalhe do driver: ")),
                     qPrintable(mensagem));
            // Neither the row's wrong password nor the real one may show up in the message. The
            // real one must not be empty, since every text contains the empty string.
            QVERIFY2(!mensagem.contains(senha.isEmpty() ? config.senha : senha),
                     qPrintable(mensagem));
        }
        QVERIFY2(recebidas().isEmpty(), qPrintable(recebidas().join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TstFalhaConexao)
#include "tst_falha_conexao.moc"
