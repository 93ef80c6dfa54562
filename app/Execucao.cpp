// A run: the check of the ticked sources, the dispatch of the turns in their fixed order and
// the reset of the window. The check (Verificar) starts and ends the same way (Verificacao.cpp).
#include "RecMovimentacao.h"

#include "BarraProgresso.h"
#include "CampoData.h"
#include "CampoMaiusculo.h"
#include "ResumoJanela.h"
#include "sql/Datas.h"
#include "rebuild/RodadaAnotada.h"
#include "rebuild/Recusas.h"
#include "rebuild/TravaAlias.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

void TRecMovimentacao::RecuperarClick()
{
    if (comecarExecucao())
        RecuperaMvGeral(entradas(), fontesMarcadas());
}

// What a run and a check do before they start: refuse when no source is ticked (a check also
// a period it cannot take, verificacaoRecusada()), lock the window, handle pending input once,
// and complete an empty period with the widest dates.
bool TRecMovimentacao::comecarExecucao(bool verificacao)
{
    const std::initializer_list<QCheckBox *> fontes{ckPedido, ckIniciEst, ckNFEntr, ckMvEntSai,
                                                    ckInventario};
    if (std::none_of(fontes.begin(), fontes.end(), [](QCheckBox *c) { return c->isChecked(); })) {
        m_caixas->informacao(this, textoSemFonte);
        ckPedido->setFocus();
        return false;
    }
    if (verificacao && verificacaoRecusada())
        return false;
    travarParaExecucao();
    processarMensagens();
    if (DataIni->texto() == Datas::mascaraVazia)
        DataIni->definirTexto(inicioSemData);
    if (DataFim->texto() == Datas::mascaraVazia)
        DataFim->definirTexto(fimSemData);
    return true;
}

// The turns in their fixed order, each source run when `escolhida` takes it, holding the
// alias's lock (rebuild/TravaAlias.h) meanwhile. Nothing when the lock is held elsewhere (the
// box says so; the window goes back to its inputs), or when a cancel or an error ended it: a
// cancel resets the window; an error is shown with what was kept, and Recuperar stays disabled
// until Cancelar, status and gauge as they are.
std::optional<ResumoExecucao> TRecMovimentacao::executar(const EntradasExecucao &e,
                                                         const std::function<bool(Fonte)> &escolhida)
{
    const TravaAlias trava(m_anotacao.alias);
    if (trava.recusa()) {
        encerrarExecucao();
        Recuperar->setEnabled(true);
        Verificar->setEnabled(true);
        m_caixas->informacao(this, *trava.recusa());
        return std::nullopt;
    }
    ResumoExecucao andamento;
    try {
        ResumoExecucao resumo =
            executarAnotando(m_anotacao, m_db, e, *this, m_turnos, escolhida, &andamento);
        encerrarExecucao();
        return resumo;
    } catch (const ExecucaoCancelada &cancelada) {
        encerrarExecucao();
        CancelarClick();
        definirStatus(e.verificacao ? QStringLiteral("Verificação cancelada.")
                                    : QString::fromUtf8(cancelada.what()));
    } catch (const std::exception &erro) {
        encerrarExecucao();
        m_caixas->erro(this, QString::fromUtf8(erro.what()), andamento.oQueFicou());
    }
    return std::nullopt;
}

void TRecMovimentacao::RecuperaMvGeral(const EntradasExecucao &e,
                                       const std::function<bool(Fonte)> &escolhida)
{
    const std::optional<ResumoExecucao> resumo = executar(e, escolhida);
    if (!resumo)
        return;
    definirStatus(QStringLiteral("Recuperação Finalizada."));
    const QString diario = m_anotacao.arquivo;
    m_caixas->sucesso(this, QStringLiteral("Dados recuperados com sucesso!"),
                      resumoParaCaixa(*resumo),
                      diario.isEmpty() ? std::function<QList<QStringList>()>()
                                       : [diario] { return tabelaDoDiario(ultimasDoDiario(diario, 50)); });
    CancelarClick();
}

// The reset; during a run, a request to cancel it instead.
void TRecMovimentacao::CancelarClick()
{
    if (m_emExecucao) {
        m_cancelamentoPedido = true;
        return;
    }
    for (QCheckBox *caixa : {ckPedido, ckIniciEst, ckNFEntr, ckMvEntSai, ckInventario})
        caixa->setChecked(false);
    DataIni->clear();
    DataFim->clear();
    itensForma->button(1)->setChecked(true);
    Status->clearMessage();
    Barra->definirPosicao(0);
    Barra->hide();
    Recuperar->setEnabled(true);
    Verificar->setEnabled(true);
    m_cancelamentoPedido = false;
    ckPedido->setFocus();
}

// Item 1 is the direction the program performs: any other selection gives way to it.
void TRecMovimentacao::rgFormaClick()
{
    itensForma->button(1)->setChecked(true);
}

// No second start, no change to what a later turn reads, until the run ends.
void TRecMovimentacao::travarParaExecucao()
{
    Recuperar->setEnabled(false);
    Verificar->setEnabled(false);
    m_emExecucao = true;
    m_cancelamentoPedido = false;
    travarEntradas(true);
}

// The hourglass that a rebuild set for a row never outlives the run, whatever ended it.
void TRecMovimentacao::encerrarExecucao()
{
    cursorOcupado(false);
    m_emExecucao = false;
    travarEntradas(false);
}

// The controls whose values a later turn reads.
void TRecMovimentacao::travarEntradas(bool travar)
{
    for (QWidget *controle : std::initializer_list<QWidget *>{
             ckPedido, ckIniciEst, ckNFEntr, ckMvEntSai, ckInventario, TipoPedido, TipoMvEntSai,
             DataIni, DataFim, ChkProdBaixaEmOutro})
        controle->setEnabled(!travar);
}

EntradasExecucao TRecMovimentacao::entradas() const
{
    EntradasExecucao e;
    e.periodo = {DataIni->texto(), DataFim->texto()};
    e.tipoPedido = TipoPedido->text();
    e.tipoMvEntSai = TipoMvEntSai->text();
    e.prodBaixaEmOutro = ChkProdBaixaEmOutro->isChecked();
    return e;
}

std::function<bool(Fonte)> TRecMovimentacao::fontesMarcadas() const
{
    return [this](Fonte fonte) { return caixaDaFonte(fonte)->isChecked(); };
}

QCheckBox *TRecMovimentacao::caixaDaFonte(Fonte fonte) const
{
    switch (fonte) {
    case Fonte::Pedido: return ckPedido;
    case Fonte::IniciEst: return ckIniciEst;
    case Fonte::NFEntr: return ckNFEntr;
    case Fonte::MvEntSai: return ckMvEntSai;
    case Fonte::Inventario: return ckInventario;
    }
    return ckPedido;
}
