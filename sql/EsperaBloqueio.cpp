#include "EsperaBloqueio.h"

#include "Dialeto.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>

namespace {

// Between two tries.
constexpr qint64 esperaEntreTentativasMs = 250;

// How long the statements that follow wait for a lock, where the engine lets it change
// (SQLite's busy timeout); the servers keep theirs.
void esperaDoMotor(Conexao &conexao, qint64 ms)
{
    if (const auto espera = dialetoDe(conexao.motor()).esperaPorBloqueio)
        QSqlQuery(conexao.banco()).exec(espera(ms));
}

// Puts the usual wait back when the bounded wait ends, however it ends.
class EsperaNormal {
public:
    explicit EsperaNormal(Conexao &conexao) : m_conexao(conexao) {}
    ~EsperaNormal()
    {
        if (m_encurtada)
            esperaDoMotor(m_conexao, Conexao::segundosDeEsperaPorBloqueio * 1000);
    }
    EsperaNormal(const EsperaNormal &) = delete;
    EsperaNormal &operator=(const EsperaNormal &) = delete;

    void encurtar(qint64 ms)
    {
        m_encurtada = true;
        esperaDoMotor(m_conexao, ms);
    }

private:
    Conexao &m_conexao;
    bool m_encurtada = false;
};

} // namespace

void esperarPeloBloqueio(Conexao &conexao, const std::function<bool()> &tentativa,
                         const std::function<void()> &entreTentativas)
{
    const qint64 limiteMs = qint64(conexao.config().tempoLimiteResposta) * 1000;
    QElapsedTimer espera;
    espera.start();
    EsperaNormal normal(conexao);
    for (;;) {
        try {
            if (tentativa())
                return;
        } catch (const ErroBloqueio &) {
            // Waited as long as one statement may for the other program's lock.
        }
        if (espera.elapsed() >= limiteMs)
            throw conexao.erroDeBloqueio();
        if (entreTentativas)
            entreTentativas();
        QThread::msleep(std::clamp<qint64>(limiteMs - espera.elapsed(), 0, esperaEntreTentativasMs));
        const qint64 resta = limiteMs - espera.elapsed();
        if (resta < Conexao::segundosDeEsperaPorBloqueio * 1000)
            normal.encurtar(std::max<qint64>(resta, 1));
    }
}
