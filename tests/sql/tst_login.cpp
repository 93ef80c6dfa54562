// A login the server refuses, on the servers: the message names the alias and gives the
// server's reason as it is, and no text is ever masked out of it (masking the password's text
// would show it whenever it is also the user name).
#include "sql/Conexao.h"
#include "sql/Erros.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/ServidorTeste.h"

#include <QTest>

class TstLogin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void loginRecusadoSemMascara()
    {
        BancoTeste banco(BancoTeste::Conteudo::Vazio);
        ConfigAlias config = banco.config();
        config.usuario = config.senha = QStringLiteral("igual_ao_usuario");
        try {
            Conexao conexao(config);
            QFAIL("o login foi aceito");
        } catch (const ErroBanco &erro) {
            QVERIFY2(erro.mensagem().contains(u"\"Teste\""), qPrintable(erro.mensagem()));
            QVERIFY2(!erro.mensagem().contains(u"****"), qPrintable(erro.mensagem()));
            if (config.motor == Motor::PostgreSQL)
                QVERIFY2(erro.mensagem().contains(u"user \"igual_ao_usuario\""),
                         qPrintable(erro.mensagem()));
        }
    }
};

QTEST_GUILESS_MAIN(TstLogin)
#include "tst_login.moc"
