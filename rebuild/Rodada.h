// A run of the rebuilds: the preparation they rely on, the turns in their order, the time it
// took, and, for a check, the rollback that leaves nothing written.
#pragma once

#include "Recuperacao.h"

#include <functional>
#include <vector>

// One turn of a run: a source and the rebuild that runs it.
struct TurnoExecucao {
    Fonte fonte;
    std::function<ResumoFonte(ObjetosBanco &, const EntradasExecucao &, Progresso &)> recupera;
};

// The five rebuilds in their fixed order (turnosDeRecuperacao()).
std::vector<TurnoExecucao> turnosPadrao();

// Opens the connection again if it was lost, refuses a damaged SQLite file before anything is
// written into it (exigirArquivoIntegro) and opens the operations table if it is closed, then
// runs the turns in order, each whose source `escolhida` accepts when its turn comes; a cancel
// asked before such a turn throws ExecucaoCancelada (one asked after the last of them changes
// nothing: the run is done). Errors propagate as the rebuilds throw them.
// A check (entradas.verificacao) runs every turn in one transaction that is rolled back at its
// end, whether it ends well or not, so the database is left as it was found.
// When `andamento` is given it holds, whatever ends the run, the sources finished so far and
// (ResumoExecucao::interrompida) the one under way when an error or a cancel stopped it, so
// that whoever catches the error can say what was kept.
ResumoExecucao executarTurnos(ObjetosBanco &db, const EntradasExecucao &entradas,
                              Progresso &progresso, const std::vector<TurnoExecucao> &turnos,
                              const std::function<bool(Fonte)> &escolhida,
                              ResumoExecucao *andamento = nullptr);
