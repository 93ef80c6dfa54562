// The check's side of the set-based statements of one source (ComandosConjunto.h): the rows a
// block's insert writes, listed with their source rows' keys, either by a select of the same
// form before each try of the insert (the caller drops its rows when that try is refused) or,
// where the engine allows (Dialeto::ListagemGravada), computed once for the insert to write
// from, and listed once it has written them all.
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
    // Whether inserirListando() serves; else listar() before each try of the insert.
    bool listaAoInserir() const;
    // The select before the insert: hands linha each row the span's insert in that form writes.
    void listar(const QDate &inicio, const QDate &fim, bool primeiraDeCada, const Linha &linha);
    // The insert that writes from the listing computed once, and hands linha its rows once all
    // are written: how many it wrote, or nothing, with no row handed, when a unique key refused one.
    std::optional<int> inserirListando(const QDate &inicio, const QDate &fim, bool primeiraDeCada,
                                       const Linha &linha);

private:
    std::optional<int> pelaTemporaria(const QDate &inicio, const QDate &fim, bool primeiraDeCada,
                                      const Linha &linha);
    static void percorrer(Consulta &consulta, const Linha &linha);

    Conexao &m_conexao;
    const TextosConjunto &m_textos;
    std::function<void(Consulta &, const QDate &, const QDate &)> m_vincular;
    ConsultasPorOrdem m_listagem, m_gravacao, m_naTemporaria;
    std::unique_ptr<Consulta> m_daTemporaria, m_daTemporariaListada;
    bool m_temporariaCriada = false;
};
