// The benchmark run on an alias as a user would run it: it generates into an empty database and
// reuses what it generated, putting back the one order item it varies, and refuses a database it
// did not generate, deleting nothing.
#include "sql/Conexao.h"
#include "sql/Consulta.h"
#include "tests/support/BancoTeste.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TstBench : public QObject {
    Q_OBJECT

    // Runs the bench on the database through an alias file of its own; its exit code.
    static int rodarBench(const ConfigAlias &config, QString *erros = nullptr)
    {
        QTemporaryDir pasta;
        const QString aliases = pasta.filePath("aliases.ini");
        QFile arquivo(aliases);
        arquivo.open(QIODevice::WriteOnly);
        arquivo.write(QStringLiteral("[Bench]\ndriver=sqlite\ndatabase=%1\n").arg(config.banco).toUtf8());
        arquivo.close();
        QProcess bench;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("TERCELO_ALIASES", aliases);
        bench.setProcessEnvironment(ambiente);
        bench.start(RECMOV_BENCH, {"--alias", "Bench", "--fonte", "200", "--mvgeral", "400"});
        bench.waitForFinished(120000);
        if (erros)
            *erros = QString::fromLocal8Bit(bench.readAllStandardError());
        return bench.exitStatus() == QProcess::NormalExit ? bench.exitCode() : -1;
    }

    static int contar(const ConfigAlias &config, const QString &tabela, const QString &condicao = "1 = 1")
    {
        Conexao conexao(config);
        Consulta contagem(conexao, {"SELECT COUNT(*) AS TOTAL FROM " + tabela + " WHERE " + condicao});
        contagem.abrir();
        return int(contagem.campoNumero("Total"));
    }
    static int linhasDoLedger(const ConfigAlias &config) { return contar(config, "MVGERAL"); }
    // The alias's database as an empty file, as a user would create one for the bench.
    static bool criarVazio(const ConfigAlias &config)
    {
        QFile vazio(config.banco);
        return vazio.open(QIODevice::WriteOnly);
    }

private Q_SLOTS:
    // A stock database with a ledger of its own: refused, its ledger as it was.
    void bancoQueNaoGerouEhRecusado()
    {
        BancoTeste banco;
        {
            Conexao conexao(banco.config());
            Consulta insercao(conexao, {"INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE,"
                                        " DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV,"
                                        " QUANTIDADE) VALUES ('01', 'A', '1', 'D', 'P', '0000',"
                                        " '2003-01-02', '05', 1)"});
            insercao.executar();
        }
        QString erros;
        QCOMPARE(rodarBench(banco.config(), &erros), 1);
        QVERIFY2(erros.contains("did not generate"), qPrintable(erros));
        QCOMPARE(linhasDoLedger(banco.config()), 1);
    }

    // An empty database is generated into, and the next run reuses it: it deletes the rows the
    // first run inserted and inserts them again.
    void bancoVazioEhGeradoEReusado()
    {
        BancoTeste banco(BancoTeste::Conteudo::Vazio);
        QVERIFY(criarVazio(banco.config()));
        QCOMPARE(rodarBench(banco.config()), 0);
        const int depoisDaPrimeira = linhasDoLedger(banco.config());
        QVERIFY(depoisDaPrimeira > 0);
        QCOMPARE(rodarBench(banco.config()), 0);
        QCOMPARE(linhasDoLedger(banco.config()), depoisDaPrimeira);
    }

    // The bench measures the orders with one item emptied of its product code and puts the code
    // back; a database that an interrupted run left with the item so gets it back when reused.
    void itemDaVarianteVoltaComoGerado()
    {
        BancoTeste banco(BancoTeste::Conteudo::Vazio);
        QVERIFY(criarVazio(banco.config()));
        QCOMPARE(rodarBench(banco.config()), 0);
        const QString item = "CODPEDIDO = '00000001' AND TIPOPEDIDO = '51' AND CODPROD = '%1'";
        QCOMPARE(contar(banco.config(), "PEDIDOI", item.arg("000001")), 1);
        {
            Conexao conexao(banco.config());
            Consulta(conexao, {"UPDATE PEDIDOI SET CODPROD = '' WHERE " + item.arg("000001")}).executar();
        }
        QCOMPARE(rodarBench(banco.config()), 0);
        QCOMPARE(contar(banco.config(), "PEDIDOI", item.arg("000001")), 1);
        QCOMPARE(contar(banco.config(), "PEDIDOI", "CODPROD = ''"), 0);
    }
};

QTEST_GUILESS_MAIN(TstBench)
#include "tst_bench.moc"
