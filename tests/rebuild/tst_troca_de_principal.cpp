// PostgreSQL with a primary and a streaming standby, both of the suite's own
// (principal_e_espera.sh): settings that name both servers, the standby first, reach the
// primary; settings that reach only the standby are refused, naming it; the standby promoted
// during a run and the old primary stopped end the run with an error, the source under way
// undone by the server and the ones before it kept; the next run, with the same settings,
// reaches the new primary and leaves nothing missing.
#include "GravadorProgresso.h"

#include "rebuild/Rodada.h"
#include "sql/Consulta.h"
#include "tests/support/BancoTeste.h"
#include "tools/estoque/Demo.h"
#include "tools/estoque/Esquema.h"

#include <QDir>
#include <QProcess>
#include <QUuid>
#include <QtTest>
#include <utility>

namespace {

// One step of principal_e_espera.sh; its standard output.
QString passo(const QString &nome, const QString &pasta)
{
    QProcess script;
    script.start(QStringLiteral(SCRIPT_PRINCIPAL_E_ESPERA), {nome, pasta});
    if (!script.waitForFinished(180000) || script.exitStatus() != QProcess::NormalExit
        || script.exitCode() != 0) {
        script.kill();
        throw ErroBanco(QStringLiteral("principal_e_espera.sh %1: %2")
                            .arg(nome, QString::fromUtf8(script.readAllStandardError())));
    }
    return QString::fromUtf8(script.readAllStandardOutput()).trimmed();
}

ConfigAlias servidores(const QList<int> &portas, const QString &banco)
{
    ConfigAlias config;
    config.nome = QStringLiteral("Tercelo");
    config.motor = Motor::PostgreSQL;
    config.host = QStringList(portas.size(), QStringLiteral("127.0.0.1")).join(u',');
    if (portas.size() == 1)
        config.porta = portas.first();
    else
        config.portas = portas;
    config.usuario = QStringLiteral("postgres");
    config.banco = banco;
    config.tempoLimiteResposta = 10;
    return config;
}

int linhasDoAgente(Conexao &conexao, const QString &tipoAgente)
{
    Consulta contagem(conexao, {QStringLiteral("SELECT COUNT(*) AS TOTAL FROM MVGERAL WHERE "
                                               "TIPOAGENTE = '%1'").arg(tipoAgente)});
    contagem.abrir();
    return int(contagem.campoNumero(QStringLiteral("Total")));
}

// Promotes the standby and stops the old primary once the third source of the run (the
// purchase invoices) has written its first rows, uncommitted.
class ProgressoQueTroca : public GravadorProgresso {
public:
    explicit ProgressoQueTroca(QString pasta) : m_pasta(std::move(pasta)) {}
    bool trocou = false;
    void iniciarBarra(int maximo) override
    {
        GravadorProgresso::iniciarBarra(maximo);
        ++m_fontes;
    }
    void avancarBarra() override
    {
        GravadorProgresso::avancarBarra();
        if (m_fontes == 3 && !std::exchange(m_pedido, true)) {
            passo(QStringLiteral("promover"), m_pasta);
            passo(QStringLiteral("parar-principal"), m_pasta);
            trocou = true;
        }
    }

private:
    QString m_pasta;
    int m_fontes = 0;
    bool m_pedido = false;
};

const QString bancoDoEstoque = QStringLiteral("estoque");

} // namespace

class TstTrocaDePrincipal : public QObject {
    Q_OBJECT

    QString m_pasta;
    int m_principal = 0;
    int m_espera = 0;

private Q_SLOTS:
    void initTestCase()
    {
        EXIGIR_MOTOR_DE_TESTE();
        m_pasta = QDir::temp().filePath(QStringLiteral("recmov-par-")
                                        + QUuid::createUuid().toString(QUuid::Id128));
        const QStringList portas = passo(QStringLiteral("iniciar"), m_pasta).split(u' ');
        QCOMPARE(portas.size(), 2);
        m_principal = portas[0].toInt();
        m_espera = portas[1].toInt();
        {
            Conexao manutencao(servidores({m_principal}, QStringLiteral("postgres")));
            manutencao.executarDireto(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 "
                                                     "ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
                                          .arg(bancoDoEstoque));
        }
        Conexao estoque(servidores({m_principal}, bancoDoEstoque));
        criarEsquema(estoque);
        preencherDemo(estoque);
    }

    void cleanupTestCase()
    {
        if (!m_pasta.isEmpty())
            passo(QStringLiteral("parar"), m_pasta);
    }

    void servidorEmEsperaRecusado_data()
    {
        QTest::addColumn<int>("vezes");
        QTest::newRow("so o de espera") << 1;
        QTest::newRow("nenhum que grava entre dois") << 2;
    }

    // Refused when the connection opens, naming the server, before anything reads the sources.
    void servidorEmEsperaRecusado()
    {
        QFETCH(int, vezes);
        try {
            Conexao conexao(servidores(QList<int>(vezes, m_espera), bancoDoEstoque));
            QFAIL("o servidor em espera foi aceito");
        } catch (const ErroBanco &erro) {
            const QString mensagem = erro.mensagem();
            QVERIFY2(mensagem.contains(QStringLiteral("o servidor 127.0.0.1:%1 só aceita leitura")
                                           .arg(m_espera)),
                     qPrintable(mensagem));
            QVERIFY2(mensagem.contains(QStringLiteral("\"Tercelo\"")), qPrintable(mensagem));
            // A check writes too, and undoes it at its end.
            QVERIFY2(mensagem.contains(QStringLiteral("a verificação gravam")), qPrintable(mensagem));
        }
    }

    void trocaDuranteARodada()
    {
        const ConfigAlias config = servidores({m_espera, m_principal}, bancoDoEstoque);
        const auto todas = [](Fonte) { return true; };
        const EntradasExecucao ano{{QStringLiteral("01/01/2023"), QStringLiteral("31/12/2023")},
                                   {}, {}, false};
        ObjetosBanco db(config);
        const int pedidosAntes = linhasDoAgente(db.dbTercelo, QStringLiteral("C"));
        const int notasAntes = linhasDoAgente(db.dbTercelo, QStringLiteral("F"));

        ProgressoQueTroca progresso(m_pasta);
        try {
            executarTurnos(db, ano, progresso, turnosPadrao(), todas);
            QFAIL("a rodada terminou sem erro");
        } catch (const ErroBanco &erro) {
            qInfo("%s", erro.what());
        }
        QVERIFY(progresso.trocou);
        {
            Conexao novoPrincipal(config, QStringLiteral("novoPrincipal"));
            QVERIFY(linhasDoAgente(novoPrincipal, QStringLiteral("C")) > pedidosAntes);
            QCOMPARE(linhasDoAgente(novoPrincipal, QStringLiteral("F")), notasAntes);
        }

        GravadorProgresso outra;
        const ResumoExecucao resumo = executarTurnos(db, ano, outra, turnosPadrao(), todas);
        QVERIFY(resumo.totais().inseridos > 0);
        QVERIFY(linhasDoAgente(db.dbTercelo, QStringLiteral("F")) > notasAntes);
        EntradasExecucao verificacao = ano;
        int faltando = 0;
        verificacao.verificacao = [&](const AcaoPrevista &) { ++faltando; };
        executarTurnos(db, verificacao, outra, turnosPadrao(), todas);
        QCOMPARE(faltando, 0);
    }
};

QTEST_GUILESS_MAIN(TstTrocaDePrincipal)
#include "tst_troca_de_principal.moc"
