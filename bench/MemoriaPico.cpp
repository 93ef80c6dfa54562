#include "MemoriaPico.h"

#if defined(Q_OS_WIN) || defined(_WIN32)
#include <windows.h>
#include <psapi.h>
double memoriaPicoMiB()
{
    PROCESS_MEMORY_COUNTERS contadores{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &contadores, sizeof contadores))
        return -1;
    return double(contadores.PeakWorkingSetSize) / (1024.0 * 1024.0);
}
#else
#include <sys/resource.h>
double memoriaPicoMiB()
{
    rusage uso{};
    if (getrusage(RUSAGE_SELF, &uso) != 0)
        return -1;
#if defined(__APPLE__)
    return double(uso.ru_maxrss) / (1024.0 * 1024.0); // bytes
#else
    return double(uso.ru_maxrss) / 1024.0; // KiB
#endif
}
#endif
