// Benchmark of a whole headless rebuild over a large generated data set, row by row and the
// default set-based way, beside the yardstick of one set-based statement per source on the same
// data, committed as a rebuild commits (its statements and its commit timed apart, its rows
// deleted again). Prints each time with its ratio to the yardstick, the rebuild's own peak
// memory, the longest time its gauge stood still and the load average of the machine at that
// moment.
//
//   bench_recuperacao [--fonte N] [--mvgeral M] [--presente F] [--dados ARQUIVO | --alias NOME
//                     [--atraso-ms D]]
//
// By default the data set is generated into a temporary SQLite file. With --dados, the
// generated SQLite database is kept in ARQUIVO and reused by later runs (each run works on a
// copy). With --alias, the data set lives in the database of that alias (a Firebird or
// PostgreSQL server, say): generated there when the database holds no table, reused otherwise;
// its generated ledger rows are marked (NUMORD = -1), so that a run first deletes the rows an
// earlier run inserted. A database the bench generated holds the table RECMOV_BENCH; one that
// holds tables but not that one is refused and left untouched, so the bench never deletes what
// it did not write. The generation runs in a child process of its own, so the peak memory
// printed is the rebuild's. With --atraso-ms, the runs reach the alias's server (on this
// machine, its port named in the alias) through a relay on the loopback that delays every
// chunk of bytes by D milliseconds each way, as a slower link would (the kernel here has no
// netem); the generation and the preparation go straight to the server.
#include "DadosBench.h"
#include "Medicao.h"
#include "Referencia.h"

#include "settings/Alias.h"
#include "sql/Erros.h"
#ifndef _WIN32
#include "tools/rede/Retransmissor.h"
#endif

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

// The load average of the last 1, 5 and 15 minutes, as the kernel tells it.
QString carga()
{
    QFile arquivo(QStringLiteral("/proc/loadavg"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(arquivo.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Points the settings at a relay to the server that delays each way by the given
// milliseconds; the relay runs as long as the returned object lives.
std::shared_ptr<void> atraves(ConfigAlias &config, double atrasoMs)
{
#ifdef _WIN32
    Q_UNUSED(config);
    Q_UNUSED(atrasoMs);
    throw std::runtime_error("--atraso-ms: the relay runs on POSIX systems only");
#else
    const QString host = config.host.toLower();
    if (config.porta == 0 || (host != QLatin1String("127.0.0.1") && host != QLatin1String("localhost")))
        throw std::runtime_error("--atraso-ms: the alias must name a server on 127.0.0.1 and its port");
    auto relay = std::make_shared<Retransmissor>(
        config.porta, std::chrono::microseconds(qRound64(atrasoMs * 1000)));
    config.host = QStringLiteral("127.0.0.1");
    config.porta = relay->porta();
    std::printf("link: through a relay that delays %.2f ms each way\n", atrasoMs);
    return relay;
#endif
}

// The figures of a measured run, and its ratio to the yardstick.
void imprimir(const char *nome, const Medida &medida, double tempoReferencia)
{
    std::printf("%-12s %8.2f s, %lld ledger rows inserted, ratio %.2f x, peak memory +%.1f MiB, "
                "gauge still at most %.2f s  [load %s]\n",
                nome, medida.segundos, medida.inseridas, medida.segundos / tempoReferencia,
                medida.memoriaMiB, medida.paradaSegundos, qPrintable(carga()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (medicaoPedida(app.arguments())) {
        try {
            return medirAqui(app.arguments());
        } catch (const std::exception &erro) {
            std::fprintf(stderr, "bench_recuperacao: %s\n", erro.what());
            return 1;
        }
    }
    QCommandLineParser opcoes;
    opcoes.addOptions({{QStringLiteral("fonte"), QStringLiteral("Source rows."), QStringLiteral("N"), QStringLiteral("100000")},
                       {QStringLiteral("mvgeral"), QStringLiteral("Ledger rows."), QStringLiteral("M"), QStringLiteral("1000000")},
                       {QStringLiteral("presente"), QStringLiteral("Share present."), QStringLiteral("F"), QStringLiteral("0.5")},
                       {QStringLiteral("dados"), QStringLiteral("Generated SQLite database to keep and reuse."), QStringLiteral("ARQUIVO")},
                       {QStringLiteral("alias"), QStringLiteral("Alias of the database to generate into or reuse."), QStringLiteral("NOME")},
                       {QStringLiteral("atraso-ms"), QStringLiteral("Delay each way to the alias's server, in ms."), QStringLiteral("D")},
                       {QStringLiteral("gerar-em"), QStringLiteral("Only generate the data set into ARQUIVO."), QStringLiteral("ARQUIVO")},
                       {QStringLiteral("gerar-alias"), QStringLiteral("Only generate the data set into the alias."), QStringLiteral("NOME")}});
    opcoes.addHelpOption();
    opcoes.process(app);

    QTemporaryDir pasta;
    ConfigAlias config;
    config.nome = QStringLiteral("bench");
    config.banco = pasta.filePath(QStringLiteral("bench.db"));
    Volume volume;
    volume.linhasFonte = opcoes.value(QStringLiteral("fonte")).toInt();
    volume.linhasMvGeral = opcoes.value(QStringLiteral("mvgeral")).toInt();
    volume.fracaoPresente = opcoes.value(QStringLiteral("presente")).toDouble();

    try {
        if (opcoes.isSet(QStringLiteral("gerar-em")) || opcoes.isSet(QStringLiteral("gerar-alias"))) {
            if (opcoes.isSet(QStringLiteral("gerar-alias")))
                config = resolverAlias(opcoes.value(QStringLiteral("gerar-alias")));
            else
                config.banco = opcoes.value(QStringLiteral("gerar-em"));
            gerar(config, volume);
            return 0;
        }
        QElapsedTimer relogio;
        relogio.start();
        std::shared_ptr<void> relay;
        const QString dados = opcoes.value(QStringLiteral("dados"));
        if (opcoes.isSet(QStringLiteral("alias"))) {
            config = resolverAlias(opcoes.value(QStringLiteral("alias")));
            prepararAlias(app, config);
            if (opcoes.isSet(QStringLiteral("atraso-ms")))
                relay = atraves(config, opcoes.value(QStringLiteral("atraso-ms")).toDouble());
        } else if (dados.isEmpty() || !QFile::exists(dados)) {
            gerarEmOutroProcesso(app, {QStringLiteral("--gerar-em"), config.banco});
            if (!dados.isEmpty())
                QFile::copy(config.banco, dados);
            std::printf("data: %d source rows, %d ledger rows, %.0f%% present; generated in %.1f s\n",
                        volume.linhasFonte, volume.linhasMvGeral, volume.fracaoPresente * 100,
                        relogio.elapsed() / 1000.0);
        } else {
            QFile::copy(dados, config.banco);
            std::printf("data: %s\n", qPrintable(dados));
        }

        Conexao conexao(config);
        aquecer(conexao);
        const Referencia referencia = referenciaConjunto(conexao, QDate(1901, 1, 1), QDate(2999, 12, 31));
        const double tempoReferencia = referencia.segundos + referencia.segundosCommit;
        std::printf("yardstick: %8.2f s (statements %.2f s, commit %.2f s), %lld ledger rows inserted  [load %s]\n",
                    tempoReferencia, referencia.segundos, referencia.segundosCommit, referencia.inseridas,
                    qPrintable(carga()));
        apagarInseridas(conexao);
        const auto medir = [&](ModoMedido modo, bool soPedidos) {
            return medirEmOutroProcesso(app.applicationFilePath(), argumentosDaMedicao(config, modo, soPedidos));
        };

        // Each run from the same ledger, the rows it inserted deleted again (a check leaves none).
        const Medida porLinha = medir(ModoMedido::PorLinha, false);
        imprimir("row by row:", porLinha, tempoReferencia);
        apagarInseridas(conexao);
        const Medida conjunto = medir(ModoMedido::Conjunto, false);
        imprimir("set-based:", conjunto, tempoReferencia);
        apagarInseridas(conexao);
        const Medida verificacao = medir(ModoMedido::Verificacao, false);
        std::printf("check:       %8.2f s, %lld changes listed (%lld ledger rows to insert), ratio to "
                    "the set-based run %.2f x, peak memory +%.1f MiB (run +%.1f MiB), gauge still at "
                    "most %.2f s (run %.2f s)  [load %s]\n",
                    verificacao.segundos, verificacao.listadas, verificacao.inseridas,
                    verificacao.segundos / conjunto.segundos, verificacao.memoriaMiB,
                    conjunto.memoriaMiB, verificacao.paradaSegundos, conjunto.paradaSegundos,
                    qPrintable(carga()));

        // The orders alone, set-based, as generated and with one item that only the row-by-row
        // way handles exactly (a copy for SQLite, put back afterwards on a server).
        const Medida pedidos = medir(ModoMedido::Conjunto, true);
        apagarInseridas(conexao);
        tornarSoPorLinha(conexao);
        const Medida variante = medir(ModoMedido::Conjunto, true);
        desfazerSoPorLinha(conexao);
        apagarInseridas(conexao);
        std::printf("one item row by row: orders %.2f s with one item that needs the row-by-row "
                    "way on one day, %.2f s without it, ratio %.2f x  [load %s]\n",
                    variante.segundos, pedidos.segundos, variante.segundos / pedidos.segundos,
                    qPrintable(carga()));
        const bool iguais = porLinha.inseridas == referencia.inseridas &&
                            conjunto.inseridas == referencia.inseridas &&
                            verificacao.inseridas == referencia.inseridas;
        return iguais ? 0 : 2;
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_recuperacao: %s\n", erro.what());
        return 1;
    }
}
