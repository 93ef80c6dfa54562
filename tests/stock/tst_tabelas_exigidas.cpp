// The tables a run reads and writes, checked before the window is shown: on a database of either
// flavour of the stock system's schema, on one that lacks some of them and on an empty one; the
// engine's integrity check of them; another program's lock on them.
#include "sql/Conexao.h"
#include "sql/Erros.h"
#include "sql/AcompanhaSqlite.h"
#include "stock/Integridade.h"
#include "stock/TabelasExigidas.h"
#include "stock/TabelasMovimento.h"
#include "tests/support/BancoTeste.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <optional>

Q_DECLARE_METATYPE(BancoTeste::Conteudo)

class TstTabelasExigidas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void tabelasAusentes_data()
    {
        QTest::addColumn<BancoTeste::Conteudo>("conteudo");
        QTest::addColumn<QStringList>("apagadas");
        QTest::addColumn<QStringList>("ausentes");
        QTest::newRow("esquema atual") << BancoTeste::Conteudo::Esquema << QStringList{}
                                       << QStringList{};
        QTest::newRow("esquema legado") << BancoTeste::Conteudo::Legado << QStringList{}
                                        << QStringList{};
        QTest::newRow("sem PRODUTO e INVENTA")
            << BancoTeste::Conteudo::Esquema << QStringList{"PRODUTO", "INVENTA"}
            << QStringList{"INVENTA", "PRODUTO"};
        QTest::newRow("banco vazio") << BancoTeste::Conteudo::Vazio << QStringList{}
                                     << Tabelas::lidasPorUmaExecucao();
    }

    // The missing tables are named, and the connection goes on working after the probes.
    void tabelasAusentes()
    {
        QFETCH(BancoTeste::Conteudo, conteudo);
        QFETCH(QStringList, apagadas);
        QFETCH(QStringList, ausentes);
        BancoTeste banco(conteudo);
        Conexao conexao(banco.config());
        for (const QString &tabela : apagadas)
            QVERIFY(QSqlQuery(conexao.banco()).exec("DROP TABLE " + tabela));

        QCOMPARE(::tabelasAusentes(conexao), ausentes);
        try {
            exigirTabelasDoEstoque(conexao, QStringLiteral("Tercelo"));
            QVERIFY(ausentes.isEmpty());
        } catch (const ErroBanco &erro) {
            QVERIFY(!ausentes.isEmpty());
            const QString mensagem = erro.mensagem();
            QVERIFY2(mensagem.contains("\"Tercelo\"") && mensagem.contains(ausentes.join(", ")),
                     qPrintable(mensagem));
        }
        if (!ausentes.contains("MVGERAL")) {
            QSqlQuery leitura(conexao.banco());
            QVERIFY2(leitura.exec("SELECT COUNT(*) FROM MVGERAL"),
                     qPrintable(leitura.lastError().text()));
        }
    }

    // The engine's own check of a sound database passes every table a run reads and writes, in
    // their order (a damaged SQLite file: tst_recmov).
    void integridadeDeUmBancoSao()
    {
        BancoTeste banco;
        Conexao conexao(banco.config());
        QStringList verificadas;
        verificarIntegridade(conexao, [&](const QString &tabela) { verificadas << tabela; });
        QCOMPARE(verificadas, Tabelas::lidasPorUmaExecucao());
    }

    void bloqueioDeOutroPrograma_data()
    {
        QTest::addColumn<bool>("abertaAntes");
        QTest::newRow("antes de a conexão abrir") << false;
        QTest::newRow("entre a abertura e as tabelas") << true;
    }

    // Another program that keeps its exclusive lock on an SQLite file holds the start (the
    // connection's opening, then the probes) for the alias's read timeout at the most, then
    // the error says so: the tables are not missing.
    void bloqueioDeOutroPrograma()
    {
        QFETCH(bool, abertaAntes);
        if (BancoTeste::motor() != Motor::SQLite)
            QSKIP("o bloqueio do arquivo inteiro é do SQLite");
        BancoTeste banco;
        ConfigAlias config = banco.config();
        config.tempoLimiteResposta = 2;
        std::optional<Conexao> conexao;
        if (abertaAntes)
            conexao.emplace(config);
        Conexao outroPrograma(config, QStringLiteral("outroPrograma"));
        outroPrograma.executarDireto(QStringLiteral("BEGIN EXCLUSIVE"));
        QElapsedTimer espera;
        espera.start();
        try {
            if (!conexao)
                conexao.emplace(config);
            const QStringList ausentes = ::tabelasAusentes(*conexao);
            QFAIL(qPrintable(QStringLiteral("não esperou pelo bloqueio: ") + ausentes.join(u',')));
        } catch (const ErroBanco &erro) {
            QVERIFY2(erro.mensagem().contains(QStringLiteral("continua bloqueado por outro "
                                                             "programa depois de 2 s")),
                     qPrintable(erro.mensagem()));
        }
        QVERIFY2(espera.elapsed() < 3000, qPrintable(QString::number(espera.elapsed())));
        outroPrograma.executarDireto(QStringLiteral("ROLLBACK"));
        conexao.reset();
        conexao.emplace(config);
        QVERIFY(::tabelasAusentes(*conexao).isEmpty());
    }

    void verificacaoRapidaInterrompida_data()
    {
        QTest::addColumn<int>("segundos");  // the alias's read timeout
        QTest::addColumn<bool>("cancelada"); // the caller stops it at its first call
        QTest::newRow("cancelada") << 120 << true;
        QTest::newRow("além do read timeout") << 0 << false;
    }

    // SQLite's quick check of the whole file calls its caller back while it reads, which may stop
    // it, and it stops by itself once it has lasted the alias's read timeout; the file is left
    // as it was, and the next check passes.
    void verificacaoRapidaInterrompida()
    {
        QFETCH(int, segundos);
        QFETCH(bool, cancelada);
        if (BancoTeste::motor() != Motor::SQLite)
            QSKIP("a verificação rápida é a do arquivo do SQLite");
        BancoTeste banco;
        ConfigAlias config = banco.config();
        config.tempoLimiteResposta = segundos;
        Conexao conexao(config);
        // Stopped on every system: SQLite is a library of its own beside Qt's driver, whose
        // interrupt the program reaches.
        QVERIFY2(sqliteInterrompivel(),
                 "o SQLite do driver do Qt não pode ser interrompido: a verificação iria até o fim");
        // Pages enough for the check to be under way when it is stopped.
        conexao.executarDireto(QStringLiteral("CREATE TABLE VOLUME (LINHA VARCHAR(20) PRIMARY KEY)"));
        conexao.executarDireto(QStringLiteral("INSERT INTO VOLUME WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL "
                                              "SELECT N + 1 FROM S WHERE N < 20000) SELECT 'linha ' || N FROM S"));
        struct Cancelada {};
        int chamadas = 0;
        try {
            exigirArquivoIntegro(conexao, [&] {
                ++chamadas;
                if (cancelada)
                    throw Cancelada();
            });
            QFAIL("a verificação foi até o fim");
        } catch (const Cancelada &) {
            QVERIFY(cancelada);
        } catch (const ErroBanco &erro) {
            QVERIFY2(!cancelada && erro.mensagem().contains(QStringLiteral("não terminou em 0 s (read timeout do alias)")),
                     qPrintable(erro.mensagem()));
        }
        QCOMPARE(chamadas, cancelada ? 1 : 0);
        Conexao depois(banco.config(), QStringLiteral("depois"));
        exigirArquivoIntegro(depois);
        QVERIFY(::tabelasAusentes(depois).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstTabelasExigidas)
#include "tst_tabelas_exigidas.moc"
