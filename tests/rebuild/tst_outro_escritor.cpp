// Another program writing the ledger during a run: a ledger row it holds uncommitted makes the
// run wait, saying so on the status line (on PostgreSQL the wait is silent); when it commits the
// row, the run counts it as present and goes on; when it rolls back, the run writes the row. In
// no case does the source fail or the ledger get a row twice.
#include "BancoRecuperacao.h"

#include "sql/Consulta.h"
#include "rebuild/Execucao.h"

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// Lets the other program go on once the run says it waits for it; or asks to cancel then.
class ProgressoQueLibera : public GravadorProgresso {
public:
    std::atomic<bool> aguardou{false};
    bool cancelaAoAguardar = false;
    bool cancelamentoPedido() const override { return cancelaAoAguardar && aguardou; }
    void definirStatus(const QString &texto) override
    {
        GravadorProgresso::definirStatus(texto);
        if (texto == textoAguardandoOutroPrograma)
            aguardou = true;
    }
};

// The other program writes the ledger row of movement A2 in a transaction it keeps open.
void gravarSemConfirmar(Conexao &conexao)
{
    conexao.iniciar();
    Consulta insercao(conexao, {"INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE,"
                                " DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV,"
                                " QUANTIDADE) VALUES ('01', 'A', '0000000000', 'A2',"
                                " '000002', '0000', :DATA, '05', 3)"});
    insercao.bind("Data", QDateTime(QDate(2003, 2, 10), QTime(0, 0), Qt::UTC));
    insercao.executar();
}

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
            gravarSemConfirmar(conexao);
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

    // Another program that reads an SQLite file inside a transaction keeps the run's commit
    // waiting: the run says so, and commits once that program ends its transaction.
    void leitorSegurandoOCommitNoSqlite()
    {
        if (BancoTeste::motor() != Motor::SQLite)
            QSKIP("só o SQLite impede a confirmação enquanto outro programa lê");
        BancoRecuperacao f;
        using namespace Cenario;
        f.gravar(Movimento{.documento = "A1"});
        f.gravar(Movimento{.documento = "A2", .codProd = "000002"});

        ProgressoQueLibera progresso;
        std::promise<void> leu;
        std::thread outro([&, config = f.banco.config()] {
            Conexao conexao(config, QStringLiteral("outroPrograma"));
            conexao.iniciar();
            Consulta leitura(conexao, {"SELECT COUNT(*) AS TOTAL FROM MVGERAL"});
            leitura.abrir();
            leu.set_value();
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!progresso.aguardou && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            conexao.rollback();
        });
        leu.get_future().wait();
        f.db.CdOperc.abrir();
        ResumoFonte resumo;
        try {
            resumo = RecuperaMvGeral_MvEntSai(f.db, entradas2003(), progresso);
        } catch (...) {
            outro.join();
            throw;
        }
        outro.join();

        QCOMPARE(resumo.inseridos, 2);
        QCOMPARE(f.mvGeralConfirmado().size(), 2);
        QVERIFY(progresso.aguardou);
    }

    void linhaPendenteAlemDoLimite_data()
    {
        QTest::addColumn<bool>("cancela");
        QTest::newRow("espera até o limite") << false;
        QTest::newRow("Cancelar durante a espera") << true;
    }

    // A program that keeps the row uncommitted past the alias's read timeout: the run ends with
    // an error within that timeout and a second (Firebird, whose lock wait is set per
    // transaction, 2 s a try: two seconds), saying why, and writes nothing. A cancel while the
    // run says it waits ends it sooner, as cancelled.
    void linhaPendenteAlemDoLimite()
    {
        QFETCH(bool, cancela);
        const Motor motor = BancoTeste::motor();
        if (cancela && motor == Motor::PostgreSQL)
            QSKIP("PostgreSQL espera sem dizer nada: nada a cancelar durante a espera");
        BancoRecuperacao f(BancoTeste::Conteudo::Esquema, {}, 3);
        using namespace Cenario;
        f.gravar(Movimento{.documento = "A1"});
        f.gravar(Movimento{.documento = "A2", .codProd = "000002"});

        std::promise<void> gravou;
        std::atomic<bool> terminou{false};
        std::thread outro([&, config = f.banco.config()] {
            Conexao conexao(config, QStringLiteral("outroPrograma"));
            gravarSemConfirmar(conexao);
            gravou.set_value();
            while (!terminou)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            conexao.rollback();
        });
        gravou.get_future().wait();
        f.db.CdOperc.abrir();
        QElapsedTimer espera;
        espera.start();
        ProgressoQueLibera progresso;
        progresso.cancelaAoAguardar = cancela;
        QString mensagem;
        try {
            RecuperaMvGeral_MvEntSai(f.db, entradas2003(), progresso);
        } catch (const std::exception &erro) {
            mensagem = QString::fromUtf8(erro.what());
        }
        const qint64 ms = espera.elapsed();
        terminou = true;
        outro.join();

        // PostgreSQL waits without a word, and the watchdog ends the connection.
        QVERIFY2(mensagem.contains(cancela ? QStringLiteral("Recuperação cancelada.")
                                   : motor == Motor::PostgreSQL
                                       ? QStringLiteral("O servidor não respondeu em 3 s")
                                       : QStringLiteral("continua bloqueado por outro programa "
                                                        "depois de 3 s")),
                 qPrintable(mensagem));
        QVERIFY2(ms < (motor == Motor::Firebird ? 5000 : 4000), qPrintable(QString::number(ms)));
        QVERIFY(f.mvGeralConfirmado().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstOutroEscritor)
#include "tst_outro_escritor.moc"
