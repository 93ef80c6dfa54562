// How the option's delete cuts the ledger into stretches of places (LugaresDoLivro.h), one at a
// time, each sized by how long the last ones took (TamanhoPorTempo.h), aiming at
// milissegundosPorTrecho: so that the gauge moves and a cancel is felt well within a second,
// where one delete of a long period stood still for seconds. The stretches cover every place
// once: the first is open below and the last above, so that a row put before the first place
// or after the last one read is met all the same. Without places the one stretch is the whole
// table, open at both ends.
#pragma once

#include "TamanhoPorTempo.h"

#include "stock/LugaresDoLivro.h"

#include <optional>

inline constexpr qint64 milissegundosPorTrecho = 200;

// The places from inicio on, before fim; an end without a value is open.
struct TrechoDeLugares {
    std::optional<qint64> inicio, fim;
};

class PlanoDeTrechos {
public:
    // The whole table at once.
    PlanoDeTrechos();
    // The places of lugares in stretches, the first of primeiroTrecho places (those of lugares
    // when 0).
    PlanoDeTrechos(const LugaresDoLivro &lugares, qint64 primeiroTrecho);

    bool terminou() const { return m_terminou; }
    // The next stretch; only while !terminou().
    TrechoDeLugares proximo();
    // The stretch just given took that long: scales the next one.
    void trechoLevou(qint64 milissegundos);

private:
    TamanhoPorTempo m_tamanho;
    qint64 m_proximo = 0, m_ultimo = -1;
    qint64 m_lugaresDoUltimo = 0;
    bool m_primeiro = true, m_terminou = false;
};
