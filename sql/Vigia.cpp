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
    m_mudou.notify_one();
    m_thread.join();
}

Vigia::Chamada::Chamada(Vigia *vigia) : m_vigia(vigia)
{
    if (!m_vigia)
        return;
    {
        const std::lock_guard trava(m_vigia->m_mutex);
        m_vigia->m_inicio = std::chrono::steady_clock::now();
    }
    m_vigia->m_mudou.notify_one();
}

Vigia::Chamada::~Chamada()
{
    if (!m_vigia)
        return;
    const std::lock_guard trava(m_vigia->m_mutex);
    m_vigia->m_inicio.reset();
}

bool Vigia::disparou() const
{
    const std::lock_guard trava(m_mutex);
    return m_disparou;
}

void Vigia::vigiar()
{
    std::unique_lock trava(m_mutex);
    while (!m_parar) {
        if (!m_inicio) {
            m_mudou.wait(trava);
            continue;
        }
        const auto inicio = *m_inicio;
        if (m_mudou.wait_until(trava, inicio + m_limite, [&] { return m_parar || m_inicio != inicio; }))
            continue;
        // The same call still waits: end the connection, once.
        m_disparou = true;
        m_inicio.reset();
        trava.unlock();
        m_abortar();
        trava.lock();
    }
}
