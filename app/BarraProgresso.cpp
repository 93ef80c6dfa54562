/*
 * Keeps a range, a position and a pulse count, and paints the bar from them alone. The setters end
 * in definirPosicao(), which clamps the position and schedules a paint, while avancar() paints
 * before it returns. Setting either bound also clears the pulses.
 */
#include "BarraProgresso.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {
const QColor verdeAzulado(0, 128, 128);
}

BarraProgresso::BarraProgresso(QWidget *pai) : QWidget(pai) {}

void BarraProgresso::definirMinimo(int valor)
{
    m_minimo = valor;
    m_pulsos = 0;
    // The other bound gives way, so std::clamp in definirPosicao() gets a low no higher than its
    // high: a minimum of 150 on 0 to 100 gives 150 to 150.
    m_maximo = std::max(m_maximo, m_minimo);
    definirPosicao(m_posicao);
}

void BarraProgresso::definirMaximo(int valor)
{
    m_maximo = valor;
    m_pulsos = 0;
    m_minimo = std::min(m_minimo, m_maximo);
    definirPosicao(m_posicao);
}

void BarraProgresso::definirPosicao(int valor)
{
    m_posicao = std::clamp(valor, m_minimo, m_maximo);
    update();
}

void BarraProgresso::avancar()
{
    m_posicao = std::min(m_posicao + 1, m_maximo);
    repaint();
}

void BarraProgresso::pulsar()
{
    if (m_maximo != m_minimo)
        return;
    ++m_pulsos;
    update();
}

int BarraProgresso::percentual() const
{
    if (m_maximo == m_minimo)
        return 0;
    // Multiplied in 64 bits, since a difference above 21474836 times 100 overflows an int.
    return static_cast<int>(static_cast<qint64>(m_posicao - m_minimo) * 100 / (m_maximo - m_minimo));
}

QString BarraProgresso::textoPercentual() const
{
    return QStringLiteral("%1%").arg(percentual());
}

void BarraProgresso::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    const QRect area = rect();
    pintor.fillRect(area, QApplication::palette("QMenu").color(QPalette::Window));
    if (m_maximo > m_minimo) {
        const qint64 largura = static_cast<qint64>(area.width()) * (m_posicao - m_minimo)
                               / (m_maximo - m_minimo);
        pintor.fillRect(QRect(area.left(), area.top(), static_cast<int>(largura), area.height()),
                        verdeAzulado);
    } else if (m_pulsos > 0) {
        const int segmento = std::max(1, area.width() / 5);
        const int passo = std::max(1, area.width() / 20);
        // On a bar 200 wide the segment is 40 and the step 10: pulse 1 starts at -30, pulse 23 at
        // 190, and pulse 24 at -40, out of sight on the left.
        const int inicio = m_pulsos * passo % (area.width() + segmento) - segmento;
        pintor.fillRect(QRect(area.left() + inicio, area.top(), segmento, area.height()), verdeAzulado);
    }
    pintor.setPen(Qt::black);
    pintor.drawText(area, Qt::AlignCenter, textoPercentual());
}
