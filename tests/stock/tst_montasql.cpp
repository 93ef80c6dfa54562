// The eight builders (their lines, bindings, date errors and results) and the fixed statements,
// on a fresh database of the stock system's schema.
#include "sql/Conexao.h"
#include "sql/Consulta.h"
#include "sql/Datas.h"
#include "sql/Erros.h"
#include "stock/LugaresDoLivro.h"
#include "stock/MontaSql.h"
#include "stock/TabelasMovimento.h"
#include "tests/support/BancoTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

namespace {

// The period is typed as its first and last day, both included. The builders turn it into a range
// that leaves out its upper end, so this pair binds 01/02/2003 and 01/03/2003 at midnight and the
// 28th counts whole.
const QString fevereiroIni = QStringLiteral("01/02/2003");
const QString fevereiroFim = QStringLiteral("28/02/2003");
// The text that stands for no date. A period with it at either end puts no condition in the
// statement. It is a reference, so nothing is copied from Datas while this file's own constants
// are being initialised.
const QString &vazio = Datas::mascaraVazia;

// Calls the builder by its table's name with the values in argument order.
bool montar(const QString &builder, Consulta &c, const Periodo &p, const QStringList &v, bool usa)
{
    // The calls below index the list by fixed positions, so a row of test data with too few values
    // would read past its end. The count is checked first and a wrong one ends the test with the
    // builder's name.
    const auto exigir = [&](qsizetype n) {
        if (v.size() != n)
            throw std::invalid_argument(qPrintable(builder + ": wrong number of values"));
    };
    // The nine values are company, product, grade, agent type, agent code, document, movement day,
    // movement type and a ready-made extra condition. They are all texts, so the compiler does not
    // notice two of them swapped; the rows of linhas_data() do.
    if (builder == "MvGeral") {
        exigir(9);
        return MontaSqlMvGeral(c, p, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], usa);
    }
    if (builder == "PedidoC") {
        exigir(4);
        return MontaSqlPedidoC(c, p, v[0], v[1], v[2], v[3], usa);
    }
    // The item builders take no period: p and usa are dropped here and in NFEntrI, so their rows
    // in linhas_data() carry dates that have no effect.
    if (builder == "PedidoI") {
        exigir(6);
        return MontaSqlPedidoI(c, v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    if (builder == "IniciEst") {
        exigir(3);
        return MontaSqlIniciEst(c, p, v[0], v[1], v[2], usa);
    }
    if (builder == "NFEntrC") {
        exigir(3);
        return MontaSqlNFEntrC(c, p, v[0], v[1], v[2], usa);
    }
    if (builder == "NFEntrI") {
        exigir(4);
        return MontaSqlNFEntrI(c, v[0], v[1], v[2], v[3]);
    }
    // The order differs from the ledger's: the movement day comes second and the type third, ahead
    // of document, product and grade. Values copied from an MvGeral row would land in the wrong
    // columns.
    if (builder == "MvEntSai") {
        exigir(6);
        return MontaSqlMvEntSai(c, p, v[0], v[1], v[2], v[3], v[4], v[5], usa);
    }
    if (builder == "Inventa") {
        exigir(4);
        return MontaSqlInventa(c, p, v[0], v[1], v[2], v[3], usa);
    }
    // A misspelt name in a data table must not end in a plain false, because false is also what a
    // builder returns when it finds no row, and linhas() expects just that.
    throw std::invalid_argument(qPrintable("unknown builder " + builder));
}

// Null strings count as empty for the builders, so n of them make a call with no condition from
// its values; only the period can then add one.
QStringList vazios(int n) { return QStringList(n, QString()); }

// Used for the rows written as well as for the values expected, so both sides of a comparison are
// built by the same function.
QDateTime meiaNoite(int ano, int mes, int dia) { return Datas::dataHora(QDate(ano, mes, dia)); }

} // namespace

// All tests share one database and one connection, made once in initTestCase(). Qt Test calls
// cleanup() after each data row as well as after each plain test, so no row sees what another one
// wrote. A test that writes to a table not emptied in cleanup() must add it there.
class TstMontaSql : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void linhas_data();
    void linhas();
    void valoresVinculados();
    void dataInvalidaFalha_data();
    void dataInvalidaFalha();
    void retornoDizSeHaLinha();
    void brancosSaoCondicao();
    void periodoCobreDiasInteiros_data();
    void periodoCobreDiasInteiros();
    void diaSemMeiaNoiteLocal();
    void textosFixos_data();
    void textosFixos();
    void apagaSoOsTiposDoPeriodo();
    void trechoLeSoOsSeusLugares();
    void adicionaNaLinhaDoPedido();

private:
    void sql(const QString &texto);
    int contar(const QString &condicao);
    void inserirLedger(const QString &tipoAgente, const QString &codigoAgente,
                       const QString &tipoMov, const QDateTime &data, double quantidade);

    // Declared before the connection because members are destroyed in reverse order: should
    // cleanupTestCase() not have run, the connection still goes before the database it uses.
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<Conexao> m_conexao;
};

void TstMontaSql::initTestCase()
{
    EXIGIR_MOTOR_DE_TESTE();
    // The database comes first, since the connection is opened with its settings. Both are kept
    // for the whole run and the tables are emptied between tests, which spares a new schema for
    // each data row.
    m_banco = std::make_unique<BancoTeste>();
    m_conexao = std::make_unique<Conexao>(m_banco->config());
}

void TstMontaSql::cleanupTestCase()
{
    // The connection is closed while its database object still exists; the other order would leave
    // it open on a database whose owner is gone.
    m_conexao.reset();
    m_banco.reset();
}

// Every test starts from empty tables.
void TstMontaSql::cleanup()
{
    // The first test relies on the schema being created empty, the later ones on this loop. The
    // queries of a test are its local variables, so their result sets are gone before the deletes
    // run.
    for (const QString &tabela : {Tabelas::MvGeral, Tabelas::MvEntSai, Tabelas::IniciEst})
        sql("DELETE FROM " + tabela);
}

// Straight to the driver, so that the checks do not lean on the code under test.
void TstMontaSql::sql(const QString &texto)
{
    // Failures are thrown and not checked with QVERIFY, which would return from this helper alone
    // and let the calling test go on with its data missing.
    QSqlQuery query(m_conexao->banco());
    if (!query.exec(texto))
        throw std::runtime_error(query.lastError().text().toStdString());
}

// The argument is all that follows FROM, the table included: "MVGERAL WHERE TIPOMOV = '01'" counts
// those rows, and a bare table name counts the whole table.
int TstMontaSql::contar(const QString &condicao)
{
    QSqlQuery query(m_conexao->banco());
    // A count gives one row even for an empty table, so a missing row here is an error and not a
    // zero.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + condicao) || !query.next())
        throw std::runtime_error(query.lastError().text().toStdString());
    return query.value(0).toInt();
}

// A ledger row of company "01", product "P1", grade "0000" and document "D1", through the
// ledger insert.
void TstMontaSql::inserirLedger(const QString &tipoAgente, const QString &codigoAgente,
                                const QString &tipoMov, const QDateTime &data, double quantidade)
{
    // Company, product, grade and document are fixed, and they are half of the ledger's eight key
    // columns. Two rows of one test must therefore differ in agent type, agent code, movement type
    // or day, or the key refuses the second. The two price parameters of the insert are left
    // unbound.
    Consulta insercao(*m_conexao, Textos::QMvGeral());
    insercao.bind("CodEmpresa", QStringLiteral("01"));
    insercao.bind("TipoAgente", tipoAgente);
    insercao.bind("CodigoAgente", codigoAgente);
    insercao.bind("Documento", QStringLiteral("D1"));
    insercao.bind("CodProd", QStringLiteral("P1"));
    insercao.bind("CodGrade", QStringLiteral("0000"));
    insercao.bind("Dt_Movimento", data);
    insercao.bind("TipoMov", tipoMov);
    insercao.bind("Quantidade", quantidade);
    insercao.executar();
}

void TstMontaSql::linhas_data()
{
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QString>("dataIni");
    QTest::addColumn<QString>("dataFim");
    QTest::addColumn<bool>("usaPeriodo");
    QTest::addColumn<QStringList>("esperadas");

    // The upper end is compared with < and bound to the midnight after the last day, so rows with
    // an hour on that day are still inside.
    const QString periodoMv = "(DT_MOVIMENTO >= :PDATAINI AND DT_MOVIMENTO < :PDATAFIM)";
    // The day has parameter names of its own, apart from the period's, because both conditions can
    // stand in one statement, as in the row with all values.
    const QString diaMv = "(DT_MOVIMENTO >= :PDT_MOVIMENTO AND DT_MOVIMENTO < :PDT_MOVIMENTO_FIM)";
    // Period texts default to February, so a row passes its own only when the dates are what it
    // tests. With usaPeriodo false the default dates must leave no trace in the lines.
    const auto linha = [](const char *nome, const QString &builder, const QStringList &valores,
                          bool usaPeriodo, const QStringList &esperadas,
                          const QString &ini = fevereiroIni, const QString &fim = fevereiroFim) {
        QTest::newRow(nome) << builder << valores << ini << fim << usaPeriodo << esperadas;
    };

    // The ledger probe.
    linha("MvGeral sem valores", "MvGeral", vazios(9), false, {"SELECT * FROM MVGERAL"});
    // The first condition present gets WHERE, whichever it is, and the ones after it get AND. Here
    // that is the period; in other rows it is the company, the agent code or the extra condition.
    linha("MvGeral so o periodo", "MvGeral", vazios(9), true,
          {"SELECT * FROM MVGERAL", "WHERE " + periodoMv});
    // The conditions follow the order of the values, with the period put in right after the
    // movement day. The type therefore comes after the period, even in the rows where no day is
    // given.
    linha("MvGeral todos", "MvGeral",
          {"01", "P1", "0000", "C", "CLI1", "D1", "01/02/2003", "51", "(QUANTIDADE > 0)"}, true,
          {"SELECT * FROM MVGERAL", "WHERE (CODEMPRESA = :PCODEMPRESA)",
           "AND (CODPROD = :PCODPROD)", "AND (CODGRADE = :PCODGRADE)",
           "AND (TIPOAGENTE = :PTIPOAGENTE)", "AND (CODIGOAGENTE = :PCODIGOAGENTE)",
           "AND (DOCUMENTO = :PDOCUMENTO)", "AND " + diaMv,
           "AND " + periodoMv, "AND (TIPOMOV = :PTIPOMOV)", "AND (QUANTIDADE > 0)"});
    linha("MvGeral sonda do inicio de estoque", "MvGeral",
          {"01", "P1", "0000", "A", "0000000000", "01022003", "01/02/2003", "04", ""}, false,
          {"SELECT * FROM MVGERAL", "WHERE (CODEMPRESA = :PCODEMPRESA)",
           "AND (CODPROD = :PCODPROD)", "AND (CODGRADE = :PCODGRADE)",
           "AND (TIPOAGENTE = :PTIPOAGENTE)", "AND (CODIGOAGENTE = :PCODIGOAGENTE)",
           "AND (DOCUMENTO = :PDOCUMENTO)", "AND " + diaMv,
           "AND (TIPOMOV = :PTIPOMOV)"});
    linha("MvGeral tipo e periodo", "MvGeral", {"", "", "", "", "", "", "", "51", ""}, true,
          {"SELECT * FROM MVGERAL", "WHERE " + periodoMv, "AND (TIPOMOV = :PTIPOMOV)"});
    linha("MvGeral so a condicao extra", "MvGeral", {"", "", "", "", "", "", "", "", "(1 = 1)"},
          false, {"SELECT * FROM MVGERAL", "WHERE (1 = 1)"});
    linha("MvGeral valor de brancos", "MvGeral", {"", "", "", "", "   ", "", "", "", ""}, false,
          {"SELECT * FROM MVGERAL", "WHERE (CODIGOAGENTE = :PCODIGOAGENTE)"});
    // A period with one end empty is dropped whole: the start alone does not become an open-ended
    // condition. The next row checks the same for the other end.
    linha("MvGeral fim do periodo vazio", "MvGeral", vazios(9), true, {"SELECT * FROM MVGERAL"},
          fevereiroIni, vazio);
    linha("MvGeral inicio do periodo vazio", "MvGeral", vazios(9), true,
          {"SELECT * FROM MVGERAL"}, vazio, fevereiroFim);

    // Order headers and items.
    linha("PedidoC sem valores", "PedidoC", vazios(4), false, {"SELECT * FROM PEDIDOC"});
    linha("PedidoC todos", "PedidoC", {"01", "51", "PED1", "CLI1"}, true,
          {"SELECT * FROM PEDIDOC", "WHERE (CODEMPRESA = :PCODEMPRESA)",
           "AND (TIPOPEDIDO = :PTIPOPEDIDO)", "AND (CODPEDIDO = :PCODPEDIDO)",
           "AND (CODCLIENTE = :PCODCLIENTE)",
           "AND (DATAPEDIDO >= :PDATAINI AND DATAPEDIDO < :PDATAFIM)"});
    linha("PedidoC tipo e periodo", "PedidoC", {"", "51", "", ""}, true,
          {"SELECT * FROM PEDIDOC", "WHERE (TIPOPEDIDO = :PTIPOPEDIDO)",
           "AND (DATAPEDIDO >= :PDATAINI AND DATAPEDIDO < :PDATAFIM)"});
    linha("PedidoI sem valores", "PedidoI", vazios(6), false, {"SELECT * FROM PEDIDOI"});
    linha("PedidoI todos", "PedidoI", {"01", "51", "PED1", "CLI1", "P1", "0000"}, false,
          {"SELECT * FROM PEDIDOI", "WHERE (CODEMPRESA = :PCODEMPRESA)",
           "AND (TIPOPEDIDO = :PTIPOPEDIDO)", "AND (CODPEDIDO = :PCODPEDIDO)",
           "AND (CODCLIENTE = :PCODCLIENTE)", "AND (CODPROD = :PCODPROD)",
           "AND (CODGRADE = :PCODGRADE)"});

    // Initial stock.
    linha("IniciEst sem valores", "IniciEst", vazios(3), false, {"SELECT * FROM INCIEST"});
    // This builder's name is not its table's: it reads INCIEST, and the period applies to
    // DATAINICIO.
    linha("IniciEst so o periodo", "IniciEst", vazios(3), true,
          {"SELECT * FROM INCIEST", "WHERE (DATAINICIO >= :PDATAINI AND DATAINICIO < :PDATAFIM)"});
    linha("IniciEst todos", "IniciEst", {"01", "P1", "000"}, true,
          {"SELECT * FROM INCIEST", "WHERE (CODEMPRESA = :PCODEMPRESA)",
           "AND (CODPROD = :PCODPROD)", "AND (CODGRADE = :PCODGRADE)",
           "AND (DATAINICIO >= :PDATAINI AND DATAINICIO < :PDATAFIM)"});

    // Purchase invoices.
    linha("NFEntrC sem valores", "NFEntrC", vazios(3), false, {"SELECT * FROM NFENTRC"});
    linha("NFEntrC todos", "NFEntrC", {"01", "F1", "NF1"}, true,
          {"SELECT * FROM NFENTRC", "WHERE (CODEMPRESA = :PCODEMPRESA)",
           "AND (CODFORNEC = :PCODFORNEC)", "AND (NUMERONF = :PNUMERONF)",
           "AND (DT_ENTRADA >= :PDATAINI AND DT_ENTRADA < :PDATAFIM)"});
    linha("NFEntrI sem valores", "NFEntrI", vazios(4), false, {"SELECT * FROM NFENTRI"});
    linha("NFEntrI todos", "NFEntrI", {"01", "F1", "NF1", "P1"}, false,
          {"SELECT * FROM NFENTRI", "WHERE (CODEMPRESA = :PCODEMPRESA)",
           "AND (CODFORNEC = :PCODFORNEC)", "AND (NUMERONF = :PNUMERONF)",
           "AND (CODPROD = :PCODPROD)"});

    // Entry and exit movements.
    linha("MvEntSai sem valores", "MvEntSai", vazios(6), false, {"SELECT * FROM MVENTSAI"});
    linha("MvEntSai tipo E e periodo", "MvEntSai", {"", "", "E", "", "", ""}, true,
          {"SELECT * FROM MVENTSAI", "WHERE " + periodoMv, "AND (TIPOMOV = :PTIPOMOV)"});
    linha("MvEntSai todos", "MvEntSai", {"01", "01/02/2003", "S", "D1", "P1", "0000"}, true,
          {"SELECT * FROM MVENTSAI", "WHERE (CODEMPRESA = :PCODEMPRESA)",
           "AND " + diaMv, "AND " + periodoMv,
           "AND (TIPOMOV = :PTIPOMOV)", "AND (DOCUMENTO = :PDOCUMENTO)",
           "AND (CODPROD = :PCODPROD)", "AND (CODGRADE = :PCODGRADE)"});

    // Inventories.
    linha("Inventa sem valores", "Inventa", vazios(4), false, {"SELECT * FROM INVENTA"});
    // The upper parameter of a single day is the column's parameter with _FIM added, here PDATAINV
    // and PDATAINV_FIM, as with PDT_MOVIMENTO in the ledger.
    linha("Inventa todos", "Inventa", {"01", "01/02/2003", "P1", "D1"}, true,
          {"SELECT * FROM INVENTA", "WHERE (CODEMPRESA = :PCODEMPRESA)",
           "AND (DATAINV >= :PDATAINV AND DATAINV < :PDATAINV_FIM)", "AND (DATAINV >= :PDATAINI AND DATAINV < :PDATAFIM)",
           "AND (CODPROD = :PCODPROD)", "AND (DOCUMENTO = :PDOCUMENTO)"});
    linha("Inventa so o periodo", "Inventa", vazios(4), true,
          {"SELECT * FROM INVENTA", "WHERE (DATAINV >= :PDATAINI AND DATAINV < :PDATAFIM)"});
}

// The exact lines; every parameter they name is bound, and the result set is left open.
void TstMontaSql::linhas()
{
    QFETCH(QString, builder);
    QFETCH(QStringList, valores);
    QFETCH(QString, dataIni);
    QFETCH(QString, dataFim);
    QFETCH(bool, usaPeriodo);
    QFETCH(QStringList, esperadas);

    Consulta consulta(*m_conexao);
    // The tables are empty here, so a correct call returns false. The statement has still run on
    // the engine, so a column missing from the schema fails the test too.
    QVERIFY(!montar(builder, consulta, {dataIni, dataFim}, valores, usaPeriodo));
    QCOMPARE(consulta.texto(), esperadas);
    // The names come from the statement's own text, so a condition added to a builder without its
    // bind is caught here: an unbound parameter has an invalid value.
    for (const QString &parametro : consulta.parametros())
        QVERIFY2(consulta.valorDe(parametro).isValid(), qPrintable(parametro));
    QVERIFY(consulta.aberta());
}

void TstMontaSql::valoresVinculados()
{
    Consulta consulta(*m_conexao);
    // Mixes the forms a date may take: a two-digit year in "28/2/03" and single digits in
    // "1/2/2003". The document "01022003" looks like a date but has to stay text, and the two
    // blanks have to arrive untrimmed.
    MontaSqlMvGeral(consulta, {"01/02/2003", "28/2/03"}, "01", "P1", "0000", "A", "  ",
                    "01022003", "1/2/2003", "04", "", true);
    QCOMPARE(consulta.valorDe("PCODEMPRESA"), QVariant(QStringLiteral("01")));
    QCOMPARE(consulta.valorDe("PCODIGOAGENTE"), QVariant(QStringLiteral("  ")));
    QCOMPARE(consulta.valorDe("PDOCUMENTO"), QVariant(QStringLiteral("01022003")));
    QCOMPARE(consulta.valorDe("PTIPOMOV"), QVariant(QStringLiteral("04")));
    QCOMPARE(consulta.valorDe("PDT_MOVIMENTO"), QVariant(meiaNoite(2003, 2, 1)));
    QCOMPARE(consulta.valorDe("PDATAINI"), QVariant(meiaNoite(2003, 2, 1)));
    // Upper ends are the next midnight: the day 01/02 ends at 02/02, and the period's last day,
    // 28/02 in a year that is not a leap year, ends at 01/03.
    QCOMPARE(consulta.valorDe("PDT_MOVIMENTO_FIM"), QVariant(meiaNoite(2003, 2, 2)));
    QCOMPARE(consulta.valorDe("PDATAFIM"), QVariant(meiaNoite(2003, 3, 1)));

    // A new call drops the earlier parameters with their values.
    MontaSqlMvGeral(consulta, {vazio, vazio}, "02", "", "", "", "", "", "", "", "", true);
    // The period is asked for but both ends are empty, so the company is the only parameter left.
    // A leftover PDATAINI from the first call would show up in this list.
    QCOMPARE(consulta.parametros(), QStringList{"PCODEMPRESA"});
    QCOMPARE(consulta.valorDe("PCODEMPRESA"), QVariant(QStringLiteral("02")));
}

void TstMontaSql::dataInvalidaFalha_data()
{
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QString>("dataIni");
    QTest::addColumn<QString>("dataFim");
    QTest::addColumn<QString>("texto"); // the text named by the error

    // Each row has one bad date and keeps the others valid or empty, so the error can come from
    // that text alone.
    QTest::newRow("MvGeral data inexistente")
        << "MvGeral" << QStringList{"", "", "", "", "", "", "31/02/2003", "", ""} << fevereiroIni
        << fevereiroFim << "31/02/2003";
    QTest::newRow("MvGeral data com hora")
        << "MvGeral" << QStringList{"01", "", "", "", "", "", "01/02/2003 10:00", "", ""}
        << fevereiroIni << fevereiroFim << "01/02/2003 10:00";
    // A mask filled in part is not the empty mask: it raises an error, where an empty one would
    // just drop the period.
    QTest::newRow("MvGeral fim do periodo em parte")
        << "MvGeral" << vazios(9) << fevereiroIni << "12/  /    " << "12/  /    ";
    QTest::newRow("PedidoC inicio do periodo em parte")
        << "PedidoC" << vazios(4) << "12/  /    " << fevereiroFim << "12/  /    ";
    QTest::newRow("IniciEst fim do periodo sem dia")
        << "IniciEst" << vazios(3) << fevereiroIni << "  /02/2003" << "  /02/2003";
    QTest::newRow("NFEntrC periodo com hora")
        << "NFEntrC" << vazios(3) << fevereiroIni << "28/02/2003 23:00" << "28/02/2003 23:00";
    QTest::newRow("MvEntSai data de movimento")
        << "MvEntSai" << QStringList{"", "29/02/2003", "", "", "", ""} << fevereiroIni
        << fevereiroFim << "29/02/2003";
    // Day comes first, so this is day 1 of month 13, which does not exist; it must not be read as
    // 13 January.
    QTest::newRow("Inventa data de inventario")
        << "Inventa" << QStringList{"", "1/13/2003", "", ""} << fevereiroIni << fevereiroFim
        << "1/13/2003";
}

// The error names the text, and the result set, open from an earlier call, stays closed.
void TstMontaSql::dataInvalidaFalha()
{
    QFETCH(QString, builder);
    QFETCH(QStringList, valores);
    QFETCH(QString, dataIni);
    QFETCH(QString, dataFim);
    QFETCH(QString, texto);

    Consulta consulta(*m_conexao);
    // Opens a result set first, with no values and a good period, so that the check at the end
    // shows the failed call closed it and not that it was never open.
    montar(builder, consulta, {fevereiroIni, fevereiroFim}, QStringList(valores.size(), QString()),
           true);
    QVERIFY(consulta.aberta());
    try {
        montar(builder, consulta, {dataIni, dataFim}, valores, true);
        QFAIL("no error raised");
    } catch (const ErroConversaoData &erro) {
        // The text is quoted as it was typed, blanks included, as in '12/  /    '. An error of
        // another type is not caught here and fails the test.
        QCOMPARE(erro.mensagem(), QStringLiteral("'%1' não é uma data válida").arg(texto));
    }
    // A caller that catches the error must not go on reading the rows of the earlier call as if
    // they answered this one.
    QVERIFY(!consulta.aberta());
}

void TstMontaSql::retornoDizSeHaLinha()
{
    // The two rows differ only in their day, so the day is the one condition that decides how many
    // of them a probe finds.
    inserirLedger("A", "0000000000", "04", meiaNoite(2003, 2, 1), 1);
    inserirLedger("A", "0000000000", "04", meiaNoite(2003, 2, 2), 1);
    Consulta sonda(*m_conexao);
    const auto sondar = [&](const QString &data) {
        return MontaSqlMvGeral(sonda, {vazio, vazio}, "01", "P1", "0000", "A", "0000000000", "D1",
                               data, "04", "", false);
    };
    QVERIFY(sondar("01/02/2003"));
    QCOMPARE(sonda.totalLinhas(), 1);
    QVERIFY(sonda.aberta());
    // The same query object is used again: day 3 matches nothing, so the result is false with zero
    // rows, not the row left from the call before. The empty day that follows drops the condition
    // and finds both.
    QVERIFY(!sondar("03/02/2003"));
    QCOMPARE(sonda.totalLinhas(), 0);
    QVERIFY(sondar(""));
    QCOMPARE(sonda.totalLinhas(), 2);
}

// An empty value leaves its condition out; a value of blanks matches only blanks.
void TstMontaSql::brancosSaoCondicao()
{
    inserirLedger("A", "0000000000", "04", meiaNoite(2003, 2, 1), 1);
    inserirLedger("A", "   ", "04", meiaNoite(2003, 2, 1), 1);
    Consulta sonda(*m_conexao);
    const auto sondar = [&](const QString &agente) {
        MontaSqlMvGeral(sonda, {vazio, vazio}, "", "", "", "", agente, "", "", "", "", false);
        return sonda.totalLinhas();
    };
    QCOMPARE(sondar(""), 2);
    // If the builder trimmed its values, the three blanks would become empty, the condition would
    // vanish and this would count 2.
    QCOMPARE(sondar("   "), 1);
    QCOMPARE(sonda.campoTexto("CodigoAgente"), QStringLiteral("   "));
}

void TstMontaSql::periodoCobreDiasInteiros_data()
{
    QTest::addColumn<QString>("builder"); // MvEntSai: a DATE column; IniciEst: a TIMESTAMP one
    QTest::addColumn<QDateTime>("momento");
    QTest::addColumn<bool>("dentro");

    for (const char *builder : {"MvEntSai", "IniciEst"}) {
        const auto linha = [&](const char *caso, const QDateTime &momento, bool dentro) {
            // The builder's name goes into the row's name because the same four cases run for both
            // tables.
            QTest::addRow("%s %s", builder, caso) << QString(builder) << momento << dentro;
        };
        linha("dia anterior ao inicio", meiaNoite(2003, 1, 31), false);
        linha("dia do inicio", meiaNoite(2003, 2, 1), true);
        linha("dia do fim", meiaNoite(2003, 2, 28), true);
        linha("dia seguinte ao fim", meiaNoite(2003, 3, 1), false);
    }
    // Cases with an hour are only for the TIMESTAMP column, since a DATE column keeps just the
    // day.
    const auto horas = [](const char *caso, const QDateTime &momento, bool dentro) {
        QTest::addRow("IniciEst %s", caso) << QStringLiteral("IniciEst") << momento << dentro;
    };
    horas("fim do dia anterior ao inicio", QDateTime(QDate(2003, 1, 31), QTime(23, 59, 59)),
          false);
    horas("dia do inicio as 15h", QDateTime(QDate(2003, 2, 1), QTime(15, 0)), true);
    // This row would be lost if the last day were compared as <= its midnight: 15:00 on the 28th
    // is later than 28/02 00:00 but earlier than 01/03 00:00.
    horas("dia do fim as 15h", QDateTime(QDate(2003, 2, 28), QTime(15, 0)), true);
    horas("ultimo segundo do dia do fim", QDateTime(QDate(2003, 2, 28), QTime(23, 59, 59)), true);
}

// One row on the given moment, selected by the period 01/02/2003 to 28/02/2003 or not.
void TstMontaSql::periodoCobreDiasInteiros()
{
    QFETCH(QString, builder);
    QFETCH(QDateTime, momento);
    QFETCH(bool, dentro);

    const bool mvEntSai = builder == "MvEntSai";
    // The statement is picked in two halves, columns and values, by the same flag; a change to one
    // list needs the same change in the other. DATA is the only parameter in both.
    Consulta insercao(*m_conexao,
                      {mvEntSai ? "INSERT INTO MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV, "
                                  "DOCUMENTO, CODPROD, CODGRADE, QUANTIDADE)"
                                : "INSERT INTO INCIEST (CODEMPRESA, CODPROD, CODGRADE, DATAINICIO, "
                                  "QUANTIDADE, PRECOMEDIO)",
                       mvEntSai ? "VALUES ('01', :DATA, 'E', 'D1', 'P1', '0000', 1)"
                                : "VALUES ('01', 'P1', '000', :DATA, 1, 1)"});
    insercao.bind("Data", momento);
    insercao.executar();

    Consulta selecao(*m_conexao);
    // The number of empty values has to match what montar() demands for the builder: six for
    // MvEntSai, three for IniciEst.
    montar(builder, selecao, {fevereiroIni, fevereiroFim}, vazios(mvEntSai ? 6 : 3), true);
    QCOMPARE(selecao.totalLinhas(), dentro ? 1 : 0);
    QCOMPARE(selecao.vazio(), !dentro);
}

// 19/10/2003 had no midnight in Brazil: clocks jumped from 00:00 to 01:00 (ctest runs this under
// America/Sao_Paulo). A row of that day is still found by its date and by a period that starts
// on it, and reads back as that day at midnight.
void TstMontaSql::diaSemMeiaNoiteLocal()
{
    const QDate dia(2003, 10, 19);
    Consulta insercao(*m_conexao, {"INSERT INTO MVENTSAI (CODEMPRESA, DT_MOVIMENTO, TIPOMOV, "
                                   "DOCUMENTO, CODPROD, CODGRADE, QUANTIDADE)",
                                   "VALUES ('01', :DATA, 'E', 'D1', 'P1', '0000', 1)"});
    // In that time zone this local time was skipped by the clocks, so the write has to keep the
    // date whatever hour QDateTime makes of it.
    insercao.bind("Data", QDateTime(dia, QTime(0, 0)));
    insercao.executar();
    // Compared by the engine with a plain date literal, so the stored day is checked apart from
    // the code that reads dates back.
    QCOMPARE(contar("MVENTSAI WHERE DT_MOVIMENTO = '2003-10-19'"), 1);

    Consulta selecao(*m_conexao);
    QVERIFY(MontaSqlMvEntSai(selecao, {vazio, vazio}, "", "19/10/2003", "", "", "", "", false));
    // A period of one day has the same text at both ends and covers 19/10 up to, but not
    // including, 20/10.
    QVERIFY(MontaSqlMvEntSai(selecao, {"19/10/2003", "19/10/2003"}, "", "", "", "", "", "", true));
    QCOMPARE(selecao.campoTexto("Dt_Movimento"), QStringLiteral("19/10/2003"));
    const QDateTime lida = selecao.campoDataHora("Dt_Movimento");
    QCOMPARE(lida.date(), dia);
    QCOMPARE(lida.time(), QTime(0, 0));
}

void TstMontaSql::textosFixos_data()
{
    QTest::addColumn<QStringList>("texto");
    QTest::addColumn<QStringList>("esperadas");
    QTest::addColumn<QStringList>("parametros");

    // The width of "INSERT INTO MVGERAL (", 21 characters, so the columns line up under the first
    // one. The values are indented by 8, the width of "VALUES (".
    const QString recuo = QString(21, ' ');
    QStringList insercao{"INSERT INTO MVGERAL (CODEMPRESA,"};
    // The nine middle columns serve for the column list, the values and the parameters, so the
    // three must agree in order. CODEMPRESA and PRECOMEDIO stay out because the first and last
    // lines carry the parentheses. The whole text is 22 lines for 11 columns.
    const QStringList colunas{"TIPOAGENTE", "CODIGOAGENTE", "DOCUMENTO", "CODPROD",
                              "CODGRADE",   "DT_MOVIMENTO", "TIPOMOV",   "QUANTIDADE",
                              "PRECOCUSTO"};
    for (const QString &coluna : colunas)
        insercao << recuo + coluna + ",";
    insercao << recuo + "PRECOMEDIO)" << "VALUES (:CODEMPRESA,";
    for (const QString &coluna : colunas)
        insercao << "        :" + coluna + ",";
    insercao << "        :PRECOMEDIO)";
    QTest::newRow("QMvGeral") << Textos::QMvGeral() << insercao
                              << QStringList{"CODEMPRESA"} + colunas + QStringList{"PRECOMEDIO"};

    QTest::newRow("QryApagaMv")
        << Textos::QryApagaMv(Motor::SQLite)
        << QStringList{"Delete From MvGeral", "Where (Dt_Movimento >= :PDataIni And Dt_Movimento < :PDataFim)",
                       "And      (TipoMov = '51' or TipoMov = '55' or TipoMov = '56')"}
        << QStringList{"PDataIni", "PDataFim"};

    // The tenth line, the movement day, keeps the accumulate on the row of that day.
    QTest::newRow("QryAdicionaMvGeral")
        << Textos::QryAdicionaMvGeral()
        << QStringList{"Update MvGeral",
                       "Set Quantidade = Quantidade + :PQuantidade",
                       "Where  CodEmpresa     = :PCodEmpresa",
                       "And      CodProd           = :PCodProd",
                       "And      CodGrade         = :PCodGrade",
                       "And      Documento       = :PCodPedido",
                       "And      TipoMov           = :PTipoPedido",
                       "And      TipoAgente       = 'C'",
                       "And      CodigoAgente   = :PCodigoAgente",
                       "And      (Dt_Movimento >= :PDt_Movimento AND Dt_Movimento < :PDt_Fim)"}
        << QStringList{"PQuantidade", "PCodEmpresa",   "PCodProd",      "PCodGrade", "PCodPedido",
                       "PTipoPedido", "PCodigoAgente", "PDt_Movimento", "PDt_Fim"};

    QTest::newRow("Produto") << Textos::Produto()
                             << QStringList{"Select * From Produto", "Where CodProd = :PCodProd"}
                             << QStringList{"PCodProd"};
}

void TstMontaSql::textosFixos()
{
    QFETCH(QStringList, texto);
    QFETCH(QStringList, esperadas);
    QFETCH(QStringList, parametros);
    QCOMPARE(texto, esperadas);
    // The query is only built, not run. Names are listed in order of appearance, without the colon
    // and in the letter case of the text.
    QCOMPARE(Consulta(*m_conexao, texto).parametros(), parametros);
}

// Types 51, 55 and 56 of the period go, for every agent; other types and dates stay. Where the
// engine hands back each row it deletes (Firebird) the rows read to the end are exactly those.
void TstMontaSql::apagaSoOsTiposDoPeriodo()
{
    // Four types by three rows make 12: two inside February, for a customer and a supplier on its
    // first and last days, and one on 1 March, just outside.
    for (const char *tipo : {"51", "55", "56", "01"}) {
        inserirLedger("C", "CLI1", tipo, meiaNoite(2003, 2, 1), 1);
        inserirLedger("F", "FOR1", tipo, meiaNoite(2003, 2, 28), 1);
        inserirLedger("C", "CLI1", tipo, meiaNoite(2003, 3, 1), 1);
    }
    const Motor motor = m_conexao->motor();
    Consulta apaga(*m_conexao, Textos::QryApagaMv(motor, true));
    QCOMPARE(Textos::apagaMvDevolveApagadas(motor), motor == Motor::Firebird);
    apaga.bind("PDataIni", meiaNoite(2003, 2, 1));
    // Bound by hand, the upper end must already be the day after the last one; the statement
    // compares it with <.
    apaga.bind("PDataFim", meiaNoite(2003, 3, 1));
    QStringList apagadas;
    if (Textos::apagaMvDevolveApagadas(motor)) {
        // A select outside a transaction gets a read-only one of its own.
        m_conexao->iniciar();
        // The delete is read like a select, one row for each ledger row removed. The engine
        // promises no order, so the list is sorted before it is compared.
        for (apaga.abrir(); !apaga.fim(); apaga.proximo())
            apagadas << apaga.campoTexto("TipoAgente") + apaga.campoTexto("TipoMov") + " " +
                            apaga.campoTexto("Dt_Movimento");
        apagadas.sort();
        m_conexao->commit();
    } else {
        apaga.executar();
        // Without the rows themselves only their number is known. A list of that many marks lets
        // the size check below serve both paths.
        apagadas = QStringList(apaga.linhasAfetadas(), QStringLiteral("?"));
    }
    if (motor == Motor::Firebird)
        QCOMPARE(apagadas, (QStringList{"C51 01/02/2003", "C55 01/02/2003", "C56 01/02/2003",
                                        "F51 28/02/2003", "F55 28/02/2003", "F56 28/02/2003"}));
    QCOMPARE(apagadas.size(), 6);
    // Of the 12 rows, 6 are left: three of type 01, and the 1 March rows of types 51, 55 and 56.
    // The last count, 4, is those three plus the type 01 row of that day.
    QCOMPARE(contar("MVGERAL WHERE TIPOMOV = '01'"), 3);
    QCOMPARE(contar("MVGERAL WHERE TIPOMOV <> '01'"), 3);
    QCOMPARE(contar("MVGERAL WHERE DT_MOVIMENTO = '2003-03-01'"), 4);
}

// Where the ledger's rows have places, the delete of a stretch of them reads that stretch
// alone, whatever the ledger holds besides: SQLite searches by rowid, PostgreSQL (14 on) makes
// a TID Range Scan of those pages. The places are the ledger's first and last rows'.
void TstMontaSql::trechoLeSoOsSeusLugares()
{
    const Motor motor = m_conexao->motor();
    if (motor == Motor::Firebird) {
        QVERIFY(!lerLugaresDoLivro(*m_conexao));
        return;
    }
    if (motor == Motor::SQLite)
        QVERIFY(!lerLugaresDoLivro(*m_conexao)); // no rowid in an empty table: it goes whole
    // Three inserts in a row take consecutive rowids in SQLite, so last minus first is 2. The
    // difference is checked and not the numbers themselves.
    for (int dia = 1; dia <= 3; ++dia)
        inserirLedger("C", "CLI1", "51", meiaNoite(2003, 2, dia), 1);
    const std::optional<LugaresDoLivro> lugares = lerLugaresDoLivro(*m_conexao);
    QVERIFY(lugares);
    if (motor == Motor::SQLite)
        QCOMPARE(lugares->ultimo - lugares->primeiro, 2);
    QVERIFY(lugares->primeiroTrecho > 0);
    // The plan is asked for straight from the driver, so the parameters are replaced by literals
    // in the text. With its colon, no name is part of another, so the order of the replacements
    // does not matter. EXPLAIN only plans the delete; no row goes.
    QString comValores = Textos::QryApagaMvDoTipo(motor, false, {true, true}).join('\n');
    comValores.replace(":PDataIni", "'2003-01-01'").replace(":PDataFim", "'2004-01-01'")
        .replace(":PTipoPedido", "'51'").replace(":PInicio", "1").replace(":PFim", "3");
    QSqlQuery plano(m_conexao->banco());
    QVERIFY2(plano.exec((motor == Motor::SQLite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + comValores),
             qPrintable(plano.lastError().text()));
    // The description is the last column in both engines: SQLite puts it after three numeric
    // columns, and PostgreSQL gives one column alone.
    QStringList linhas;
    while (plano.next())
        linhas << plano.value(plano.record().count() - 1).toString();
    // Both ends must appear in SQLite's search: a plan bounded on one side, or a full scan, would
    // read rows outside the stretch and does not contain this text.
    const QString esperado = motor == Motor::SQLite ? "USING INTEGER PRIMARY KEY (rowid>? AND rowid<?)"
                                                    : "Tid Range Scan on mvgeral";
    QVERIFY2(linhas.join('\n').contains(esperado), qPrintable(linhas.join('\n')));
}

// The quantity goes to the customer's row of that date only.
void TstMontaSql::adicionaNaLinhaDoPedido()
{
    // The second row differs from the first only in its day and the third only in its customer, so
    // each one catches a missing condition in the update.
    inserirLedger("C", "CLI1", "51", meiaNoite(2003, 2, 1), 2);
    inserirLedger("C", "CLI1", "51", meiaNoite(2003, 2, 2), 2);
    inserirLedger("C", "CLI2", "51", meiaNoite(2003, 2, 1), 2);
    Consulta adiciona(*m_conexao, Textos::QryAdicionaMvGeral());
    adiciona.bind("PQuantidade", 1.5);
    adiciona.bind("PCodEmpresa", QStringLiteral("01"));
    adiciona.bind("PCodProd", QStringLiteral("P1"));
    adiciona.bind("PCodGrade", QStringLiteral("0000"));
    adiciona.bind("PCodPedido", QStringLiteral("D1"));
    adiciona.bind("PTipoPedido", QStringLiteral("51"));
    adiciona.bind("PCodigoAgente", QStringLiteral("CLI1"));
    adiciona.bind("PDt_Movimento", meiaNoite(2003, 2, 1));
    adiciona.bind("PDt_Fim", meiaNoite(2003, 2, 2));
    adiciona.executar();
    // 2 + 1.5 is 3.5, and these values are exact in binary, so they can be compared with =. This
    // count shows that one row changed, the next that it is the right one, and the last that the
    // other two kept their quantity.
    QCOMPARE(contar("MVGERAL WHERE QUANTIDADE = 3.5"), 1);
    QCOMPARE(contar("MVGERAL WHERE QUANTIDADE = 3.5 AND CODIGOAGENTE = 'CLI1' "
                    "AND DT_MOVIMENTO = '2003-02-01'"),
             1);
    QCOMPARE(contar("MVGERAL WHERE QUANTIDADE = 2"), 2);
}

QTEST_GUILESS_MAIN(TstMontaSql)
#include "tst_montasql.moc"
