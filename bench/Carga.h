// The machine's load, printed beside every figure a benchmark gives.
#pragma once

#include <QString>

// The load average of the last 1, 5 and 15 minutes, as the kernel tells it; "?" where it does not.
QString carga();
