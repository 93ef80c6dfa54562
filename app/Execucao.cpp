// A run: the check of the ticked sources, the dispatch of the turns in their fixed order and
// the reset of the window.
#include "RecMovimentacao.h"

#include "BarraProgresso.h"
#include "CampoData.h"
#include "CampoMaiusculo.h"
#include "db/Datas.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

namespace {
const QString inicioSemData = QStringLiteral("01/01/1901");
const QString fimSemData = QStringLiteral("31/12/2999");
} // namespace

void TRecMovimentacao::RecuperarClick()
{
    const std::initializer_list<QCheckBox *> fontes{ckPedido, ckIniciEst, ckNFEntr, ckMvEntSai,
                                                    ckInventario};
    if (std::none_of(fontes.begin(), fontes.end(), [](QCheckBox *c) { return c->isChecked(); })) {
        m_caixas->informacao(this, QStringLiteral(
                                       "Você tem que selecionar alguma tabela para recuperar os dados!"));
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
        m_db.reconectarSePerdida();
        if (!m_db.CdOperc.aberta())
            m_db.CdOperc.abrir();
        const QStringList resumo = RecuperaMvGeral();
        encerrarExecucao();
        definirStatus(QStringLiteral("Recuperação Finalizada."));
        m_caixas->informacao(this, QStringLiteral("Dados recuperados com sucesso!"),
                             resumo.join(QLatin1Char('\n')));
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

// The turns in their fixed order; each check box is read when its turn comes. Returns one
// line per rebuilt source for the report.
QStringList TRecMovimentacao::RecuperaMvGeral()
{
    QStringList resumo;
    for (const TurnoExecucao &turno : m_turnos) {
        if (m_cancelamentoPedido)
            throw ExecucaoCancelada();
        if (caixaDaFonte(turno.fonte)->isChecked())
            resumo << turno.recupera(m_db, entradas(), *this).linha();
    }
    return resumo;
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
    return {{DataIni->texto(), DataFim->texto()},
            TipoPedido->text(),
            TipoMvEntSai->text(),
            ChkProdBaixaEmOutro->isChecked()};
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
