// The checks of the period fields, made only when a field is left with the Enter key.
#include "RecMovimentacao.h"

#include "CampoData.h"
#include "TeclasVirtuais.h"
#include "sql/Datas.h"
#include "rebuild/Recusas.h"

void TRecMovimentacao::DataIniExit()
{
    if (UltimaTecla != Tecla::Enter || m_verificandoData)
        return;
    if (!Datas::lerData(DataIni->texto()))
        rejeitarData(DataIni, textoDataInvalida);
}

// The order is checked only when the start field holds a valid date as well.
void TRecMovimentacao::DataFimExit()
{
    if (UltimaTecla != Tecla::Enter || m_verificandoData)
        return;
    const auto fim = Datas::lerData(DataFim->texto());
    if (!fim) {
        rejeitarData(DataFim, textoDataInvalida);
        return;
    }
    const auto inicio = Datas::lerData(DataIni->texto());
    if (inicio && *inicio > *fim)
        rejeitarData(DataFim, textoPeriodoInvertido);
}

// The box, the field emptied and the focus back in it. While this goes on, the focus passes
// through other fields (the box itself, the return to the field): their exits check nothing.
void TRecMovimentacao::rejeitarData(CampoData *campo, const QString &mensagem)
{
    m_verificandoData = true;
    m_caixas->simples(this, mensagem);
    campo->clear();
    campo->setFocus(Qt::OtherFocusReason);
    m_verificandoData = false;
}
