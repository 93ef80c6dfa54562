// A TCP relay on the loopback between a client and a database server. Each chunk of bytes it
// reads from one side reaches the other side a fixed delay later (none by default), as over a
// slower link; in order, and a side that closes is closed on the other side too, after what it
// sent before closing. It can be frozen: it then stops passing bytes either way, as a frozen
// server or a dead link would, while every socket stays open. POSIX only.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

class Retransmissor {
public:
    // Listens on 127.0.0.1, on a port of its own, and relays to 127.0.0.1:portaDestino, each
    // way after the delay.
    explicit Retransmissor(int portaDestino, std::chrono::microseconds atraso = {});
    ~Retransmissor();
    Retransmissor(const Retransmissor &) = delete;
    Retransmissor &operator=(const Retransmissor &) = delete;

    int porta() const { return m_porta; }
    void congelar(bool congelado) { m_congelado = congelado; }

private:
    void aceitar();
    static void retransmitir(int cliente, int servidor, std::chrono::microseconds atraso,
                             const std::atomic<bool> &congelado, const std::atomic<bool> &parar);

    int m_escuta = -1;
    int m_porta = 0;
    int m_portaDestino;
    std::chrono::microseconds m_atraso;
    std::atomic<bool> m_congelado{false};
    std::atomic<bool> m_parar{false};
    std::thread m_aceitacao;
    std::vector<std::thread> m_ligacoes;
};
