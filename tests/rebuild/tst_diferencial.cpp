// The set-based rebuild writes exactly what the row-by-row rebuild writes: the same random stock
// data written twice, a whole run over the five sources on each copy, one row by row and one
// the default way, then both ledgers compared row by row and every column (quantities to the
// last bit), with the run's summaries and its error. Before each run, a check the same way:
// the set-based check lists the same changes as the row-by-row check (each with its origin),
// and each check's figures and error are its run's. On data where every probe carries all
// eight conditions every source must take the set-based way; where some do not (empty key
// values, empty header values, a zero factor), only the days concerned go row by row and the
// sources stay set-based elsewhere. Neither way
// writes a movement twice: no ledger key is held by two rows of one day. The benchmark's
// generated data set, small, is compared the same way.
#include "FixturaAleatoria.h"

#include "rebuild/Rodada.h"
#include "rebuild/TabelaPrevisao.h"
#include "sql/Consulta.h"
#include "tools/estoque/Demo.h"

#include <QtTest>
#include <functional>
#include <utility>

Q_DECLARE_METATYPE(FormaFixtura)
Q_DECLARE_METATYPE(EntradasExecucao)

namespace {

struct Resultado {
    QStringList mvGeral;
    QStringList resumos;
    QList<bool> emConjunto;
    QString erro;
    // The check's changes (sorted: the two ways list them in different orders), its figures
    // and its error.
    QStringList acoes;
    QStringList resumosDaVerificacao;
    QString erroDaVerificacao;
    // On an ERP's ledger (Gatilhos::livroDeErp): the balance table before the check, after it,
    // and after the run; and the ledger's own sums after the run, the same way.
    QStringList saldosAntes;
    QStringList saldosDepoisDaVerificacao;
    QStringList saldos;
    QStringList somasDoLedger;
};

QStringList mvGeralExato(Conexao &conexao)
{
    Consulta consulta(conexao, {QStringLiteral(
        "SELECT CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO,"
        " TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOMEDIO FROM MVGERAL")});
    consulta.abrir();
    QStringList linhas;
    for (; !consulta.fim(); consulta.proximo()) {
        QStringList valores;
        for (const char *campo : {"CODEMPRESA", "TIPOAGENTE", "CODIGOAGENTE", "DOCUMENTO", "CODPROD",
                                  "CODGRADE", "DT_MOVIMENTO", "TIPOMOV", "PRECOCUSTO", "PRECOMEDIO"})
            valores << consulta.campoTexto(QLatin1String(campo));
        valores << QString::number(consulta.campoNumero(QStringLiteral("QUANTIDADE")), 'g', 17);
        linhas << valores.join(QLatin1Char('|'));
    }
    consulta.fechar();
    linhas.sort();
    return linhas;
}

// Per company and product, the balance that a select gives (columns CODEMPRESA, CODPROD, SALDO),
// to 12 digits (sums taken in another order differ in the last bits); a zero balance is no row.
QStringList saldosPorProduto(Conexao &conexao, const QString &select)
{
    Consulta consulta(conexao, {select});
    consulta.abrir();
    QStringList linhas;
    for (; !consulta.fim(); consulta.proximo())
        if (const double saldo = consulta.campoNumero(QStringLiteral("SALDO")); qAbs(saldo) > 1e-9)
            linhas << QStringLiteral("%1|%2|%3").arg(consulta.campoTexto(QStringLiteral("CODEMPRESA")).trimmed(),
                                                     consulta.campoTexto(QStringLiteral("CODPROD")).trimmed(),
                                                     QString::number(saldo, 'g', 12));
    consulta.fechar();
    linhas.sort();
    return linhas;
}

QStringList saldoEstoque(Conexao &conexao)
{
    return saldosPorProduto(conexao, QStringLiteral("SELECT CODEMPRESA, CODPROD, SALDO FROM SALDOESTOQUE"));
}

// The ledger keys that two rows hold on one day: a movement written twice.
QStringList chavesRepetidasNoDia(const QStringList &mvGeral)
{
    QSet<QString> vistas;
    QStringList repetidas;
    for (const QString &linha : mvGeral) {
        QStringList valores = linha.split(QLatin1Char('|'));
        valores[6] = valores[6].left(10); // the day, without a time of day
        const QString chave = valores.mid(0, 8).join(QLatin1Char('|'));
        if (vistas.contains(chave))
            repetidas << chave;
        vistas.insert(chave);
    }
    return repetidas;
}

Resultado executar(BancoTeste::Conteudo conteudo, const std::function<void(BancoRecuperacao &)> &dados,
                   EntradasExecucao entradas, bool porLinha, const QString &conjunto = {})
{
    BancoRecuperacao f(conteudo, conjunto);
    dados(f);
    entradas.porLinha = porLinha;
    Resultado r;
    const bool erp = conjunto.contains(QLatin1String(" ERP"));
    if (erp)
        r.saldosAntes = saldoEstoque(f.db.dbTercelo);
    EntradasExecucao verificacao = entradas;
    verificacao.verificacao = [&r](const AcaoPrevista &acao) {
        r.acoes << camposDaAcao(acao, true).join(QLatin1Char('|'));
    };
    try {
        const ResumoExecucao previsto =
            executarTurnos(f.db, verificacao, f.progresso, turnosPadrao(), [](Fonte) { return true; });
        for (const ResumoFonte &resumo : previsto.fontes)
            r.resumosDaVerificacao << resumo.linha();
    } catch (const std::exception &erro) {
        r.erroDaVerificacao = QString::fromStdString(erro.what());
    }
    r.acoes.sort();
    if (erp)
        r.saldosDepoisDaVerificacao = saldoEstoque(f.db.dbTercelo);
    try {
        for (const ResumoFonte &resumo : f.recuperarTudo(entradas)) {
            r.resumos << resumo.linha();
            r.emConjunto << resumo.emConjunto;
        }
    } catch (const std::exception &erro) {
        r.erro = QString::fromStdString(erro.what());
    }
    r.mvGeral = mvGeralExato(f.db.dbTercelo);
    if (erp) {
        r.saldos = saldoEstoque(f.db.dbTercelo);
        r.somasDoLedger = saldosPorProduto(
            f.db.dbTercelo, QStringLiteral("SELECT CODEMPRESA, CODPROD, SUM(QUANTIDADE) AS SALDO FROM MVGERAL "
                                           "GROUP BY CODEMPRESA, CODPROD"));
    }
    return r;
}

} // namespace

class TstDiferencial : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void mesmoLedgerPorLinhaEEmConjunto_data()
    {
        QTest::addColumn<FormaFixtura>("forma");
        QTest::addColumn<EntradasExecucao>("entradas");
        QTest::addColumn<bool>("todasEmConjunto");
        const auto e = [](const QString &tipoPedido, const QString &tipoMvEntSai, bool opcao) {
            return entradas2003(tipoPedido, tipoMvEntSai, opcao);
        };
        QTest::newRow("atual") << FormaFixtura{11, false, false, false} << e({}, {}, false) << true;
        QTest::newRow("atual, opção") << FormaFixtura{12, false, false, false} << e({}, {}, true) << true;
        QTest::newRow("atual, saídas") << FormaFixtura{13, false, false, false} << e({}, "S", false) << true;
        QTest::newRow("legado") << FormaFixtura{14, true, false, false} << e({}, {}, false) << true;
        QTest::newRow("legado, opção, tipo 55")
            << FormaFixtura{15, true, false, false} << e(" 55 ", {}, true) << true;
        QTest::newRow("atual com vazios") << FormaFixtura{16, false, true, false} << e({}, {}, false) << true;
        QTest::newRow("legado com vazios, opção")
            << FormaFixtura{17, true, true, false} << e({}, {}, true) << true;
        QTest::newRow("divisão por zero") << FormaFixtura{18, true, false, true} << e({}, {}, false) << false;
        QTest::newRow("legado antigo") << FormaFixtura{19, true, false, false, true} << e({}, {}, false) << true;
        QTest::newRow("legado antigo com vazios, opção")
            << FormaFixtura{20, true, true, false, true} << e({}, {}, true) << true;
        // The days that go row by row read a few days at a time, each span's blocks after it.
        EntradasExecucao passagensCurtas = e({}, {}, true);
        passagensCurtas.linhasPorPassagem = 3;
        QTest::newRow("legado com vazios, opção, passagens curtas")
            << FormaFixtura{17, true, true, false} << passagensCurtas << true;
        // Operation codes that differ only by trailing blanks: the invoices go row by row.
        QTest::newRow("atual antigo, opção") << FormaFixtura{27, false, false, false, true} << e({}, {}, true) << false;
        // A trigger stamps the rows the run inserts with the time of the write: the items summed
        // into a row inserted this run go to it all the same.
        QTest::newRow("legado com vazios, opção, hora por gatilho")
            << FormaFixtura{29, true, true, false, false, true} << e({}, {}, true) << true;
        QTest::newRow("legado antigo, opção, hora por gatilho")
            << FormaFixtura{30, true, false, false, true, true} << e({}, {}, true) << true;
        // The company code and the order type kept in number columns.
        QTest::newRow("legado com vazios, opção, tipo 55, códigos numéricos")
            << FormaFixtura{31, true, true, false, false} << e(" 55 ", {}, true) << true;
        QTest::newRow("atual, códigos numéricos") << FormaFixtura{32, false, false, false, false} << e({}, {}, false) << true;
        // Text columns of a collation blind to case and accents that PostgreSQL calls
        // nondeterministic: keys compare as the database compares them.
        if (BancoTeste::motor() == Motor::PostgreSQL)
            QTest::newRow("legado antigo com vazios, opção, ICU não determinística")
                << FormaFixtura{33, true, true, false, true} << e({}, {}, true) << true;
        // An ERP's ledger: an ID that a trigger takes from a generator, a balance table that
        // triggers keep. The check leaves the balance as it was; the run keeps it right.
        QTest::newRow("atual, opção, ERP") << FormaFixtura{34, false, false, false} << e({}, {}, true) << true;
        QTest::newRow("legado com vazios, opção, tipo 55, ERP")
            << FormaFixtura{35, true, true, false} << e(" 55 ", {}, true) << true;
        // Tables and columns created with quoted upper-case names, which PostgreSQL finds only
        // quoted (Firebird and SQLite find them bare: the same shape as any other there).
        if (BancoTeste::motor() == Motor::PostgreSQL) {
            QTest::newRow("atual, opção, nomes entre aspas")
                << FormaFixtura{36, false, false, false} << e({}, {}, true) << true;
            QTest::newRow("legado com vazios, opção, tipo 55, nomes entre aspas")
                << FormaFixtura{37, true, true, false} << e(" 55 ", {}, true) << true;
        }
        // Every case above meets the ledger's primary key, which refuses a repeated key: the plain
        // insert first, the ordered one where the key refuses it. Without a key that refuses, the
        // repeated rows counted decide the form: no key at all, a key that takes a repeated key
        // in (partial, inactive), one that tells apart keys that the case-blind columns take as
        // one (binary).
        QTest::newRow("atual, sem chave") << FormaFixtura{41, false, false, false} << e({}, {}, false) << true;
        QTest::newRow("legado com vazios, sem chave") << FormaFixtura{42, true, true, false} << e({}, {}, false) << true;
        QTest::newRow("atual, chave que não recusa") << FormaFixtura{43, false, false, false} << e({}, {}, false) << true;
        QTest::newRow("legado antigo, chave que não recusa")
            << FormaFixtura{44, true, false, false, true} << e({}, {}, false) << true;
        if (BancoTeste::motor() == Motor::SQLite)
            QTest::newRow("legado antigo, chave binária")
                << FormaFixtura{45, true, false, false, true} << e({}, {}, false) << true;
        if (BancoTeste::motor() == Motor::PostgreSQL)
            QTest::newRow("legado antigo com vazios, ICU não determinística, chave binária")
                << FormaFixtura{46, true, true, false, true} << e({}, {}, false) << true;
        // A database of SQL dialect 1, as older Firebird servers made them: its DATE holds a time.
        if (BancoTeste::motor() == Motor::Firebird)
            QTest::newRow("legado antigo, dialeto 1, opção")
                << FormaFixtura{28, true, true, false, true} << e({}, {}, true) << true;
    }

    void mesmoLedgerPorLinhaEEmConjunto()
    {
        QFETCH(FormaFixtura, forma);
        QFETCH(EntradasExecucao, entradas);
        QFETCH(bool, todasEmConjunto);
        const auto conteudo = forma.legado ? BancoTeste::Conteudo::Legado : BancoTeste::Conteudo::Esquema;
        const auto dados = [&forma](BancoRecuperacao &f) { gravarFixturaAleatoria(f, forma); };
        QString conjunto = forma.antigo ? BancoTeste::conjuntoLinguistico() : QString();
        // Shapes of the schema that the case's name gives (BancoTeste's conjunto), in that order.
        const QByteArray caso(QTest::currentDataTag());
        for (const auto &[nome, palavra] : {std::pair{"dialeto 1", " DIALECT 1"},
                                            std::pair{"ERP", " ERP"},
                                            std::pair{"nomes entre aspas", " NOMES ENTRE ASPAS"},
                                            std::pair{"ICU não determinística", " NAO DETERMINISTICA"},
                                            std::pair{"códigos numéricos", " NUMERICOS"},
                                            std::pair{"sem chave", " SEM CHAVE"},
                                            std::pair{"chave que não recusa", " CHAVE QUE NAO RECUSA"},
                                            std::pair{"chave binária", " CHAVE BINARIA"}})
            if (caso.contains(nome))
                conjunto += QLatin1String(palavra);
        const Resultado porLinha = executar(conteudo, dados, entradas, true, conjunto);
        const Resultado emConjunto = executar(conteudo, dados, entradas, false, conjunto);
        QCOMPARE(!porLinha.erro.isEmpty(), forma.comDivisaoPorZero);
        QVERIFY(porLinha.mvGeral.size() > 40);
        QCOMPARE(emConjunto.erro, porLinha.erro);
        QCOMPARE(emConjunto.resumos, porLinha.resumos);
        QCOMPARE(emConjunto.mvGeral, porLinha.mvGeral);
        // Before an error, each way has listed what it met first, in its own order.
        if (porLinha.erro.isEmpty())
            QCOMPARE(emConjunto.acoes, porLinha.acoes);
        for (const Resultado *r : {&porLinha, &emConjunto}) {
            QCOMPARE(r->erroDaVerificacao, r->erro);
            if (r->erro.isEmpty())
                QCOMPARE(r->resumosDaVerificacao, r->resumos);
        }
        QCOMPARE(chavesRepetidasNoDia(porLinha.mvGeral), QStringList());
        for (const Resultado *r : {&porLinha, &emConjunto}) {
            QCOMPARE(r->saldosDepoisDaVerificacao, r->saldosAntes);
            QCOMPARE(r->saldos, r->somasDoLedger);
        }
        QVERIFY(!porLinha.emConjunto.contains(true));
        if (todasEmConjunto)
            QCOMPARE(emConjunto.emConjunto, QList<bool>(5, true));
    }

    // The benchmark's generated data set, small: every source with ledger rows half present.
    void mesmoLedgerNoVolumeGerado()
    {
        const auto dados = [](BancoRecuperacao &f) {
            gerarVolume(f.db.dbTercelo, Volume{400, 800, 0.5, 7});
        };
        const Periodo ano{QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024")};
        const Resultado porLinha = executar(BancoTeste::Conteudo::Esquema, dados, {ano, {}, {}, false}, true);
        const Resultado emConjunto = executar(BancoTeste::Conteudo::Esquema, dados, {ano, {}, {}, false}, false);
        QVERIFY(porLinha.mvGeral.size() > 800);
        QCOMPARE(emConjunto.resumos, porLinha.resumos);
        QCOMPARE(emConjunto.mvGeral, porLinha.mvGeral);
        QCOMPARE(emConjunto.acoes, porLinha.acoes);
        QCOMPARE(emConjunto.resumosDaVerificacao, emConjunto.resumos);
        QCOMPARE(emConjunto.emConjunto, QList<bool>(5, true));
    }
};

QTEST_GUILESS_MAIN(TstDiferencial)
#include "tst_diferencial.moc"
