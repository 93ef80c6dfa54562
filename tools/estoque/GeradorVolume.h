// The generation of one large data set (see Volume in Demo.h). Sources are dated in 2024 and
// every source row maps to a ledger key of its own; each needed ledger row is present with the
// chance fracaoPresente. Filler rows, of documents ("H" and nine digits) that no source uses,
// dated 2021 to 2024, then bring the ledger to linhasMvGeral rows (it holds more only when the
// present rows alone exceed that). Products are not written off into others, so an order item
// moves its own product.
#pragma once

#include "Demo.h"
#include "Insercao.h"
#include "RegistroMvGeral.h"

#include <random>

class GeradorVolume {
public:
    GeradorVolume(Conexao &conexao, const Volume &volume);
    void gerar();

private:
    QString produto(qint64 i) const;
    static QString empresa(qint64 i);
    QDate diaDoPeriodo();
    double quantidade();
    // Writes a needed ledger row with the chance fracaoPresente; the rest are left for the
    // rebuilds.
    void registrar(const RegistroMvGeral &linha);

    void cadastros();
    void pedidos(qint64 itens);
    void notasEntrada(qint64 itens);
    void inicioEstoque(qint64 linhas);
    void movimentosEntradaSaida(qint64 linhas);
    void inventarios(qint64 linhas);
    void enchimento();

    Conexao &m_conexao;
    const Volume &m_volume;
    std::mt19937 m_acaso;
    qint64 m_produtos;
    GravadorMvGeral m_mvGeral;
    qint64 m_gravadas = 0;
};
