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
