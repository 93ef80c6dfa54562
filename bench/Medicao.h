// One measured run of the benchmark (executarTurnos, as recmov calls it), in a child process of
// its own, so that the peak memory it reports is that run's alone: row by row, the default
// set-based way, or a check (EntradasExecucao::verificacao) whose listed changes go to a sink
// that only counts them, as a report streamed to /dev/null would. The child prints its
// sources' lines and one line of figures, which the parent reads back.
#pragma once

#include "sql/ConfigAlias.h"

#include <QStringList>

enum class ModoMedido { PorLinha, Conjunto, Verificacao };

struct Medida {
    double segundos = 0;
    qint64 inseridas = 0;  // ledger rows inserted, or for a check the rows it would insert
    qint64 listadas = 0;   // a check's changes handed to its sink
    double memoriaMiB = 0; // how far the run raised the memory in use after connecting
    double paradaSegundos = 0; // the longest time the gauge stood still
};

// The child's arguments for a run on the database of the settings: its mode and, when
// soPedidos, the orders alone, with the option "one product written off into another" when
// baixaEmOutro.
QStringList argumentosDaMedicao(const ConfigAlias &config, ModoMedido modo, bool soPedidos,
                                bool baixaEmOutro = false);

// In the child: whether its arguments ask for a run, and if so runs it, printing its lines.
bool medicaoPedida(const QStringList &argumentos);
int medirAqui(const QStringList &argumentos);

// In the parent: runs this program as the child for the run, forwards the child's lines to the
// standard output and returns its figures. Throws when the child fails.
Medida medirEmOutroProcesso(const QString &programa, const QStringList &argumentos);
