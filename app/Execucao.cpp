// A run: the check of the ticked sources, the dispatch of the turns in their fixed order and
// the reset of the window.
#include "RecMovimentacao.h"

#include "BarraProgresso.h"
#include "CampoData.h"
#include "CampoMaiusculo.h"
#include "ResumoJanela.h"
#include "sql/Datas.h"
#include "rebuild/Recusas.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

void TRecMovimentacao::RecuperarClick()
{
    const std::initializer_list<QCheckBox *> fontes{ckPedido, ckIniciEst, ckNFEntr, ckMvEntSai,
                                                    ckInventario};
    if (std::none_of(fontes.begin(), fontes.end(), [](QCheckBox *c) { return c->isChecked(); })) {
        m_caixas->informacao(this, textoSemFonte);
        ckPedido->setFocus();
        return;
    }
    Recuperar->setEnabled(false);
    m_emExecucao = true;
    m_cancelamentoPedido = false;
    travarEntradas(true);
    try {
        processarMensagens();
        if (DataIni->texto() == Datas::mascaraVazia)
            DataIni->definirTexto(inicioSemData);
        if (DataFim->texto() == Datas::mascaraVazia)
            DataFim->definirTexto(fimSemData);
        const ResumoExecucao resumo = RecuperaMvGeral();
        encerrarExecucao();
        definirStatus(QStringLiteral("Recuperação Finalizada."));
        m_caixas->informacao(this, QStringLiteral("Dados recuperados com sucesso!"),
                             resumoParaCaixa(resumo));
        CancelarClick();
    } catch (const ExecucaoCancelada &cancelada) {
        encerrarExecucao();
        CancelarClick();
        definirStatus(QString::fromUtf8(cancelada.what()));
    } catch (const std::exception &erro) {
        // Recuperar stays disabled until Cancelar; status and gauge stay as they are.
        encerrarExecucao();
        m_caixas->erro(this, QString::fromUtf8(erro.what()));
    }
}

// The turns in their fixed order; each check box is read when its turn comes.
ResumoExecucao TRecMovimentacao::RecuperaMvGeral()
{
    return executarTurnos(m_db, entradas(), *this, m_turnos,
                          [this](Fonte fonte) { return caixaDaFonte(fonte)->isChecked(); });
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
    m_cancelamentoPedido = false;
    ckPedido->setFocus();
}

// Item 1 is the direction the program performs: any other selection gives way to it.
void TRecMovimentacao::rgFormaClick()
{
    itensForma->button(1)->setChecked(true);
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
