// Verificar: the check with the window's inputs, which writes nothing, and its dialog, which
// may start the run of exactly those inputs.
#include "ModeloVerificacao.h"
#include "RecMovimentacao.h"
#include "rebuild/Recusas.h"
#include "sql/Datas.h"

#include <QCheckBox>
#include <QPushButton>

// The check with the window's inputs; its dialog may start the run of exactly those inputs.
void TRecMovimentacao::VerificarClick()
{
    if (!comecarExecucao(true))
        return;
    EntradasExecucao e = entradas();
    ModeloVerificacao acoes; // filled as the check finds them
    e.verificacao = [&acoes](const AcaoPrevista &acao) { acoes.acrescentar(acao); };
    const std::optional<ResumoExecucao> resumo = executar(e, fontesMarcadas());
    if (!resumo)
        return;
    definirStatus(QStringLiteral("Verificação finalizada."));
    Recuperar->setEnabled(true);
    Verificar->setEnabled(true);
    if (!m_caixas->verificacao(this, m_anotacao.banco, *resumo, acoes))
        return;
    QList<Fonte> verificadas;
    for (const ResumoFonte &fonte : resumo->fontes)
        verificadas << fonte.fonte;
    e.verificacao = {};
    travarParaExecucao();
    RecuperaMvGeral(e, [verificadas](Fonte fonte) { return verificadas.contains(fonte); });
}

// A check writes nothing, so a period it cannot take (a date that is none, an end before the
// start; an empty end stands for its widest date, as in a run) is refused before it starts:
// the plain box says why, the window keeps its inputs and buttons as they were, and the
// journal keeps the check as refused rather than as a failed run.
bool TRecMovimentacao::verificacaoRecusada()
{
    EntradasExecucao e = entradas();
    e.verificacao = [](const AcaoPrevista &) {};
    for (auto [campo, semData] : {std::pair{&e.periodo.dataIni, inicioSemData},
                                  std::pair{&e.periodo.dataFim, fimSemData}})
        if (*campo == Datas::mascaraVazia)
            *campo = semData;
    const std::optional<QString> recusa = recusaDoPeriodo(e.periodo);
    if (!recusa)
        return false;
    m_caixas->simples(this, *recusa);
    anotarRecusa(m_anotacao, e, m_turnos, fontesMarcadas(), *recusa);
    return true;
}
