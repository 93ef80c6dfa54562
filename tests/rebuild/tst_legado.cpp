// An older stock database gives the same ledger as today's schema: the demo data written into
// the legacy flavour (codes in CHAR columns wider than their values, NULL where the stock system
// left a text unfilled, a ledger whose key refuses NULL) and into today's schema, then a whole
// run over the five sources on each; the two ledgers, row by row.
#include "BancoRecuperacao.h"

#include "tools/estoque/Demo.h"

#include <QtTest>
#include <algorithm>

Q_DECLARE_METATYPE(EntradasExecucao)

namespace {

QStringList mvGeralDepoisDaExecucao(BancoTeste::Conteudo conteudo, Feitio feitio,
                                    const EntradasExecucao &entradas)
{
    BancoRecuperacao f(conteudo);
    preencherDemo(f.db.dbTercelo, feitio);
    f.recuperarTudo(entradas);
    QStringList linhas = f.mvGeralConfirmado();
    std::sort(linhas.begin(), linhas.end()); // the two schemas may sort CHAR and VARCHAR apart
    return linhas;
}

} // namespace

class TstLegado : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void mesmoLedgerQueNoEsquemaAtual_data()
    {
        QTest::addColumn<EntradasExecucao>("entradas");
        const Periodo ano{QStringLiteral("01/01/2023"), QStringLiteral("31/12/2023")};
        QTest::newRow("todas as fontes") << EntradasExecucao{ano, {}, {}, false};
        QTest::newRow("baixa em outro produto") << EntradasExecucao{ano, {}, {}, true};
    }

    void mesmoLedgerQueNoEsquemaAtual()
    {
        QFETCH(EntradasExecucao, entradas);
        const QStringList atual =
            mvGeralDepoisDaExecucao(BancoTeste::Conteudo::Esquema, Feitio::Atual, entradas);
        const QStringList legado =
            mvGeralDepoisDaExecucao(BancoTeste::Conteudo::Legado, Feitio::Legado, entradas);
        QVERIFY(atual.size() > 100);
        QCOMPARE(legado, atual);
    }
};

QTEST_GUILESS_MAIN(TstLegado)
#include "tst_legado.moc"
