#include "GrupoAcelerado.h"

#include <QEvent>

GrupoAcelerado::GrupoAcelerado(const QString &titulo, std::function<QWidget *()> primeiroControle,
                               QWidget *pai)
    : QGroupBox(titulo, pai), m_primeiroControle(std::move(primeiroControle))
{
}

void GrupoAcelerado::acionar()
{
    if (QWidget *alvo = m_primeiroControle())
        alvo->setFocus(Qt::ShortcutFocusReason);
}

bool GrupoAcelerado::event(QEvent *evento)
{
    // A group box holds no other shortcut than the one of its title.
    if (evento->type() == QEvent::Shortcut) {
        acionar();
        return true;
    }
    return QGroupBox::event(evento);
}
