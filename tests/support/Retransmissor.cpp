/*
 * Relays TCP connections from a port of its own on the loopback address to a destination port
 * there, and can be frozen so that bytes stop while connections stay open. One thread accepts
 * clients, and each accepted pair of sockets gets a thread of its own. The threads share two
 * atomic flags, one to freeze and one to stop, and poll with a 100 ms limit so that they see a
 * stop soon.
 */
#include "Retransmissor.h"

#include <arpa/inet.h>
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

} // namespace

Retransmissor::Retransmissor(int portaDestino) : m_portaDestino(portaDestino)
{
    m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free one, which getsockname reads back below.
    sockaddr_in endereco = loopback(0);
    ::bind(m_escuta, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco);
    ::listen(m_escuta, 8);
    socklen_t tamanho = sizeof endereco;
    ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho);
    m_porta = ntohs(endereco.sin_port);
    // Started last, because the thread uses m_escuta, which must already be listening.
    m_aceitacao = std::thread([this] { aceitar(); });
}

Retransmissor::~Retransmissor()
{
    // The accepting thread is joined first, so that m_ligacoes no longer grows while its threads
    // are joined.
    m_parar = true;
    ::shutdown(m_escuta, SHUT_RDWR);
    m_aceitacao.join();
    for (std::thread &ligacao : m_ligacoes)
        ligacao.join();
    ::close(m_escuta);
}

void Retransmissor::aceitar()
{
    while (!m_parar) {
        pollfd espera{m_escuta, POLLIN, 0};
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
        // The new thread owns both sockets and closes them. std::cref is needed because
        // std::thread copies its arguments, and an atomic cannot be copied.
        m_ligacoes.emplace_back(retransmitir, cliente, servidor, std::cref(m_congelado),
                                std::cref(m_parar));
    }
}

// Passes bytes both ways until a side closes (or the relay stops); frozen, passes nothing but
// still notices a side that closes.
void Retransmissor::retransmitir(int cliente, int servidor, const std::atomic<bool> &congelado,
                                 const std::atomic<bool> &parar)
{
    char bloco[16384];
    while (!parar) {
        pollfd lados[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
        if (::poll(lados, 2, 100) <= 0)
            continue;
        bool fechou = false;
        for (int i = 0; i < 2 && !fechou; ++i) {
            if (!(lados[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            if (congelado) {
                // Only look whether the side closed, leaving its bytes unread.
                char espiar;
                // Zero means an orderly close; 1 (a byte waiting) or -1 (nothing to read) keeps
                // the link open.
                fechou = ::recv(lados[i].fd, &espiar, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
                continue;
            }
            const ssize_t lidos = ::recv(lados[i].fd, bloco, sizeof bloco, 0);
            // Index 1 - i is the opposite side. A short send also ends the link, and MSG_NOSIGNAL
            // turns a write to a closed peer into an error instead of a SIGPIPE.
            fechou = lidos <= 0 || ::send(lados[1 - i].fd, bloco, size_t(lidos), MSG_NOSIGNAL) != lidos;
        }
        if (fechou)
            break;
        // Unread bytes make poll return at once, so without this pause a frozen link would spin.
        if (congelado)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(cliente);
    ::close(servidor);
}
