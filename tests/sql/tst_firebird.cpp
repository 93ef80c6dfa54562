// The program's own Firebird driver on a real server: the connection's character set, read
// committed transactions, cancelling a running statement, the column types
// of the stock schemas, row counts, the server's error text, and two connections at once.
#include "sql/Conexao.h"
#include "sql/Consulta.h"
#include "sql/Erros.h"
#include "tests/support/BancoTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QTest>
#include <memory>
#include <thread>
#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {

// A database of its own on the test server (BancoTeste), of the given character set.
BancoTeste bancoFirebird(const QString &conjunto = {})
{
    return BancoTeste(BancoTeste::Conteudo::Vazio, Motor::Firebird, conjunto);
}

// The database's settings, read in the given connection character set.
ConfigAlias lidoEm(const BancoTeste &banco, const QString &conjunto)
{
    ConfigAlias config = banco.config();
    config.conjuntoCaracteres = conjunto;
    return config;
}

void executar(Conexao &conexao, const QString &sql)
{
    QSqlQuery query(conexao.banco());
    if (!query.exec(sql))
        throw ErroBanco(query.lastError().text());
}

int contar(Conexao &conexao, const QString &tabela)
{
    QSqlQuery query(conexao.banco());
    if (!query.exec("SELECT COUNT(*) FROM " + tabela) || !query.next())
        throw ErroBanco(query.lastError().text());
    return query.value(0).toInt();
}

} // namespace

class TstFirebird : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void textoAcentuadoByteAByte_data()
    {
        QTest::addColumn<QString>("conjuntoBanco");
        QTest::addColumn<QString>("conjuntoConexao");
        QTest::addColumn<QByteArray>("codificacao");
        QTest::newRow("WIN1252") << "WIN1252" << "WIN1252" << QByteArray("windows-1252");
        QTest::newRow("NONE lido como WIN1252") << "NONE" << "WIN1252" << QByteArray("windows-1252");
        QTest::newRow("UTF8") << "UTF8" << "UTF8" << QByteArray("UTF-8");
    }

    // Codes with characters only WIN1252 has ('–', 'º') go in bound and as literals, and come
    // back as written; on the disk they are the bytes of the database's own encoding (WIN1252
    // bytes in a NONE database, as older systems wrote them).
    void textoAcentuadoByteAByte()
    {
        QFETCH(QString, conjuntoBanco);
        QFETCH(QString, conjuntoConexao);
        QFETCH(QByteArray, codificacao);
        const BancoTeste banco = bancoFirebird(conjuntoBanco);
        Conexao conexao(lidoEm(banco, conjuntoConexao));
        executar(conexao, "CREATE TABLE T (COD VARCHAR(10), SIGLA CHAR(6))");
        const QStringList codigos{"Nº 5", "NF–11", "AÇÚCAR", "PÃO01"};
        for (const QString &codigo : codigos) {
            Consulta insercao(conexao, {"INSERT INTO T (COD, SIGLA) VALUES (:COD, :SIGLA)"});
            insercao.bind("Cod", codigo);
            insercao.bind("Sigla", codigo);
            insercao.executar();
        }
        executar(conexao, "INSERT INTO T (COD, SIGLA) VALUES ('Nº 5', 'NF–11')");

        QStringDecoder decodificador(codificacao.constData());
        QSqlQuery query(conexao.banco());
        QVERIFY(query.exec("SELECT COD, SIGLA, CAST(COD AS VARCHAR(40) CHARACTER SET OCTETS)"
                           " FROM T"));
        QStringList lidos;
        while (query.next()) {
            lidos << query.value(0).toString();
            QCOMPARE(QString(decodificador.decode(query.value(2).toByteArray())),
                     query.value(0).toString());
        }
        QCOMPARE(lidos, codigos + QStringList{"Nº 5"});

        Consulta sonda(conexao, {"SELECT * FROM T WHERE COD = :COD AND SIGLA = :SIGLA"});
        sonda.bind("Cod", QStringLiteral("NF–11"));
        sonda.bind("Sigla", QStringLiteral("NF–11"));
        sonda.abrir();
        QCOMPARE(sonda.totalLinhas(), 1);
        QCOMPARE(sonda.campoTexto("Sigla"), QStringLiteral("NF–11"));
    }

    void conjuntoDaConexao_data()
    {
        QTest::addColumn<QString>("conjuntoBanco");
        QTest::addColumn<QString>("doAlias");
        QTest::addColumn<QString>("conexao");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("UTF8, alias sem charset") << "UTF8" << "" << "UTF8" << false;
        QTest::newRow("WIN1252, alias sem charset") << "WIN1252" << "" << "WIN1252" << false;
        QTest::newRow("NONE, alias sem charset") << "NONE" << "" << "UTF8" << false;
        QTest::newRow("UTF8 lido como WIN1252") << "UTF8" << "WIN1252" << "WIN1252" << true;
        QTest::newRow("WIN1252 lido como UTF8") << "WIN1252" << "UTF8" << "UTF8" << false;
    }

    // An alias without charset reads the database in its own default set; one that names a
    // single-byte set for a UTF8 database is warned, naming the setting.
    void conjuntoDaConexao()
    {
        QFETCH(QString, conjuntoBanco);
        QFETCH(QString, doAlias);
        QFETCH(QString, conexao);
        QFETCH(bool, aviso);
        const BancoTeste banco = bancoFirebird(conjuntoBanco);
        Conexao c(lidoEm(banco, doAlias));
        QSqlQuery query(c.banco());
        QVERIFY(query.exec("SELECT TRIM(S.RDB$CHARACTER_SET_NAME) FROM MON$ATTACHMENTS A"
                           " JOIN RDB$CHARACTER_SETS S ON S.RDB$CHARACTER_SET_ID = A.MON$CHARACTER_SET_ID"
                           " WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), conexao);
        QCOMPARE(!c.avisoDoConjunto().isEmpty(), aviso);
        if (aviso)
            QVERIFY(c.avisoDoConjunto().contains(QStringLiteral("charset=UTF8")));
    }

    // A character that the connection's set cannot hold is refused, never written as '?'.
    void caractereForaDoConjuntoRecusado()
    {
        const BancoTeste banco = bancoFirebird(QStringLiteral("WIN1252"));
        Conexao conexao(banco.config());
        executar(conexao, "CREATE TABLE T (COD VARCHAR(10))");
        Consulta insercao(conexao, {"INSERT INTO T (COD) VALUES (:COD)"});
        insercao.bind("Cod", QStringLiteral("ЖЖ"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, insercao.executar());
        QCOMPARE(contar(conexao, "T"), 0);
    }

    void textoDeOutroConjuntoRecusado_data()
    {
        QTest::addColumn<QString>("doAlias");
        QTest::addColumn<QString>("ajuste");
        QTest::newRow("charset=UTF8") << "UTF8" << "charset=UTF8";
        QTest::newRow("alias sem charset") << "" << "o alias não tem charset=";
    }

    // WIN1252 bytes in a NONE database, read by an alias in UTF8: the text is refused with the
    // alias's setting named, never read with U+FFFD in place of its letters (a key that would
    // no longer match the ledger's).
    void textoDeOutroConjuntoRecusado()
    {
        QFETCH(QString, doAlias);
        QFETCH(QString, ajuste);
        const BancoTeste banco = bancoFirebird(QStringLiteral("NONE"));
        {
            Conexao win1252(lidoEm(banco, QStringLiteral("WIN1252")));
            executar(win1252, "CREATE TABLE T (COD CHAR(8))");
            executar(win1252, "INSERT INTO T (COD) VALUES ('AÇÚCAR')");
        }
        Conexao conexao(lidoEm(banco, doAlias));
        Consulta consulta(conexao, {"SELECT COD FROM T"});
        consulta.abrir();
        QString lido;
        QString erro;
        try {
            lido = consulta.campoTexto(QStringLiteral("COD"));
        } catch (const ErroBanco &falha) {
            erro = falha.mensagem();
        }
        QVERIFY2(!lido.contains(QChar::ReplacementCharacter), qPrintable(lido));
        QVERIFY2(erro.contains(ajuste), qPrintable(erro));
        QVERIFY2(erro.contains(QStringLiteral("charset=WIN1252")), qPrintable(erro));
        QVERIFY2(erro.contains(QStringLiteral("\"%1\"").arg(banco.config().nome)), qPrintable(erro));
    }

    // Read committed: a row that another connection commits while a transaction is open is
    // seen by the transaction's next select.
    void transacaoVeOQueOutraConfirmou()
    {
        const BancoTeste banco = bancoFirebird();
        Conexao conexao(banco.config());
        executar(conexao, "CREATE TABLE T (COD VARCHAR(10))");
        Conexao outra(banco.config(), QStringLiteral("outra"));
        conexao.iniciar();
        Consulta sonda(conexao, {"SELECT * FROM T WHERE COD = :COD"});
        sonda.bind("Cod", QStringLiteral("A"));
        sonda.abrir();
        QVERIFY(sonda.vazio());
        executar(outra, "INSERT INTO T (COD) VALUES ('A')");
        sonda.bind("Cod", QStringLiteral("A"));
        sonda.abrir();
        QVERIFY(!sonda.vazio());
        conexao.commit();
    }

    // A long statement cancelled from another thread ends with an error; the transaction is then
    // rolled back and the connection goes on working.
    void comandoCancelado()
    {
        const BancoTeste banco = bancoFirebird();
        Conexao conexao(banco.config());
        executar(conexao, "CREATE TABLE T (COD VARCHAR(10))");
        conexao.iniciar();
        executar(conexao, "INSERT INTO T (COD) VALUES ('A')");
        QSqlDriver *driver = conexao.banco().driver();
        std::thread cancelador([driver] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            driver->cancelQuery();
        });
        QElapsedTimer relogio;
        relogio.start();
        QSqlQuery longo(conexao.banco());
        const bool terminou = longo.exec(
            "EXECUTE BLOCK AS DECLARE I BIGINT = 0; BEGIN WHILE (I < 10000000000) DO I = I + 1; END");
        cancelador.join();
        QVERIFY(!terminou);
        QVERIFY2(longo.lastError().databaseText().contains("cancel", Qt::CaseInsensitive),
                 qPrintable(longo.lastError().databaseText()));
        QVERIFY(relogio.elapsed() < 30000);
        conexao.rollback();
        QCOMPARE(contar(conexao, "T"), 0);
    }

    void tiposIdaEVolta_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QVariant>("esperado");
        const QVariant igual;
        QTest::newRow("CHAR") << "CHAR(5)" << QVariant("AB") << QVariant("AB   ");
        QTest::newRow("VARCHAR") << "VARCHAR(10)" << QVariant("Ação ") << igual;
        QTest::newRow("SMALLINT") << "SMALLINT" << QVariant(-7) << igual;
        QTest::newRow("INTEGER") << "INTEGER" << QVariant(2000000000) << igual;
        QTest::newRow("BIGINT") << "BIGINT" << QVariant(qlonglong(9000000000000LL)) << igual;
        // Exact numbers come back as the text of all their decimals (QSql::HighPrecision).
        QTest::newRow("NUMERIC") << "NUMERIC(15,4)" << QVariant(12.3456) << QVariant("12.3456");
        QTest::newRow("DECIMAL") << "DECIMAL(9,2)" << QVariant(-0.5) << QVariant("-0.50");
        QTest::newRow("NUMERIC de 18 digitos")
            << "NUMERIC(18,4)" << QVariant("99999999999999.9999") << igual;
        QTest::newRow("DOUBLE") << "DOUBLE PRECISION" << QVariant(1.0 / 3) << igual;
        QTest::newRow("FLOAT") << "FLOAT" << QVariant(0.25) << igual;
        QTest::newRow("DATE") << "DATE" << QVariant(QDate(1899, 12, 30)) << igual;
        QTest::newRow("TIME") << "TIME" << QVariant(QTime(23, 59, 59, 999)) << igual;
        QTest::newRow("TIMESTAMP")
            << "TIMESTAMP" << QVariant(QDateTime(QDate(2003, 10, 19), QTime(0, 0), Qt::UTC)) << igual;
        QTest::newRow("BLOB texto")
            << "BLOB SUB_TYPE TEXT" << QVariant(QString(40000, QChar(u'ç'))) << igual;
        QTest::newRow("texto em número") << "INTEGER" << QVariant("42") << QVariant(42);
        QTest::newRow("número em texto") << "VARCHAR(10)" << QVariant(7.5) << QVariant("7.5");
    }

    // Every type of the stock schemas goes in bound and comes back, NULL included.
    void tiposIdaEVolta()
    {
        QFETCH(QString, tipo);
        QFETCH(QVariant, valor);
        QFETCH(QVariant, esperado);
        if (!esperado.isValid())
            esperado = valor;
        const BancoTeste banco = bancoFirebird();
        Conexao conexao(banco.config());
        executar(conexao, "CREATE TABLE T (N INTEGER, V " + tipo + ")");
        QSqlQuery insercao(conexao.banco());
        QVERIFY(insercao.prepare("INSERT INTO T (N, V) VALUES (?, ?)"));
        for (const QVariant &v : {valor, QVariant()}) {
            insercao.bindValue(0, v.isNull() ? 2 : 1);
            insercao.bindValue(1, v);
            QVERIFY2(insercao.exec(), qPrintable(insercao.lastError().text()));
        }
        QSqlQuery leitura(conexao.banco());
        leitura.setForwardOnly(true);
        QVERIFY(leitura.exec("SELECT V FROM T ORDER BY N"));
        QVERIFY(leitura.next());
        QCOMPARE(leitura.value(0).metaType(), esperado.metaType());
        if (esperado.typeId() == QMetaType::Double)
            QVERIFY(qFuzzyCompare(leitura.value(0).toDouble(), esperado.toDouble()));
        else
            QCOMPARE(leitura.value(0), esperado);
        QVERIFY(leitura.next());
        QVERIFY(leitura.isNull(0));
        QVERIFY(leitura.value(0).isNull());
        QVERIFY(!leitura.next());
    }

    // Rows touched by an executed statement, and the server's own words for a refused one.
    void linhasAfetadasEErroDoServidor()
    {
        const BancoTeste banco = bancoFirebird();
        Conexao conexao(banco.config());
        executar(conexao, "CREATE TABLE T (COD VARCHAR(10) NOT NULL PRIMARY KEY, N INTEGER)");
        executar(conexao, "INSERT INTO T (COD, N) VALUES ('A', 1)");
        executar(conexao, "INSERT INTO T (COD, N) VALUES ('B', 1)");
        QSqlQuery query(conexao.banco());
        QVERIFY(query.exec("UPDATE T SET N = 2 WHERE N = 1"));
        QCOMPARE(query.numRowsAffected(), 2);
        QVERIFY(query.exec("DELETE FROM T WHERE COD = 'A'"));
        QCOMPARE(query.numRowsAffected(), 1);
        QVERIFY(!query.exec("INSERT INTO T (COD) VALUES ('B')"));
        QVERIFY2(query.lastError().databaseText().contains("violation of PRIMARY or UNIQUE KEY"),
                 qPrintable(query.lastError().databaseText()));
        QVERIFY(!query.exec("SELECT NADA FROM T"));
        QVERIFY2(query.lastError().databaseText().contains("NADA"),
                 qPrintable(query.lastError().databaseText()));
    }

#ifdef Q_OS_UNIX
    void sinalEncerraOPrograma_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }

    // With a connection open (and a transaction, left to the server to undo), kill and Ctrl+C
    // still end the program: the client library does not keep the signals to itself.
    void sinalEncerraOPrograma()
    {
        QFETCH(int, sinal);
        const BancoTeste banco = bancoFirebird();
        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("RECMOV_ESPERA_BANCO", QStringList{banco.config().host,
                                                           QString::number(banco.config().porta),
                                                           banco.config().banco,
                                                           banco.config().usuario}
                                                   .join(u' '));
        ambiente.insert("RECMOV_ESPERA_SENHA", banco.config().senha);
        programa.setProcessEnvironment(ambiente);
        programa.start(QCoreApplication::applicationDirPath() + "/conectado_espera");
        QVERIFY(programa.waitForReadyRead(20000));
        QCOMPARE(programa.readAllStandardOutput().trimmed(), QByteArray("conectado"));
        ::kill(pid_t(programa.processId()), sinal);
        QVERIFY(programa.waitForFinished(10000));
        QCOMPARE(programa.exitStatus(), QProcess::CrashExit);
    }
#endif

    // Two connections in one process, each with its own character set; closing one leaves the
    // other working, and a statement of the closed one fails instead of reaching the server.
    void duasConexoesIndependentes()
    {
        const BancoTeste utf8 = bancoFirebird();
        const BancoTeste win = bancoFirebird(QStringLiteral("WIN1252"));
        auto primeira = std::make_unique<Conexao>(utf8.config(), QStringLiteral("primeira"));
        Conexao segunda(win.config(), QStringLiteral("segunda"));
        executar(*primeira, "CREATE TABLE T (COD VARCHAR(10))");
        executar(segunda, "CREATE TABLE T (COD VARCHAR(10))");
        QSqlQuery daPrimeira(primeira->banco());
        QVERIFY(daPrimeira.prepare("INSERT INTO T (COD) VALUES ('Nº 1')"));
        primeira.reset();
        QVERIFY(!daPrimeira.exec());
        executar(segunda, "INSERT INTO T (COD) VALUES ('Nº 2')");
        QSqlQuery leitura(segunda.banco());
        QVERIFY(leitura.exec("SELECT COD FROM T") && leitura.next());
        QCOMPARE(leitura.value(0).toString(), QStringLiteral("Nº 2"));
    }
};

QTEST_GUILESS_MAIN(TstFirebird)
#include "tst_firebird.moc"
