// The check's side of the set-based statements of one source (ComandosConjunto.h): the rows a
// block's insert writes, listed with their source rows' keys, computed once for the insert to
// write from (Dialeto::ListagemGravada).
#pragma once

#include "sql/Conexao.h"
#include "sql/Consulta.h"
#include "ConsultasPorOrdem.h"
#include "TextosConjunto.h"

#include <QDate>
#include <functional>
#include <memory>
#include <optional>

class ListagemConjunto {
public:
    using Linha = std::function<void(const Consulta &)>;
    // vincular binds a statement's parameters for a span (ComandosConjunto's).
    ListagemConjunto(Conexao &conexao, const TextosConjunto &textos,
                     std::function<void(Consulta &, const QDate &, const QDate &)> vincular);
    ~ListagemConjunto();

    // The texts changed (the operation codes): every statement is built again.
    void esquecer();
    // The insert that writes from the listing computed once, and hands linha its rows (once all
    // are written, or as each is: Dialeto::ListagemGravada): how many it wrote, or nothing when
    // a unique key refused one; then it wrote none, but may have handed some.
    std::optional<int> inserirListando(const QDate &inicio, const QDate &fim, bool primeiraDeCada,
                                       const Linha &linha);

private:
    // The text of m_gravacao's statement in that form.
    QStringList gravacao(bool primeiraDeCada);
    std::optional<int> pelaTemporaria(const QDate &inicio, const QDate &fim, bool primeiraDeCada,
                                      const Linha &linha);
    static void percorrer(Consulta &consulta, const Linha &linha);

    Conexao &m_conexao;
    const TextosConjunto &m_textos;
    std::function<void(Consulta &, const QDate &, const QDate &)> m_vincular;
    ConsultasPorOrdem m_gravacao, m_naTemporaria;
    std::unique_ptr<Consulta> m_daTemporaria, m_daTemporariaListada;
    bool m_temporariaCriada = false;
};
