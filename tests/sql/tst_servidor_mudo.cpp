// A server that stops answering, on the servers, through a relay that the test freezes: the
// connect gives up after the alias's connect timeout, a call during a transaction after its read
// timeout, each with a message that says what happened; the server then undoes the transaction.
#include "sql/Conexao.h"
#include "sql/Consulta.h"
#include "sql/Erros.h"
#include "tests/support/BancoTeste.h"
#include "tools/rede/Retransmissor.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>
#include <thread>

namespace {

ConfigAlias atraves(const ConfigAlias &config, const Retransmissor &retransmissor)
{
    ConfigAlias relayado = config;
    relayado.porta = retransmissor.porta();
    relayado.tempoLimiteConexao = 2;
    relayado.tempoLimiteResposta = 2;
    return relayado;
}

void inserir(Conexao &conexao)
{
    Consulta insercao(conexao, {"INSERT INTO T (COD) VALUES ('A')"});
    insercao.executar();
}

} // namespace

class TstServidorMudo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void conexaoComServidorMudo()
    {
        BancoTeste banco(BancoTeste::Conteudo::Vazio);
        Retransmissor retransmissor(banco.config().porta);
        retransmissor.congelar(true);
        QElapsedTimer relogio;
        relogio.start();
        try {
            Conexao conexao(atraves(banco.config(), retransmissor));
            QFAIL("a conexão abriu");
        } catch (const ErroBanco &erro) {
            QVERIFY2(erro.mensagem().contains(u"\"Teste\""), qPrintable(erro.mensagem()));
        }
        QVERIFY2(relogio.elapsed() < 12000, qPrintable(QString::number(relogio.elapsed())));
    }

    void servidorCongeladoDuranteATransacao()
    {
        BancoTeste banco(BancoTeste::Conteudo::Vazio);
        Conexao direta(banco.config(), QStringLiteral("direta"));
        QVERIFY(QSqlQuery(direta.banco()).exec("CREATE TABLE T (COD VARCHAR(10) NOT NULL PRIMARY KEY)"));
        {
            Retransmissor retransmissor(banco.config().porta);
            Conexao conexao(atraves(banco.config(), retransmissor));
            conexao.iniciar();
            inserir(conexao);
            retransmissor.congelar(true);
            QElapsedTimer relogio;
            relogio.start();
            try {
                Consulta consulta(conexao, {"SELECT * FROM T"});
                consulta.abrir();
                QFAIL("o servidor congelado respondeu");
            } catch (const ErroBanco &erro) {
                QVERIFY2(erro.mensagem().contains(u"não respondeu em 2 s"), qPrintable(erro.mensagem()));
            }
            QVERIFY2(relogio.elapsed() < 15000, qPrintable(QString::number(relogio.elapsed())));
        }
        // The server undid the insert: the same key goes in from another connection.
        QElapsedTimer relogio;
        relogio.start();
        for (;;) {
            try {
                inserir(direta);
                break;
            } catch (const ErroBanco &erro) {
                if (relogio.elapsed() > 15000)
                    QFAIL(qPrintable(erro.mensagem()));
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstServidorMudo)
#include "tst_servidor_mudo.moc"
