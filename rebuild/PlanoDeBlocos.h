// How the set-based rebuild cuts a period into blocks of whole days, one block at a time, each
// sized by how long the last ones took.
//
// The movement date is a ledger key, so rows of different days never meet and a block never
// splits a day (its rows of several operation codes included): a block takes days, in their
// order, until it holds at least the bound of source rows (headers, where the source has
// items: several ledger rows each). The bound starts small, at linhasPorBlocoInicial, since
// the first block of a source also meets cold caches; after each block it is set by how long
// the last blocks took (TamanhoPorTempo.h), aiming at milissegundosPorBloco unless the plan is
// given another aim, never below linhasPorBlocoMinimo or above linhasPorBlocoMaximo. A fast
// engine thus does few large blocks, where the statements and not their round trips take the
// time, and a slow one, a loaded machine or a slow link small ones,
// so that the gauge moves and a cancel is felt within a second: the aim leaves room for the
// machine to become twice as slow between two blocks. Every block scans the source, which has
// no index on its date, so blocks are not made smaller than that needs; the minimum is small
// enough for Firebird on a loaded machine, where 500 headers of orders took 0.6 s to insert.
//
// Days that must go row by row (ComandosConjunto::diasSoPorLinha) are blocks of their own: each
// run of such days, one after the other in the period's list, is one block marked porLinha,
// and the set-based blocks around it stop at it.
#pragma once

#include "TamanhoPorTempo.h"

#include "stock/ComandosConjunto.h"

#include <QList>

inline constexpr int linhasPorBlocoInicial = 2000;
inline constexpr int linhasPorBlocoMinimo = 100;
inline constexpr int linhasPorBlocoMaximo = 200000;
inline constexpr qint64 milissegundosPorBloco = 400;
// The pass that reads the rows needing the row-by-row way (ComandosConjunto::diasSoPorLinha)
// goes over spans of days cut the same way, so that on a long period it leaves the gauge
// still no longer than a block: it starts at linhasPorPassagemInicial, twice a first block (a
// pass reads less than a block writes), and aims at milissegundosPorPassagem. The span's first
// block gets what the pass left of a block's time, so the two together leave the gauge still
// about as long as one block.
inline constexpr int linhasPorPassagemInicial = 2 * linhasPorBlocoInicial;
inline constexpr qint64 milissegundosPorPassagem = 200;

// A span of whole days and the source rows it holds.
struct BlocoDeDias {
    QDate primeiro, ultimo;
    int linhas = 0;
    bool porLinha = false;
};

class PlanoDeBlocos {
public:
    explicit PlanoDeBlocos(const QList<DiaDaFonte> &dias, int limite = linhasPorBlocoInicial,
                           QSet<QDate> porLinha = {}, qint64 milissegundos = milissegundosPorBloco);

    bool terminou() const { return m_proximoDia >= m_dias.size(); }
    // The next block; only while !terminou().
    BlocoDeDias proximo();
    // The block just given took that long: scales the bound of the next one.
    void blocoLevou(qint64 milissegundos);
    int limite() const { return int(m_limite.tamanho()); }

private:
    QList<DiaDaFonte> m_dias;
    QSet<QDate> m_porLinha;
    qsizetype m_proximoDia = 0;
    TamanhoPorTempo m_limite;
    int m_linhasDoUltimo = 0;
};
