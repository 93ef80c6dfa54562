/*
 * Measures one run in a child process and brings its figures back to the parent.
 * argumentosDaMedicao writes the command line that medicaoPedida and medirAqui read in the child;
 * medirAqui runs the sources under a stopwatch gauge and prints its figures on a line with a fixed
 * prefix, which medirEmOutroProcesso finds in the child's output. The option names, the mode names
 * and the order of the figures are shared by both sides and must change together.
 */
#include "Medicao.h"

#include "MemoriaPico.h"

#include "rebuild/Rodada.h"
#include "settings/Alias.h"

#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>

namespace {

// A run with nobody watching but a stopwatch on the gauge: the longest time it stood still,
// from the start of the run to its first movement and between any two (a new source's gauge
// counts as a movement), and where it stood: the status text then and the gauge's position
// when it moved again.
class ProgressoCronometrado : public Progresso {
public:
    // The clock runs from construction, so the object must be made just before the run, or the
    // first stretch would count earlier work.
    ProgressoCronometrado() { m_ultimo.start(); }
    void iniciarBarra(int maximo) override
    {
        m_maximo = maximo;
        m_posicao = 0;
        mexeu("a new gauge");
    }
    void barraNoMaximo() override { mexeu("an empty gauge"); }
    void avancarBarra() override { avancarBarraEm(1); }
    void avancarBarraEm(int passos) override
    {
        m_posicao += passos;
        mexeu("a step");
    }
    void pulsarBarra() override { mexeu("a pulse"); }
    // A new status text is kept but is no movement: the clock runs on.
    void definirStatus(const QString &texto) override { m_status = texto; }
    void cursorOcupado(bool) override {}
    void processarMensagens() override {}
    bool cancelamentoPedido() const override { return false; }

    double maiorParadaSegundos() const { return m_maiorParada / 1000.0; }
    const QString &ondeParou() const { return m_onde; }

private:
    void mexeu(const char *movimento)
    {
        const qint64 parada = m_ultimo.restart();
        // A tie keeps the earlier place. Only a movement ends a stretch, so the time from the last
        // one to the end of the run is not counted.
        if (parada <= m_maiorParada)
            return;
        m_maiorParada = parada;
        // The status goes in last, so that a percent marker in its text is not filled by a later
        // argument.
        m_onde = QStringLiteral("%1 (%2 of %3) under \"%4\"")
                     .arg(QLatin1String(movimento)).arg(m_posicao).arg(m_maximo).arg(m_status);
    }

    QElapsedTimer m_ultimo;
    qint64 m_maiorParada = 0;
    qint64 m_posicao = 0, m_maximo = 0;
    QString m_status, m_onde;
};

// In the order of ModoMedido: the index is the enum's value both when the arguments are written
// and when they are read, so Conjunto is 1 and travels as "conjunto".
const QStringList nomesDosModos{QStringLiteral("linha"), QStringLiteral("conjunto"),
                                QStringLiteral("verificacao")};
const QString opcaoMedir = QStringLiteral("--medir"), opcaoSoPedidos = QStringLiteral("--so-pedidos");
const QString opcaoBaixaEmOutro = QStringLiteral("--baixa-em-outro");
const QString opcaoSqlite = QStringLiteral("--sqlite"), opcaoAlias = QStringLiteral("--alias");
const QString opcaoPorta = QStringLiteral("--porta"), prefixoDaMedida = QStringLiteral("medida ");

QString valor(const QStringList &argumentos, const QString &opcao)
{
    // Empty when the option is absent or is the last argument; whatever follows it is taken as it
    // stands.
    const qsizetype i = argumentos.indexOf(opcao);
    return i >= 0 && i + 1 < argumentos.size() ? argumentos.at(i + 1) : QString();
}

// The settings the parent named: its SQLite file, or its alias, reached through the parent's
// relay on the loopback when a port is given.
ConfigAlias configuracao(const QStringList &argumentos)
{
    ConfigAlias config;
    config.nome = QStringLiteral("bench");
    if (argumentos.contains(opcaoSqlite)) {
        config.banco = valor(argumentos, opcaoSqlite);
        return config;
    }
    config = resolverAlias(valor(argumentos, opcaoAlias));
    if (argumentos.contains(opcaoPorta)) {
        config.host = QStringLiteral("127.0.0.1");
        config.porta = valor(argumentos, opcaoPorta).toInt();
    }
    return config;
}

} // namespace

QStringList argumentosDaMedicao(const ConfigAlias &config, ModoMedido modo, bool soPedidos, bool baixaEmOutro)
{
    QStringList argumentos{opcaoMedir, nomesDosModos.at(int(modo))};
    if (soPedidos)
        argumentos << opcaoSoPedidos;
    if (baixaEmOutro)
        argumentos << opcaoBaixaEmOutro;
    if (config.motor == Motor::SQLite)
        return argumentos << opcaoSqlite << config.banco;
    argumentos << opcaoAlias << config.nome;
    if (config.porta != 0)
        argumentos << opcaoPorta << QString::number(config.porta);
    return argumentos;
}

bool medicaoPedida(const QStringList &argumentos) { return argumentos.contains(opcaoMedir); }

int medirAqui(const QStringList &argumentos)
{
    const auto modo = ModoMedido(nomesDosModos.indexOf(valor(argumentos, opcaoMedir)));
    const bool soPedidos = argumentos.contains(opcaoSoPedidos);
    ObjetosBanco db(configuracao(argumentos));
    db.CdOperc.abrir();
    EntradasExecucao entradas;
    entradas.periodo = {QStringLiteral("01/01/1901"), QStringLiteral("31/12/2999")};
    entradas.porLinha = modo == ModoMedido::PorLinha;
    entradas.prodBaixaEmOutro = argumentos.contains(opcaoBaixaEmOutro);
    Medida medida;
    if (modo == ModoMedido::Verificacao)
        entradas.verificacao = [&medida](const AcaoPrevista &) { ++medida.listadas; };
    ProgressoCronometrado progresso;
    // Read after connecting and opening CdOperc, so that the difference taken below leaves their
    // memory out. The peak is reset next, or an earlier, higher one would be charged to the run.
    const double antes = memoriaAtualMiB();
    reiniciarMemoriaPico();
    const ResumoExecucao resumo =
        executarTurnos(db, entradas, progresso, turnosPadrao(),
                       [soPedidos](Fonte fonte) { return !soPedidos || fonte == Fonte::Pedido; });
    medida.segundos = resumo.milissegundos / 1000.0;
    // A negative first reading means there was none, and the peak is reported whole. With 40 MiB
    // before and a peak of 100, the figure is 60.
    medida.memoriaMiB = antes < 0 ? memoriaPicoMiB() : memoriaPicoMiB() - antes;
    medida.paradaSegundos = progresso.maiorParadaSegundos();
    for (const ResumoFonte &fonte : resumo.fontes)
        std::printf("  %s\n", qPrintable(fonte.linha()));
    std::printf("  the gauge stood still longest (%.2f s) before %s\n", medida.paradaSegundos,
                qPrintable(progresso.ondeParou()));
    // Five figures parted by single spaces, which the parent picks by position: seconds, rows
    // inserted, changes listed, MiB, longest standstill.
    std::printf("%s%.3f %d %lld %.1f %.3f\n", qPrintable(prefixoDaMedida), medida.segundos,
                resumo.totais().inseridos, medida.listadas, medida.memoriaMiB, medida.paradaSegundos);
    return 0;
}

Medida medirEmOutroProcesso(const QString &programa, const QStringList &argumentos)
{
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    filho.start(programa, argumentos);
    // Waits without a time limit. A child that cannot start, crashes or returns a status other
    // than 0 ends here, before its output is read.
    if (!filho.waitForFinished(-1) || filho.exitStatus() != QProcess::NormalExit || filho.exitCode() != 0)
        throw std::runtime_error("a measured run failed");
    Medida medida;
    for (const QString &linha : QString::fromLocal8Bit(filho.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!linha.startsWith(prefixoDaMedida)) {
            if (!linha.isEmpty())
                std::printf("%s\n", qPrintable(linha));
            continue;
        }
        // A missing figure comes back as an empty text and so reads as 0.
        const QStringList figuras = linha.mid(prefixoDaMedida.size()).split(QLatin1Char(' '));
        medida.segundos = figuras.value(0).toDouble();
        medida.inseridas = figuras.value(1).toLongLong();
        medida.listadas = figuras.value(2).toLongLong();
        medida.memoriaMiB = figuras.value(3).toDouble();
        medida.paradaSegundos = figuras.value(4).toDouble();
    }
    return medida;
}
