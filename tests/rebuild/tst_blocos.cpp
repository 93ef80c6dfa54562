// How the set-based rebuild cuts a period into blocks: whole days, in their order, each block
// taking days until it holds the bound, a day never split (its rows of several operation codes
// included), so that every row falls in exactly one block; and how the bound follows the time
// a block took. The same for the stretches of places of the option's delete.
#include "rebuild/PlanoDeBlocos.h"
#include "rebuild/PlanoDeTrechos.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<DiaDaFonte>)
Q_DECLARE_METATYPE(QList<BlocoDeDias>)
Q_DECLARE_METATYPE(std::optional<LugaresDoLivro>)

namespace {

QDate dia(int n) { return QDate(2024, 1, 1).addDays(n); }

} // namespace

class TstBlocos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void blocosDeDiasInteiros_data()
    {
        QTest::addColumn<QList<DiaDaFonte>>("dias");
        QTest::addColumn<QList<BlocoDeDias>>("esperados");
        QTest::addColumn<QSet<QDate>>("porLinha");
        QTest::newRow("nenhum dia") << QList<DiaDaFonte>{} << QList<BlocoDeDias>{} << QSet<QDate>{};
        QTest::newRow("cabem num bloco")
            << QList<DiaDaFonte>{{dia(0), {}, 3}, {dia(5), {}, 4}}
            << QList<BlocoDeDias>{{dia(0), dia(5), 7}} << QSet<QDate>{};
        QTest::newRow("o limite fecha o bloco")
            << QList<DiaDaFonte>{{dia(0), {}, 6}, {dia(1), {}, 4}, {dia(2), {}, 1}, {dia(3), {}, 9}}
            << QList<BlocoDeDias>{{dia(0), dia(1), 10}, {dia(2), dia(3), 10}} << QSet<QDate>{};
        QTest::newRow("um dia maior que o limite fica inteiro")
            << QList<DiaDaFonte>{{dia(0), {}, 2}, {dia(1), {}, 25}, {dia(2), {}, 1}}
            << QList<BlocoDeDias>{{dia(0), dia(1), 27}, {dia(2), dia(2), 1}} << QSet<QDate>{};
        QTest::newRow("um dia de varias operacoes nao se parte")
            << QList<DiaDaFonte>{{dia(0), "5102", 9}, {dia(1), "5102", 1}, {dia(1), "5915", 5},
                                 {dia(2), "5102", 1}}
            << QList<BlocoDeDias>{{dia(0), dia(1), 15}, {dia(2), dia(2), 1}} << QSet<QDate>{};
        // Days row by row: each run of them one block, whatever its size, between set-based ones.
        QTest::newRow("dias linha a linha entre blocos em conjunto")
            << QList<DiaDaFonte>{{dia(0), {}, 2}, {dia(1), {}, 3}, {dia(2), {}, 30}, {dia(3), "5102", 4},
                                 {dia(3), "5915", 1}, {dia(4), {}, 2}, {dia(5), {}, 3}}
            << QList<BlocoDeDias>{{dia(0), dia(0), 2},
                                  {dia(1), dia(3), 38, true},
                                  {dia(4), dia(5), 5}}
            << QSet<QDate>{dia(1), dia(2), dia(3)};
        QTest::newRow("só o primeiro e o último dia linha a linha")
            << QList<DiaDaFonte>{{dia(0), {}, 2}, {dia(1), {}, 3}, {dia(2), {}, 4}}
            << QList<BlocoDeDias>{{dia(0), dia(0), 2, true}, {dia(1), dia(1), 3}, {dia(2), dia(2), 4, true}}
            << QSet<QDate>{dia(0), dia(2)};
    }

    void blocosDeDiasInteiros()
    {
        QFETCH(QList<DiaDaFonte>, dias);
        QFETCH(QList<BlocoDeDias>, esperados);
        QFETCH(QSet<QDate>, porLinha);
        QList<BlocoDeDias> blocos;
        for (PlanoDeBlocos plano(dias, 10, porLinha); !plano.terminou();)
            blocos << plano.proximo();
        QCOMPARE(blocos.size(), esperados.size());
        for (qsizetype i = 0; i < blocos.size(); ++i) {
            QCOMPARE(blocos.at(i).primeiro, esperados.at(i).primeiro);
            QCOMPARE(blocos.at(i).ultimo, esperados.at(i).ultimo);
            QCOMPARE(blocos.at(i).linhas, esperados.at(i).linhas);
            QCOMPARE(blocos.at(i).porLinha, esperados.at(i).porLinha);
        }
    }

    void limiteSegueOTempoDoBloco_data()
    {
        // The times as shares of the aim, so that each row says what it means whatever the aim.
        constexpr qint64 alvo = milissegundosPorBloco;
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("linhasDoBloco");
        QTest::addColumn<qint64>("milissegundos");
        QTest::addColumn<int>("proximoLimite");
        QTest::newRow("lento encolhe") << 10000 << 10000 << 5 * alvo << 2000;
        QTest::newRow("rápido cresce até 4 vezes") << 10000 << 10000 << alvo / 8 << 40000;
        QTest::newRow("nunca abaixo do mínimo") << 1000 << 1000 << 100 * alvo << linhasPorBlocoMinimo;
        QTest::newRow("nunca acima do máximo") << 100000 << 100000 << qint64(0) << linhasPorBlocoMaximo;
        QTest::newRow("bloco final rápido não diz nada") << 10000 << 3000 << alvo / 40 << 10000;
        QTest::newRow("bloco final lento encolhe") << 10000 << 3000 << 3 * alvo << 1000;
        QTest::newRow("um dia maior que o limite, lento") << 1000 << 8000 << 2 * alvo << 4000;
    }

    void limiteSegueOTempoDoBloco()
    {
        QFETCH(int, limite);
        QFETCH(int, linhasDoBloco);
        QFETCH(qint64, milissegundos);
        QFETCH(int, proximoLimite);
        PlanoDeBlocos plano({{dia(0), {}, linhasDoBloco}}, limite);
        QCOMPARE(plano.proximo().linhas, linhasDoBloco);
        plano.blocoLevou(milissegundos);
        QCOMPARE(plano.limite(), proximoLimite);
    }

    // The pace of a machine whose load comes and goes: a slow block keeps the bound small for
    // the blocks measured after it, however fast they go, and a slow one after fast ones
    // shrinks it at once. Days of 100 rows, a bound of 4,000 at first.
    void limiteSegueOsUltimosBlocos_data()
    {
        constexpr qint64 alvo = milissegundosPorBloco;
        QTest::addColumn<QList<qint64>>("tempos");
        QTest::addColumn<int>("proximoLimite");
        QTest::newRow("um rápido depois de um lento não cresce") << QList<qint64>{2 * alvo, alvo / 10} << 2000;
        QTest::newRow("o lento pesa por três blocos") << QList<qint64>{2 * alvo, alvo / 10, alvo / 10} << 2000;
        QTest::newRow("depois deles cresce") << QList<qint64>{2 * alvo, alvo / 10, alvo / 10, alvo / 10} << 8000;
        QTest::newRow("um lento depois de um rápido encolhe logo") << QList<qint64>{alvo / 10, 2 * alvo} << 8000;
    }

    void limiteSegueOsUltimosBlocos()
    {
        QFETCH(QList<qint64>, tempos);
        QFETCH(int, proximoLimite);
        QList<DiaDaFonte> dias;
        for (int i = 0; i < 1000; ++i)
            dias.append({dia(i), {}, 100});
        PlanoDeBlocos plano(dias, 4000);
        for (const qint64 tempo : tempos) {
            QCOMPARE(plano.proximo().linhas, plano.limite());
            plano.blocoLevou(tempo);
        }
        QCOMPARE(plano.limite(), proximoLimite);
    }

    // Stretches of the ledger's places, each written "inicio:fim" ("-" for an open end), each
    // taking that many milliseconds a place: every place once, the first open below, the last
    // above, the size following the time as the blocks' bound does (200 ms is the aim).
    void trechosCobremCadaLugarUmaVez_data()
    {
        QTest::addColumn<std::optional<LugaresDoLivro>>("lugares");
        QTest::addColumn<qint64>("primeiroTrecho");
        QTest::addColumn<qint64>("milissegundosPorLugar");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("sem lugares, a tabela inteira")
            << std::optional<LugaresDoLivro>() << qint64(0) << qint64(0) << QStringList{"-:-"};
        QTest::newRow("rápidos crescem até 4 vezes")
            << std::optional(LugaresDoLivro{1, 1000, 20000}) << qint64(10) << qint64(0)
            << QStringList{"-:11", "11:51", "51:211", "211:851", "851:-"};
        QTest::newRow("lentos encolhem") << std::optional(LugaresDoLivro{0, 99, 20000}) << qint64(40) << qint64(10)
                                         << QStringList{"-:40", "40:60", "60:80", "80:-"};
        QTest::newRow("o primeiro trecho do motor, rowids negativos")
            << std::optional(LugaresDoLivro{-5, 5, 4}) << qint64(0) << qint64(0) << QStringList{"-:-1", "-1:-"};
    }

    void trechosCobremCadaLugarUmaVez()
    {
        QFETCH(std::optional<LugaresDoLivro>, lugares);
        QFETCH(qint64, primeiroTrecho);
        QFETCH(qint64, milissegundosPorLugar);
        QFETCH(QStringList, esperados);
        PlanoDeTrechos plano = lugares ? PlanoDeTrechos(*lugares, primeiroTrecho) : PlanoDeTrechos();
        const auto ponta = [](std::optional<qint64> lugar) {
            return lugar ? QString::number(*lugar) : QStringLiteral("-");
        };
        QStringList trechos;
        qint64 inicio = lugares ? lugares->primeiro : 0;
        while (!plano.terminou() && trechos.size() <= esperados.size()) {
            const TrechoDeLugares trecho = plano.proximo();
            trechos << ponta(trecho.inicio) + ":" + ponta(trecho.fim);
            plano.trechoLevou(trecho.fim ? (*trecho.fim - std::exchange(inicio, *trecho.fim)) * milissegundosPorLugar : 0);
        }
        QCOMPARE(trechos, esperados);
    }
};

QTEST_GUILESS_MAIN(TstBlocos)
#include "tst_blocos.moc"
