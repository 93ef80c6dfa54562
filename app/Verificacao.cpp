// Verificar: the check with the window's inputs, which writes nothing, and its dialog, which
// may start the run of exactly those inputs.
#include "ModeloVerificacao.h"
#include "RecMovimentacao.h"

#include <QCheckBox>
#include <QPushButton>

// The check with the window's inputs; its dialog may start the run of exactly those inputs.
void TRecMovimentacao::VerificarClick()
{
    if (!comecarExecucao())
        return;
    EntradasExecucao e = entradas();
    ModeloVerificacao acoes; // filled as the check finds them
    e.verificacao = [&acoes](const AcaoPrevista &acao) { acoes.acrescentar(acao); };
    const std::optional<ResumoExecucao> resumo =
        executar(e, [this](Fonte fonte) { return caixaDaFonte(fonte)->isChecked(); });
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
