// The size of the next part of a work done in parts (the source rows of a block of days, the
// positions of a stretch of a table), set by how long the last parts took.
//
// After each part measured the size is set so that the next part would take the aim at the
// slowest pace per unit of the last partesMedidas parts: one fast part on a machine whose load
// comes and goes does not make the next one large, a slow one makes it small at once. It grows
// at most four times at a step and stays within its bounds. A part smaller than the size (the
// work's end, or one unit that filled it alone) that took less than the aim says little about
// the size and is not measured; a part that took no measurable time may grow it the most.
#pragma once

#include <QList>
#include <QtGlobal>

inline constexpr int partesMedidas = 3;

class TamanhoPorTempo {
public:
    TamanhoPorTempo(qint64 inicial, qint64 minimo, qint64 maximo, qint64 milissegundos);

    qint64 tamanho() const { return m_tamanho; }
    // A part of that many units (none: a part that says nothing of the pace) took that long.
    void parteLevou(qint64 unidades, qint64 milissegundos);

private:
    qint64 m_tamanho, m_minimo, m_maximo, m_milissegundos;
    QList<double> m_ritmos; // milliseconds per unit of the last parts measured, the newest last
};
