#include "PlanoDeBlocos.h"

#include <algorithm>

PlanoDeBlocos::PlanoDeBlocos(const QList<DiaDaFonte> &dias, int limite, QSet<QDate> porLinha,
                             qint64 milissegundos)
    : m_dias(dias), m_porLinha(std::move(porLinha)), m_limite(limite), m_milissegundos(milissegundos)
{
}

BlocoDeDias PlanoDeBlocos::proximo()
{
    qsizetype &i = m_proximoDia;
    const bool porLinha = m_porLinha.contains(m_dias.at(i).dia);
    BlocoDeDias bloco{m_dias.at(i).dia, m_dias.at(i).dia, 0, porLinha};
    const auto cabe = [&](const DiaDaFonte &dia) {
        if (dia.dia == bloco.ultimo)
            return true;
        if (m_porLinha.contains(dia.dia) != porLinha)
            return false;
        return porLinha || bloco.linhas < m_limite;
    };
    for (; i < m_dias.size() && cabe(m_dias.at(i)); ++i) {
        bloco.ultimo = m_dias.at(i).dia;
        bloco.linhas += m_dias.at(i).linhas;
    }
    // A block row by row says nothing of how long a set-based one takes.
    m_linhasDoUltimo = porLinha ? 0 : bloco.linhas;
    return bloco;
}

void PlanoDeBlocos::blocoLevou(qint64 milissegundos)
{
    // A block smaller than the bound (the period's end, or a day that filled it alone) says
    // little about the bound; a block that took no measurable time may grow the most.
    const bool menorQueOLimite = m_linhasDoUltimo < m_limite;
    if (m_linhasDoUltimo == 0 || (menorQueOLimite && milissegundos < m_milissegundos))
        return;
    m_ritmos.append(double(std::max<qint64>(milissegundos, 1)) / m_linhasDoUltimo);
    if (m_ritmos.size() > blocosMedidos)
        m_ritmos.removeFirst();
    const double desejado = m_milissegundos / *std::max_element(m_ritmos.cbegin(), m_ritmos.cend());
    const double limitado = std::min(desejado, 4.0 * m_limite);
    m_limite = int(std::clamp(limitado, double(linhasPorBlocoMinimo),
                              double(linhasPorBlocoMaximo)));
}
