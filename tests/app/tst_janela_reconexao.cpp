// A connection that the server ended: a statement on it fails with a message that says so,
// and the next run opens the connection again as at start and rebuilds. On the servers only.
#include "JanelaTeste.h"

#include "sql/Consulta.h"
#include "sql/Erros.h"

#include <QCheckBox>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Ends every other session on the test database, as an administrator would.
void encerrarSessoes(const ConfigAlias &config)
{
    // A session of its own, under another connection name: the commands below spare only the
    // session that runs them, so the window's session is among those ended.
    Conexao administrador(config, QStringLiteral("administrador"));
    QSqlQuery comando(administrador.banco());
    QVERIFY(comando.exec(config.motor == Motor::Firebird
                             ? "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                               "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"
                             : "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                               "datname = current_database() AND pid <> pg_backend_pid()"));
}

void inserirMovimento(ObjetosBanco &db, const QString &documento)
{
    // Only the document differs between calls, so each call adds one distinct movement of quantity
    // 1.
    Consulta insercao(db.dbTercelo, {"INSERT INTO MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV,"
                                     " DOCUMENTO, CODPROD, CODGRADE, QUANTIDADE)",
                                     "VALUES ('01', :DATA, 'E', :DOC, '000001', '0000', 1)"});
    insercao.bind("Data", QDateTime(QDate(2003, 2, 10), QTime(0, 0), Qt::UTC));
    insercao.bind("Doc", documento);
    insercao.executar();
}

// Used both to count the result and as the statement that must fail once the session has ended.
int linhasDoLedger(ObjetosBanco &db)
{
    Consulta contagem(db.dbTercelo, {"SELECT COUNT(*) AS TOTAL FROM MVGERAL"});
    contagem.abrir();
    return int(contagem.campoNumero("Total"));
}

} // namespace

class TstJanelaReconexao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    // The test never reopens the connection itself: the second run has to do it, and the insert of
    // A2 then goes through the same db.
    void execucaoDepoisDaConexaoPerdida()
    {
        JanelaTeste t;
        ObjetosBanco &db = t.janela().banco();
        inserirMovimento(db, QStringLiteral("A1"));
        // Checks the source before every click, so a run does not depend on what the previous one
        // left checked.
        const auto executar = [&] {
            t.controle<QCheckBox>("ckMvEntSai")->setChecked(true);
            t.clicar("Recuperar");
        };
        executar();
        QCOMPARE(t.caixas.back().tipo, CaixaMostrada::Informacao);

        encerrarSessoes(t.config());
        // The statement must throw ErroBanco. If it returns, QFAIL ends the test, and the message
        // caught may not be blank.
        try {
            linhasDoLedger(db);
            QFAIL("a sessão encerrada respondeu");
        } catch (const ErroBanco &erro) {
            QVERIFY(!erro.mensagem().trimmed().isEmpty());
        }

        executar();
        QCOMPARE(t.caixas.back().tipo, CaixaMostrada::Informacao);
        QCOMPARE(t.caixas.back().texto, QStringLiteral("Dados recuperados com sucesso!"));
        inserirMovimento(db, QStringLiteral("A2"));
        executar();
        // Three runs over A1, A1 and then A1 with A2 must leave 2 rows. Runs that added to the
        // ledger instead of rebuilding it would leave 1 + 1 + 2 = 4.
        QCOMPARE(linhasDoLedger(db), 2);
    }
};

QTEST_MAIN(TstJanelaReconexao)
#include "tst_janela_reconexao.moc"
