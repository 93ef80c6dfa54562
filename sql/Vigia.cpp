#include "Vigia.h"

Vigia::Vigia(std::chrono::milliseconds limite, std::function<void()> abortar)
    : m_limite(limite), m_abortar(std::move(abortar)), m_thread([this] { vigiar(); })
{
}

Vigia::~Vigia()
{
    {
        const std::lock_guard trava(m_mutex);
        m_parar = true;
    }
    m_acordar.notify_one();
    m_thread.join();
}

Vigia::Chamada::Chamada(Vigia *vigia) : m_vigia(vigia)
{
    if (!m_vigia)
        return;
    // No wake-up: the watchdog looks at the call under way by itself, at the latest when the
    // limit it waits for runs out (vigiar()).
    const std::lock_guard trava(m_vigia->m_mutex);
    if (m_vigia->m_marcas++ > 0)
        return;
    m_vigia->m_inicio = std::chrono::steady_clock::now();
}

Vigia::Chamada::~Chamada()
{
    if (!m_vigia)
        return;
    const std::lock_guard trava(m_vigia->m_mutex);
    if (--m_vigia->m_marcas == 0)
        m_vigia->m_inicio.reset();
}

bool Vigia::disparou() const
{
    const std::lock_guard trava(m_mutex);
    return m_disparou;
}

void Vigia::vigiar()
{
    // Calls start and end without waking this thread: it sleeps until the limit of the call it
    // saw under way, or for one limit when it saw none. A call that started meanwhile started
    // later, so its own limit falls after that wake-up, which then waits for it: the connection
    // is still ended when the limit of the call runs out, and the thread wakes at most about
    // once per limit instead of once per call.
    std::unique_lock trava(m_mutex);
    while (!m_parar) {
        const auto agora = std::chrono::steady_clock::now();
        if (m_inicio && agora >= *m_inicio + m_limite) {
            // The call still waits: end the connection, once.
            m_disparou = true;
            m_inicio.reset();
            trava.unlock();
            m_abortar();
            trava.lock();
            continue;
        }
        const auto prazo = (m_inicio ? *m_inicio : agora) + m_limite;
        m_acordar.wait_until(trava, prazo, [&] { return m_parar; });
    }
}
