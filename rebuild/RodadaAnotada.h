// A run or a check that leaves its line in the journal of runs (Diario.h), whatever ends it.
#pragma once

#include "Diario.h"
#include "Rodada.h"

// Who runs, for the journal: the program, the alias and where it points, and the journal
// file (empty: the journal is off). semDiario tells the user, in Portuguese, that a line could
// not be written and why (recmov: standard error; the window: a box); qWarning when unset.
struct AnotacaoDiario {
    QString arquivo;
    QString programa;
    QString alias;
    QString banco;
    std::function<void(const QString &)> semDiario;
};

// executarTurnos, and then, whatever ended it, its line in the journal; the error or cancel
// goes on to the caller. A journal that cannot be written does not fail the run: semDiario
// says so, before the caller hears how the run ended.
ResumoExecucao executarAnotando(const AnotacaoDiario &anotacao, ObjetosBanco &db,
                                const EntradasExecucao &entradas, Progresso &progresso,
                                const std::vector<TurnoExecucao> &turnos,
                                const std::function<bool(Fonte)> &escolhida,
                                ResumoExecucao *andamento = nullptr);

// The line of a run or check refused for its inputs before it started (a period it cannot
// take): result "recusada", the refusal's words as its error, no figures.
void anotarRecusa(const AnotacaoDiario &anotacao, const EntradasExecucao &entradas,
                  const std::vector<TurnoExecucao> &turnos,
                  const std::function<bool(Fonte)> &escolhida, const QString &motivo);
