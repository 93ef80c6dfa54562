// The window as the rebuilds' Progresso: the gauge, the status line, the application-wide
// cursor and the processing of pending input.
#include "RecMovimentacao.h"

#include "BarraProgresso.h"

#include <QApplication>
#include <QStatusBar>

namespace {
constexpr qint64 intervaloMensagensMs = 100;
} // namespace

void TRecMovimentacao::iniciarBarra(int maximo)
{
    Barra->definirPosicao(0);
    Barra->definirMinimo(0);
    Barra->definirMaximo(maximo);
    Barra->show();
}

void TRecMovimentacao::barraNoMaximo()
{
    Barra->definirPosicao(Barra->maximo());
}

void TRecMovimentacao::avancarBarra()
{
    Barra->avancar();
    if (m_relogio() - m_ultimoProcessamento >= intervaloMensagensMs)
        processarMensagens();
}

void TRecMovimentacao::avancarBarraEm(int passos)
{
    // Rows done on a gauge with no maximum (a delete whose size is known once it ends) move it
    // as work of no size known does.
    if (Barra->maximo() == Barra->minimo())
        Barra->pulsar();
    else
        Barra->definirPosicao(Barra->posicao() + passos);
    Barra->repaint();
    processarMensagens();
}

void TRecMovimentacao::pulsarBarra()
{
    // Before the first source's gauge, what the last run left on it gives way to one with no
    // maximum.
    if (Barra->maximo() != Barra->minimo())
        iniciarBarra(0);
    Barra->show();
    Barra->pulsar();
    Barra->repaint();
}

void TRecMovimentacao::definirStatus(const QString &texto)
{
    Status->showMessage(texto);
}

void TRecMovimentacao::cursorOcupado(bool ocupado)
{
    if (ocupado == m_cursorOcupado)
        return;
    m_cursorOcupado = ocupado;
    if (ocupado)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TRecMovimentacao::processarMensagens()
{
    QApplication::processEvents();
    m_ultimoProcessamento = m_relogio();
}
