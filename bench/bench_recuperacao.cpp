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
#include "Carga.h"
#include "MemoriaPico.h"
#include "Referencia.h"

#include "settings/Alias.h"
#include "sql/Erros.h"
#include "stock/ObjetosBanco.h"
#include "rebuild/Recuperacao.h"
#include "tools/estoque/Demo.h"
#include "tools/estoque/Esquema.h"
#ifndef _WIN32
#include "tools/rede/Retransmissor.h"
#endif

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

// A run with nobody watching but a stopwatch on the gauge: the longest time it stood still,
// from the start of the run to its first movement and between any two (a new source's gauge
// counts as a movement).
class ProgressoCronometrado : public Progresso {
public:
    ProgressoCronometrado() { m_ultimo.start(); }
    void iniciarBarra(int) override { mexeu(); }
    void barraNoMaximo() override { mexeu(); }
    void avancarBarra() override { mexeu(); }
    void avancarBarraEm(int) override { mexeu(); }
    void definirStatus(const QString &) override {}
    void cursorOcupado(bool) override {}
    void processarMensagens() override {}
    bool cancelamentoPedido() const override { return false; }

    double maiorParadaSegundos() const { return m_maiorParada / 1000.0; }

private:
    void mexeu() { m_maiorParada = std::max(m_maiorParada, m_ultimo.restart()); }

    QElapsedTimer m_ultimo;
    qint64 m_maiorParada = 0;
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

// Deletes the ledger rows that a run inserted (returns how many), and rids the ledger of what is
// left of them so that the next run does not pay for it: PostgreSQL vacuums it, a full read
// settles Firebird's back versions.
int apagarInseridas(Conexao &conexao)
{
    conexao.iniciar();
    const int apagadas = executar(conexao, QStringLiteral("DELETE FROM MVGERAL WHERE NUMORD <> -1"));
    conexao.commit();
    if (conexao.motor() == Motor::PostgreSQL)
        executar(conexao, QStringLiteral("VACUUM MVGERAL"));
    aquecer(conexao);
    return apagadas;
}

struct Medida {
    double segundos = 0;
    qint64 inseridas = 0;
    double memoriaMiB = 0; // how far the rebuild raised the memory in use (the warm-up's and
                           // the page cache it filled are there before)
    double paradaSegundos = 0; // the longest time the gauge stood still
};

// A whole run over the five sources, the set-based way or row by row.
Medida recuperarTudo(ObjetosBanco &db, bool porLinha)
{
    EntradasExecucao entradas;
    entradas.periodo = {QStringLiteral("01/01/1901"), QStringLiteral("31/12/2999")};
    entradas.porLinha = porLinha;
    db.CdOperc.abrir();
    ProgressoCronometrado progresso;
    const double antes = memoriaAtualMiB();
    reiniciarMemoriaPico();
    QElapsedTimer relogio;
    relogio.start();
    Medida medida;
    for (const Turno &turno : turnosDeRecuperacao()) {
        const ResumoFonte resumo = turno.recupera(db, entradas, progresso);
        medida.inseridas += resumo.inseridos;
        std::printf("  %s\n", qPrintable(resumo.linha()));
    }
    medida.segundos = relogio.elapsed() / 1000.0;
    medida.memoriaMiB = antes < 0 ? memoriaPicoMiB() : memoriaPicoMiB() - antes;
    medida.paradaSegundos = progresso.maiorParadaSegundos();
    return medida;
}

// The table by which a database generated by the bench is known.
const QString tabelaDaMarca = QStringLiteral("RECMOV_BENCH");

// The child process: the schema and the data set, its ledger rows marked as generated, and
// the mark of the whole database last.
void gerar(const ConfigAlias &config, const Volume &volume)
{
    Conexao carga(config);
    criarEsquema(carga);
    gerarVolume(carga, volume);
    carga.iniciar();
    executar(carga, QStringLiteral("UPDATE MVGERAL SET NUMORD = -1"));
    executar(carga, QStringLiteral("CREATE TABLE %1 (GERADO INTEGER)").arg(tabelaDaMarca));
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

// The alias's database ready for a run: generated when it holds no table, else, when the bench
// generated it, rid of the ledger rows that an earlier run inserted. Says which. Refuses a
// database of tables the bench did not make, touching nothing.
void prepararAlias(const QCoreApplication &app, const ConfigAlias &config)
{
    bool vazio = false;
    {
        Conexao conexao(config, QStringLiteral("bench_preparo"));
        const QStringList tabelas = conexao.banco().tables();
        vazio = tabelas.isEmpty();
        if (!vazio && !tabelas.contains(tabelaDaMarca, Qt::CaseInsensitive))
            throw std::runtime_error(
                QStringLiteral("the database of alias %1 holds tables that this bench did not "
                               "generate (it has no table %2); nothing was changed. Point --alias "
                               "at an empty database.")
                    .arg(config.nome, tabelaDaMarca)
                    .toStdString());
        if (!vazio) {
            const int apagadas = apagarInseridas(conexao);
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

        ObjetosBanco db(config);
        aquecer(db.dbTercelo);
        const Referencia referencia = referenciaConjunto(db.dbTercelo, QDate(1901, 1, 1), QDate(2999, 12, 31));
        const double tempoReferencia = referencia.segundos + referencia.segundosCommit;
        std::printf("yardstick: %8.2f s (statements %.2f s, commit %.2f s), %lld ledger rows inserted  [load %s]\n",
                    tempoReferencia, referencia.segundos, referencia.segundosCommit, referencia.inseridas,
                    qPrintable(carga()));
        apagarInseridas(db.dbTercelo);

        // Row by row first, its rows deleted again; the set-based run's rows stay, as a user's run.
        bool iguais = true;
        for (const bool porLinha : {true, false}) {
            const Medida medida = recuperarTudo(db, porLinha);
            iguais = iguais && medida.inseridas == referencia.inseridas;
            std::printf("%-10s %8.2f s, %lld ledger rows inserted, ratio %.2f x, peak memory +%.1f "
                        "MiB, gauge still at most %.2f s  [load %s]\n",
                        porLinha ? "row by row:" : "set-based:", medida.segundos, medida.inseridas,
                        medida.segundos / tempoReferencia, medida.memoriaMiB,
                        medida.paradaSegundos, qPrintable(carga()));
            if (porLinha)
                apagarInseridas(db.dbTercelo);
        }
        return iguais ? 0 : 2;
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_recuperacao: %s\n", erro.what());
        return 1;
    }
}
