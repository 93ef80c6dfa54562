// Keys and focus. The window sees every key pressed in it before the focused control does
// (key preview), except the keys the toolkit keeps for itself: Tab and Shift+Tab, the arrows on
// check boxes, radio items and buttons, Enter on a button, and the accelerators.
#include "RecMovimentacao.h"

#include "GrupoAcelerado.h"
#include "TeclasVirtuais.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

bool TRecMovimentacao::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    const auto *controle = qobject_cast<QWidget *>(objeto);
    if ((tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease) || !controle
        || controle->window() != this)
        return false;
    const auto &tecla = static_cast<const QKeyEvent &>(*evento);
    if (tipo == QEvent::KeyRelease) {
        if (!tecla.isAutoRepeat())
            FormKeyUp();
        return false;
    }
    if (objeto != destinatarioDasTeclas())
        return false;
    if (teclaDoToolkit(tecla))
        return true;
    quint16 Key = codigoVirtual(tecla);
    const quint16 recebida = Key;
    FormKeyDown(Key);
    // A key the handler changed is not the one the focused control would act on.
    return Key != recebida;
}

// The first receiver of a key event in this window: the focused control, or the window itself
// when nothing in it has the focus. The same event then travels up to the parents; it is
// handled once.
const QObject *TRecMovimentacao::destinatarioDasTeclas() const
{
    const QWidget *foco = focusWidget();
    return foco ? foco : this;
}

void TRecMovimentacao::FormKeyDown(quint16 &Key)
{
    UltimaTecla = Key;
    switch (Key) {
    case Tecla::Enter:
        moverFoco(true);
        break;
    case Tecla::Escape:
        if (Recuperar->isEnabled())
            SairClick();
        break;
    case Tecla::Cima: {
        const QWidget *foco = focusWidget();
        if (foco == ckPedido || foco == ckIniciEst || foco == ckNFEntr || foco == ckMvEntSai)
            break;
        Key = Tecla::Limpar;
        moverFoco(false);
        break;
    }
    default:
        break;
    }
}

void TRecMovimentacao::FormKeyUp()
{
    UltimaTecla = 0;
}

bool TRecMovimentacao::teclaDoToolkit(const QKeyEvent &tecla)
{
    QWidget *foco = focusWidget();
    const Qt::KeyboardModifiers modificadores = tecla.modifiers() & ~Qt::KeypadModifier;
    switch (tecla.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (modificadores & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        moverFoco(tecla.key() == Qt::Key_Tab && !(modificadores & Qt::ShiftModifier));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!qobject_cast<QAbstractButton *>(foco))
            return false;
        moverNoGrupo(foco, tecla.key() == Qt::Key_Down || tecla.key() == Qt::Key_Right);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *botao = qobject_cast<QPushButton *>(foco)) {
            botao->click();
            return true;
        }
        return false;
    default:
        // Alone, an accelerator's letter works while the focus is on a control that takes no
        // typing; with Alt the toolkit's own shortcut handles it.
        return modificadores == Qt::NoModifier && !qobject_cast<QLineEdit *>(foco)
               && acionarAcelerador(tecla.text());
    }
}

bool TRecMovimentacao::acionarAcelerador(const QString &letra)
{
    if (letra.size() != 1 || !letra[0].isLetter())
        return false;
    const QString marca = QLatin1Char('&') + letra;
    for (auto *botao : gbButoes->findChildren<QPushButton *>()) {
        if (botao->isEnabled() && botao->text().contains(marca, Qt::CaseInsensitive)) {
            botao->click();
            return true;
        }
    }
    for (auto *grupo : findChildren<GrupoAcelerado *>()) {
        if (grupo->title().contains(marca, Qt::CaseInsensitive)) {
            grupo->acionar();
            return true;
        }
    }
    return false;
}

// The control next to (or before) the given one in the tab order, wrapping at the ends;
// disabled or hidden controls are skipped. soParadas: only tab stops (of a radio group only
// its selected item). mesmoGrupo: only controls with the same parent.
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
            || (mesmoGrupo && atual && candidato->parentWidget() != atual->parentWidget()))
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
