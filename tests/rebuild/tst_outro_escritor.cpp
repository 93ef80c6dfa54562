// Another program writing the ledger during a run: a ledger row it holds uncommitted makes the
// run wait, saying so on the status line (on PostgreSQL the wait is silent); when it commits the
// row, the run counts it as present and goes on, also when it goes on committing the rows of a
// block while the block's insert runs; when it rolls back, the run writes the row. A row that the
// option deletes and it holds is removed once it ends. In no case
// does the source fail or the ledger get a row twice. A wait longer than the alias's read
// timeout ends the run with an error that says why; a cancel ends it sooner.
#include "BancoRecuperacao.h"

#include "sql/Consulta.h"
#include "rebuild/Execucao.h"

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <future>
#include <functional>
#include <thread>
#include <utility>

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

// The other program writes the ledger row of an entry movement in a transaction it keeps open.
void gravarMovimentoSemConfirmar(Conexao &conexao, const QString &documento, const QString &produto)
{
    conexao.iniciar();
    Consulta insercao(conexao, {"INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE,"
                                " DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV,"
                                " QUANTIDADE) VALUES ('01', 'A', '0000000000', :DOCUMENTO,"
                                " :PRODUTO, '0000', :DATA, '05', 3)"});
    insercao.bind("DOCUMENTO", documento);
    insercao.bind("PRODUTO", produto);
    insercao.bind("Data", QDateTime(QDate(2003, 2, 10), QTime(0, 0), Qt::UTC));
    insercao.executar();
}

// The same of movement A2.
void gravarSemConfirmar(Conexao &conexao)
{
    gravarMovimentoSemConfirmar(conexao, QStringLiteral("A2"), QStringLiteral("000002"));
}

// Whether some session of PostgreSQL waits for another's lock within 10 s (asked outside any
// transaction: inside one the server keeps showing what it showed first).
bool alguemEspera(Conexao &conexao)
{
    Consulta espera(conexao, {"SELECT COUNT(*) AS N FROM pg_stat_activity"
                              " WHERE datname = current_database() AND wait_event_type = 'Lock'"});
    for (int tentativa = 0; tentativa < 500; ++tentativa) {
        espera.abrir();
        const bool alguem = espera.campoNumero(QStringLiteral("N")) > 0;
        espera.fechar();
        if (alguem)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Two movements of 2003, A1 and A2.
void gravarMovimentos(BancoRecuperacao &f)
{
    f.gravar(Cenario::Movimento{.documento = "A1"});
    f.gravar(Cenario::Movimento{.documento = "A2", .codProd = "000002"});
}

// Another program on a connection of its own: it starts (comeca) before the run, and ends
// (termina) once solta() holds, the run has ended, or limite has passed.
struct OutroPrograma {
    std::function<void(Conexao &)> comeca;
    std::function<bool()> solta;
    std::chrono::seconds limite;
    std::function<void(Conexao &)> termina;
};

// A rebuild (the entry and exit movements' unless another is given) while the other program
// works. Errors propagate once the other program has ended.
ResumoFonte recuperarCom(BancoRecuperacao &f, Progresso &progresso, const OutroPrograma &programa,
                         RotinaRecuperacao rotina = &RecuperaMvGeral_MvEntSai,
                         const EntradasExecucao &entradas = entradas2003())
{
    std::promise<void> comecou;
    std::atomic<bool> terminou{false};
    std::thread outro([&, config = f.banco.config()] {
        Conexao conexao(config, QStringLiteral("outroPrograma"));
        programa.comeca(conexao);
        comecou.set_value();
        const auto limite = std::chrono::steady_clock::now() + programa.limite;
        while (!programa.solta() && !terminou && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        programa.termina(conexao);
    });
    comecou.get_future().wait();
    try {
        f.db.CdOperc.abrir();
        const ResumoFonte resumo = rotina(f.db, entradas, progresso);
        terminou = true;
        outro.join();
        return resumo;
    } catch (...) {
        terminou = true;
        outro.join();
        throw;
    }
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
        gravarMovimentos(f);
        ProgressoQueLibera progresso;
        // PostgreSQL waits without a word: the other program ends on its own there.
        const ResumoFonte resumo = recuperarCom(
            f, progresso,
            {gravarSemConfirmar, [&] { return bool(progresso.aguardou); },
             std::chrono::seconds(motor == Motor::PostgreSQL ? 1 : 20),
             [&](Conexao &conexao) { confirma ? conexao.commit() : conexao.rollback(); }});

        QCOMPARE(resumo.inseridos, confirma ? 1 : 2);
        QCOMPARE(resumo.jaPresentes, confirma ? 1 : 0);
        QCOMPARE(f.mvGeralConfirmado().size(), 2);
        if (motor != Motor::PostgreSQL) {
            const QStringList status = progresso.eventosDe("status:");
            QVERIFY2(status.contains("status:" + textoAguardandoOutroPrograma), qPrintable(status.join(", ")));
            QVERIFY(status.last() != "status:" + textoAguardandoOutroPrograma);
        }
    }

    // Another program that goes on committing the rows of a block while the block's insert runs:
    // it holds one row uncommitted until the run waits for it, writes the next on a second
    // connection, and only then commits the first, so that every try of the insert meets a row
    // committed since it began. The run counts that program's rows as present, and each row is
    // in the ledger once.
    void outroProgramaSegueGravandoOBloco()
    {
        if (BancoTeste::motor() != Motor::PostgreSQL)
            QSKIP("só o PostgreSQL deixa outro programa gravar o bloco durante a inserção e diz quem espera");
        constexpr int movimentos = 6;
        const auto documento = [](int i) { return QStringLiteral("B%1").arg(i); };
        BancoRecuperacao f;
        for (int i = 1; i <= movimentos; ++i)
            f.gravar(Cenario::Movimento{.documento = documento(i)});
        GravadorProgresso progresso;
        const ConfigAlias config = f.banco.config();
        QString erroDoOutro;
        const ResumoFonte resumo = recuperarCom(
            f, progresso,
            {[&](Conexao &conexao) { gravarMovimentoSemConfirmar(conexao, documento(1), QStringLiteral("000001")); },
             [] { return true; }, std::chrono::seconds(0),
             [&](Conexao &primeira) {
                 try {
                     Conexao segunda(config, QStringLiteral("outroProgramaSegunda"));
                     Conexao vigia(config, QStringLiteral("outroProgramaVigia"));
                     Conexao *comLinha = &primeira, *livre = &segunda;
                     for (int i = 2; i <= movimentos && alguemEspera(vigia); ++i) {
                         gravarMovimentoSemConfirmar(*livre, documento(i), QStringLiteral("000001"));
                         comLinha->commit();
                         std::swap(comLinha, livre);
                     }
                     comLinha->commit();
                 } catch (const std::exception &erro) {
                     erroDoOutro = QString::fromUtf8(erro.what());
                 }
             }});

        QCOMPARE(erroDoOutro, QString());
        QCOMPARE(resumo.inseridos + resumo.jaPresentes, movimentos);
        QVERIFY2(resumo.jaPresentes >= 3, qPrintable(QString::number(resumo.jaPresentes)));
        QCOMPARE(f.mvGeralConfirmado().size(), movimentos);
    }

    // Another program that reads an SQLite file inside a transaction keeps the run's commit
    // waiting: the run says so, and commits once that program ends its transaction.
    void leitorSegurandoOCommitNoSqlite()
    {
        if (BancoTeste::motor() != Motor::SQLite)
            QSKIP("só o SQLite impede a confirmação enquanto outro programa lê");
        BancoRecuperacao f;
        gravarMovimentos(f);
        ProgressoQueLibera progresso;
        const auto lerEmTransacao = [](Conexao &conexao) {
            conexao.iniciar();
            Consulta leitura(conexao, {"SELECT COUNT(*) AS TOTAL FROM MVGERAL"});
            leitura.abrir();
        };
        const ResumoFonte resumo = recuperarCom(
            f, progresso,
            {lerEmTransacao, [&] { return bool(progresso.aguardou); }, std::chrono::seconds(20),
             [](Conexao &conexao) { conexao.rollback(); }});

        QCOMPARE(resumo.inseridos, 2);
        QCOMPARE(f.mvGeralConfirmado().size(), 2);
        QVERIFY(progresso.aguardou);
    }

    // A ledger row of the period that the option deletes, held by another program (an update
    // it keeps uncommitted): the run removes the others, waits, saying so, and once that
    // program ends removes that row too; each row counted once.
    void linhaDaOpcaoPresaPorOutroPrograma_data() { linhaPendenteDeOutroPrograma_data(); }

    void linhaDaOpcaoPresaPorOutroPrograma()
    {
        QFETCH(bool, confirma);
        const Motor motor = BancoTeste::motor();
        if (confirma && motor == Motor::SQLite)
            QSKIP("SQLite: o outro programa só confirma depois da execução");
        BancoRecuperacao f;
        for (const auto &[documento, tipo] : {std::pair{"0900", "51"}, std::pair{"0901", "55"},
                                              std::pair{"0902", "56"}, std::pair{"0903", "01"}})
            f.gravar(Cenario::MvGeral{.tipoAgente = "C", .codigoAgente = "000101", .documento = documento,
                                      .codProd = "000001", .tipoMov = tipo});
        ProgressoQueLibera progresso;
        const auto segura = [](Conexao &conexao) {
            conexao.iniciar();
            Consulta(conexao, {"UPDATE MVGERAL SET QUANTIDADE = 5 WHERE DOCUMENTO = '0901'"}).executar();
        };
        const ResumoFonte resumo = recuperarCom(
            f, progresso,
            {segura, [&] { return bool(progresso.aguardou); },
             std::chrono::seconds(motor == Motor::PostgreSQL ? 1 : 20),
             [&](Conexao &conexao) { confirma ? conexao.commit() : conexao.rollback(); }},
            &RecuperaMvGeral_Pedido, entradas2003({}, {}, true));

        QCOMPARE(resumo.removidos, 3);
        QCOMPARE(f.mvGeralConfirmado(), QStringList{"01|C|000101|0903|000001|0000|10/02/2003|01|1||"});
        if (motor != Motor::PostgreSQL) {
            const QStringList status = progresso.eventosDe("status:");
            QVERIFY2(status.contains("status:" + textoAguardandoOutroPrograma), qPrintable(status.join(", ")));
        }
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
        gravarMovimentos(f);
        ProgressoQueLibera progresso;
        progresso.cancelaAoAguardar = cancela;
        QElapsedTimer espera;
        espera.start();
        QString mensagem;
        qint64 ms = 0;
        try {
            recuperarCom(f, progresso,
                                   {gravarSemConfirmar, [] { return false; },
                                    std::chrono::seconds(60),
                                    [&](Conexao &conexao) {
                                        ms = espera.elapsed();
                                        conexao.rollback();
                                    }});
        } catch (const std::exception &erro) {
            mensagem = QString::fromUtf8(erro.what());
        }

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
