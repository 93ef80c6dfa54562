#include "Rodada.h"

#include "stock/Integridade.h"

#include <QElapsedTimer>

namespace {

// Rolls back what a check wrote, however the check ends.
class DesfazVerificacao {
public:
    DesfazVerificacao(Conexao &conexao, bool ativo) : m_conexao(conexao), m_ativo(ativo) {}
    ~DesfazVerificacao()
    {
        if (m_ativo)
            m_conexao.rollbackSemFalhar();
    }
    DesfazVerificacao(const DesfazVerificacao &) = delete;
    DesfazVerificacao &operator=(const DesfazVerificacao &) = delete;

private:
    Conexao &m_conexao;
    bool m_ativo;
};

// The file's quick check before anything is written (SQLite): one that lasts says so on the
// status line after a second; it moves the gauge, keeps the window's input flowing and honours
// a cancel.
void exigirArquivoIntegroAcompanhado(Conexao &conexao, Progresso &progresso, bool verificacao)
{
    QElapsedTimer relogio;
    relogio.start();
    bool dito = false;
    exigirArquivoIntegro(conexao, [&] {
        if (!dito && relogio.elapsed() >= 1000) {
            progresso.definirStatus(QStringLiteral("Verificando o arquivo do banco antes de gravar..."));
            dito = true;
        }
        progresso.pulsarBarra();
        progresso.processarMensagens();
        if (progresso.cancelamentoPedido())
            throw ExecucaoCancelada(verificacao);
    });
}

} // namespace

std::vector<TurnoExecucao> turnosPadrao()
{
    std::vector<TurnoExecucao> turnos;
    for (const Turno &turno : turnosDeRecuperacao())
        turnos.push_back({turno.fonte, turno.recupera});
    return turnos;
}

ResumoExecucao executarTurnos(ObjetosBanco &db, const EntradasExecucao &entradas,
                              Progresso &progresso, const std::vector<TurnoExecucao> &turnos,
                              const std::function<bool(Fonte)> &escolhida,
                              ResumoExecucao *andamento)
{
    ResumoExecucao local;
    ResumoExecucao &resumo = andamento ? *andamento : local;
    resumo = {};
    resumo.verificacao = bool(entradas.verificacao);
    QElapsedTimer cronometro;
    cronometro.start();
    db.reconectarSePerdida();
    exigirArquivoIntegroAcompanhado(db.dbTercelo, progresso, bool(entradas.verificacao));
    if (!db.CdOperc.aberta())
        db.CdOperc.abrir();
    const DesfazVerificacao desfaz(db.dbTercelo, bool(entradas.verificacao));
    for (const TurnoExecucao &turno : turnos) {
        // A cancel that comes after the last chosen source committed finds nothing to stop.
        if (!escolhida(turno.fonte))
            continue;
        if (progresso.cancelamentoPedido())
            throw ExecucaoCancelada(bool(entradas.verificacao));
        resumo.interrompida = turno.fonte;
        resumo.fontes.push_back(turno.recupera(db, entradas, progresso));
        resumo.interrompida.reset();
    }
    resumo.milissegundos = cronometro.elapsed();
    return resumo;
}
