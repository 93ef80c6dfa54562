/*
 * Runs a select in a second thread while the calling thread keeps invoking a callback, and can cut
 * the select short. The worker gets the driver name, file and options rather than the connection,
 * since Qt allows a connection to be used only in the thread that owns it. It publishes its raw
 * SQLite handle in a slot guarded by a mutex, which the caller uses to interrupt. The caller joins
 * the thread before returning or rethrowing, because both share the caller's local variables.
 */
#include "AcompanhaSqlite.h"

#include "plataforma/Plataforma.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <chrono>
#include <exception>
#include <future>
#include <mutex>
#include <thread>

namespace {

// SQLite's own signature: void sqlite3_interrupt(sqlite3 *).
using Interromper = void (*)(void *);

Interromper interromper()
{
    // Resolved on the first call and kept for the whole run, a null result included.
    static const Interromper funcao = [] {
        const QString biblioteca = Plataforma::bibliotecaSqlite();
        void *aberta = biblioteca.isEmpty() ? nullptr : Plataforma::abrirBiblioteca(biblioteca);
        return aberta ? reinterpret_cast<Interromper>(Plataforma::funcaoDaBiblioteca(aberta, "sqlite3_interrupt"))
                      : nullptr;
    }();
    return funcao;
}

struct Conectar {
    QString driver, arquivo, opcoes;
};

// The thread's connection while its select runs, for the calling thread to interrupt it.
struct EmCurso {
    // Held during the interrupt call too: the worker must take it to clear the handle, so it
    // cannot go on to close the connection while the interrupt is using it.
    std::mutex trava;
    void *sqlite = nullptr;

    void definir(void *conexao)
    {
        const std::lock_guard guarda(trava);
        sqlite = conexao;
    }
    void parar()
    {
        const std::lock_guard guarda(trava);
        if (sqlite)
            interromper()(sqlite);
    }
};

// The thread's work: its own connection, opened, read through and removed there.
LinhasDoSelect selecionarNaThread(const Conectar &conectar, const QString &select, EmCurso &emCurso)
{
    // Qt registers connections by name for the whole process, so a fresh one keeps simultaneous
    // calls from replacing each other's connection.
    const QString nome = QStringLiteral("acompanhada-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    LinhasDoSelect resultado;
    {
        QSqlDatabase banco = QSqlDatabase::addDatabase(conectar.driver, nome);
        banco.setDatabaseName(conectar.arquivo);
        banco.setConnectOptions(conectar.opcoes);
        if (banco.open()) {
            const QVariant handle = banco.driver()->handle();
            // The variant stores a pointer to the connection, and constData gives the address of
            // that pointer, hence the extra dereference. With another handle type the slot stays
            // null and parar does nothing.
            if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
                emCurso.definir(*static_cast<void *const *>(handle.constData()));
            resultado = lerLinhas(banco, select);
            emCurso.definir(nullptr);
        } else {
            resultado.erro = banco.lastError();
        }
    }
    // Must come after the inner block, whose end destroys the last QSqlDatabase copy; Qt warns of
    // a connection still in use otherwise.
    QSqlDatabase::removeDatabase(nome);
    return resultado;
}

} // namespace

LinhasDoSelect lerLinhas(const QSqlDatabase &banco, const QString &select)
{
    LinhasDoSelect resultado;
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    if (consulta.exec(select))
        while (consulta.next())
            resultado.linhas << consulta.value(0).toString();
    // Read after the loop, so it covers a failed exec as well as an error or interrupt between
    // rows; the rows read before it stay in the result.
    resultado.erro = consulta.lastError();
    return resultado;
}

bool sqliteInterrompivel()
{
    return interromper() != nullptr;
}

LinhasDoSelect selecionarAcompanhado(const QSqlDatabase &banco, const QString &select, int intervaloMs,
                                     const std::function<void()> &acompanhar)
{
    const Conectar conectar{banco.driverName(), banco.databaseName(), banco.connectOptions()};
    EmCurso emCurso;
    std::packaged_task<LinhasDoSelect()> tarefa([&] { return selecionarNaThread(conectar, select, emCurso); });
    std::future<LinhasDoSelect> pronto = tarefa.get_future();
    std::thread thread(std::move(tarefa));
    // Called at once, then at each interval until the thread is done.
    std::exception_ptr motivo;
    do {
        // Once the callback has thrown it is not called again; the remaining turns just interrupt
        // and wait.
        if (!motivo && acompanhar) {
            try {
                acompanhar();
            } catch (...) {
                motivo = std::current_exception();
            }
        }
        // Asked again at each turn: the thread may not have reached its select yet.
        if (motivo && interromper())
            emCurso.parar();
    } while (pronto.wait_for(std::chrono::milliseconds(intervaloMs)) != std::future_status::ready);
    thread.join();
    // The callback's exception takes precedence over whatever the select returned, even complete
    // rows.
    if (motivo)
        std::rethrow_exception(motivo);
    return pronto.get();
}
