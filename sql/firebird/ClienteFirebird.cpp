#include "ClienteFirebird.h"

#include "Ligacao.h"
#include "plataforma/Plataforma.h"

#include <QDir>
#include <QMutex>

#include <atomic>
#include <optional>

namespace {

// Every function bound from the library, or nothing when one of them is missing (a library of
// that name that is not Firebird's client, or one too old).
std::optional<ClienteFirebird> vincular(void *biblioteca)
{
    ClienteFirebird cliente;
    bool completo = true;
#define RECMOV_VINCULAR(nome)                                                                    \
    cliente.nome = reinterpret_cast<decltype(cliente.nome)>(                                      \
        Plataforma::funcaoDaBiblioteca(biblioteca, #nome));                                       \
    completo = completo && cliente.nome;
    RECMOV_FUNCOES_FIREBIRD(RECMOV_VINCULAR)
#undef RECMOV_VINCULAR
    if (!completo)
        return std::nullopt;
    return cliente;
}

// "C:\Firebird\fbclient.dll", or for a bare name the loader's own search.
QString lugar(const QString &biblioteca)
{
    return QDir::isAbsolutePath(biblioteca)
               ? biblioteca
               : QStringLiteral("%1 nas pastas de bibliotecas do sistema").arg(biblioteca);
}

} // namespace

ClienteFirebird vincularClienteFirebird(const QStringList &bibliotecas)
{
    QStringList procurados, nomes;
    for (const QString &biblioteca : bibliotecas) {
        procurados << lugar(biblioteca);
        if (!QDir::isAbsolutePath(biblioteca))
            nomes << biblioteca;
        if (void *aberta = Plataforma::abrirBiblioteca(biblioteca))
            if (const auto cliente = vincular(aberta))
                return *cliente;
    }
    throw FalhaFirebird{QStringLiteral("a biblioteca cliente do Firebird (%1) não foi encontrada "
                                       "neste computador. Procurada em: %2.")
                            .arg(nomes.join(QStringLiteral(" ou ")),
                                 procurados.join(QStringLiteral("; "))),
                        QLatin1String(codigoSemClienteFirebird)};
}

// Every call of the driver goes through here, once per fetched row too: once bound, the library
// is read without taking the lock.
const ClienteFirebird &clienteFirebird()
{
    static std::atomic<const ClienteFirebird *> pronto{nullptr};
    if (const ClienteFirebird *cliente = pronto.load(std::memory_order_acquire))
        return *cliente;
    static QMutex guarda;
    static std::optional<ClienteFirebird> vinculado;
    const QMutexLocker trava(&guarda);
    if (!vinculado) {
        vinculado = vincularClienteFirebird(Plataforma::bibliotecasClienteFirebird());
        pronto.store(&*vinculado, std::memory_order_release);
    }
    return *vinculado;
}
