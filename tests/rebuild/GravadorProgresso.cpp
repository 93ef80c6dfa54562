/*
 * Each display call becomes one text at the end of a shared list, and the gauge's advances are
 * also counted, since that count decides the cancel.
 */
#include "GravadorProgresso.h"

QStringList GravadorProgresso::eventosDe(const QString &prefixo) const
{
    QStringList filtrados;
    // Keeps the recorded order; "cursor:" matches both cursor states.
    for (const QString &evento : eventos)
        if (evento.startsWith(prefixo))
            filtrados << evento;
    return filtrados;
}

void GravadorProgresso::limpar()
{
    eventos.clear();
    // The cancel threshold stays set, so the count towards it starts again from zero.
    m_avancos = 0;
}

void GravadorProgresso::iniciarBarra(int maximo)
{
    eventos << QStringLiteral("iniciarBarra(%1)").arg(maximo);
}

void GravadorProgresso::barraNoMaximo() { eventos << QStringLiteral("barraNoMaximo"); }

void GravadorProgresso::avancarBarra()
{
    ++m_avancos;
    eventos << QStringLiteral("avancarBarra");
}

void GravadorProgresso::pulsarBarra()
{
    // Not counted as an advance, so pulses bring no cancel nearer.
    eventos << QStringLiteral("pulsarBarra");
}

void GravadorProgresso::definirStatus(const QString &texto)
{
    eventos << QStringLiteral("status:") + texto;
}

void GravadorProgresso::cursorOcupado(bool ocupado)
{
    eventos << (ocupado ? QStringLiteral("cursor:ocupado") : QStringLiteral("cursor:seta"));
}

void GravadorProgresso::processarMensagens() { eventos << QStringLiteral("processarMensagens"); }

bool GravadorProgresso::cancelamentoPedido() const
{
    // A negative threshold means no cancel; 0 asks at once, and 2 from the second advance on.
    return m_cancelarApos >= 0 && m_avancos >= m_cancelarApos;
}
