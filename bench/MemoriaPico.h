// The process's peak resident memory, for the benchmarks' report, read from Linux's
// /proc/self (the benchmark is built for Linux only).
#pragma once

// In MiB since the last reiniciarMemoriaPico() (or the start); a negative number when /proc
// cannot be read.
double memoriaPicoMiB();
// Starts a new peak from the memory in use now.
void reiniciarMemoriaPico();
// The resident memory in use now, in MiB; a negative number when /proc cannot be read.
double memoriaAtualMiB();
