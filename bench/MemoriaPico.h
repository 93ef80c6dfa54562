// The process's peak resident memory, for the benchmarks' report.
#pragma once

// In MiB since the last reiniciarMemoriaPico() (or the start); a negative number where the
// platform does not tell.
double memoriaPicoMiB();
// Starts a new peak from the memory in use now, where the platform can (Linux).
void reiniciarMemoriaPico();
// The resident memory in use now, in MiB (Linux; a negative number elsewhere).
double memoriaAtualMiB();
