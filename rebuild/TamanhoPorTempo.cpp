/*
 * Sizes the next part of a work from the measured paces of the last ones.
 */
#include "TamanhoPorTempo.h"

#include <algorithm>

TamanhoPorTempo::TamanhoPorTempo(qint64 inicial, qint64 minimo, qint64 maximo, qint64 milissegundos)
    : m_tamanho(inicial), m_minimo(minimo), m_maximo(maximo), m_milissegundos(milissegundos)
{
}

void TamanhoPorTempo::parteLevou(qint64 unidades, qint64 milissegundos)
{
    if (unidades <= 0 || (unidades < m_tamanho && milissegundos < m_milissegundos))
        return;
    // Counting at least 1 ms keeps the pace above zero for the division below.
    m_ritmos.append(double(std::max<qint64>(milissegundos, 1)) / double(unidades));
    if (m_ritmos.size() > partesMedidas)
        m_ritmos.removeFirst();
    // If the slowest pace is 2000 ms for 100 units, 20 each, an aim of 1000 ms wants 50.
    const double desejado = double(m_milissegundos) / *std::max_element(m_ritmos.cbegin(), m_ritmos.cend());
    const double limitado = std::min(desejado, 4.0 * double(m_tamanho));
    m_tamanho = qint64(std::clamp(limitado, double(m_minimo), double(m_maximo)));
}
