// Watches a connection's calls to its server from a thread of its own, so that a server that
// stops answering (frozen, or gone without the network saying so) cannot hold the program
// forever: a call that has waited longer than the limit makes the watchdog end the connection
// from the client's side, and the call returns with an error. The server then undoes the
// transaction that was open.
//
// Contract: chamada() marks one blocking call for as long as the returned object lives (the
// connection's thread makes them one at a time). A mark made while another lives (a call that
// is a step of a larger one) belongs to the outer one: the limit runs from the outer mark's
// start until it ends. abortar runs on the watchdog's thread, at most once per call.
// disparou() tells whether it ran since the watchdog was made. Marking a call costs a lock,
// never a wake-up of the watchdog's thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class Vigia {
public:
    Vigia(std::chrono::milliseconds limite, std::function<void()> abortar);
    ~Vigia();
    Vigia(const Vigia &) = delete;
    Vigia &operator=(const Vigia &) = delete;

    class Chamada {
    public:
        explicit Chamada(Vigia *vigia);
        ~Chamada();
        Chamada(const Chamada &) = delete;
        Chamada &operator=(const Chamada &) = delete;

    private:
        Vigia *m_vigia;
    };
    Chamada chamada() { return Chamada(this); }

    bool disparou() const;
    std::chrono::milliseconds limite() const { return m_limite; }

private:
    void vigiar();

    const std::chrono::milliseconds m_limite;
    const std::function<void()> m_abortar;
    mutable std::mutex m_mutex;
    std::condition_variable m_acordar;
    std::optional<std::chrono::steady_clock::time_point> m_inicio; // of the call under way
    int m_marcas = 0; // marks alive: the outer one and those inside it
    bool m_parar = false;
    bool m_disparou = false;
    std::thread m_thread;
};
