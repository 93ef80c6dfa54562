// Focus movement along the window's tab order (Enter, Up arrow, Tab), within a group (arrows on
// check boxes, radio items and buttons), and into a group (its accelerator).
#include "RecMovimentacao.h"

#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

// The control next to (or before) the given one in the tab order, wrapping at the ends;
// disabled or hidden controls are skipped. soParadas: only tab stops (of a radio group only
// its selected item). mesmoGrupo: only controls with the same parent, and in the button row
// only the four buttons it always had: the arrows never reach Verificar.
QWidget *TRecMovimentacao::vizinho(QWidget *atual, bool avancar, bool soParadas,
                                   bool mesmoGrupo) const
{
    const auto total = static_cast<std::ptrdiff_t>(m_ordemTabulacao.size());
    const auto encontrado = std::find(m_ordemTabulacao.begin(), m_ordemTabulacao.end(), atual);
    std::ptrdiff_t indice = encontrado != m_ordemTabulacao.end()
                                ? encontrado - m_ordemTabulacao.begin()
                                : (avancar ? -1 : total);
    for (std::ptrdiff_t passo = 0; passo < total; ++passo) {
        indice = ((avancar ? indice + 1 : indice - 1) + total) % total;
        QWidget *candidato = m_ordemTabulacao[static_cast<std::size_t>(indice)];
        const auto *radio = qobject_cast<QRadioButton *>(candidato);
        if (!candidato->isEnabled() || !candidato->isVisibleTo(const_cast<TRecMovimentacao *>(this))
            || (soParadas && radio && !radio->isChecked())
            || (mesmoGrupo && atual && candidato->parentWidget() != atual->parentWidget())
            || (mesmoGrupo && candidato == Verificar))
            continue;
        return candidato;
    }
    return nullptr;
}

void TRecMovimentacao::moverFoco(bool avancar)
{
    if (QWidget *alvo = vizinho(focusWidget(), avancar, true, false))
        alvo->setFocus(avancar ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// An arrow on a check box, a radio item or a button: the next or previous control of the same
// group, wrapping within it. A radio item that gets the focus this way is also selected.
void TRecMovimentacao::moverNoGrupo(QWidget *atual, bool avancar)
{
    QWidget *alvo = vizinho(atual, avancar, false, true);
    if (!alvo)
        return;
    alvo->setFocus(avancar ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (auto *radio = qobject_cast<QRadioButton *>(alvo))
        radio->setChecked(true);
}

QWidget *TRecMovimentacao::primeiroDoGrupo(const QWidget *grupo) const
{
    for (QWidget *controle : m_ordemTabulacao) {
        const auto *radio = qobject_cast<QRadioButton *>(controle);
        if (grupo->isAncestorOf(controle) && controle->isEnabled() && (!radio || radio->isChecked()))
            return controle;
    }
    return nullptr;
}
