#include "ProgressoTerminal.h"

#include "rebuild/Execucao.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <utility>

namespace {

std::atomic<bool> cancelamento{false};

// Ctrl+C and kill (SIGTERM) alike: the first asks for the cancel, the next ends the program.
constexpr int sinaisDeCancelamento[] = {SIGINT, SIGTERM};

extern "C" void pedirCancelamento(int)
{
    cancelamento = true;
    for (const int sinal : sinaisDeCancelamento)
        std::signal(sinal, SIG_DFL);
}

} // namespace

ProgressoTerminal::ProgressoTerminal(bool mostrar) : m_mostrar(mostrar)
{
    for (const int sinal : sinaisDeCancelamento)
        std::signal(sinal, pedirCancelamento);
}

// The handler stays until the program ends: a Ctrl+C or kill that comes once the run is over (its last
// commit made, its report written or being written) asks for a cancel that no one reads any
// more, and the program ends as the run ended, not killed by the signal.
ProgressoTerminal::~ProgressoTerminal() = default;

// A new gauge is a new source: the last one's line stays as it ended.
void ProgressoTerminal::iniciarBarra(int maximo)
{
    terminar();
    m_maximo = maximo;
    m_posicao = 0;
    m_pulsos = 0;
}

void ProgressoTerminal::barraNoMaximo()
{
    m_posicao = m_maximo;
    mostrarLinha(true);
}

void ProgressoTerminal::avancarBarraEm(int passos)
{
    m_posicao += passos;
    mostrarLinha(m_posicao >= m_maximo);
}

void ProgressoTerminal::pulsarBarra()
{
    ++m_pulsos;
    mostrarLinha(false);
}

void ProgressoTerminal::definirStatus(const QString &texto)
{
    // Before the first source (the integrity check), the command's own text is the line.
    if (m_fonte.isEmpty())
        m_status = texto;
    else
        m_status = texto == textoAguardandoOutroPrograma ? QStringLiteral("%1: %2").arg(m_fonte, texto)
                                                         : m_fonte + QLatin1Char(':');
    mostrarLinha(true);
}

std::vector<TurnoExecucao> ProgressoTerminal::anunciando(const std::vector<TurnoExecucao> &turnos)
{
    std::vector<TurnoExecucao> anunciados;
    for (const TurnoExecucao &turno : turnos)
        anunciados.push_back({turno.fonte, [this, turno](ObjetosBanco &db,
                                                         const EntradasExecucao &entradas,
                                                         Progresso &progresso) {
                                  m_fonte = nomeDaFonte(turno.fonte);
                                  m_status.clear();
                                  return turno.recupera(db, entradas, progresso);
                              }});
    return anunciados;
}

bool ProgressoTerminal::cancelamentoPedido() const
{
    return cancelamento;
}

void ProgressoTerminal::terminar()
{
    if (!m_linhaAberta)
        return;
    std::fputc('\n', stderr);
    std::fflush(stderr);
    m_linhaAberta = false;
}

void ProgressoTerminal::escreverAcima(const std::function<void()> &escrita)
{
    const bool aberta = std::exchange(m_linhaAberta, false);
    if (aberta) {
        std::fprintf(stderr, "\r%*s\r", int(m_largura), "");
        std::fflush(stderr);
    }
    escrita();
    std::fflush(stdout);
    if (aberta)
        mostrarLinha(true);
}

QString ProgressoTerminal::textoDaLinha() const
{
    // A gauge with no maximum that moves (work of no size known before): the rows done alone.
    if (m_maximo == 0 && m_posicao > 0)
        return QStringLiteral("%1 %2").arg(m_status).arg(m_posicao);
    // Before the first source, with no gauge: the status, and a bar that turns at each pulse.
    if (m_maximo == 0 && m_fonte.isEmpty())
        return m_pulsos > 0 ? QStringLiteral("%1 %2").arg(m_status, QChar(u"|/-\\"[m_pulsos % 4])) : m_status;
    return QStringLiteral("%1 %2/%3 (%4%)")
        .arg(m_status)
        .arg(m_posicao)
        .arg(m_maximo)
        .arg(m_maximo > 0 ? int(qint64(m_posicao) * 100 / m_maximo) : 100);
}

void ProgressoTerminal::mostrarLinha(bool sempre)
{
    if (!m_mostrar || m_status.isEmpty())
        return;
    if (!sempre && m_ultimaVez.isValid() && m_ultimaVez.elapsed() < 100)
        return;
    m_ultimaVez.start();
    QString linha = textoDaLinha();
    // Back to the start of the line; blanks over what a longer line left (no escape codes,
    // which not every console reads).
    const qsizetype largura = linha.size();
    if (m_linhaAberta)
        linha = linha.leftJustified(m_largura);
    m_largura = largura;
    // UTF-8, as every other line the program writes (the Windows console is switched to it).
    std::fprintf(stderr, "\r%s", linha.toUtf8().constData());
    std::fflush(stderr);
    m_linhaAberta = true;
}
