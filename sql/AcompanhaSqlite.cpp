#include "AcompanhaSqlite.h"

#include "plataforma/Plataforma.h"

#include <QSqlDriver>
#include <QVariant>

namespace {

// SQLite's own signature: void sqlite3_progress_handler(sqlite3 *, int, int (*)(void *), void *).
using DefinirProgresso = void (*)(void *, int, int (*)(void *), void *);

// Steps of SQLite's virtual machine between two calls: about 10,000 calls a second of quick check.
constexpr int passosEntreChamadas = 1000;

DefinirProgresso definirProgresso()
{
    static const DefinirProgresso funcao = [] {
        const QString biblioteca = Plataforma::bibliotecaSqlite();
        void *aberta = biblioteca.isEmpty() ? nullptr : Plataforma::abrirBiblioteca(biblioteca);
        return aberta ? reinterpret_cast<DefinirProgresso>(
                            Plataforma::funcaoDaBiblioteca(aberta, "sqlite3_progress_handler"))
                      : nullptr;
    }();
    return funcao;
}

} // namespace

AcompanhaSqlite::AcompanhaSqlite(const QSqlDatabase &banco, std::function<void()> acompanhar)
    : m_acompanhar(std::move(acompanhar))
{
    const QVariant handle = banco.driver() ? banco.driver()->handle() : QVariant();
    const DefinirProgresso definir = definirProgresso();
    if (!definir || !handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    m_sqlite = *static_cast<void *const *>(handle.constData());
    if (m_sqlite)
        definir(m_sqlite, passosEntreChamadas, &AcompanhaSqlite::chamada, this);
}

AcompanhaSqlite::~AcompanhaSqlite()
{
    if (m_sqlite)
        definirProgresso()(m_sqlite, 0, nullptr, nullptr);
}

int AcompanhaSqlite::chamada(void *contexto)
{
    auto *self = static_cast<AcompanhaSqlite *>(contexto);
    if (self->m_motivo)
        return 1;
    try {
        self->m_acompanhar();
        return 0;
    } catch (...) {
        self->m_motivo = std::current_exception();
        return 1;
    }
}

void AcompanhaSqlite::relancarMotivo() const
{
    if (m_motivo)
        std::rethrow_exception(m_motivo);
}
