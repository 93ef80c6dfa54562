// The check lists exactly what a run then does, and leaves nothing written: on random stock
// data, a check over the five sources collects its inserts, removals and accumulations; the
// database is then compared with what it was (byte for byte on SQLite, the ledger row for row
// on the servers: the ledger is the only table a run writes); then a real run, the default
// set-based way, and its ledger must be the ledger before with the check's changes applied,
// and its figures and its way (set-based or row by row, source by source) the check's.
#include "FixturaAleatoria.h"

#include "sql/Consulta.h"
#include "sql/Datas.h"
#include "sql/Erros.h"
#include "stock/TabelasMovimento.h"
#include "rebuild/Rodada.h"

#include <QFile>
#include <QtTest>
#include <cmath>
#include <map>

// Turns the ledger into a map in memory so that a check's forecast can be held against a real run.
// livro parses the ledger's text rows into that map, aplicar replays on it the actions that the
// check's callback collected, and the test compares the result with the ledger after the run. A
// check and a run go through the same executar call; a callback set in
// EntradasExecucao::verificacao is what makes it a check. The check has to come first on the same
// database, since the run must start from the rows the check saw. Other tests cover the wording of
// the messages, a refusal by a unique index and a second program writing meanwhile.
Q_DECLARE_METATYPE(FormaFixtura)
Q_DECLARE_METATYPE(EntradasExecucao)

namespace {

// What a ledger row holds beyond its key. A price without a value stays apart from a price of
// zero, so a run that wrote 0 where the check foresaw none is caught.
struct Valores {
    double quantidade = 0;
    std::optional<double> precoCusto, precoMedio;
};

// The ledger by key: the eight key values as texts, "|" between them, the date as its day.
using Livro = std::map<QString, Valores>;

// Must build the same text as livro does from a ledger row, or aplicar would miss the row it
// should change. The date goes in as the day alone, in the dd/MM/yyyy form of the rows' own text.
QString chave(const LinhaMvGeral &l)
{
    return QStringList{l.codEmpresa, l.tipoAgente, l.codigoAgente, l.documento, l.codProd,
                       l.codGrade,   Datas::paraTexto(l.dtMovimento), l.tipoMov}
        .join(QLatin1Char('|'));
}

// An empty field means the column has no value: "" gives nullopt, while "0" gives 0.0.
std::optional<double> preco(const QString &texto)
{
    return texto.isEmpty() ? std::nullopt : std::optional<double>(texto.toDouble());
}

Livro livro(BancoRecuperacao &f)
{
    Livro mapa;
    for (const QString &linha : f.mvGeral()) {
        // Fields 0 to 7 are the key, 8 the quantity, 9 and 10 the two prices.
        // "01|C|000101|0900|000001|0000|31/12/2002|55|1||" splits into 11 parts, the last two
        // empty, so both prices are absent.
        const QStringList v = linha.split(QLatin1Char('|'));
        Valores valores;
        valores.quantidade = v[8].toDouble();
        valores.precoCusto = preco(v[9]);
        valores.precoMedio = preco(v[10]);
        QStringList k = v.mid(0, 8);
        // "31/12/2003 18:30:00" becomes "31/12/2003". Rows that differ only in the time of day
        // therefore share one entry, and the last one read stays in it.
        k[6] = k[6].left(10); // a ledger row is its day's, whatever its time of day
        mapa[k.join(QLatin1Char('|'))] = valores;
    }
    return mapa;
}

// Two absent values are equal; an absent one never equals a present one, not even zero. Plain
// quantities come through here too, converted to optionals that hold a value.
bool iguais(const std::optional<double> &a, const std::optional<double> &b)
{
    if (!a || !b)
        return !a && !b;
    // The tolerance is relative for large values and absolute below 1: 1e-9 for 0.5, 0.002 for
    // 2,000,000. Exact equality would fail on rounding, as aplicar sums in double.
    return std::abs(*a - *b) <= 1e-9 * std::max(1.0, std::abs(*a));
}

std::optional<double> emDouble(const std::optional<Decimal> &preco)
{
    return preco ? std::optional<double>(preco->paraDouble()) : std::nullopt;
}

// The ledger before, with the check's changes made in their order.
Livro aplicar(Livro livro, const std::vector<AcaoPrevista> &acoes)
{
    // The map came by value, so the caller's copy stays as it was. Order matters: a row removed
    // and then inserted again under one key must end up present, and an accumulation needs its
    // insert to have gone before.
    for (const AcaoPrevista &acao : acoes) {
        const QString k = chave(acao.linha);
        switch (acao.tipo) {
        case AcaoPrevista::Tipo::Remover: livro.erase(k); break;
        case AcaoPrevista::Tipo::Inserir:
            // Replaces the whole entry, prices included, if the key is already there.
            livro[k] = {acao.linha.quantidade.paraDouble(), emDouble(acao.linha.precoCusto),
                        emDouble(acao.linha.precoMedio)};
            break;
        // Adds to the quantity alone and leaves the prices as the insert set them: a row inserted
        // with 24 that accumulates 50 ends at 74.
        case AcaoPrevista::Tipo::Acumular: livro[k].quantidade += acao.linha.quantidade.paraDouble(); break;
        }
    }
    return livro;
}

// Reads the whole file, so that two states can be compared byte for byte; a file that does not
// open gives an empty array.
QByteArray bytesDoArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// Runs the standard turns with a filter that accepts any source. Check and run both pass here, so
// they differ only in the entries given.
ResumoExecucao executar(BancoRecuperacao &f, const EntradasExecucao &entradas)
{
    return executarTurnos(f.db, entradas, f.progresso, turnosPadrao(), [](Fonte) { return true; });
}

// Another program that writes a ledger row of its own, and commits it, as the check starts.
class OutroProgramaGrava : public GravadorProgresso {
public:
    explicit OutroProgramaGrava(const ConfigAlias &config) : m_config(config) {}
    void definirStatus(const QString &texto) override
    {
        GravadorProgresso::definirStatus(texto);
        if (m_gravou)
            return;
        // Set before the write, so the status lines that follow add no second row, even if this
        // insert fails.
        m_gravou = true;
        // A connection of its own keeps this row out of the check's transaction, whose rollback
        // must not take it away.
        Conexao outro(m_config, QStringLiteral("outroPrograma"));
        LinhaMvGeral linha;
        linha.codEmpresa = QStringLiteral("99");
        linha.tipoAgente = QStringLiteral("A");
        linha.codigoAgente = agenteSemCodigo;
        // The document "OUTRO" is what the test later filters by to find this row.
        linha.documento = QStringLiteral("OUTRO");
        linha.codProd = QStringLiteral("000001");
        linha.dtMovimento = QDate(2003, 6, 1);
        linha.tipoMov = QStringLiteral("05");
        linha.quantidade = Decimal::exato(3, 0);
        Consulta insercao(outro, Textos::QMvGeral());
        QVERIFY(inserirNoMvGeral(insercao, linha));
    }

private:
    ConfigAlias m_config;
    bool m_gravou = false;
};

} // namespace

class TstVerificacao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void listaOQueARecuperacaoFaz_data()
    {
        QTest::addColumn<FormaFixtura>("forma");
        QTest::addColumn<EntradasExecucao>("entradas");
        QTest::newRow("atual") << FormaFixtura{21, false, false, false} << entradas2003();
        QTest::newRow("atual, opção") << FormaFixtura{22, false, false, false}
                                      << entradas2003({}, {}, true);
        QTest::newRow("legado com vazios") << FormaFixtura{23, true, true, false} << entradas2003();
        QTest::newRow("legado com vazios, opção, tipo 55")
            << FormaFixtura{24, true, true, false} << entradas2003(QStringLiteral("55"), {}, true);
        // The one case where both the check and the run must fail; in the others an error from
        // either fails the test.
        QTest::newRow("divisão por zero") << FormaFixtura{25, true, false, true} << entradas2003();
    }

    // Takes the ledger's state, checks, proves that nothing changed, runs, and compares the run's
    // ledger with the forecast.
    void listaOQueARecuperacaoFaz()
    {
        QFETCH(FormaFixtura, forma);
        QFETCH(EntradasExecucao, entradas);
        BancoRecuperacao f(forma.legado ? BancoTeste::Conteudo::Legado
                                        : BancoTeste::Conteudo::Esquema);
        gravarFixturaAleatoria(f, forma);
        const Livro antes = livro(f);
        const QStringList confirmadoAntes = f.mvGeralConfirmado();
        const bool sqlite = BancoTeste::motor() == Motor::SQLite;
        const QByteArray bytesAntes = sqlite ? bytesDoArquivo(f.banco.config().banco) : QByteArray();

        std::vector<AcaoPrevista> acoes;
        EntradasExecucao verificacao = entradas;
        // The action is copied into the vector, so it can be replayed after the check has ended.
        verificacao.verificacao = [&acoes](const AcaoPrevista &a) { acoes.push_back(a); };
        ResumoExecucao previsto;
        QString erroDaVerificacao;
        // The error is kept, not reported here, because the division by zero case expects one and
        // compares its text with the run's.
        try {
            previsto = executar(f, verificacao);
        } catch (const std::exception &erro) {
            erroDaVerificacao = QString::fromUtf8(erro.what());
        }

        QVERIFY(!f.db.dbTercelo.emTransacao());
        QCOMPARE(f.mvGeralConfirmado(), confirmadoAntes);
        QCOMPARE(f.mvGeral(), confirmadoAntes);
        if (sqlite)
            QVERIFY(bytesDoArquivo(f.banco.config().banco) == bytesAntes);

        ResumoExecucao feito;
        QString erroDaRecuperacao;
        try {
            feito = executar(f, entradas);
        } catch (const std::exception &erro) {
            erroDaRecuperacao = QString::fromUtf8(erro.what());
        }
        // With no error on either side both texts are empty and equal; the next line then tells
        // whether an error was due.
        QCOMPARE(erroDaVerificacao, erroDaRecuperacao);
        QCOMPARE(!erroDaVerificacao.isEmpty(), forma.comDivisaoPorZero);
        // Both calls threw, so neither returned a summary and there is no finished ledger to
        // compare.
        if (forma.comDivisaoPorZero)
            return;

        // Guards against a hollow pass: with no actions listed, a run that also did nothing would
        // satisfy the comparisons below.
        QVERIFY(std::any_of(acoes.begin(), acoes.end(), [](const AcaoPrevista &a) {
            return a.tipo == AcaoPrevista::Tipo::Inserir && !a.linha.origem.isEmpty();
        }));
        if (entradas.prodBaixaEmOutro)
            QVERIFY(std::any_of(acoes.begin(), acoes.end(), [](const AcaoPrevista &a) {
                return a.tipo == AcaoPrevista::Tipo::Remover;
            }));
        const Livro esperado = aplicar(antes, acoes);
        const Livro depois = livro(f);
        // Equal sizes, together with each expected key being found below, prove that the run wrote
        // no row the check left out.
        QCOMPARE(depois.size(), esperado.size());
        for (const auto &[k, v] : esperado) {
            const auto achado = depois.find(k);
            QVERIFY2(achado != depois.end(), qPrintable(k));
            QVERIFY2(iguais(v.quantidade, achado->second.quantidade), qPrintable(k));
            QVERIFY2(iguais(v.precoCusto, achado->second.precoCusto), qPrintable(k));
            QVERIFY2(iguais(v.precoMedio, achado->second.precoMedio), qPrintable(k));
        }
        // Checked first because the loop indexes both lists by the same position.
        QCOMPARE(previsto.fontes.size(), feito.fontes.size());
        for (std::size_t i = 0; i < feito.fontes.size(); ++i) {
            QCOMPARE(previsto.fontes[i].linha(), feito.fontes[i].linha());
            QCOMPARE(previsto.fontes[i].emConjunto, feito.fontes[i].emConjunto);
        }
    }

    // A check writes nothing, and says so: its status lines say "Verificando", its figures
    // "A inserir", "A acumular", "A remover"; a run's keep their own words.
    void falaComoVerificacao_data()
    {
        QTest::addColumn<bool>("ehVerificacao");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("totais");
        QTest::addColumn<QString>("colunas");
        // The verb stops at "d" so that the rest of the status line may vary, and the totals are
        // only the start of their line; %1 to %4 are filled with the summary's own figures.
        QTest::newRow("verificação")
            << true << "Verificando MvGeral d"
            << "A inserir: %1 · Já presentes: %2 · A acumular: %3 · A remover: %4 · "
            << "Fonte|Lidas|A inserir|Já presentes|A acumular|A remover|Ignoradas";
        QTest::newRow("recuperação")
            << false << "Recuperando MvGeral d"
            << "Inseridas: %1 · Já presentes: %2 · Acumuladas: %3 · Removidas: %4 · "
            << "Fonte|Lidas|Inseridas|Já presentes|Acumuladas|Removidas|Ignoradas";
    }

    void falaComoVerificacao()
    {
        QFETCH(bool, ehVerificacao);
        QFETCH(QString, verbo);
        QFETCH(QString, totais);
        QFETCH(QString, colunas);
        BancoRecuperacao f;
        gravarFixturaAleatoria(f, FormaFixtura{27, false, false, false});
        EntradasExecucao entradas = entradas2003({}, {}, true);
        // The callback does nothing: its presence alone turns the run into a check.
        if (ehVerificacao)
            entradas.verificacao = [](const AcaoPrevista &) {};
        const ResumoExecucao resumo = executar(f, entradas);
        const QStringList status = f.progresso.eventosDe(QStringLiteral("status:"));
        QVERIFY(!status.isEmpty());
        for (const QString &texto : status)
            QVERIFY2(texto.startsWith(QStringLiteral("status:") + verbo), qPrintable(texto));
        const ResumoFonte t = resumo.totais();
        QVERIFY2(resumo.linhaDeTotais().startsWith(
                     totais.arg(t.inseridos).arg(t.jaPresentes).arg(t.acumulados).arg(t.removidos)),
                 qPrintable(resumo.linhaDeTotais()));
        QCOMPARE(resumo.tabela(true).first().join(QLatin1Char('|')), colunas);
    }

    // A row that another unique index of the ledger holds stops the check with the run's error;
    // the check writes nothing and lists no row twice, however often the insert is tried.
    void indiceUnicoRecusaComoNaRecuperacao()
    {
        using namespace Cenario;
        BancoRecuperacao f;
        f.gravar(Operacao{"1102", "S"});
        f.gravar(NotaEntrada{.numeroNF = "4501"});
        f.gravar(ItemNota{.numeroNF = "4501"});
        f.gravar(NotaEntrada{.numeroNF = "4502"});
        f.gravar(ItemNota{.numeroNF = "4502"});
        f.gravar(MvGeral{.tipoAgente = "F", .codigoAgente = "000501", .documento = "4502",
                         .codProd = "000001", .dtMovimento = "2003-02-09", .tipoMov = "01",
                         .quantidade = 10});
        // The index leaves out DT_MOVIMENTO. The stored row of 4502, dated 09/02/2003, does not
        // count as already present for a note of another day, yet the index refuses that note's
        // insert. Document 4501 has no such row to clash with.
        f.sql("CREATE UNIQUE INDEX MVGERAL_DOCUMENTO_PRODUTO ON MVGERAL (CODEMPRESA, TIPOAGENTE,"
              " CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, TIPOMOV)");
        const QStringList antes = f.mvGeralConfirmado();

        QStringList listadas;
        EntradasExecucao verificacao = entradas2003();
        verificacao.verificacao = [&listadas](const AcaoPrevista &a) { listadas << a.linha.chave() + a.linha.origem; };
        QString erroDaVerificacao;
        try {
            executar(f, verificacao);
        } catch (const std::exception &erro) {
            erroDaVerificacao = QString::fromUtf8(erro.what());
        }
        QVERIFY(erroDaVerificacao.contains(QStringLiteral("recusou")));
        QCOMPARE(f.mvGeral(), antes);
        // A set drops repeats, so equal sizes mean that no action was listed twice for the same
        // key and origin.
        QCOMPARE(QSet<QString>(listadas.cbegin(), listadas.cend()).size(), listadas.size());

        QString erroDaRecuperacao;
        try {
            executar(f, entradas2003());
        } catch (const ErroBanco &erro) {
            erroDaRecuperacao = QString::fromUtf8(erro.what());
        }
        QCOMPARE(erroDaRecuperacao, erroDaVerificacao);
        QCOMPARE(f.mvGeralConfirmado(), antes);
    }

    // What another program commits while a check runs stays; what the check wrote does not.
    void outroProgramaGravaDuranteAVerificacao()
    {
        if (BancoTeste::motor() == Motor::SQLite)
            QSKIP("No SQLite, ninguém grava enquanto outra conexão lê o banco.");
        BancoRecuperacao f;
        gravarFixturaAleatoria(f, FormaFixtura{26, false, false, false});
        const QStringList antes = f.mvGeralConfirmado();
        OutroProgramaGrava outro(f.banco.config());
        EntradasExecucao verificacao = entradas2003();
        int inseridas = 0;
        verificacao.verificacao = [&inseridas](const AcaoPrevista &) { ++inseridas; };
        // Called directly and not through executar, which would pass the fixture's own progress
        // object instead of the one that writes.
        executarTurnos(f.db, verificacao, outro, turnosPadrao(), [](Fonte) { return true; });
        // Without a listed action there would be nothing for the check to undo, and the counts
        // below would prove little.
        QVERIFY(inseridas > 0);
        const QStringList depois = f.mvGeralConfirmado();
        // One row more than before: a row left behind by the check would raise the count further,
        // and the next line shows that the extra one is the other program's.
        QCOMPARE(depois.size(), antes.size() + 1);
        QCOMPARE(depois.filter(QStringLiteral("|OUTRO|")).size(), 1);
        QCOMPARE(f.mvGeral(), depois);
    }
};

// The test class is declared in this source file, so its generated meta-object code has to be
// included after it.
QTEST_GUILESS_MAIN(TstVerificacao)
#include "tst_verificacao.moc"
