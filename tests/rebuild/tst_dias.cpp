// The ledger's days, on the legacy schema whose DT_MOVIMENTO is a TIMESTAMP: a ledger row that
// the stock system stamped with the time of its write is that day's row, so no source gives it
// again; a source row of the period's last day is inside whatever its time of day, up to the
// next day's midnight (sub-milliseconds too) and on SQLite whatever form its text has. Each
// case both ways, row by row and set-based.
#include "BancoRecuperacao.h"

#include <QtTest>
#include <functional>

using namespace Cenario;

namespace {

using Gravacao = std::function<void(BancoRecuperacao &)>;

// One source's row of 10/02/2003 (05/03/2003 for the initial stock) and the ledger row it gives,
// stamped at 10:30.
struct FonteComLedger {
    RotinaRecuperacao rotina;
    Gravacao gravar;
};

QList<std::pair<const char *, FonteComLedger>> fontes()
{
    const auto ledger = [](const QString &agente, const QString &codigo, const QString &documento,
                           const QString &dia, const QString &tipo) {
        return MvGeral{.tipoAgente = agente, .codigoAgente = codigo, .documento = documento,
                       .codProd = "000001", .dtMovimento = dia + " 10:30:00", .tipoMov = tipo};
    };
    return {
        {"pedidos", {&RecuperaMvGeral_Pedido, [=](BancoRecuperacao &f) {
             f.gravar(Operacao{});
             f.gravar(Pedido{});
             f.gravar(ItemPedido{});
             f.gravar(ledger("C", "000101", "1001", "2003-02-10", "55"));
         }}},
        {"inicio de estoque", {&RecuperaMvGeral_IniciEst, [=](BancoRecuperacao &f) {
             f.gravar(InicioEstoque{});
             f.gravar(ledger("A", "0000000000", "05032003", "2003-03-05", "04"));
         }}},
        {"notas de entrada", {&RecuperaMvGeral_NFEntr, [=](BancoRecuperacao &f) {
             f.gravar(Operacao{.codOper = "1102"});
             f.gravar(NotaEntrada{});
             f.gravar(ItemNota{});
             f.gravar(ledger("F", "000501", "4501", "2003-02-10", "01"));
         }}},
        {"entradas e saidas", {&RecuperaMvGeral_MvEntSai, [=](BancoRecuperacao &f) {
             f.gravar(Movimento{});
             f.gravar(ledger("A", "0000000000", "AJ0001", "2003-02-10", "05"));
         }}},
        {"inventarios", {&RecuperaMvGeral_Inventario, [=](BancoRecuperacao &f) {
             f.gravar(Inventario{});
             f.gravar(ledger("A", "0000000000", "INV0203", "2003-02-10", "02"));
         }}},
    };
}

// A date-time written by the stock system straight into the column, as an SQL literal.
QString literal(const QString &texto) { return QLatin1Char('\'') + texto + QLatin1Char('\''); }

} // namespace

Q_DECLARE_METATYPE(RotinaRecuperacao)
Q_DECLARE_METATYPE(Gravacao)

class TstDias : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void linhaComHoraDoDiaEstaPresente_data()
    {
        QTest::addColumn<RotinaRecuperacao>("rotina");
        QTest::addColumn<Gravacao>("gravar");
        QTest::addColumn<bool>("porLinha");
        for (const auto &[nome, fonte] : fontes())
            for (bool porLinha : {true, false})
                QTest::addRow("%s, %s", nome, porLinha ? "por linha" : "em conjunto")
                    << fonte.rotina << fonte.gravar << porLinha;
    }

    void linhaComHoraDoDiaEstaPresente()
    {
        QFETCH(RotinaRecuperacao, rotina);
        QFETCH(Gravacao, gravar);
        QFETCH(bool, porLinha);
        BancoRecuperacao f(BancoTeste::Conteudo::Legado);
        gravar(f);
        const QStringList antes = f.mvGeral();
        EntradasExecucao entradas = entradas2003();
        entradas.porLinha = porLinha;

        const ResumoFonte resumo = f.recuperar(rotina, entradas);

        QCOMPARE(f.mvGeral(), antes);
        QCOMPARE(resumo.inseridos, 0);
        QCOMPARE(resumo.jaPresentes, 1);
        QCOMPARE(resumo.emConjunto, !porLinha);
    }

    void ultimoDiaAteAMeiaNoiteSeguinte_data()
    {
        QTest::addColumn<QString>("momento");
        QTest::addColumn<bool>("dentro");
        QTest::addColumn<bool>("porLinha");
        const bool sqlite = BancoTeste::motor() == Motor::SQLite;
        const QList<std::tuple<const char *, QString, bool>> casos{
            // As Qt's SQLite driver writes a date-time; a typed column holds the same instant.
            {"hora escrita com T", sqlite ? "2003-12-31T10:00:00.000" : "2003-12-31 10:00:00", true},
            {"fracao de milissegundo", "2003-12-31 23:59:59.9995", true},
            {"meia-noite seguinte", "2004-01-01 00:00:00", false},
        };
        for (const auto &[caso, momento, dentro] : casos)
            for (bool porLinha : {true, false})
                QTest::addRow("%s, %s", caso, porLinha ? "por linha" : "em conjunto")
                    << momento << dentro << porLinha;
    }

    // An initial-stock row (a TIMESTAMP column) at that moment, rebuilt over 2003.
    void ultimoDiaAteAMeiaNoiteSeguinte()
    {
        QFETCH(QString, momento);
        QFETCH(bool, dentro);
        QFETCH(bool, porLinha);
        BancoRecuperacao f(BancoTeste::Conteudo::Legado);
        f.sql("INSERT INTO INCIEST (CODEMPRESA, CODPROD, CODGRADE, DATAINICIO, QUANTIDADE, PRECOMEDIO)"
              " VALUES ('01', '000001', '000', " + literal(momento) + ", 20, 3.5)");
        EntradasExecucao entradas = entradas2003();
        entradas.porLinha = porLinha;

        const ResumoFonte resumo = f.recuperar(&RecuperaMvGeral_IniciEst, entradas);

        QCOMPARE(resumo.inseridos, dentro ? 1 : 0);
        QCOMPARE(f.mvGeral(),
                 dentro ? QStringList{"01|A|0000000000|31122003|000001|0000|31/12/2003|04|20|3.5|3.5"}
                        : QStringList{});
    }
};

QTEST_GUILESS_MAIN(TstDias)
#include "tst_dias.moc"
