#include "MemoriaPico.h"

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
