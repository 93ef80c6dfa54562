// Driver behaviours that differ from engine to engine and that the statement objects hide, on a
// fresh database of the engine under test: fixed-width CHAR values read without their padding,
// the connection's character set, a select seeing what was committed since it last ran and what its transaction
// wrote, a local midnight that daylight saving skipped, QPSQL losing a result read row by row
// when another statement runs, and a connection closed with its transaction open. (Bind names,
// row counts, dates, the probe inside a transaction and DML after a commit are in tst_consulta
// and tst_montasql.)
#include "sql/Conexao.h"
#include "sql/Consulta.h"
#include "tests/support/BancoTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

class TstDriver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void init()
    {
        m_banco = std::make_unique<BancoTeste>(BancoTeste::Conteudo::Vazio);
        m_conexao = std::make_unique<Conexao>(m_banco->config());
        ddl("CREATE TABLE FIXO (COD VARCHAR(10) NOT NULL PRIMARY KEY, SIGLA CHAR(3),"
            " NOME VARCHAR(20), DIA DATE, MOMENTO TIMESTAMP)");
        ddl("CREATE TABLE REGISTRO (COD VARCHAR(10))");
    }

    void cleanup()
    {
        m_conexao.reset();
        m_banco.reset();
    }

    void textoFixoVoltaComoGravado_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("lido");
        QTest::newRow("largura cheia") << "ABC" << "ABC";
        QTest::newRow("mais estreito") << "S" << "S";
        QTest::newRow("brancos a direita") << "S " << "S";
        QTest::newRow("brancos a esquerda") << " S" << " S";
        QTest::newRow("so brancos") << "   " << "";
        QTest::newRow("acentos") << "ÇÃO" << "ÇÃO"; // three characters, six bytes in UTF-8
    }

    // A CHAR(3) value reads back without the blanks that pad it, as SQL compares it, also when
    // copied into a VARCHAR column (and read again by the same select); the text of a statement
    // and a bound value meet on the same characters.
    void textoFixoVoltaComoGravado()
    {
        QFETCH(QString, valor);
        QFETCH(QString, lido);
        Consulta insercao(*m_conexao, {"INSERT INTO FIXO (COD, SIGLA) VALUES ('A', :SIGLA)"});
        insercao.bind("Sigla", valor);
        insercao.executar();

        Consulta consulta(*m_conexao, {"SELECT * FROM FIXO"});
        consulta.abrir();
        QCOMPARE(consulta.campoTexto("Sigla"), lido);
        consulta.fechar();
        QCOMPARE(contar("SIGLA = '" + valor + "'"), 1);

        Consulta copia(*m_conexao, {"UPDATE FIXO SET NOME = :NOME"});
        copia.bind("Nome", lido);
        copia.executar();
        consulta.abrir();
        QCOMPARE(consulta.campoTexto("Nome"), lido);
    }

    // Firebird types a text constant as CHAR and pads it as well; an empty one is a column of no
    // width, whose row still comes.
    void constanteDeTextoComoEscrita()
    {
        executar({"INSERT INTO FIXO (COD) VALUES ('A')"});
        Consulta consulta(*m_conexao, {"SELECT COD, 'S' AS FLAG, 'ÇÃO' AS PALAVRA, '' AS VAZIO FROM FIXO"});
        consulta.abrir();
        QVERIFY(!consulta.vazio());
        QCOMPARE(consulta.campoTexto("Flag"), QStringLiteral("S"));
        QCOMPARE(consulta.campoTexto("Palavra"), QStringLiteral("ÇÃO"));
        QCOMPARE(consulta.campoTexto("Vazio"), QString());
    }

    // 19/10/2003 had no midnight in Brazil (this suite runs under America/Sao_Paulo): that
    // midnight as a local date-time is still written and found as that day, not as null nor
    // shifted to UTC (QPSQL would).
    void meiaNoiteLocalInexistente()
    {
        const QDateTime meiaNoite(QDate(2003, 10, 19), QTime(0, 0));
        Consulta insercao(*m_conexao, {"INSERT INTO FIXO (COD, DIA, MOMENTO) VALUES ('A', :D, :M)"});
        insercao.bind("D", meiaNoite);
        insercao.bind("M", meiaNoite);
        insercao.executar();
        QCOMPARE(contar("DIA = '2003-10-19'"), 1);
        Consulta consulta(*m_conexao, {"SELECT * FROM FIXO WHERE DIA = :D AND MOMENTO = :M"});
        consulta.bind("D", meiaNoite);
        consulta.bind("M", meiaNoite);
        consulta.abrir();
        QCOMPARE(consulta.campoTexto("Dia"), QStringLiteral("19/10/2003"));
        QCOMPARE(consulta.campoTexto("Momento"), QStringLiteral("19/10/2003"));
    }

    // A probe that already ran before the transaction began sees the rows inserted inside it
    // (a driver could keep it on the snapshot it was first prepared in).
    void sondaDeAntesDaTransacaoVeSuasLinhas()
    {
        Consulta sonda(*m_conexao, {"SELECT * FROM FIXO WHERE COD = :COD"});
        const auto achou = [&] {
            sonda.bind("Cod", QStringLiteral("A"));
            sonda.abrir();
            return !sonda.vazio();
        };
        QVERIFY(!achou());
        m_conexao->iniciar();
        executar({"INSERT INTO FIXO (COD) VALUES ('A')"});
        QVERIFY(achou());
        m_conexao->rollback();
        QVERIFY(!achou());
    }

    // As a rebuild reads its source: every row, while probes and inserts run in between.
    void resultadoLidoEntreOutrosComandos()
    {
        for (const char *cod : {"A", "B", "C"})
            executar({QStringLiteral("INSERT INTO FIXO (COD) VALUES ('%1')").arg(cod)});
        Consulta fonte(*m_conexao, {"SELECT * FROM FIXO ORDER BY COD"});
        Consulta sonda(*m_conexao, {"SELECT * FROM FIXO WHERE COD = :COD"});
        Consulta insercao(*m_conexao, {"INSERT INTO REGISTRO (COD) VALUES (:COD)"});
        QStringList lidos;
        for (fonte.abrir(); !fonte.fim(); fonte.proximo()) {
            const QString cod = fonte.campoTexto("Cod");
            lidos << cod;
            sonda.bind("Cod", cod);
            sonda.abrir();
            QVERIFY(!sonda.vazio());
            insercao.bind("Cod", cod);
            insercao.executar();
        }
        QCOMPARE(lidos, (QStringList{"A", "B", "C"}));
    }

    // Closing a connection ends its open transaction, undoing it, and lets the database go: a
    // Firebird attachment with a transaction open would stay and hold the table.
    void fecharDesfazTransacaoAberta()
    {
        m_conexao->iniciar();
        executar({"INSERT INTO FIXO (COD) VALUES ('A')"});
        m_conexao.reset();
        m_conexao = std::make_unique<Conexao>(m_banco->config());
        QCOMPARE(contar("1 = 1"), 0);
        m_conexao->iniciar();
        ddl("DROP TABLE FIXO");
        m_conexao->commit();
        QVERIFY(!QSqlQuery(m_conexao->banco()).exec("SELECT COD FROM FIXO"));
    }

private:
    // Straight to the driver: PostgreSQL cannot prepare DDL.
    void ddl(const QString &texto)
    {
        QSqlQuery query(m_conexao->banco());
        if (!query.exec(texto))
            QFAIL(qPrintable(query.lastError().text()));
    }

    void executar(const QStringList &texto)
    {
        Consulta comando(*m_conexao, texto);
        comando.executar();
    }

    int contar(const QString &condicao)
    {
        Consulta contagem(*m_conexao, {"SELECT COUNT(*) AS TOTAL FROM FIXO WHERE " + condicao});
        contagem.abrir();
        return int(contagem.campoNumero("Total"));
    }

    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<Conexao> m_conexao;
};

QTEST_GUILESS_MAIN(TstDriver)
#include "tst_driver.moc"
