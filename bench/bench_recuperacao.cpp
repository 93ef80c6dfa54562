// Benchmark of a whole headless rebuild over a large generated data set, beside the yardstick
// of one set-based statement per source on the same data. Prints the times, their ratio and
// the peak memory.
//
//   bench_recuperacao [--fonte N] [--mvgeral M] [--presente F] [--dados ARQUIVO]
//
// With --dados, the generated database is kept in ARQUIVO and reused by later runs (each run
// works on a copy), so repeated measurements skip the generation. The generation runs in a
// child process of its own, so the peak memory printed is the rebuild's.
#include "MemoriaPico.h"
#include "Referencia.h"

#include "db/ObjetosBanco.h"
#include "rebuild/Recuperacao.h"
#include "tools/estoque/Demo.h"
#include "tools/estoque/Esquema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A run with nobody watching.
class ProgressoSilencioso : public Progresso {
public:
    void iniciarBarra(int) override {}
    void barraNoMaximo() override {}
    void avancarBarra() override {}
    void definirStatus(const QString &) override {}
    void cursorOcupado(bool) override {}
    void processarMensagens() override {}
    bool cancelamentoPedido() const override { return false; }
};

void aquecer(Conexao &conexao)
{
    for (const char *tabela : {"MVGERAL", "PEDIDOC", "PEDIDOI", "INCIEST", "NFENTRC", "NFENTRI",
                               "MVENTSAI", "INVENTA", "PRODUTO"}) {
        QSqlQuery query(conexao.banco());
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabela)));
        while (query.next()) {
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addOptions({{QStringLiteral("fonte"), QStringLiteral("Source rows."), QStringLiteral("N"), QStringLiteral("100000")},
                       {QStringLiteral("mvgeral"), QStringLiteral("Ledger rows."), QStringLiteral("M"), QStringLiteral("1000000")},
                       {QStringLiteral("presente"), QStringLiteral("Share present."), QStringLiteral("F"), QStringLiteral("0.5")},
                       {QStringLiteral("dados"), QStringLiteral("Generated database to keep and reuse."), QStringLiteral("ARQUIVO")},
                       {QStringLiteral("gerar-em"), QStringLiteral("Only generate the data set into ARQUIVO."), QStringLiteral("ARQUIVO")}});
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
        if (opcoes.isSet(QStringLiteral("gerar-em"))) {
            config.banco = opcoes.value(QStringLiteral("gerar-em"));
            Conexao carga(config);
            criarEsquema(carga);
            gerarVolume(carga, volume);
            return 0;
        }
        QElapsedTimer relogio;
        relogio.start();
        const QString dados = opcoes.value(QStringLiteral("dados"));
        if (dados.isEmpty() || !QFile::exists(dados)) {
            QStringList argumentos = app.arguments().mid(1);
            argumentos << QStringLiteral("--gerar-em") << config.banco;
            QProcess gerador;
            gerador.setProcessChannelMode(QProcess::ForwardedChannels);
            gerador.start(app.applicationFilePath(), argumentos);
            if (!gerador.waitForFinished(-1) || gerador.exitCode() != 0)
                throw std::runtime_error("the data set could not be generated");
            if (!dados.isEmpty())
                QFile::copy(config.banco, dados);
            std::printf("data: %d source rows, %d ledger rows, %.0f%% present; generated in %.1f s\n",
                        volume.linhasFonte, volume.linhasMvGeral, volume.fracaoPresente * 100,
                        relogio.elapsed() / 1000.0);
        } else {
            QFile::copy(dados, config.banco);
            std::printf("data: %s\n", qPrintable(dados));
        }

        ObjetosBanco db(config);
        aquecer(db.dbTercelo);
        relogio.restart();
        const qint64 referencia = referenciaConjunto(db.dbTercelo, QDate(1901, 1, 1), QDate(2999, 12, 31));
        const double tempoReferencia = relogio.elapsed() / 1000.0;

        EntradasExecucao entradas;
        entradas.periodo = {QStringLiteral("01/01/1901"), QStringLiteral("31/12/2999")};
        ProgressoSilencioso progresso;
        db.CdOperc.abrir();
        relogio.restart();
        qint64 inseridas = 0;
        for (const Turno &turno : turnosDeRecuperacao()) {
            const ResumoFonte resumo = turno.recupera(db, entradas, progresso);
            inseridas += resumo.inseridos;
            std::printf("  %s\n", qPrintable(resumo.linha()));
        }
        const double tempoRecuperacao = relogio.elapsed() / 1000.0;

        std::printf("rebuild:   %8.2f s, %lld ledger rows inserted\n", tempoRecuperacao, inseridas);
        std::printf("yardstick: %8.2f s, %lld ledger rows inserted (set-based, rolled back)\n",
                    tempoReferencia, referencia);
        std::printf("ratio:     %8.2f x\n", tempoRecuperacao / tempoReferencia);
        std::printf("peak memory: %.0f MiB\n", memoriaPicoMiB());
        return inseridas == referencia ? 0 : 2;
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_recuperacao: %s\n", erro.what());
        return 1;
    }
}
