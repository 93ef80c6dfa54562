// Another program writing the ledger during a run: a ledger row it holds uncommitted makes the
// run wait, saying so on the status line (on PostgreSQL the wait is silent); when it commits the
// row, the run counts it as present and goes on; when it rolls back, the run writes the row. In
// no case does the source fail or the ledger get a row twice.
#include "BancoRecuperacao.h"

#include "sql/Consulta.h"
#include "rebuild/Execucao.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// Lets the other program go on once the run says it waits for it.
class ProgressoQueLibera : public GravadorProgresso {
public:
    std::atomic<bool> aguardou{false};
    void definirStatus(const QString &texto) override
    {
        GravadorProgresso::definirStatus(texto);
        if (texto == textoAguardandoOutroPrograma)
            aguardou = true;
    }
};

} // namespace

class TstOutroEscritor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void linhaPendenteDeOutroPrograma_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("outro confirma") << true;
        QTest::newRow("outro desfaz") << false;
    }

    void linhaPendenteDeOutroPrograma()
    {
        QFETCH(bool, confirma);
        const Motor motor = BancoTeste::motor();
        // SQLite locks the whole file: the other program could commit only after the run ends.
        if (confirma && motor == Motor::SQLite)
            QSKIP("SQLite: o outro programa só confirma depois da execução");
        BancoRecuperacao f;
        using namespace Cenario;
        f.gravar(Movimento{.documento = "A1"});
        f.gravar(Movimento{.documento = "A2", .codProd = "000002"});

        ProgressoQueLibera progresso;
        std::promise<void> gravou;
        std::thread outro([&, config = f.banco.config()] {
            Conexao conexao(config, QStringLiteral("outroPrograma"));
            conexao.iniciar();
            Consulta insercao(conexao, {"INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE,"
                                        " DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV,"
                                        " QUANTIDADE) VALUES ('01', 'A', '0000000000', 'A2',"
                                        " '000002', '0000', :DATA, '05', 3)"});
            insercao.bind("Data", QDateTime(QDate(2003, 2, 10), QTime(0, 0), Qt::UTC));
            insercao.executar();
            gravou.set_value();
            // PostgreSQL waits without a word: the other program ends on its own there.
            const auto limite = std::chrono::steady_clock::now()
                                + std::chrono::seconds(motor == Motor::PostgreSQL ? 1 : 20);
            while (!progresso.aguardou && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            confirma ? conexao.commit() : conexao.rollback();
        });
        gravou.get_future().wait();
        f.db.CdOperc.abrir();
        ResumoFonte resumo;
        try {
            resumo = RecuperaMvGeral_MvEntSai(f.db, entradas2003(), progresso);
        } catch (...) {
            outro.join();
            throw;
        }
        outro.join();

        QCOMPARE(resumo.inseridos, confirma ? 1 : 2);
        QCOMPARE(resumo.jaPresentes, confirma ? 1 : 0);
        QCOMPARE(f.mvGeralConfirmado().size(), 2);
        if (motor != Motor::PostgreSQL) {
            const QStringList status = progresso.eventosDe("status:");
            QVERIFY2(status.contains("status:" + textoAguardandoOutroPrograma), qPrintable(status.join(", ")));
            QVERIFY(status.last() != "status:" + textoAguardandoOutroPrograma);
        }
    }
};

QTEST_GUILESS_MAIN(TstOutroEscritor)
#include "tst_outro_escritor.moc"
