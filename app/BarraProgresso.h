// The progress gauge: a horizontal bar filled in teal on the menu colour, with the whole
// percentage (position - minimum) * 100 / (maximum - minimum), truncated, centred in black;
// 0 % when maximum equals minimum. The position always stays within minimum and maximum.
// A gauge whose maximum equals its minimum can pulse: work of no size known is going on.
#pragma once

#include <QWidget>

class BarraProgresso : public QWidget {
    Q_OBJECT
public:
    explicit BarraProgresso(QWidget *pai = nullptr);

    int minimo() const { return m_minimo; }
    int maximo() const { return m_maximo; }
    int posicao() const { return m_posicao; }
    void definirMinimo(int valor);
    void definirMaximo(int valor);
    void definirPosicao(int valor);

    // One more done, kept within the maximum; repaints at once, so the gauge moves even while
    // the program is busy and handles no messages.
    void avancar();
    // On a gauge whose maximum equals its minimum, a teal segment a fifth of the bar wide moves
    // a twentieth of the bar on, and starts again from the left once it has left the bar; on
    // one with a maximum, nothing. Until a new minimum or maximum, the segment stays drawn.
    void pulsar();
    // How many times the gauge has pulsed since its last minimum or maximum.
    int pulsos() const { return m_pulsos; }

    int percentual() const;
    QString textoPercentual() const;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    int m_minimo = 0;
    int m_maximo = 100;
    int m_posicao = 0;
    int m_pulsos = 0;
};
