// A group box whose accelerator (the letter after "&" in its title) moves the focus into the
// group: to its checked radio item when it has one, else to its first control in the window's
// tab order that can take the focus.
#pragma once

#include <QGroupBox>
#include <functional>

class GrupoAcelerado : public QGroupBox {
    Q_OBJECT
public:
    // primeiroControle gives the control that the accelerator focuses, or nullptr for none.
    GrupoAcelerado(const QString &titulo, std::function<QWidget *()> primeiroControle,
                   QWidget *pai = nullptr);

    // What the accelerator does; also used when the letter is typed alone.
    void acionar();

protected:
    bool event(QEvent *evento) override;

private:
    std::function<QWidget *()> m_primeiroControle;
};
