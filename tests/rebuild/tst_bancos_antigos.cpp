// Shapes of the stock databases of older systems that once made the two ways write different
// ledgers: a product listed twice, flags in lower case under a case-blind collation (Firebird's
// WIN_PTBR, SQLite's NOCASE), an operation code stored once with a trailing blank, items whose ledger keys the
// database takes for one (letter case, trailing blanks) under the option, a product code with a
// character beyond the BMP cut to six characters, a NULL and letter case in the
// stated order (PostgreSQL sorts a NULL last, and under an ICU locale a,A,b,B). Each case, row
// by row and set-based, must give the same ledger, the one written out.
#include "BancoRecuperacao.h"

#include "tools/estoque/Esquema.h"

#include <QtTest>
#include <functional>

using namespace Cenario;

namespace {

using Gravacao = std::function<void(BancoRecuperacao &)>;

// The database of a case: the legacy schema or today's, and a collation that sorts and compares
// as a person reads (Firebird WIN_PTBR, PostgreSQL ICU pt-BR, SQLite NOCASE).
struct Banco {
    BancoTeste::Conteudo conteudo = BancoTeste::Conteudo::Legado;
    bool linguistico = false;

    QString conjunto() const { return linguistico ? BancoTeste::conjuntoLinguistico() : QString(); }
};

void inicioDeEstoque(BancoRecuperacao &f, const QVariant &grade, double quantidade)
{
    f.inserir("INCIEST", {{"CODEMPRESA", "01"}, {"CODPROD", "000001"}, {"CODGRADE", grade},
                          {"DATAINICIO", "2003-03-05"}, {"QUANTIDADE", quantidade}, {"PRECOMEDIO", 1.0}},
              {"DATAINICIO"});
}

void pedidoDoProduto(BancoRecuperacao &f, const QString &produto)
{
    f.gravar(Operacao{});
    f.gravar(Pedido{});
    f.gravar(ItemPedido{.codProd = produto, .codGrade = "0000", .quantidade = 2, .qtdeUnidPadrao = 2});
    f.gravar(ItemPedido{.codProd = produto, .codGrade = "0001", .quantidade = 3, .qtdeUnidPadrao = 3});
}

// P2 listed twice: first (a NULL write-off code sorts first) without a write-off, then
// written off into P1.
void produtoDuasVezes(BancoRecuperacao &f)
{
    f.inserir("PRODUTO", {{"CODPROD", "P2"}, {"DESCRICAO", "SEM BAIXA"}, {"CODPRODBAIXA", QVariant()},
                          {"MULTDIVBAIXA", "M"}, {"FATORCONVBAIXA", 1.0}});
    f.inserir("PRODUTO", {{"CODPROD", "P2"}, {"DESCRICAO", "COM BAIXA"}, {"CODPRODBAIXA", "P1"},
                          {"MULTDIVBAIXA", "M"}, {"FATORCONVBAIXA", 2.0}});
    pedidoDoProduto(f, "P2");
}

} // namespace

Q_DECLARE_METATYPE(Gravacao)
Q_DECLARE_METATYPE(Banco)
Q_DECLARE_METATYPE(RotinaRecuperacao)

class TstBancosAntigos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void mesmoLedgerNosDoisModos_data()
    {
        QTest::addColumn<Banco>("banco");
        QTest::addColumn<Gravacao>("gravar");
        QTest::addColumn<bool>("opcao");
        QTest::addColumn<QStringList>("ledger");
        const auto caso = [](const char *nome, Banco banco, Gravacao gravar, bool opcao, QStringList ledger) {
            for (bool porLinha : {true, false})
                QTest::addRow("%s, %s", nome, porLinha ? "por linha" : "em conjunto")
                    << banco << gravar << opcao << ledger;
        };
        const QString pedido = QStringLiteral("01|C|000101|1001|%1|0000|10/02/2003|55|%2||");
        caso("produto cadastrado duas vezes", {}, &produtoDuasVezes, false, {pedido.arg("P2", "2")});
        caso("produto cadastrado duas vezes, opcao", {}, &produtoDuasVezes, true, {pedido.arg("P2", "5")});
        caso("fator m minusculo divide", {.linguistico = true}, [](BancoRecuperacao &f) {
            f.gravar(Produto{.codProd = "P4", .codProdBaixa = "P5", .multDivBaixa = "m", .fatorConvBaixa = 2});
            pedidoDoProduto(f, "P4");
        }, false, {pedido.arg("P5", "1")});
        caso("movimento e minusculo e saida", {.linguistico = true}, [](BancoRecuperacao &f) {
            f.gravar(Movimento{.tipoMov = "e"});
        }, false, {"01|A|0000000000|AJ0001|000001|0000|10/02/2003|54|3||"});
        caso("operacao com branco no fim", {.conteudo = BancoTeste::Conteudo::Esquema}, [](BancoRecuperacao &f) {
            f.gravar(Operacao{.codOper = "1102"});
            f.gravar(NotaEntrada{.numeroNF = "4501", .codOper = "1102"});
            f.gravar(NotaEntrada{.numeroNF = "4502", .codOper = "1102 "});
            f.gravar(ItemNota{.numeroNF = "4501"});
            f.gravar(ItemNota{.numeroNF = "4502"});
        }, false, {"01|F|000501|4501|000001|0000|10/02/2003|01|10||"});
        // Under the option, items whose ledger keys the database takes for one are summed into
        // the row the first one inserted; where it tells them apart, each has its row.
        const bool firebird = BancoTeste::motor() == Motor::Firebird;
        const bool cegaAoCaso = BancoTeste::motor() != Motor::PostgreSQL; // WIN_PTBR, NOCASE
        caso("itens P3 e p3, opcao", {.linguistico = true}, [](BancoRecuperacao &f) {
            f.gravar(Operacao{});
            f.gravar(Pedido{});
            f.gravar(ItemPedido{.codProd = "p3", .codGrade = "0000", .quantidade = 1, .qtdeUnidPadrao = 1});
            f.gravar(ItemPedido{.codProd = "P3", .codGrade = "0001", .quantidade = 2, .qtdeUnidPadrao = 2});
        }, true, cegaAoCaso ? QStringList{pedido.arg("P3", "3")} : QStringList{pedido.arg("P3", "2"), pedido.arg("p3", "1")});
        caso("itens P1 e P1 com branco, opcao", {.conteudo = BancoTeste::Conteudo::Esquema}, [](BancoRecuperacao &f) {
            f.gravar(Operacao{});
            f.gravar(Pedido{});
            f.gravar(ItemPedido{.codProd = "P1 ", .codGrade = "0000", .quantidade = 1, .qtdeUnidPadrao = 1});
            f.gravar(ItemPedido{.codProd = "P1", .codGrade = "0001", .quantidade = 2, .qtdeUnidPadrao = 2});
        }, true, firebird ? QStringList{pedido.arg("P1", "3")} : QStringList{pedido.arg("P1 ", "1"), pedido.arg("P1", "2")});
        // Six characters of a code, as the database counts them: one beyond the BMP is one.
        caso("codigo alem do BMP", {.conteudo = BancoTeste::Conteudo::Esquema}, [](BancoRecuperacao &f) {
            f.gravar(Operacao{});
            f.gravar(Pedido{});
            f.gravar(ItemPedido{.codProd = "ABCDE\U0001D11EX", .codGrade = "0000"});
            f.gravar(ItemPedido{.codProd = "\U0001D11EABCDEF", .codGrade = "0001"});
        }, false, {pedido.arg("ABCDE\U0001D11E", "2"), pedido.arg("\U0001D11EABCDE", "2")});
        caso("nulo primeiro", {}, [](BancoRecuperacao &f) {
            inicioDeEstoque(f, "001", 7);
            inicioDeEstoque(f, QVariant(), 5);
        }, false, {"01|A|0000000000|05032003|000001|0000|05/03/2003|04|5|1|1"});
        caso("maiusculas antes das minusculas", {.linguistico = true}, [](BancoRecuperacao &f) {
            inicioDeEstoque(f, "a", 5);
            inicioDeEstoque(f, "B", 7);
        }, false, {"01|A|0000000000|05032003|000001|0000|05/03/2003|04|7|1|1"});
    }

    void mesmoLedgerNosDoisModos()
    {
        QFETCH(Banco, banco);
        QFETCH(Gravacao, gravar);
        QFETCH(bool, opcao);
        QFETCH(QStringList, ledger);
        BancoRecuperacao f(banco.conteudo, banco.conjunto());
        gravar(f);
        EntradasExecucao entradas = entradas2003({}, {}, opcao);
        entradas.porLinha = QByteArray(QTest::currentDataTag()).endsWith("por linha");

        f.recuperarTudo(entradas);

        QStringList escrito = f.mvGeral();
        escrito.sort(); // in code point order, as the cases write it, whatever the collation
        QCOMPARE(escrito, ledger);
    }

    void somaDeUmaBaixa_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<double>("fator");
        QTest::addColumn<QString>("quantidade");
        const auto caso = [](const char *nome, const char *tipo, double fator, const char *quantidade) {
            for (bool porLinha : {true, false})
                QTest::addRow("%s, %s", nome, porLinha ? "por linha" : "em conjunto")
                    << QString::fromLatin1(tipo) << fator << QString::fromLatin1(quantidade);
        };
        // Three thirds, each added to a row the column rounded, gave 0.9999 row by row.
        caso("terços em NUMERIC(15,4)", "NUMERIC(15,4)", 3, "1.0000");
        // Three halves and one: 2.5, rounded as the column rounds it; set-based the integer
        // division made each half nothing.
        caso("metades em INTEGER", "INTEGER", 2, "3");
    }

    // Under the option the items written off into one product (dividing by the factor) sum into
    // one ledger row that holds the exact sum rounded once by its column, both ways.
    void somaDeUmaBaixa()
    {
        QFETCH(QString, tipo);
        QFETCH(double, fator);
        QFETCH(QString, quantidade);
        if (BancoTeste::motor() == Motor::SQLite)
            QSKIP("O SQLite não guarda números decimais exatos.");
        BancoRecuperacao f(BancoTeste::Conteudo::Vazio);
        for (QString comando : ddlEsquema(Feitio::Atual))
            f.sql(comando.replace(QStringLiteral("DOUBLE PRECISION"), tipo));
        f.gravar(Produto{.codProd = "P4", .codProdBaixa = "P5", .multDivBaixa = "D", .fatorConvBaixa = fator});
        f.gravar(Operacao{});
        f.gravar(Pedido{});
        for (const char *grade : {"0000", "0001", "0002"})
            f.gravar(ItemPedido{.codProd = "P4", .codGrade = grade, .quantidade = 1, .qtdeUnidPadrao = 1});
        if (fator == 2)
            f.gravar(ItemPedido{.codProd = "P4", .codGrade = "0003", .quantidade = 2, .qtdeUnidPadrao = 2});
        EntradasExecucao entradas = entradas2003({}, {}, true);
        entradas.porLinha = QByteArray(QTest::currentDataTag()).endsWith("por linha");

        f.recuperar(&RecuperaMvGeral_Pedido, entradas);

        QCOMPARE(f.consultar("SELECT CAST(QUANTIDADE AS VARCHAR(40)) AS Q FROM MVGERAL"), QStringList{quantidade});
    }

    void numeroExato_data()
    {
        QTest::addColumn<Gravacao>("gravar");
        QTest::addColumn<RotinaRecuperacao>("rotina");
        QTest::addColumn<bool>("opcao");
        QTest::addColumn<QString>("quantidade");
        const auto caso = [](const char *nome, Gravacao gravar, RotinaRecuperacao rotina, bool opcao,
                             const char *quantidade) {
            for (bool porLinha : {true, false})
                QTest::addRow("%s, %s", nome, porLinha ? "por linha" : "em conjunto")
                    << gravar << rotina << opcao << QString::fromLatin1(quantidade);
        };
        const auto inicio = [](const char *quantidade) {
            return [quantidade](BancoRecuperacao &f) {
                f.gravar(InicioEstoque{.quantidade = QString::fromLatin1(quantidade), .precoMedio = 1});
            };
        };
        // P4 is written off into P5 by a factor of 1.0000, multiplying or dividing; its items
        // land on one ledger row.
        const auto baixa = [](const char *multDiv, QStringList quantidades) {
            return [multDiv, quantidades](BancoRecuperacao &f) {
                f.gravar(Produto{.codProd = "P4", .codProdBaixa = "P5", .multDivBaixa = multDiv,
                                 .fatorConvBaixa = QStringLiteral("1.0000")});
                f.gravar(Operacao{});
                f.gravar(Pedido{});
                for (qsizetype i = 0; i < quantidades.size(); ++i)
                    f.gravar(ItemPedido{.codProd = "P4", .codGrade = QStringLiteral("000%1").arg(i),
                                        .quantidade = quantidades.at(i), .qtdeUnidPadrao = quantidades.at(i)});
            };
        };
        caso("16 digitos", inicio("123456789012.3456"), &RecuperaMvGeral_IniciEst, false, "123456789012.3456");
        caso("18 digitos", inicio("99999999999999.9999"), &RecuperaMvGeral_IniciEst, false, "99999999999999.9999");
        caso("18 digitos vezes o fator", baixa("M", {"99999999999999.9999"}), &RecuperaMvGeral_Pedido, false,
             "99999999999999.9999");
        caso("18 digitos pelo fator", baixa("D", {"99999999999999.9999"}), &RecuperaMvGeral_Pedido, false,
             "99999999999999.9999");
        caso("18 digitos somados pela opcao", baixa("D", {"99999999999999.0000", "0.9999"}),
             &RecuperaMvGeral_Pedido, true, "99999999999999.9999");
        caso("18 digitos de diferenca no inventario", [](BancoRecuperacao &f) {
            f.gravar(Inventario{.quantidade = QStringLiteral("99999999999999.9999"), .quantKardex = 0});
        }, &RecuperaMvGeral_Inventario, false, "99999999999999.9999");
    }

    // Quantities in NUMERIC(18,4) columns reach the ledger and the check's listing with all
    // their digits, converted by the write-off factor and summed under the option exactly:
    // through a double 123456789012.3456 kept 15 of them on PostgreSQL, and
    // 99999999999999.9999 became 100000000000000 everywhere.
    void numeroExato()
    {
        QFETCH(Gravacao, gravar);
        QFETCH(RotinaRecuperacao, rotina);
        QFETCH(bool, opcao);
        QFETCH(QString, quantidade);
        if (BancoTeste::motor() == Motor::SQLite)
            QSKIP("O SQLite não guarda números decimais exatos.");
        BancoRecuperacao f(BancoTeste::Conteudo::Vazio);
        for (QString comando : ddlEsquema(Feitio::Atual))
            f.sql(comando.replace(QStringLiteral("DOUBLE PRECISION"), QStringLiteral("NUMERIC(18,4)")));
        gravar(f);
        EntradasExecucao entradas = entradas2003({}, {}, opcao);
        entradas.porLinha = QByteArray(QTest::currentDataTag()).endsWith("por linha");

        // The check lists what the row gets: inserted, then added to.
        EntradasExecucao verificacao = entradas;
        std::optional<Decimal> listada;
        verificacao.verificacao = [&listada](const AcaoPrevista &acao) {
            if (acao.tipo == AcaoPrevista::Tipo::Acumular && listada)
                listada = *listada + acao.linha.quantidade;
            else if (acao.tipo != AcaoPrevista::Tipo::Remover)
                listada = acao.linha.quantidade;
        };
        f.recuperar(rotina, verificacao);
        f.db.dbTercelo.rollbackSemFalhar();
        QVERIFY(listada);
        QVERIFY(listada->ehExato());
        QCOMPARE(listada->comparar(*Decimal::deTexto(quantidade)), 0);

        f.recuperar(rotina, entradas);

        QCOMPARE(f.consultar("SELECT CAST(QUANTIDADE AS VARCHAR(40)) AS Q FROM MVGERAL"), QStringList{quantidade});
    }
};

QTEST_GUILESS_MAIN(TstBancosAntigos)
#include "tst_bancos_antigos.moc"
