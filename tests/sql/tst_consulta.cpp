// The statement objects, the operations table and the transactions, on a fresh database of the
// engine under test.
#include "sql/AvisosQt.h"
#include "sql/Conexao.h"
#include "sql/Consulta.h"
#include "sql/Datas.h"
#include "sql/Erros.h"
#include "stock/Tabela.h"
#include "stock/TabelasMovimento.h"
#include "tests/support/BancoTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

// One entry per line of the statement. The condition is parenthesised, so
// mesmoTextoComOutrosValores can append a further line such as "AND (0 = 0)" and still have valid
// SQL.
const QStringList textoPorCodigo{QStringLiteral("SELECT * FROM TESTE"),
                                 QStringLiteral("WHERE (COD = :PCOD)")};

// The ledger row that the probe and the insert of these tests work on.
struct LinhaLedger {
    // A null QString and an empty one are different inputs here: bound null it is stored as NULL,
    // bound empty it is stored as ''. The tests of null and empty texts depend on that.
    QString documento;
    // False leaves both price parameters unbound instead of binding zero, so the row gets NULL
    // prices. Callers that write {"D1"} get this default.
    bool comPrecos = false;
};

} // namespace

// Qt Test calls init and cleanup around every test function and every row of its _data table, so
// each run starts from the same three tables and may count rows exactly. Setup and checks go
// through sql and contar, which use QSqlQuery directly, while the behaviour under test goes
// through Consulta, Tabela and Conexao.
class TstConsulta : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bindPorNomeEmQualquerCaixa_data();
    void bindPorNomeEmQualquerCaixa();
    void bindDeNomeDesconhecidoFalha();
    void bindPrimeiroParametro();
    void parametroNaoVinculadoVaiNulo();
    void nenhumValorPassaParaAProximaExecucao();
    void nulosLidos();
    void textoNuloLidoGravaVazio();
    void reexecucaoEnviaOQueFoiVinculado_data();
    void reexecucaoEnviaOQueFoiVinculado();
    void camposEmQualquerCaixa();
    void totalLinhasExato_data();
    void totalLinhasExato();
    void datasLidasDeVolta_data();
    void datasLidasDeVolta();
    void textoComFormaDeDataVoltaComoEsta();
    void localizarExatoComCaixa_data();
    void localizarExatoComCaixa();
    void localizarSemAcharFicaNaPrimeiraLinha();
    void localizarColunaInexistenteFalha();
    void consultaVeLinhaDaMesmaTransacao();
    void rollbackDesfaz();
    void gravacaoPermanece_data();
    void gravacaoPermanece();
    void mesmoTextoComOutrosValores();
    void insercaoDepoisDeCadaCommit();
    void erroDoBancoComSuaMensagem_data();
    void erroDoBancoComSuaMensagem();
    void camposFixosEscondemOsOutros();
    void camposFixosFaltandoUmFalham();
    void falhaDizCausaEConserto_data();
    void falhaDizCausaEConserto();
    void nomesEntreAspasSoOndeOBancoOsGuarda_data();
    void nomesEntreAspasSoOndeOBancoOsGuarda();

private:
    void reabrir();
    void sql(const QString &texto);
    void inserirTeste(const QStringList &codigosENomes);
    int contar(const QString &condicao);
    void inserirLedger(Consulta &insercao, const LinhaLedger &linha);

    // Declared before m_conexao so that the implicit destruction, which runs in reverse order,
    // also closes the connection before the database object goes.
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<Conexao> m_conexao;
};

void TstConsulta::initTestCase()
{
    EXIGIR_MOTOR_DE_TESTE();
    // As the programs do: the SQL drivers' warnings kept off the terminal.
    desviarAvisosDoQt();
}

// TESTE has one column of each kind that the reading tests need, and its primary key serves the
// duplicate-key test. MVGERAL is the ledger and accepts NULL in every column, which lets
// inserirLedger leave parameters unbound. The names are created bare, so PostgreSQL keeps them in
// lower case, as nomesEntreAspasSoOndeOBancoOsGuarda expects of mvgeral.
void TstConsulta::init()
{
    m_banco = std::make_unique<BancoTeste>(BancoTeste::Conteudo::Vazio);
    reabrir();
    sql("CREATE TABLE TESTE (COD VARCHAR(10) NOT NULL PRIMARY KEY, NOME VARCHAR(20), "
        "VALOR DOUBLE PRECISION, DIA DATE, MOMENTO TIMESTAMP)");
    sql("CREATE TABLE MVGERAL (CODEMPRESA VARCHAR(10), TIPOAGENTE VARCHAR(5), "
        "CODIGOAGENTE VARCHAR(20), DOCUMENTO VARCHAR(20), CODPROD VARCHAR(20), "
        "CODGRADE VARCHAR(10), DT_MOVIMENTO DATE, TIPOMOV VARCHAR(5), "
        "QUANTIDADE DOUBLE PRECISION, PRECOCUSTO DOUBLE PRECISION, PRECOMEDIO DOUBLE PRECISION)");
    sql("CREATE TABLE CDOPERC (CODOPER VARCHAR(10), ATUALEST VARCHAR(5))");
    // The localizar tests depend on these rows: '001' is expected to be current right after
    // opening, '002' is the starting point for failed searches, and 'abc' is in lower case so that
    // "ABC" must miss it.
    for (const char *linha : {"'001', 'S'", "'002', 'N'", "'abc', 'X'"})
        sql(QStringLiteral("INSERT INTO CDOPERC VALUES (%1)").arg(QLatin1String(linha)));
}

// The connection goes first because it was opened on the database that m_banco stands for. Both
// resets accept a null pointer, so a test that already dropped m_conexao may end here as well.
void TstConsulta::cleanup()
{
    m_conexao.reset();
    m_banco.reset();
}

// Closes the connection, if open, and opens the database again.
void TstConsulta::reabrir()
{
    // Without this reset the new Conexao would be built while the old one was still open, since
    // the assignment releases the old object only after make_unique returns.
    m_conexao.reset();
    m_conexao = std::make_unique<Conexao>(m_banco->config());
}

// Straight to the driver, so that the checks do not lean on the code under test.
void TstConsulta::sql(const QString &texto)
{
    // Runs inside whatever transaction the connection has open. A failure is thrown instead of
    // checked with QVERIFY, because QVERIFY in a helper would return from the helper alone and let
    // the test carry on with a broken setup.
    QSqlQuery query(m_conexao->banco());
    if (!query.exec(texto))
        throw std::runtime_error(query.lastError().text().toStdString());
}

// Rows of TESTE, "'COD', 'NOME'" each, one statement a row (Firebird takes one row per VALUES).
void TstConsulta::inserirTeste(const QStringList &codigosENomes)
{
    // Each entry is pasted as it stands between the parentheses, so it must bring its own SQL
    // quotes: "'A', 'um'" becomes VALUES ('A', 'um').
    for (const QString &valores : codigosENomes)
        sql("INSERT INTO TESTE (COD, NOME) VALUES (" + valores + ")");
}

// The argument starts with the table name and may go on with a WHERE, as in "MVGERAL WHERE
// DOCUMENTO = 'D1'". It counts on the test's own connection, so it also sees rows not yet
// committed there.
int TstConsulta::contar(const QString &condicao)
{
    QSqlQuery query(m_conexao->banco());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + condicao) || !query.next())
        throw std::runtime_error(query.lastError().text().toStdString());
    return query.value(0).toInt();
}

// Binds the way the rebuilds do: mixed-case names, the prices only when asked.
void TstConsulta::inserirLedger(Consulta &insercao, const LinhaLedger &linha)
{
    insercao.bind("CodEmpresa", QStringLiteral("01"));
    insercao.bind("TipoAgente", QStringLiteral("A"));
    insercao.bind("CodigoAgente", QStringLiteral("0000000000"));
    insercao.bind("Documento", linha.documento);
    insercao.bind("CodProd", QStringLiteral("000100"));
    insercao.bind("CodGrade", QStringLiteral("0000"));
    insercao.bind("Dt_Movimento", Datas::dataHora(QDate(2003, 2, 1)));
    insercao.bind("TipoMov", QStringLiteral("04"));
    insercao.bind("Quantidade", 2.5);
    // The prices are skipped, not bound as null, so that a second run of the same Consulta shows
    // whether values of the run before linger.
    if (linha.comPrecos) {
        insercao.bind("PrecoCusto", 10.0);
        insercao.bind("PrecoMedio", 11.0);
    }
    insercao.executar();
}

void TstConsulta::bindPorNomeEmQualquerCaixa_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("como escrito") << "CODEMPRESA";
    QTest::newRow("caixa mista") << "CodEmpresa";
    QTest::newRow("minusculas") << "codempresa";
}

// The text spells the parameter CODEMPRESA and each row binds it in another letter case. Two rows
// are stored and only 'B' is called "dois", so reading "dois" proves that the value reached the
// condition.
void TstConsulta::bindPorNomeEmQualquerCaixa()
{
    QFETCH(QString, nome);
    inserirTeste({"'A', 'um'", "'B', 'dois'"});
    Consulta consulta(*m_conexao, {"SELECT * FROM TESTE", "WHERE COD = :CODEMPRESA"});
    consulta.bind(nome, QStringLiteral("B"));
    consulta.abrir();
    QVERIFY(!consulta.vazio());
    QCOMPARE(consulta.campoTexto("NOME"), QStringLiteral("dois"));
}

void TstConsulta::bindDeNomeDesconhecidoFalha()
{
    Consulta consulta(*m_conexao, textoPorCodigo);
    QVERIFY_THROWS_EXCEPTION(ErroBanco, consulta.bind("PNOME", QStringLiteral("B")));
    // COD is the column in the text, and also the tail of the parameter PCOD. Neither makes it a
    // parameter name, so bind must refuse it at once, before anything is opened.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, consulta.bind("COD", QStringLiteral("B")));
}

void TstConsulta::bindPrimeiroParametro()
{
    inserirTeste({"'A', 'um'", "'B', 'dois'"});
    Consulta consulta(*m_conexao, {"Select * From TESTE", "Where Cod = :PCod And Nome <> :PNome"});
    // The first parameter is the first in the text, PCod. With 'B' there and "x" in PNome the
    // condition keeps the one row "dois". Had 'B' gone to PNome, Cod would have been compared with
    // "x" and no row would come back.
    consulta.bindPrimeiro(QStringLiteral("B"));
    consulta.bind("PNome", QStringLiteral("x"));
    consulta.abrir();
    QCOMPARE(consulta.totalLinhas(), 1);
    QCOMPARE(consulta.campoTexto("Nome"), QStringLiteral("dois"));
}

void TstConsulta::parametroNaoVinculadoVaiNulo()
{
    Consulta insercao(*m_conexao, {"INSERT INTO TESTE (COD, NOME, VALOR, DIA)",
                                   "VALUES (:COD, :NOME, :VALOR, :DIA)"});
    // Three of the four parameters are left out, one each of text, number and date, since the null
    // sent has to suit every column type. Leaving a parameter unbound is not an error.
    insercao.bind("Cod", QStringLiteral("A"));
    insercao.executar();
    QCOMPARE(contar("TESTE WHERE COD = 'A' AND NOME IS NULL AND VALOR IS NULL AND DIA IS NULL"),
             1);
}

// The first run binds 10 and 11 as prices and the second binds none. The D2 row must have NULL
// prices, not 10 and 11 left over, while its quantity of 2.5 shows that what was bound again did
// arrive.
void TstConsulta::nenhumValorPassaParaAProximaExecucao()
{
    Consulta insercao(*m_conexao, Textos::QMvGeral());
    inserirLedger(insercao, {"D1", true});
    inserirLedger(insercao, {"D2", false});
    QCOMPARE(contar("MVGERAL WHERE DOCUMENTO = 'D1' AND PRECOCUSTO = 10 AND PRECOMEDIO = 11"), 1);
    QCOMPARE(contar("MVGERAL WHERE DOCUMENTO = 'D2' AND PRECOCUSTO IS NULL "
                    "AND PRECOMEDIO IS NULL AND QUANTIDADE = 2.5"),
             1);
}

void TstConsulta::nulosLidos()
{
    sql("INSERT INTO TESTE (COD) VALUES ('A')");
    Consulta consulta(*m_conexao, {"SELECT * FROM TESTE"});
    consulta.abrir();
    const QDateTime zero = Datas::dataHoraZero();
    // QString's == holds a null string and an empty one equal, so this check accepts either.
    // textoNuloLidoGravaVazio is the one that tells them apart.
    QCOMPARE(consulta.campoTexto("Nome"), QString());
    QCOMPARE(consulta.campoNumero("Valor"), 0.0);
    QCOMPARE(consulta.campoDataHora("Dia"), zero);
    QCOMPARE(consulta.campoDataHora("Momento"), zero);
    // A null date read as text is empty. It does not come out as the zero date, which
    // campoDataHora returns for the same column, written in "dd/mm/yyyy".
    QCOMPARE(consulta.campoTexto("Dia"), QString());
}

// A null read as text and bound again is written as an empty text, not as NULL.
void TstConsulta::textoNuloLidoGravaVazio()
{
    // Since a null QString is stored as NULL, finding '' here means that campoTexto turned the
    // column's NULL into a string that is empty but not null. Returning QString() instead would
    // change what gets written when a value is copied from one table to another.
    sql("INSERT INTO TESTE (COD) VALUES ('A')");
    Consulta consulta(*m_conexao, {"SELECT * FROM TESTE"});
    consulta.abrir();
    Consulta insercao(*m_conexao, Textos::QMvGeral());
    inserirLedger(insercao, {consulta.campoTexto("Nome")});
    QCOMPARE(contar("MVGERAL WHERE DOCUMENTO = ''"), 1);
}

// The same insert run twice, a null text and then an empty one or the other way round: each
// row gets what was bound for it, not what the execution before sent.
void TstConsulta::reexecucaoEnviaOQueFoiVinculado_data()
{
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::newRow("nulo, depois vazio") << QString() << QStringLiteral("");
    QTest::newRow("vazio, depois nulo") << QStringLiteral("") << QString();
}

// QString() == QStringLiteral("") is true, so code that skipped sending a value because it equals
// the last one would store the same thing twice. Hence both orders are tried, and one row of each
// kind must exist at the end.
void TstConsulta::reexecucaoEnviaOQueFoiVinculado()
{
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    Consulta insercao(*m_conexao, Textos::QMvGeral());
    inserirLedger(insercao, {primeiro});
    inserirLedger(insercao, {segundo});
    QCOMPARE(contar("MVGERAL WHERE DOCUMENTO IS NULL"), 1);
    QCOMPARE(contar("MVGERAL WHERE DOCUMENTO = ''"), 1);
}

void TstConsulta::camposEmQualquerCaixa()
{
    sql("INSERT INTO TESTE (COD, NOME, VALOR) VALUES ('A', 'um', 1.5)");
    Consulta consulta(*m_conexao, {"SELECT * FROM TESTE"});
    consulta.abrir();
    for (const char *nome : {"NOME", "Nome", "nome"})
        QCOMPARE(consulta.campoTexto(nome), QStringLiteral("um"));
    QCOMPARE(consulta.campoNumero("vAlOr"), 1.5);
    QVERIFY_THROWS_EXCEPTION(ErroBanco, consulta.campoTexto("NaoExiste"));
}

void TstConsulta::totalLinhasExato_data()
{
    QTest::addColumn<int>("linhas");
    QTest::newRow("nenhuma") << 0;
    QTest::newRow("uma") << 1;
    QTest::newRow("tres") << 3;
}

// One row outside the filter is always present: the count follows the bound parameter.
void TstConsulta::totalLinhasExato()
{
    QFETCH(int, linhas);
    sql("INSERT INTO TESTE (COD, NOME) VALUES ('Z', 'fora')");
    // The codes are '0', '1', '2', so ORDER BY COD returns them in the order of the counter and
    // the loop below can compare each with QString::number(lidas). This holds up to ten rows, as
    // '10' sorts before '2'.
    for (int i = 0; i < linhas; ++i)
        sql(QStringLiteral("INSERT INTO TESTE (COD, NOME) VALUES ('%1', 'dentro')").arg(i));

    Consulta consulta(*m_conexao, {"SELECT * FROM TESTE", "WHERE NOME = :PNOME", "ORDER BY COD"});
    consulta.bind("PNome", QStringLiteral("dentro"));
    consulta.abrir();
    QCOMPARE(consulta.totalLinhas(), linhas);
    QCOMPARE(consulta.vazio(), linhas == 0);
    // fim speaks of the position and vazio of the whole result. They agree just after opening, but
    // once a result with rows has been read through, fim is true and vazio stays false.
    QCOMPARE(consulta.fim(), linhas == 0);

    int lidas = 0;
    while (!consulta.fim()) {
        QCOMPARE(consulta.campoTexto("Cod"), QString::number(lidas));
        ++lidas;
        consulta.proximo();
        QCOMPARE(consulta.totalLinhas(), linhas);
        QVERIFY(!consulta.vazio());
    }
    QCOMPARE(lidas, linhas);
    // Moving on once more from the end is allowed: it stays at the end and the total does not
    // change.
    consulta.proximo();
    QVERIFY(consulta.fim());
    QCOMPARE(consulta.totalLinhas(), linhas);
}

// The text form depends on the value as well as on the column: a TIMESTAMP at midnight reads as
// "01/02/2003" like a DATE, and at 15:00 it gains the time, "01/02/2003 15:00:00".
void TstConsulta::datasLidasDeVolta_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QDateTime>("valor");
    QTest::addColumn<QString>("texto");
    const QDate dia(2003, 2, 1);
    QTest::newRow("DATE") << "DIA" << Datas::dataHora(dia) << "01/02/2003";
    QTest::newRow("TIMESTAMP a meia-noite") << "MOMENTO" << Datas::dataHora(dia)
                                            << "01/02/2003";
    QTest::newRow("TIMESTAMP as 15h") << "MOMENTO" << Datas::dataHora(dia, QTime(15, 0))
                                      << "01/02/2003 15:00:00";
}

// What is bound reads back the same, and an equality with the same value finds the row.
void TstConsulta::datasLidasDeVolta()
{
    QFETCH(QString, coluna);
    QFETCH(QDateTime, valor);
    QFETCH(QString, texto);
    // A column name cannot be a bound parameter, so it is put into the text. The value itself is
    // bound, both here and in the search below, which makes the write and the comparison pass
    // through the same conversion.
    Consulta insercao(*m_conexao, {QStringLiteral("INSERT INTO TESTE (COD, %1) VALUES (:COD, :VALOR)")
                                       .arg(coluna)});
    insercao.bind("Cod", QStringLiteral("A"));
    insercao.bind("Valor", valor);
    insercao.executar();

    Consulta consulta(*m_conexao, {"SELECT * FROM TESTE", "WHERE " + coluna + " = :PVALOR"});
    consulta.bind("PValor", valor);
    consulta.abrir();
    QCOMPARE(consulta.totalLinhas(), 1);
    QCOMPARE(consulta.campoDataHora(coluna), valor);
    QCOMPARE(consulta.campoTexto(coluna), texto);
}

// Only date columns turn into "dd/mm/yyyy": a text column hands back what it holds, whatever it
// looks like.
void TstConsulta::textoComFormaDeDataVoltaComoEsta()
{
    sql("INSERT INTO TESTE (COD, NOME) VALUES ('A', '2003-02-01')");
    sql("INSERT INTO CDOPERC VALUES ('2003-02-01', 'D')");
    Consulta consulta(*m_conexao, {"SELECT * FROM TESTE"});
    consulta.abrir();
    QCOMPARE(consulta.campoTexto("Nome"), QStringLiteral("2003-02-01"));
    Tabela cdOperc(*m_conexao, Tabelas::CdOperc);
    cdOperc.abrir();
    // localizar has to compare with the text as stored. If the column were first turned into
    // "01/02/2003", this key would not be found.
    QVERIFY(cdOperc.localizar("CodOper", QStringLiteral("2003-02-01")));
    QCOMPARE(cdOperc.campoTexto("AtualEst"), QStringLiteral("D"));
}

// A match needs the whole value in the same letter case, with no trimming: "00" does not find
// "001", nor does "001 " with its trailing blank. Where achou is false, atualEst is "N", the value
// of the row that was current before the search.
void TstConsulta::localizarExatoComCaixa_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("achou");
    QTest::addColumn<QString>("atualEst"); // of the current row afterwards; "002" was current
    QTest::newRow("exato") << "001" << true << "S";
    QTest::newRow("outra caixa") << "ABC" << false << "N";
    QTest::newRow("mesma caixa") << "abc" << true << "X";
    QTest::newRow("parte do valor") << "00" << false << "N";
    QTest::newRow("com branco") << "001 " << false << "N";
    QTest::newRow("inexistente") << "999" << false << "N";
}

void TstConsulta::localizarExatoComCaixa()
{
    QFETCH(QString, valor);
    QFETCH(bool, achou);
    QFETCH(QString, atualEst);
    Tabela cdOperc(*m_conexao, Tabelas::CdOperc);
    cdOperc.abrir();
    // Leaves the first row on purpose. A failed search that went back to the start would show "S"
    // from '001', and one that stayed put shows "N" from '002'.
    QVERIFY(cdOperc.localizar("CodOper", QStringLiteral("002")));
    QCOMPARE(cdOperc.localizar("CodOper", valor), achou);
    QCOMPARE(cdOperc.campoTexto("AtualEst"), atualEst);
}

void TstConsulta::localizarSemAcharFicaNaPrimeiraLinha()
{
    Tabela cdOperc(*m_conexao, Tabelas::CdOperc);
    QVERIFY(!cdOperc.aberta());
    cdOperc.abrir();
    QVERIFY(cdOperc.aberta());
    QVERIFY(!cdOperc.localizar("CodOper", QStringLiteral("999")));
    QCOMPARE(cdOperc.campoTexto("CodOper"), QStringLiteral("001"));
    QCOMPARE(cdOperc.campoTexto("AtualEst"), QStringLiteral("S"));
}

// A column that the table does not have is an error, as it is for a result set.
void TstConsulta::localizarColunaInexistenteFalha()
{
    Tabela cdOperc(*m_conexao, Tabelas::CdOperc);
    cdOperc.abrir();
    QVERIFY_THROWS_EXCEPTION(ErroBanco, cdOperc.localizar("CodOperacao", QStringLiteral("001")));
    // The column is checked even when the value sought is a null text. An unknown column must not
    // pass for a search that merely found nothing.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, cdOperc.localizar("CodOperacao", QString()));
    QVERIFY_THROWS_EXCEPTION(ErroBanco, cdOperc.campoTexto("CodOperacao"));
}

void TstConsulta::consultaVeLinhaDaMesmaTransacao()
{
    // Both statements are created before the transaction begins, yet take part in it: the probe
    // finds the row not yet committed. Opening the probe must not end the transaction either,
    // which the last check confirms. The test leaves it open, and cleanup discards it with the
    // database.
    Consulta insercao(*m_conexao, Textos::QMvGeral());
    Consulta sonda(*m_conexao, {"SELECT * FROM MVGERAL", "WHERE (DOCUMENTO = :PDOCUMENTO)"});
    QVERIFY(!m_conexao->emTransacao());
    m_conexao->iniciar();
    QVERIFY(m_conexao->emTransacao());
    inserirLedger(insercao, {"D1"});
    sonda.bind("PDOCUMENTO", QStringLiteral("D1"));
    sonda.abrir();
    QCOMPARE(sonda.totalLinhas(), 1);
    QVERIFY(m_conexao->emTransacao());
}

void TstConsulta::rollbackDesfaz()
{
    Consulta insercao(*m_conexao, Textos::QMvGeral());
    m_conexao->iniciar();
    inserirLedger(insercao, {"D1"});
    m_conexao->rollback();
    QVERIFY(!m_conexao->emTransacao());
    // Counted on the connection that made the insert, which would see its own pending row. Zero
    // therefore means that the row was undone, not just hidden from another session.
    QCOMPARE(contar("MVGERAL"), 0);
}

void TstConsulta::gravacaoPermanece_data()
{
    QTest::addColumn<bool>("comTransacao");
    QTest::newRow("commit") << true;
    QTest::newRow("sem transacao") << false;
}

// The probe stays open on its row through the commit, as it does in a rebuild.
void TstConsulta::gravacaoPermanece()
{
    QFETCH(bool, comTransacao);
    {
        // The block ends the life of both statements before reabrir closes their connection. The
        // count is then made on a new connection, so it finds the row only if it was really
        // stored, with an explicit commit or without a transaction.
        Consulta insercao(*m_conexao, Textos::QMvGeral());
        Consulta sonda(*m_conexao, {"SELECT * FROM MVGERAL"});
        if (comTransacao)
            m_conexao->iniciar();
        inserirLedger(insercao, {"D1"});
        sonda.abrir();
        QVERIFY(!sonda.vazio());
        if (comTransacao)
            m_conexao->commit();
        QVERIFY(!m_conexao->emTransacao());
    }
    reabrir();
    QCOMPARE(contar("MVGERAL WHERE DOCUMENTO = 'D1'"), 1);
}

// The probe's text is built again for every value, across commits that end the transaction
// its statement was prepared in; more texts than are kept prepared come and go in between.
void TstConsulta::mesmoTextoComOutrosValores()
{
    inserirTeste({"'A', 'um'", "'B', 'dois'", "'C', 'tres'"});
    Consulta sonda(*m_conexao);
    // Rebuilds the text and binds again on the same Consulta, then sums up the result in one
    // string: the name followed by the row count, "um1" for 'A', or "-" when nothing is found.
    const auto procurar = [&](const QString &cod, const QString &condicao = {}) {
        sonda.limparTexto();
        for (const QString &linha : textoPorCodigo)
            sonda.adicionarLinha(linha);
        if (!condicao.isEmpty())
            sonda.adicionarLinha(condicao);
        sonda.bind("PCod", cod);
        sonda.abrir();
        return sonda.vazio() ? QStringLiteral("-")
                             : sonda.campoTexto("Nome") + QString::number(sonda.totalLinhas());
    };
    QCOMPARE(procurar("A"), QStringLiteral("um1"));
    QCOMPARE(procurar("B"), QStringLiteral("dois1"));
    QCOMPARE(procurar("Z"), QStringLiteral("-"));
    m_conexao->iniciar();
    QCOMPARE(procurar("C"), QStringLiteral("tres1"));
    m_conexao->commit();
    QCOMPARE(procurar("A"), QStringLiteral("um1"));
    // arg replaces both %1, so each turn gives a different text, from "AND (0 = 0)" to "AND (19 =
    // 19)", with the same result. The two searches after the loop then go back to the first text,
    // whose prepared statement may have been dropped meanwhile.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(procurar("B", QStringLiteral("AND (%1 = %1)").arg(i)), QStringLiteral("dois1"));
    QCOMPARE(procurar("C"), QStringLiteral("tres1"));
    QCOMPARE(procurar("Z"), QStringLiteral("-"));
}

// The same insert runs in one transaction after another, and outside any.
void TstConsulta::insercaoDepoisDeCadaCommit()
{
    Consulta insercao(*m_conexao, Textos::QMvGeral());
    for (const char *documento : {"D1", "D2"}) {
        m_conexao->iniciar();
        inserirLedger(insercao, {documento});
        m_conexao->commit();
    }
    m_conexao->iniciar();
    inserirLedger(insercao, {"D3"});
    m_conexao->rollback();
    // Runs right after a rollback and outside any transaction. The two counts work together: three
    // rows among D1, D2 and D4, and three rows in all, leave no room for D3.
    inserirLedger(insercao, {"D4"});
    QCOMPARE(contar("MVGERAL WHERE DOCUMENTO IN ('D1', 'D2', 'D4')"), 3);
    QCOMPARE(contar("MVGERAL"), 3);
}

void TstConsulta::erroDoBancoComSuaMensagem_data()
{
    QTest::addColumn<QStringList>("texto");
    QTest::addColumn<bool>("abrir");
    QTest::addColumn<QString>("mensagem");
    // Each engine in its own words.
    const auto palavras = [](const char *sqlite, const char *firebird, const char *postgresql) {
        const Motor motor = BancoTeste::motor();
        return QString::fromUtf8(motor == Motor::SQLite     ? sqlite
                                 : motor == Motor::Firebird ? firebird
                                                            : postgresql);
    };
    QTest::newRow("tabela inexistente")
        << QStringList{"SELECT * FROM NAO_EXISTE"} << true
        << palavras("no such table: NAO_EXISTE", "Table unknown - NAO_EXISTE",
                    "relation \"nao_existe\" does not exist");
    QTest::newRow("chave repetida")
        << QStringList{"INSERT INTO TESTE (COD) VALUES ('A')"} << false
        << palavras("UNIQUE constraint failed: TESTE.COD",
                    "violation of PRIMARY or UNIQUE KEY constraint",
                    "duplicate key value violates unique constraint \"teste_pkey\"");
    QTest::newRow("coluna inexistente")
        << QStringList{"SELECT NAO_EXISTE FROM TESTE"} << true
        << palavras("no such column: NAO_EXISTE", "Column unknown - NAO_EXISTE",
                    "column \"nao_existe\" does not exist");
}

void TstConsulta::erroDoBancoComSuaMensagem()
{
    QFETCH(QStringList, texto);
    QFETCH(bool, abrir);
    QFETCH(QString, mensagem);
    sql("INSERT INTO TESTE (COD) VALUES ('A')");
    Consulta consulta(*m_conexao, texto);
    try {
        // The two entry points are tried because a SELECT goes through abrir and an INSERT through
        // executar, and both must report the driver's words in an ErroBanco. For the repeated key,
        // the row 'A' inserted above is what the statement collides with.
        abrir ? consulta.abrir() : consulta.executar();
        QFAIL("no error raised");
    } catch (const ErroBanco &erro) {
        QVERIFY2(erro.mensagem().contains(mensagem), qPrintable(erro.mensagem()));
    }
    QVERIFY(!consulta.aberta());
}

void TstConsulta::camposFixosEscondemOsOutros()
{
    // EXTRA comes first, so each fixed field sits one place further on in the result than it would
    // without it. Reading CodProd as '000100' shows that fields are matched by name, not by
    // position. EXTRA itself is in the result but must be refused as unknown.
    sql("CREATE TABLE INCIEST (EXTRA VARCHAR(5), CODEMPRESA VARCHAR(2), CODPROD VARCHAR(6), "
        "CODGRADE VARCHAR(3), DATAINICIO TIMESTAMP, QUANTIDADE DOUBLE PRECISION, "
        "PRECOMEDIO DOUBLE PRECISION, USUARIO VARCHAR(10), DATAHORA VARCHAR(12))");
    sql("INSERT INTO INCIEST VALUES ('x', '01', '000100', '000', '2003-02-01', 3, 4, 'u', 'h')");
    Consulta iniciEst(*m_conexao, {"SELECT * FROM INCIEST"});
    iniciEst.definirCamposFixos(Tabelas::camposIniciEst());
    iniciEst.abrir();
    QCOMPARE(iniciEst.campos(), Tabelas::camposIniciEst());
    QCOMPARE(iniciEst.campoTexto("CodProd"), QStringLiteral("000100"));
    QCOMPARE(iniciEst.campoNumero("PrecoMedio"), 4.0);
    QVERIFY_THROWS_EXCEPTION(ErroBanco, iniciEst.campoTexto("Extra"));
}

void TstConsulta::camposFixosFaltandoUmFalham()
{
    // The same table without DATAHORA. Setting the fixed fields raises nothing, as the result's
    // columns are not known yet. The error comes from abrir, which must also leave the query
    // closed.
    sql("CREATE TABLE INCIEST (CODEMPRESA VARCHAR(2), CODPROD VARCHAR(6), CODGRADE VARCHAR(3), "
        "DATAINICIO TIMESTAMP, QUANTIDADE DOUBLE PRECISION, PRECOMEDIO DOUBLE PRECISION, "
        "USUARIO VARCHAR(10))");
    Consulta iniciEst(*m_conexao, {"SELECT * FROM INCIEST"});
    iniciEst.definirCamposFixos(Tabelas::camposIniciEst());
    QVERIFY_THROWS_EXCEPTION(ErroBanco, iniciEst.abrir());
    QVERIFY(!iniciEst.aberta());
}

void TstConsulta::falhaDizCausaEConserto_data()
{
    // preparo: statements on the connection itself first; sessao and encerra: how another
    // session, an administrator's, learns the connection's own and ends it (%1); then the
    // insert fails with the message.
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QString>("sessao");
    QTest::addColumn<QString>("encerra");
    QTest::addColumn<QString>("mensagem");
    const QString noAr = QStringLiteral("Confira se o servidor está no ar e execute de novo.");
    switch (BancoTeste::motor()) {
    // SQLite does not lower max_page_count below the pages already in use, so a limit of 1 keeps
    // the tables and forbids any new page. The insert of 5000 characters does not fit in a default
    // page of 4096 bytes, and has to ask for one.
    case Motor::SQLite:
        // The file may grow no more: what a full disk does to SQLite.
        QTest::newRow("disco cheio") << QStringList{"PRAGMA max_page_count = 1"} << QString() << QString()
                                     << QStringLiteral("está cheio: a gravação falhou");
        QTest::newRow("só leitura") << QStringList{"PRAGMA query_only = 1"} << QString() << QString()
                                    << QStringLiteral("não aceita gravação");
        break;
    case Motor::Firebird:
        QTest::newRow("sessão encerrada")
            << QStringList() << "SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE"
            << "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1" << noAr;
        break;
    case Motor::PostgreSQL:
        QTest::newRow("sessão encerrada") << QStringList() << "SELECT pg_backend_pid() AS ID"
                                          << "SELECT pg_terminate_backend(%1)" << noAr;
        break;
    }
}

// A failure the user can act on says its cause and what to do, naming the alias, with the
// driver's words last.
void TstConsulta::falhaDizCausaEConserto()
{
    QFETCH(QStringList, preparo);
    QFETCH(QString, sessao);
    QFETCH(QString, encerra);
    QFETCH(QString, mensagem);
    // What the driver warns of meanwhile (a statement it cannot free on an ended session)
    // stays off the terminal.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    for (const QString &comando : preparo)
        m_conexao->executarDireto(comando);
    if (!sessao.isEmpty()) {
        // The id must be asked for on the connection under test, as both queries answer for the
        // session that runs them. It is read before fechar and then put in the place of %1 by the
        // second connection, which ends this session while m_conexao still holds it.
        Consulta propria(*m_conexao, {sessao});
        propria.abrir();
        const QString id = propria.campoTexto(QStringLiteral("ID"));
        propria.fechar();
        Conexao administrador(m_banco->config(), QStringLiteral("administrador"));
        administrador.executarDireto(encerra.arg(id));
    }
    // Kept outside the block so that the message outlives the statement. Statement and connection
    // are both destroyed before the checks, because a warning may come from releasing them on an
    // ended session, and failOnWarning must still be watching then.
    QString erroDaInsercao;
    {
        // Long enough to need a page of its own on SQLite.
        Consulta insercao(*m_conexao, {"INSERT INTO TESTE (COD, NOME) VALUES ('Z', :NOME)"});
        // VARCHAR(20) does not limit the length on SQLite, so there the text fails for lack of
        // space and not for its size. On the servers the session has already been ended when the
        // insert runs.
        insercao.bind(QStringLiteral("NOME"), QString(5000, QLatin1Char('x')));
        try {
            insercao.executar();
        } catch (const ErroBanco &erro) {
            erroDaInsercao = erro.mensagem();
        }
    }
    // The connection too, while the warnings are watched.
    m_conexao.reset();
    QVERIFY2(erroDaInsercao.contains(mensagem), qPrintable(erroDaInsercao));
    QVERIFY2(erroDaInsercao.contains(QStringLiteral("\"%1\"").arg(m_banco->config().nome)),
             qPrintable(erroDaInsercao));
}

void TstConsulta::nomesEntreAspasSoOndeOBancoOsGuarda_data()
{
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QStringList>("tabelas"); // the statements' tables (empty: every one)
    QTest::addColumn<QString>("comando");
    // The quotes make PostgreSQL keep these names in upper case, where a bare ESTOQUE, folded to
    // lower case, does not reach them. DATE, COUNT and MIN are columns that share their names with
    // a type and two functions, so quoting every such word in a statement would break CAST and the
    // calls.
    const QStringList estoque{QStringLiteral("CREATE TABLE \"ESTOQUE\" (\"CODPROD\" VARCHAR(6), \"DATE\" DATE, "
                                             "\"COUNT\" INTEGER, \"MIN\" INTEGER)"),
                              QStringLiteral("INSERT INTO \"ESTOQUE\" VALUES ('P1', DATE '2024-01-02', 1, 2)")};
    const QStringList soEstoque{QStringLiteral("ESTOQUE")};
    // Columns named as the server's own type and functions, which the statements write bare.
    QTest::newRow("coluna DATE e um CAST") << estoque << soEstoque
                                           << QStringLiteral("SELECT CODPROD, CAST('2024-01-02' AS DATE) FROM ESTOQUE");
    QTest::newRow("colunas COUNT e MIN e suas funções")
        << estoque << soEstoque << QStringLiteral("SELECT COUNT(*), MIN(CODPROD) FROM ESTOQUE");
    // Another program's view with quoted names over a table that keeps them in lower case.
    QTest::newRow("visão de outro programa")
        << QStringList{QStringLiteral("CREATE VIEW \"RELATORIO\" AS SELECT codprod AS \"CODPROD\" FROM mvgeral")}
        << QStringList() << QStringLiteral("SELECT CODPROD FROM MVGERAL");
    // A table the statements do not name keeps the name in lower case (MVGERAL here).
    QTest::newRow("gêmeo minúsculo fora dos comandos")
        << estoque << soEstoque << QStringLiteral("SELECT CODPROD FROM ESTOQUE");
    // CODPROD appears here as a column to be quoted, inside both kinds of comment, inside plain
    // and $$ texts, and already quoted. The escaped quote in E'\'' and the lone apostrophe in the
    // line comment would throw off a reader that just counted apostrophes, and the type after ::
    // must stay bare.
    QTest::newRow("textos, comentários, tipos e parâmetros")
        << estoque << soEstoque
        << QStringLiteral("SELECT CODPROD FROM ESTOQUE /* CODPROD */ WHERE CODPROD <> E'\\'' AND CODPROD <> 'x' "
                          "-- CODPROD '\nAND CODPROD <> $$CODPROD$$ AND CODPROD::text <> 'CODPROD' "
                          "AND \"CODPROD\" <> 'y'");
}

// PostgreSQL finds a name kept in quoted upper case only quoted, and the server's own names
// only bare: the statements, written bare, run either way.
void TstConsulta::nomesEntreAspasSoOndeOBancoOsGuarda()
{
    if (m_banco->config().motor != Motor::PostgreSQL)
        QSKIP("só o PostgreSQL guarda nomes que um nome sem aspas não acha");
    QFETCH(QStringList, preparo);
    QFETCH(QStringList, tabelas);
    QFETCH(QString, comando);
    for (const QString &texto : preparo)
        sql(texto);
    // Works on a copy, with the table list set before the connection is opened, since Conexao
    // takes its configuration when built. The new connection is opened after the preparation, so
    // the quoted tables already exist by then. Passing means that the server accepted the
    // statement; its result is not looked at.
    ConfigAlias config = m_banco->config();
    config.tabelasDosComandos = tabelas;
    m_conexao.reset();
    m_conexao = std::make_unique<Conexao>(config);
    try {
        m_conexao->executarDireto(comando);
    } catch (const ErroBanco &erro) {
        QFAIL(qPrintable(erro.mensagem()));
    }
}

// Runs under a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TstConsulta)
#include "tst_consulta.moc"
