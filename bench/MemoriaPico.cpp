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
void reiniciarMemoriaPico() {}
#elif defined(__linux__)
#include <QFile>
double memoriaPicoMiB()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : estado.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').first().toDouble() / 1024.0; // KiB
    return -1;
}
void reiniciarMemoriaPico()
{
    // Writing 5 resets the peak resident size to the current one.
    QFile limpar(QStringLiteral("/proc/self/clear_refs"));
    if (limpar.open(QIODevice::WriteOnly))
        limpar.write("5");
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
void reiniciarMemoriaPico() {}
#endif
