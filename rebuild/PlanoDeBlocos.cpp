/*
 * Groups consecutive days into blocks of a single kind, row by row or set-based, and feeds the
 * time each block took back into the limit for the next.
 */
#include "PlanoDeBlocos.h"

PlanoDeBlocos::PlanoDeBlocos(const QList<DiaDaFonte> &dias, int limite, QSet<QDate> porLinha,
                             qint64 milissegundos)
    : m_dias(dias), m_porLinha(std::move(porLinha)),
      m_limite(limite, linhasPorBlocoMinimo, linhasPorBlocoMaximo, milissegundos)
{
}

BlocoDeDias PlanoDeBlocos::proximo()
{
    // Needs a day left to take.
    qsizetype &i = m_proximoDia;
    const bool porLinha = m_porLinha.contains(m_dias.at(i).dia);
    BlocoDeDias bloco{m_dias.at(i).dia, m_dias.at(i).dia, 0, porLinha};
    const auto cabe = [&](const DiaDaFonte &dia) {
        if (dia.dia == bloco.ultimo)
            return true;
        if (m_porLinha.contains(dia.dia) != porLinha)
            return false;
        // Tested before the day is added, so a block may pass the limit: with limit 100, days of
        // 60 and 70 rows make one block of 130.
        return porLinha || bloco.linhas < limite();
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
    m_limite.parteLevou(m_linhasDoUltimo, milissegundos);
}
