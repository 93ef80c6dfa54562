// A TCP relay on the loopback between a test's client and a database server, that the test can
// freeze: it then stops passing bytes either way, as a frozen server or a dead link would, while
// every socket stays open. A side that closes is closed on the other side too. POSIX only.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

class Retransmissor {
public:
    // Listens on 127.0.0.1, on a port of its own, and relays to 127.0.0.1:portaDestino.
    explicit Retransmissor(int portaDestino);
    ~Retransmissor();
    Retransmissor(const Retransmissor &) = delete;
    Retransmissor &operator=(const Retransmissor &) = delete;

    int porta() const { return m_porta; }
    void congelar(bool congelado) { m_congelado = congelado; }

private:
    void aceitar();
    static void retransmitir(int cliente, int servidor, const std::atomic<bool> &congelado,
                             const std::atomic<bool> &parar);

    int m_escuta = -1;
    int m_porta = 0;
    int m_portaDestino;
    std::atomic<bool> m_congelado{false};
    std::atomic<bool> m_parar{false};
    std::thread m_aceitacao;
    std::vector<std::thread> m_ligacoes;
};
