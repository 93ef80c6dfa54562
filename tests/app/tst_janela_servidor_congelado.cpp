// A server that stops answering during a window run (frozen, or its link dead), through a relay
// that the test freezes where a source ends (its last rows done, its commit next) or the next
// one begins (its statements described and counted): the window shows its error box within the
// alias's read timeout and 2 s, every time. On the servers only.
#include "JanelaTeste.h"

#include "tools/estoque/Demo.h"
#include "tools/rede/Retransmissor.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace {

constexpr int segundosDeResposta = 2;

// The window's progress, passed on; congelar() runs once the gauge of the source reaches its
// maximum.
class ProgressoQueCongela final : public Progresso {
public:
    ProgressoQueCongela(Progresso &janela, std::function<void()> congelar)
        : m_janela(janela), m_congelar(std::move(congelar)) {}
    void iniciarBarra(int maximo) override { m_maximo = maximo; m_posicao = 0; m_janela.iniciarBarra(maximo); }
    void barraNoMaximo() override { m_janela.barraNoMaximo(); noMaximo(); }
    void avancarBarra() override { avancarBarraEm(1); }
    void avancarBarraEm(int passos) override
    {
        m_janela.avancarBarraEm(passos);
        if ((m_posicao += passos) >= m_maximo)
            noMaximo();
    }
    void definirStatus(const QString &texto) override { m_janela.definirStatus(texto); }
    void cursorOcupado(bool ocupado) override { m_janela.cursorOcupado(ocupado); }
    void processarMensagens() override { m_janela.processarMensagens(); }
    bool cancelamentoPedido() const override { return m_janela.cancelamentoPedido(); }

private:
    void noMaximo()
    {
        if (m_congelar)
            std::exchange(m_congelar, {})();
    }
    Progresso &m_janela;
    std::function<void()> m_congelar;
    int m_maximo = 0;
    int m_posicao = 0;
};

} // namespace

class TstJanelaServidorCongelado : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void congeladoEntreFontes_data()
    {
        QTest::addColumn<int>("turno");  // in the fixed order: 0 orders ... 4 inventories
        QTest::addColumn<bool>("noFim"); // its gauge at the maximum, or before it begins
        QTest::newRow("fim dos pedidos") << 0 << true;
        QTest::newRow("início das notas de entrada") << 2 << false;
        QTest::newRow("fim dos movimentos") << 3 << true;
        QTest::newRow("início dos inventários") << 4 << false;
    }

    void congeladoEntreFontes()
    {
        QFETCH(int, turno);
        QFETCH(bool, noFim);
        std::unique_ptr<Retransmissor> retransmissor;
        JanelaTeste t([&](const ConfigAlias &config) {
            retransmissor = std::make_unique<Retransmissor>(config.porta);
            ConfigAlias relayado = config;
            relayado.porta = retransmissor->porta();
            relayado.tempoLimiteConexao = segundosDeResposta;
            relayado.tempoLimiteResposta = segundosDeResposta;
            return relayado;
        });
        preencherDemo(t.janela().banco().dbTercelo);

        QElapsedTimer desdeOCongelamento;
        std::atomic<bool> congelado{false};
        const auto congelar = [&] {
            retransmissor->congelar(true);
            desdeOCongelamento.start();
            congelado = true;
        };
        std::vector<TurnoExecucao> turnos = turnosPadrao();
        TurnoExecucao &alvo = turnos.at(std::size_t(turno));
        alvo.recupera = [recupera = alvo.recupera, congelar, noFim](
                            ObjetosBanco &db, const EntradasExecucao &e, Progresso &p) {
            if (!noFim)
                congelar();
            ProgressoQueCongela repassa(p, noFim ? std::function<void()>(congelar) : nullptr);
            return recupera(db, e, repassa);
        };
        t.janela().substituirTurnos(turnos);

        // A window that would wait forever gets the server back after a while, so that the
        // test ends and says how long it waited.
        std::atomic<bool> terminou{false};
        std::thread socorro([&] {
            for (int i = 0; i < 200 && !terminou; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            retransmissor->congelar(false);
        });
        qint64 esperou = -1;
        t.aoMostrarCaixa = [&](const CaixaMostrada &) {
            if (congelado)
                esperou = desdeOCongelamento.elapsed();
        };
        for (const char *fonte : {"ckPedido", "ckIniciEst", "ckNFEntr", "ckMvEntSai", "ckInventario"})
            t.controle<QCheckBox>(fonte)->setChecked(true);
        t.clicar("Recuperar");
        terminou = true;
        socorro.join();
        retransmissor.reset(); // the server ends the session and undoes its transaction

        QVERIFY(congelado);
        qInfo("caixa %lld ms depois do congelamento", esperou);
        QCOMPARE(t.caixas.size(), std::size_t(1));
        QCOMPARE(t.caixas[0].tipo, CaixaMostrada::Erro);
        QVERIFY2(t.caixas[0].texto.contains(QStringLiteral("não respondeu em %1 s").arg(segundosDeResposta)),
                 qPrintable(t.caixas[0].texto));
        QVERIFY2(esperou >= 0 && esperou <= (segundosDeResposta + 2) * 1000,
                 qPrintable(QString::number(esperou)));
    }
};

QTEST_MAIN(TstJanelaServidorCongelado)
#include "tst_janela_servidor_congelado.moc"
