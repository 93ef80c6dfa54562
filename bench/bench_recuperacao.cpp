// Benchmark of a whole headless rebuild over a large generated data set, beside the yardstick
// of one set-based statement per source on the same data. Prints the times, their ratio and
// the peak memory.
//
//   bench_recuperacao [--fonte N] [--mvgeral M] [--presente F] [--dados ARQUIVO | --alias NOME]
//
// By default the data set is generated into a temporary SQLite file. With --dados, the
// generated SQLite database is kept in ARQUIVO and reused by later runs (each run works on a
// copy). With --alias, the data set lives in the database of that alias (a Firebird or
// PostgreSQL server, say): generated there when the database holds no table, reused otherwise;
// its generated ledger rows are marked (NUMORD = -1), so that a run first deletes the rows an
// earlier run inserted. The generation runs in a child process of its own, so the peak memory
// printed is the rebuild's.
#include "MemoriaPico.h"
#include "Referencia.h"

#include "db/Erros.h"
#include "db/ObjetosBanco.h"
#include "rebuild/Recuperacao.h"
#include "tools/estoque/Demo.h"
#include "tools/estoque/Esquema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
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

int executar(Conexao &conexao, const QString &sql)
{
    QSqlQuery query(conexao.banco());
    if (!query.exec(sql))
        throw ErroBanco(query.lastError().text());
    return query.numRowsAffected();
}

// The child process: the schema and the data set, its ledger rows marked as generated.
void gerar(const ConfigAlias &config, const Volume &volume)
{
    Conexao carga(config);
    criarEsquema(carga);
    gerarVolume(carga, volume);
    carga.iniciar();
    executar(carga, QStringLiteral("UPDATE MVGERAL SET NUMORD = -1"));
    carga.commit();
}

void gerarEmOutroProcesso(const QCoreApplication &app, const QStringList &destino)
{
    QProcess gerador;
    gerador.setProcessChannelMode(QProcess::ForwardedChannels);
    gerador.start(app.applicationFilePath(), app.arguments().mid(1) + destino);
    if (!gerador.waitForFinished(-1) || gerador.exitCode() != 0)
        throw std::runtime_error("the data set could not be generated");
}

// The alias's database ready for a run: generated when it holds no table, else rid of the
// ledger rows that an earlier run inserted. Says which.
void prepararAlias(const QCoreApplication &app, const ConfigAlias &config)
{
    bool vazio = false;
    {
        Conexao conexao(config, QStringLiteral("bench_preparo"));
        vazio = conexao.banco().tables().isEmpty();
        if (!vazio) {
            conexao.iniciar();
            const int apagadas = executar(conexao, QStringLiteral("DELETE FROM MVGERAL WHERE NUMORD <> -1"));
            conexao.commit();
            std::printf("data: alias %s (%s), reused; %d ledger rows of an earlier run deleted\n",
                        qPrintable(config.nome), qPrintable(nomeDoMotor(config.motor)), apagadas);
        }
    }
    if (vazio) {
        QElapsedTimer relogio;
        relogio.start();
        gerarEmOutroProcesso(app, {QStringLiteral("--gerar-alias"), config.nome});
        std::printf("data: alias %s (%s), generated in %.1f s\n", qPrintable(config.nome),
                    qPrintable(nomeDoMotor(config.motor)), relogio.elapsed() / 1000.0);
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
                       {QStringLiteral("dados"), QStringLiteral("Generated SQLite database to keep and reuse."), QStringLiteral("ARQUIVO")},
                       {QStringLiteral("alias"), QStringLiteral("Alias of the database to generate into or reuse."), QStringLiteral("NOME")},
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
        const QString dados = opcoes.value(QStringLiteral("dados"));
        if (opcoes.isSet(QStringLiteral("alias"))) {
            config = resolverAlias(opcoes.value(QStringLiteral("alias")));
            prepararAlias(app, config);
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
