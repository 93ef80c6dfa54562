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
double memoriaAtualMiB() { return -1; }
#elif defined(__linux__)
#include <QFile>
namespace {
// A "Vm...:  N kB" line of /proc/self/status, in MiB.
double linhaDoEstado(const char *nome)
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : estado.readAll().split('\n'))
        if (linha.startsWith(nome))
            return linha.mid(int(qstrlen(nome))).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}
} // namespace
double memoriaPicoMiB() { return linhaDoEstado("VmHWM:"); }
double memoriaAtualMiB() { return linhaDoEstado("VmRSS:"); }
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
double memoriaAtualMiB() { return -1; }
#endif
