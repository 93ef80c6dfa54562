/*
 * Expands a compact record into the program's own ledger row and inserts it with one statement
 * that lives as long as its writer.
 */
#include "RegistroMvGeral.h"

#include "stock/TabelasMovimento.h"

LinhaMvGeral RegistroMvGeral::linha() const
{
    // Fields not assigned below, such as the prices of a record without one, keep LinhaMvGeral's
    // initial values.
    LinhaMvGeral l;
    l.codEmpresa = codEmpresa;
    l.tipoAgente = tipoAgente;
    l.codigoAgente = codigoAgente;
    l.documento = documento;
    l.codProd = codProd;
    l.dtMovimento = data;
    l.tipoMov = tipoMov;
    l.quantidade = Decimal::aproximado(quantidade);
    if (preco)
        l.precoCusto = l.precoMedio = Decimal::aproximado(*preco);
    return l;
}

GravadorMvGeral::GravadorMvGeral(Conexao &conexao) : m_insercao(conexao, Textos::QMvGeral()) {}

void GravadorMvGeral::gravar(const RegistroMvGeral &registro)
{
    inserirNoMvGeral(m_insercao, registro.linha());
}
