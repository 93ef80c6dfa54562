// One set-based statement in its two forms: with the ordering that finds each key's first row
// (primeiraDeCada), or without it where no key repeats. Each form is prepared on its first use
// and kept for the later blocks, until esquecer().
#pragma once

#include "sql/Consulta.h"

#include <functional>
#include <memory>

class ConsultasPorOrdem {
public:
    // texto gives the statement's text in the form asked for.
    ConsultasPorOrdem(Conexao &conexao, std::function<QStringList(bool primeiraDeCada)> texto)
        : m_conexao(conexao), m_texto(std::move(texto))
    {
    }

    Consulta &obter(bool primeiraDeCada)
    {
        std::unique_ptr<Consulta> &consulta = primeiraDeCada ? m_ordenada : m_simples;
        if (!consulta)
            consulta = std::make_unique<Consulta>(m_conexao, m_texto(primeiraDeCada));
        return *consulta;
    }

    // The texts changed (the operation codes): both forms are prepared again.
    void esquecer()
    {
        m_ordenada.reset();
        m_simples.reset();
    }

private:
    Conexao &m_conexao;
    std::function<QStringList(bool)> m_texto;
    std::unique_ptr<Consulta> m_ordenada, m_simples;
};
