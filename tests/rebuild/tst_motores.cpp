// The same run gives the same ledger on every engine: a whole run over the five sources on the
// demo data, on the engine under test and on SQLite, leaves the same ledger rows, every column
// of them, compared sorted by key.
#include "GravadorProgresso.h"

#include "sql/Consulta.h"
#include "stock/ObjetosBanco.h"
#include "rebuild/Recuperacao.h"
#include "tests/support/BancoTeste.h"
#include "tools/estoque/Demo.h"

#include <QtTest>
#include <algorithm>

Q_DECLARE_METATYPE(EntradasExecucao)

namespace {

// Every column of the ledger, the key first, as the data layer reads them as text.
const QString todasAsColunas = QStringLiteral(
    "SELECT CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO,"
    " TIPOMOV, ESTOQANT, PRECMEDANT, QUANTIDADE, PRECOCUSTO, PRECOMEDIO, PRECOVENDA,"
    " PRECOENTRADA, NUMORD, TURNO FROM MVGERAL");

QStringList ledger(Conexao &conexao)
{
    Consulta consulta(conexao, {todasAsColunas});
    QStringList linhas;
    for (consulta.abrir(); !consulta.fim(); consulta.proximo()) {
        QStringList valores;
        for (const QString &campo : consulta.campos())
            valores << consulta.campoTexto(campo);
        linhas << valores.join(QLatin1Char('|'));
    }
    std::sort(linhas.begin(), linhas.end()); // independent of each engine's collation
    return linhas;
}

// The demo database on the engine, after a whole run with these inputs.
QStringList ledgerDepoisDaExecucao(Motor motor, const EntradasExecucao &entradas)
{
    BancoTeste banco(BancoTeste::Conteudo::Esquema, motor);
    ObjetosBanco db(banco.config());
    preencherDemo(db.dbTercelo);
    db.CdOperc.abrir();
    GravadorProgresso progresso;
    for (const Turno &turno : turnosDeRecuperacao())
        turno.recupera(db, entradas, progresso);
    return ledger(db.dbTercelo);
}

} // namespace

class TstMotores : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void mesmoLedgerQueNoSQLite_data()
    {
        QTest::addColumn<EntradasExecucao>("entradas");
        const Periodo ano{QStringLiteral("01/01/2023"), QStringLiteral("31/12/2023")};
        QTest::newRow("todas as fontes") << EntradasExecucao{ano, {}, {}, false};
        QTest::newRow("baixa em outro produto") << EntradasExecucao{ano, {}, {}, true};
        QTest::newRow("fevereiro, so entradas")
            << EntradasExecucao{{QStringLiteral("01/02/2023"), QStringLiteral("28/02/2023")},
                                {}, QStringLiteral("E"), false};
    }

    void mesmoLedgerQueNoSQLite()
    {
        QFETCH(EntradasExecucao, entradas);
        const QStringList noSQLite = ledgerDepoisDaExecucao(Motor::SQLite, entradas);
        const QStringList noMotor = ledgerDepoisDaExecucao(BancoTeste::motor(), entradas);
        QVERIFY(noSQLite.size() > 20);
        QCOMPARE(noMotor, noSQLite);
    }
};

QTEST_GUILESS_MAIN(TstMotores)
#include "tst_motores.moc"
