// What the catalog says of the ledger's key, on every engine: a unique key counts as one that
// refuses a repeated ledger key only when it is whole, active, checked at once, on none but the
// eight key columns, and compares each text as its column does. A key read as refusing where it
// does not would let the plain insert write a key twice.
#include "sql/Conexao.h"
#include "stock/ChaveDoLivro.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/Gatilhos.h"

#include <QTest>

namespace {

const QString oito = QStringLiteral(
    "CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV");

QString indiceUnico(const QString &colunas)
{
    return QStringLiteral("CREATE UNIQUE INDEX MVGERAL_U ON MVGERAL (%1)").arg(colunas);
}

} // namespace

class TstChaveDoLivro : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void chaveQueRecusaRepetidas_data()
    {
        QTest::addColumn<QString>("conjunto");
        QTest::addColumn<QStringList>("ddl");
        QTest::addColumn<bool>("unica");
        const Motor motor = BancoTeste::motor();
        const QString semChave = QStringLiteral(" SEM CHAVE");
        QTest::newRow("chave primária") << QString() << QStringList() << true;
        QTest::newRow("sem chave") << semChave << QStringList() << false;
        QTest::newRow("parcial ou inativa") << QStringLiteral(" CHAVE QUE NAO RECUSA") << QStringList() << false;
        QTest::newRow("sete das oito colunas")
            << semChave << QStringList{indiceUnico(QString(oito).remove(QStringLiteral(", TIPOMOV")))} << true;
        QTest::newRow("uma coluna de fora")
            << semChave << QStringList{indiceUnico(oito + QStringLiteral(", QUANTIDADE"))} << false;
        QTest::newRow("expressão")
            << semChave
            << QStringList{motor == Motor::Firebird
                               ? QStringLiteral("CREATE UNIQUE INDEX MVGERAL_U ON MVGERAL COMPUTED BY (CODEMPRESA || CODPROD)")
                               : indiceUnico(QString(oito).replace(QStringLiteral("CODPROD"), QStringLiteral("UPPER(CODPROD)")))}
            << false;
        QTest::newRow("uma chave que recusa entre outras")
            << QStringLiteral(" CHAVE QUE NAO RECUSA")
            << QStringList{QStringLiteral("CREATE UNIQUE INDEX MVGERAL_V ON MVGERAL (CODEMPRESA, QUANTIDADE)"),
                           indiceUnico(oito)}
            << true;
        // A trigger that stamps the time of the write may give two rows of one key two times.
        QTest::newRow("gatilho que carimba a hora") << QString() << Gatilhos::horaNoLedger(motor) << false;
        if (motor == Motor::PostgreSQL) {
            QTest::newRow("adiada até o commit")
                << semChave
                << QStringList{QStringLiteral("ALTER TABLE MVGERAL ADD CONSTRAINT MVGERAL_U UNIQUE (%1) "
                                              "DEFERRABLE INITIALLY IMMEDIATE").arg(oito)}
                << false;
            QTest::newRow("nomes entre aspas") << QStringLiteral(" NOMES ENTRE ASPAS") << QStringList() << true;
            QTest::newRow("binária em colunas não determinísticas")
                << QStringLiteral(" NAO DETERMINISTICA CHAVE BINARIA") << QStringList() << false;
            QTest::newRow("colação não determinística") << QStringLiteral(" NAO DETERMINISTICA") << QStringList() << true;
        }
        if (motor == Motor::SQLite) {
            QTest::newRow("binária em colunas NOCASE") << QStringLiteral("NOCASE CHAVE BINARIA") << QStringList() << false;
            QTest::newRow("NOCASE") << QStringLiteral("NOCASE") << QStringList() << true;
            QTest::newRow("binária em colunas binárias") << QStringLiteral(" CHAVE BINARIA") << QStringList() << true;
            // The table's clause would drop the second row of a key in silence; an index of its
            // own follows no such clause.
            const QString ignora = QStringLiteral("CREATE TABLE MVGERAL (%1, QUANTIDADE REAL, UNIQUE (%1) ON CONFLICT IGNORE)")
                                       .arg(oito);
            QTest::newRow("ON CONFLICT IGNORE") << semChave << QStringList{QStringLiteral("DROP TABLE MVGERAL"), ignora}
                                                << false;
            QTest::newRow("ON CONFLICT IGNORE e um índice único")
                << semChave << QStringList{QStringLiteral("DROP TABLE MVGERAL"), ignora, indiceUnico(oito)} << true;
        }
    }

    void chaveQueRecusaRepetidas()
    {
        QFETCH(QString, conjunto);
        QFETCH(QStringList, ddl);
        QFETCH(bool, unica);
        BancoTeste banco(BancoTeste::Conteudo::Esquema, BancoTeste::motor(), conjunto);
        Conexao conexao(banco.config());
        for (const QString &comando : ddl)
            conexao.executarDireto(comando);
        QCOMPARE(lerChaveDoLivro(conexao).unica, unica);
    }
};

QTEST_GUILESS_MAIN(TstChaveDoLivro)
#include "tst_chave_do_livro.moc"
