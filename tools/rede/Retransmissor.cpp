/*
 * Relays TCP connections from a loopback port of its own to another loopback port, holding each
 * chunk back for a fixed delay. One thread accepts clients and starts a further thread for each
 * connection, which owns both sockets until it closes them. The threads share two atomic flags
 * with the object, one to freeze the traffic and one to stop, and notice them by polling.
 */
#include "Retransmissor.h"

#include <arpa/inet.h>
#include <deque>
#include <string>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in loopback(int porta)
{
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(uint16_t(porta));
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return endereco;
}

using Relogio = std::chrono::steady_clock;

// Bytes read from one side, due on the other side at a time.
struct Pendente {
    Relogio::time_point quando;
    std::string bytes;
};

// MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which would end
// the process. A partial send counts as failure too.
bool enviar(int lado, const std::string &bytes)
{
    return ::send(lado, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

} // namespace

Retransmissor::Retransmissor(int portaDestino, std::chrono::microseconds atraso)
    : m_portaDestino(portaDestino), m_atraso(atraso)
{
    m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port, which getsockname then reports.
    sockaddr_in endereco = loopback(0);
    ::bind(m_escuta, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco);
    ::listen(m_escuta, 8);
    socklen_t tamanho = sizeof endereco;
    ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho);
    m_porta = ntohs(endereco.sin_port);
    m_aceitacao = std::thread([this] { aceitar(); });
}

Retransmissor::~Retransmissor()
{
    m_parar = true;
    ::shutdown(m_escuta, SHUT_RDWR);
    // The accepting thread must end first, since it adds to m_ligacoes, which the loop below
    // walks.
    m_aceitacao.join();
    for (std::thread &ligacao : m_ligacoes)
        ligacao.join();
    ::close(m_escuta);
}

void Retransmissor::aceitar()
{
    while (!m_parar) {
        pollfd espera{m_escuta, POLLIN, 0};
        // The 100 ms limit lets the loop see m_parar when no client comes.
        if (::poll(&espera, 1, 100) <= 0)
            continue;
        const int cliente = ::accept(m_escuta, nullptr, nullptr);
        if (cliente < 0)
            continue;
        const int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in destino = loopback(m_portaDestino);
        if (::connect(servidor, reinterpret_cast<const sockaddr *>(&destino), sizeof destino) != 0) {
            ::close(cliente);
            ::close(servidor);
            continue;
        }
        // std::thread copies its arguments, hence the references to the flags; they stay valid
        // because the destructor joins every connection.
        m_ligacoes.emplace_back(retransmitir, cliente, servidor, m_atraso, std::cref(m_congelado),
                                std::cref(m_parar));
    }
}

// Passes bytes both ways, each chunk when its delay has run, until a side closes (or the relay
// stops); frozen, passes nothing but still notices a side that closes.
void Retransmissor::retransmitir(int cliente, int servidor, std::chrono::microseconds atraso,
                                 const std::atomic<bool> &congelado, const std::atomic<bool> &parar)
{
    const int lados[2] = {cliente, servidor};
    std::deque<Pendente> filas[2]; // filas[i]: read from lados[i], due on lados[1 - i]
    char bloco[16384];
    bool fechou = false;
    while (!parar && !fechou) {
        // The longest wait, so that the flags are seen in time; a chunk due in 5 ms shortens it to
        // 5 ms.
        auto espera = std::chrono::nanoseconds(std::chrono::milliseconds(100));
        for (int i = 0; i < 2 && !congelado; ++i) {
            const auto agora = Relogio::now();
            // The delay is the same for every chunk, so each queue is in order of due time and its
            // front is enough to test.
            while (!filas[i].empty() && filas[i].front().quando <= agora) {
                // enviar stands first so that it runs even when fechou is already true; the other
                // way round, chunks would be popped unsent.
                fechou = !enviar(lados[1 - i], filas[i].front().bytes) || fechou;
                filas[i].pop_front();
            }
            if (!filas[i].empty())
                espera = std::min(espera, std::chrono::nanoseconds(filas[i].front().quando - agora));
        }
        // ppoll takes nanoseconds, where poll would round a delay of 150 microseconds to whole
        // milliseconds.
        const timespec limite{time_t(espera.count() / 1000000000), long(espera.count() % 1000000000)};
        pollfd prontos[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
        if (fechou || ::ppoll(prontos, 2, &limite, nullptr) <= 0)
            continue;
        for (int i = 0; i < 2 && !fechou; ++i) {
            if (!(prontos[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            if (congelado) {
                // Only look whether the side closed, leaving its bytes unread.
                char espiar;
                // Only 0, the end of the stream, counts as closing; -1 may just mean that nothing
                // has arrived.
                fechou = ::recv(lados[i], &espiar, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
                continue;
            }
            const ssize_t lidos = ::recv(lados[i], bloco, sizeof bloco, 0);
            if (lidos <= 0)
                fechou = true;
            else
                filas[i].push_back({Relogio::now() + atraso, std::string(bloco, std::size_t(lidos))});
        }
        // Bytes left unread make ppoll return at once, so without this pause a frozen connection
        // would spin.
        if (congelado)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // What a side sent before closing still reaches the other.
    for (int i = 0; i < 2 && !congelado; ++i)
        for (const Pendente &pendente : filas[i])
            enviar(lados[1 - i], pendente.bytes);
    ::close(cliente);
    ::close(servidor);
}
