// The set-based way of rebuilding one source: the same ledger rows, the same summary, the same
// gauge and status text as row by row, computed by a few statements inside the database.
//
// The period runs in blocks of whole days (the movement date is a ledger key, so rows of
// different days never meet) of about linhasPorBloco source rows: each block is counted and
// then inserted by one statement, the gauge advances by the block's rows, and a cancel is
// honoured between blocks and after the last one. Everything goes into the rebuild's one
// transaction, so an error or a cancel still rolls back the whole source. The operation gate
// is applied once per operation code, as the row-by-row rebuild applies it per header.
#pragma once

#include "Execucao.h"

#include "db/ComandosConjunto.h"

#include <optional>

// Source rows per block: small enough for the gauge to move about every second on a busy
// server, large enough that the statements, not their round trips, take the time.
inline constexpr int linhasPorBloco = 20000;

// A span of whole days and the source rows it holds.
struct BlocoDeDias {
    QDate primeiro, ultimo;
    int linhas = 0;
};
// The days (in their order, a day once per operation code) cut into blocks: each block takes
// days until it holds at least limite rows, and never splits a day.
QList<BlocoDeDias> blocosDeDias(const QList<DiaDaFonte> &dias, int limite);

// The source's summary, or nothing when its period holds rows that only the row-by-row rebuild
// handles exactly (ComandosConjunto::linhasSoPorLinha) or when the period is not two dates;
// then nothing was written or shown and the caller rebuilds the source row by row.
std::optional<ResumoFonte> recuperarEmConjunto(Execucao &execucao, FonteMovimento fonte,
                                               const FiltroConjunto &filtro, const QString &status);
