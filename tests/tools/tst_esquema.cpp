// The stock system's schema and the demo data, on a real SQLite database.
#include "sql/Conexao.h"
#include "sql/Consulta.h"
#include "sql/Erros.h"
#include "tests/support/BancoTeste.h"
#include "tools/estoque/Demo.h"

#include <QSet>
#include <QTest>

namespace {

// Counts the table's rows, or those that meet the condition; an empty condition leaves the WHERE
// out.
int contar(Conexao &conexao, const QString &tabela, const QString &condicao = {})
{
    Consulta consulta(conexao, {"SELECT COUNT(*) AS TOTAL FROM " + tabela});
    if (!condicao.isEmpty())
        consulta.adicionarLinha("WHERE " + condicao);
    consulta.abrir();
    return int(consulta.campoNumero("TOTAL"));
}

// The values are fixed, so a second call on the same database repeats the whole key;
// chaveDoMvGeralRecusaDuplicata relies on that.
void inserirMvGeral(Conexao &conexao)
{
    Consulta insercao(conexao, {"INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE,",
                                "DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE)",
                                "VALUES ('01', 'A', '0000000000', 'AJ0001', '000001', '0000',",
                                "'2023-01-10', '05', 1)"});
    insercao.executar();
}

// Every row of the table as the program reads it, one text a row (its columns as given: T a
// text, N a number, D a date), sorted.
QStringList linhasLidas(Conexao &conexao, const QString &tabela, const QStringList &colunas)
{
    QStringList nomes;
    // Drops the two-character type mark: "N:QUANTIDADE" is selected as QUANTIDADE. The mark is
    // read again below to choose the accessor.
    for (const QString &coluna : colunas)
        nomes << coluna.mid(2);
    Consulta consulta(conexao, {QStringLiteral("SELECT %1 FROM %2").arg(nomes.join(", "), tabela)});
    consulta.abrir();
    QStringList linhas;
    for (; !consulta.fim(); consulta.proximo()) {
        QStringList valores;
        for (const QString &coluna : colunas) {
            const QString nome = coluna.mid(2);
            // Numbers and dates get one fixed spelling, so that engines which store them
            // differently still give equal texts: 108 becomes "108.0000" on each. Differences
            // beyond the fourth decimal may vanish in the rounding.
            if (coluna.startsWith("N:"))
                valores << QString::number(consulta.campoNumero(nome), 'f', 4);
            else if (coluna.startsWith("D:"))
                valores << consulta.campoDataHora(nome).toString(Qt::ISODate);
            else
                valores << consulta.campoTexto(nome);
        }
        linhas << valores.join('|');
    }
    // The SELECT has no ORDER BY, and engines may return rows in different orders; sorting the
    // finished texts here also avoids depending on their collations.
    linhas.sort();
    return linhas;
}

} // namespace

// Checks the schema, the demo data and the volume generator through SQL on real databases. Each
// test builds its own BancoTeste, so none depends on rows another left. The database object is
// declared before its connection, which C++ therefore destroys first; keep that order, as a server
// database must have no connections left when it is dropped.
class TstEsquema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void criaTodasAsTabelas()
    {
        BancoTeste banco;
        Conexao conexao(banco.config());
        QStringList tabelas = conexao.banco().tables();
        // PostgreSQL folds unquoted names to lower case, so the names are brought to one case
        // before comparing.
        for (QString &tabela : tabelas)
            tabela = tabela.toUpper();
        const QStringList esperadas{"MVGERAL", "PEDIDOC", "PEDIDOI",  "PRODUTO", "CDOPERC",
                                    "INCIEST", "NFENTRC", "NFENTRI",  "MVENTSAI", "INVENTA",
                                    "NFSAIDC", "NFSAIDI", "PARACAD", "COMPPROD"};
        // Sets make the listing order irrelevant, yet the comparison fails on an extra table as
        // well as on a missing one. A table added to the schema must be added to the list.
        QCOMPARE(QSet<QString>(tabelas.cbegin(), tabelas.cend()),
                 QSet<QString>(esperadas.cbegin(), esperadas.cend()));
    }

    void chaveDoMvGeralRecusaDuplicata()
    {
        BancoTeste banco;
        Conexao conexao(banco.config());
        inserirMvGeral(conexao);
        // The second insert has to fail in the database itself; the count then shows that the
        // first row is still there, alone.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, inserirMvGeral(conexao));
        QCOMPARE(contar(conexao, "MVGERAL"), 1);
    }

    void demoPreencheAsFontes_data()
    {
        // One data row for each table, so a failure names the table left empty. NFSAIDC, NFSAIDI,
        // PARACAD and COMPPROD are not in the list: nothing is asserted here about their rows.
        QTest::addColumn<QString>("tabela");
        for (const char *tabela : {"MVGERAL", "PEDIDOC", "PEDIDOI", "PRODUTO", "CDOPERC", "INCIEST",
                                   "NFENTRC", "NFENTRI", "MVENTSAI", "INVENTA"})
            QTest::newRow(tabela) << QString::fromLatin1(tabela);
    }
    void demoPreencheAsFontes()
    {
        QFETCH(QString, tabela);
        BancoTeste banco;
        Conexao conexao(banco.config());
        preencherDemo(conexao);
        QVERIFY(contar(conexao, tabela) > 0);
    }

    // The ledger holds January's movements; February's and March's are left to the rebuilds.
    void demoDeixaParteDoMvGeral()
    {
        BancoTeste banco;
        Conexao conexao(banco.config());
        preencherDemo(conexao);
        QCOMPARE(contar(conexao, "MVGERAL", "DT_MOVIMENTO >= '2023-02-01'"), 0);
        QCOMPARE(contar(conexao, "MVGERAL", "TIPOMOV = '04' AND DOCUMENTO = '02012023'"), 12);
        // Order 001002 sold 9 boxes of 12 screws (000010), written off as 108 units of 000777.
        QCOMPARE(contar(conexao, "MVGERAL", "DOCUMENTO = '001002' AND CODPROD = '000777' AND "
                                            "QUANTIDADE = 108"), 1);
        // Orders from February on do exist, so the zero count above is a gap in the ledger and not
        // a lack of source data.
        QVERIFY(contar(conexao, "PEDIDOC", "DATAPEDIDO >= '2023-02-01'") > 0);
    }

    void volumeTemAsContagensPedidas()
    {
        BancoTeste banco;
        Conexao conexao(banco.config());
        Volume volume;
        volume.linhasFonte = 1000;
        volume.linhasMvGeral = 3000;
        gerarVolume(conexao, volume);
        QCOMPARE(contar(conexao, "MVGERAL"), 3000);
        // The 1000 requested source rows are spread over these five tables together. The header
        // tables PEDIDOC and NFENTRC stay out of the sum, so their rows come on top of the
        // requested number.
        const int fontes = contar(conexao, "PEDIDOI") + contar(conexao, "INCIEST") +
                           contar(conexao, "NFENTRI") + contar(conexao, "MVENTSAI") +
                           contar(conexao, "INVENTA");
        QCOMPARE(fontes, 1000);
    }

    // The generator computes every value inside the database: the engine under test writes the
    // very rows SQLite writes, codes, days, quantities and prices alike, in every table.
    void volumeIgualAoDoSQLite()
    {
        // Only the columns listed here are compared, each with the mark linhasLidas expects. A
        // column the generator starts to fill goes unchecked until it is added.
        const QList<std::pair<QString, QStringList>> tabelas{
            {"MVGERAL", {"T:CODEMPRESA", "T:TIPOAGENTE", "T:CODIGOAGENTE", "T:DOCUMENTO", "T:CODPROD",
                         "T:CODGRADE", "D:DT_MOVIMENTO", "T:TIPOMOV", "N:QUANTIDADE", "N:PRECOCUSTO",
                         "N:PRECOMEDIO", "N:NUMORD"}},
            {"PEDIDOC", {"T:CODEMPRESA", "T:TIPOPEDIDO", "T:CODPEDIDO", "T:CODCLIENTE", "D:DATAPEDIDO",
                         "T:CODOPER"}},
            {"PEDIDOI", {"T:CODPEDIDO", "T:CODPROD", "N:QUANTIDADE", "N:QTDEUNIDPADRAO"}},
            {"INCIEST", {"T:CODEMPRESA", "T:CODPROD", "T:CODGRADE", "D:DATAINICIO", "N:QUANTIDADE",
                         "N:PRECOMEDIO"}},
            {"NFENTRI", {"T:CODFORNEC", "T:NUMERONF", "T:CODPROD", "N:QUANTIDADE"}},
            {"NFENTRC", {"T:CODFORNEC", "T:NUMERONF", "D:DT_ENTRADA", "T:CODOPER"}},
            {"MVENTSAI", {"T:DOCUMENTO", "D:DT_MOVIMENTO", "T:TIPOMOV", "T:CODPROD", "N:QUANTIDADE"}},
            {"INVENTA", {"T:DOCUMENTO", "D:DATAINV", "N:QUANTIDADE", "N:QUANTKARDEX"}},
            {"PRODUTO", {"T:CODPROD", "T:DESCRICAO"}}};
        const Volume volume{1100, 2600, 0.4, 9, -1};
        // The reference is SQLite whatever engine the suite runs on; when that engine is SQLite
        // too, the test compares two runs of the generator. The second connection has a name of
        // its own because both are open at once.
        BancoTeste banco, referencia(BancoTeste::Conteudo::Esquema, Motor::SQLite);
        Conexao conexao(banco.config()), sqlite(referencia.config(), "referencia");
        // Both databases get the same Volume, seed included, so a difference in the rows comes
        // from how an engine evaluates the generator's SQL.
        gerarVolume(conexao, volume);
        gerarVolume(sqlite, volume);
        for (const auto &[tabela, colunas] : tabelas) {
            const QStringList linhas = linhasLidas(conexao, tabela, colunas);
            // Two empty tables would compare equal; the minimum of 50 rows keeps the comparison
            // from passing on nothing.
            QVERIFY2(linhas.size() >= 50, qPrintable(tabela));
            QCOMPARE(linhas, linhasLidas(sqlite, tabela, colunas));
        }
    }
};

// The guiless main runs without a display. As the class with Q_OBJECT is in a .cpp file, its moc
// output has to be included below.
QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
