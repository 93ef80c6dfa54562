#include "PlanoDeTrechos.h"

#include <limits>
#include <utility>

namespace {

constexpr qint64 maiorTrecho = std::numeric_limits<qint64>::max() / 8;

} // namespace

PlanoDeTrechos::PlanoDeTrechos() : m_tamanho(maiorTrecho, 1, maiorTrecho, milissegundosPorTrecho) {}

PlanoDeTrechos::PlanoDeTrechos(const LugaresDoLivro &lugares, qint64 primeiroTrecho)
    : m_tamanho(primeiroTrecho > 0 ? primeiroTrecho : lugares.primeiroTrecho, 1, maiorTrecho,
                milissegundosPorTrecho),
      m_proximo(lugares.primeiro), m_ultimo(lugares.ultimo)
{
}

TrechoDeLugares PlanoDeTrechos::proximo()
{
    TrechoDeLugares trecho;
    if (!std::exchange(m_primeiro, false))
        trecho.inicio = m_proximo;
    // The last stretch, open above, once the places left fit in one (counted without overflow
    // over the whole range of a 64-bit rowid); no stretch follows it to size.
    if (m_ultimo < m_proximo || quint64(m_ultimo) - quint64(m_proximo) < quint64(m_tamanho.tamanho())) {
        m_lugaresDoUltimo = 0;
        m_terminou = true;
        return trecho;
    }
    m_lugaresDoUltimo = m_tamanho.tamanho();
    m_proximo += m_lugaresDoUltimo;
    trecho.fim = m_proximo;
    return trecho;
}

void PlanoDeTrechos::trechoLevou(qint64 milissegundos)
{
    m_tamanho.parteLevou(m_lugaresDoUltimo, milissegundos);
}
