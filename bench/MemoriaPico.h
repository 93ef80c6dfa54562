// The process's peak resident memory, for the benchmarks' report.
#pragma once

// In MiB; a negative number where the platform does not tell.
double memoriaPicoMiB();
