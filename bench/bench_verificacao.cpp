// Benchmark of what the window keeps of a check: the changes a check of every source finds on a
// data set, held as the check's dialog holds them (ModeloVerificacao: a row is the UTF-8 bytes
// of its texts) and, for comparison, as the changes themselves (std::vector<AcaoPrevista>).
// Prints, with the load average, the heap each holds per change and the time of the check that
// filled it, then the time the dialog's model takes to sort its rows by quantity and by date.
//
//   bench_verificacao --dados ARQUIVO
//
// ARQUIVO is an SQLite data set (bench_recuperacao --dados keeps one); the checks run on a copy,
// and a check writes nothing.
#include "Carga.h"

#include "app/ModeloVerificacao.h"
#include "rebuild/Recusas.h"
#include "rebuild/Rodada.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

class ProgressoMudo : public Progresso {
public:
    void iniciarBarra(int) override {}
    void barraNoMaximo() override {}
    void avancarBarra() override {}
    void definirStatus(const QString &) override {}
    void cursorOcupado(bool) override {}
    void processarMensagens() override {}
    bool cancelamentoPedido() const override { return false; }
};

// The bytes the heap holds for the program now, whatever the pages it keeps (glibc's count;
// 0 where the C library does not tell, and every figure with it).
qint64 heapEmUso()
{
#if defined(__GLIBC__)
    const struct mallinfo2 uso = mallinfo2();
    return qint64(uso.uordblks + uso.hblkhd);
#else
    return 0;
#endif
}

// A check of every source, each change handed to `guardar`; what the kept changes hold in the
// heap once it is over.
struct Medida {
    qint64 acoes = 0;
    qint64 bytes = 0;
    double segundos = 0;
};

Medida verificar(ObjetosBanco &db, const RegistroPrevisao &guardar)
{
    EntradasExecucao entradas;
    entradas.periodo = {inicioSemData, fimSemData};
    Medida medida;
    entradas.verificacao = [&](const AcaoPrevista &acao) {
        ++medida.acoes;
        guardar(acao);
    };
    ProgressoMudo progresso;
    const qint64 antes = heapEmUso();
    QElapsedTimer relogio;
    relogio.start();
    executarTurnos(db, entradas, progresso, turnosPadrao(), [](Fonte) { return true; });
    medida.segundos = relogio.elapsed() / 1000.0;
    medida.bytes = heapEmUso() - antes;
    return medida;
}

void imprimir(const char *rotulo, const Medida &medida)
{
    std::printf("%-28s %lld changes, %6.1f bytes each, check %.2f s  [load %s]\n", rotulo,
                medida.acoes, double(medida.bytes) / double(qMax<qint64>(medida.acoes, 1)),
                medida.segundos, qPrintable(carga()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addOption({QStringLiteral("dados"), QStringLiteral("SQLite data set."), QStringLiteral("ARQUIVO")});
    opcoes.addHelpOption();
    opcoes.process(app);
    QTemporaryDir pasta;
    ConfigAlias config;
    config.nome = QStringLiteral("bench");
    config.banco = pasta.filePath(QStringLiteral("bench.db"));
    if (!QFile::copy(opcoes.value(QStringLiteral("dados")), config.banco)) {
        std::fprintf(stderr, "bench_verificacao: --dados must name an SQLite data set\n");
        return 1;
    }
    try {
        ObjetosBanco db(config);
        std::vector<AcaoPrevista> acoes;
        const Medida cruas =
            verificar(db, [&acoes](const AcaoPrevista &acao) { acoes.push_back(acao); });
        imprimir("std::vector<AcaoPrevista>:", cruas);
        acoes = {};
        ModeloVerificacao modelo;
        const Medida compactas =
            verificar(db, [&modelo](const AcaoPrevista &acao) { modelo.acrescentar(acao); });
        imprimir("ModeloVerificacao:", compactas);
        std::printf("ratio of bytes per change: %.3f\n",
                    double(compactas.bytes) / double(qMax<qint64>(cruas.bytes, 1)));

        FiltroVerificacao filtro(modelo);
        for (const auto &[coluna, nome] : {std::pair(10, "quantity"), std::pair(8, "date")}) {
            QElapsedTimer relogio;
            relogio.start();
            filtro.sort(coluna);
            std::printf("sort %d rows by %-8s %.2f s  [load %s]\n", filtro.rowCount(), nome,
                        relogio.elapsed() / 1000.0, qPrintable(carga()));
        }
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_verificacao: %s\n", erro.what());
        return 1;
    }
    return 0;
}
