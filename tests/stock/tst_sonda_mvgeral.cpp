// The ledger probe of the row-by-row rebuilds against MvGeral's builder: the same text and the
// same answer for every set of present key values, and a statement kept prepared that still
// sees what the transaction wrote or undid.
#include "sql/Conexao.h"
#include "sql/Consulta.h"
#include "sql/Datas.h"
#include "stock/MontaSql.h"
#include "stock/SondaMvGeral.h"
#include "stock/TabelasMovimento.h"
#include "tests/support/BancoTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <array>
#include <memory>

namespace {

// The ledger row of the fixture: an agent code of blanks, as the stock system writes it for
// rows without an agent.
const ChaveMvGeral linhaDoLedger{"01", "P1", "0000", "A", "   ", "D1", QDate(2003, 2, 1), "04"};

// The key's texts in the order of linhasSondaMvGeral; the date's place (6) holds none.
std::array<QString *, 8> textosDe(ChaveMvGeral &chave)
{
    return {&chave.empresa,    &chave.produto,      &chave.grade,    &chave.tipoAgente,
            &chave.codigoAgente, &chave.documento, nullptr,         &chave.tipoMov};
}

// The key with its value number `coluna` (the order of linhasSondaMvGeral) replaced by another.
ChaveMvGeral outroValor(ChaveMvGeral chave, int coluna)
{
    const auto textos = textosDe(chave);
    if (textos[coluna])
        *textos[coluna] = QStringLiteral("X9");
    else
        chave.dtMovimento = chave.dtMovimento.addDays(1);
    return chave;
}

// The key with only the values flagged left, the others empty (an invalid date).
ChaveMvGeral soPresentes(ChaveMvGeral chave, std::bitset<8> presentes)
{
    const auto textos = textosDe(chave);
    for (std::size_t i = 0; i < 8; ++i)
        if (!presentes[i] && textos[i])
            textos[i]->clear();
    if (!presentes[6])
        chave.dtMovimento = QDate();
    return chave;
}

} // namespace

class TstSondaMvGeral : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void comoOConstrutor_data();
    void comoOConstrutor();
    void veOQueATransacaoGravouOuDesfez();

private:
    void inserirLedger(const ChaveMvGeral &chave);

    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<Conexao> m_conexao;
};

void TstSondaMvGeral::initTestCase()
{
    EXIGIR_MOTOR_DE_TESTE();
    m_banco = std::make_unique<BancoTeste>();
    m_conexao = std::make_unique<Conexao>(m_banco->config());
}

void TstSondaMvGeral::cleanupTestCase()
{
    m_conexao.reset();
    m_banco.reset();
}

void TstSondaMvGeral::cleanup()
{
    if (m_conexao->emTransacao())
        m_conexao->rollback();
    QSqlQuery query(m_conexao->banco());
    QVERIFY2(query.exec("DELETE FROM " + Tabelas::MvGeral), qPrintable(query.lastError().text()));
}

void TstSondaMvGeral::inserirLedger(const ChaveMvGeral &chave)
{
    Consulta insercao(*m_conexao, Textos::QMvGeral());
    insercao.bind("CodEmpresa", chave.empresa);
    insercao.bind("CodProd", chave.produto);
    insercao.bind("CodGrade", chave.grade);
    insercao.bind("TipoAgente", chave.tipoAgente);
    insercao.bind("CodigoAgente", chave.codigoAgente);
    insercao.bind("Documento", chave.documento);
    insercao.bind("Dt_Movimento", Datas::dataHora(chave.dtMovimento));
    insercao.bind("TipoMov", chave.tipoMov);
    insercao.bind("Quantidade", 1.0);
    insercao.executar();
}

void TstSondaMvGeral::comoOConstrutor_data()
{
    QTest::addColumn<int>("coluna");
    const char *const nomes[] = {"empresa",      "produto",   "grade",      "tipo de agente",
                                 "codigo do agente", "documento", "data", "tipo de movimento"};
    for (int coluna = 0; coluna < 8; ++coluna)
        QTest::addRow("outro valor em %s", nomes[coluna]) << coluna;
}

// A key that differs from the ledger's row in one value is found exactly when that value is
// left out; for each of the 256 sets of present values the probe runs the builder's text and
// answers as the builder does.
void TstSondaMvGeral::comoOConstrutor()
{
    QFETCH(int, coluna);
    inserirLedger(linhaDoLedger);
    ChaveMvGeral semAgente = linhaDoLedger; // a second agent code under the other values
    semAgente.codigoAgente = QStringLiteral("0000000000");
    inserirLedger(semAgente);
    SondaMvGeral sonda(*m_conexao);
    Consulta construtor(*m_conexao);
    for (unsigned long forma = 0; forma < 256; ++forma) {
        const std::bitset<8> presentes(forma);
        const ChaveMvGeral k = soPresentes(outroValor(linhaDoLedger, coluna), presentes);
        const bool esperado = !presentes[std::size_t(coluna)];
        const QString data = k.dtMovimento.isValid() ? Datas::paraTexto(k.dtMovimento) : QString();
        const QString caso = QStringLiteral("conditions %1").arg(forma, 8, 2, QLatin1Char('0'));
        QVERIFY2(MontaSqlMvGeral(construtor, {}, k.empresa, k.produto, k.grade, k.tipoAgente,
                                 k.codigoAgente, k.documento, data, k.tipoMov, QString(), false)
                     == esperado,
                 qPrintable(caso));
        QVERIFY2(construtor.texto() == linhasSondaMvGeral(presentes), qPrintable(caso));
        QVERIFY2(sonda.existe(k) == esperado, qPrintable(caso));
    }
}

// Kept prepared, the probe sees the rows its transaction wrote, and no more of them once the
// transaction is rolled back; after a commit it sees them again.
void TstSondaMvGeral::veOQueATransacaoGravouOuDesfez()
{
    SondaMvGeral sonda(*m_conexao);
    QVERIFY(!sonda.existe(linhaDoLedger));
    for (const bool confirmar : {false, true}) {
        m_conexao->iniciar();
        inserirLedger(linhaDoLedger);
        QVERIFY(sonda.existe(linhaDoLedger));
        if (confirmar)
            m_conexao->commit();
        else
            m_conexao->rollback();
        QCOMPARE(sonda.existe(linhaDoLedger), confirmar);
        QVERIFY(!sonda.existe(outroValor(linhaDoLedger, 6)));
    }
}

QTEST_GUILESS_MAIN(TstSondaMvGeral)
#include "tst_sonda_mvgeral.moc"
