// The set-based statements of a span read its source rows once, into a table of the session
// alone (SQLite's temp schema, a PostgreSQL temporary table), never into a table of the user's
// database; where the database refuses the session that table (a PostgreSQL role without the
// TEMPORARY privilege) they read the source itself, with the same days found and the same rows
// written, and say nothing. Firebird keeps none: its only temporary table is a table of the
// user's database.
#include "BancoRecuperacao.h"

#include "sql/Consulta.h"
#include "stock/ComandosConjunto.h"

#include <QtTest>

namespace {

int contar(Conexao &conexao, const QString &select)
{
    Consulta consulta(conexao, {select});
    consulta.abrir();
    const int n = int(consulta.campoNumero(QStringLiteral("N")));
    consulta.fechar();
    return n;
}

// Tables of that name in the user's database, and in the session's own temporary schema.
int noBancoDoUsuario(Conexao &conexao)
{
    switch (conexao.motor()) {
    case Motor::SQLite:
        return contar(conexao, QStringLiteral("SELECT COUNT(*) AS N FROM main.sqlite_master WHERE UPPER(name) = 'RECMOV_TRECHO'"));
    case Motor::PostgreSQL:
        return contar(conexao, QStringLiteral("SELECT COUNT(*) AS N FROM pg_class WHERE relname = 'recmov_trecho' "
                                              "AND relpersistence <> 't'"));
    case Motor::Firebird:
        break;
    }
    return contar(conexao, QStringLiteral("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RECMOV_TRECHO'"));
}

int daSessao(Conexao &conexao)
{
    switch (conexao.motor()) {
    case Motor::SQLite:
        return contar(conexao, QStringLiteral("SELECT COUNT(*) AS N FROM temp.sqlite_master WHERE UPPER(name) = 'RECMOV_TRECHO'"));
    case Motor::PostgreSQL:
        return contar(conexao, QStringLiteral("SELECT COUNT(*) AS N FROM pg_class WHERE relname = 'recmov_trecho' "
                                              "AND relnamespace = pg_my_temp_schema()"));
    case Motor::Firebird:
        break;
    }
    return 0;
}

} // namespace

class TstTrecho : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { EXIGIR_MOTOR_DE_TESTE(); }

    void trechoLidoUmaVez_data()
    {
        QTest::addColumn<QString>("conjunto");
        QTest::addColumn<bool>("naSessao");
        const Motor motor = BancoTeste::motor();
        QTest::newRow("tabela da sessão") << QString() << (motor != Motor::Firebird);
        if (motor == Motor::PostgreSQL)
            QTest::newRow("sem o privilégio TEMPORARY") << QStringLiteral(" SEM TEMPORARIA") << false;
    }

    void trechoLidoUmaVez()
    {
        QFETCH(QString, conjunto);
        QFETCH(bool, naSessao);
        BancoRecuperacao f(BancoTeste::Conteudo::Esquema, conjunto);
        const auto movimento = [&f](const char *dia, const char *documento) {
            Cenario::Movimento m;
            m.dtMovimento = QLatin1String(dia);
            m.documento = QLatin1String(documento);
            f.gravar(m);
        };
        movimento("2003-02-10", "AJ0001");
        movimento("2003-02-10", "AJ0002");
        movimento("2003-02-11", ""); // an empty key value: only row by row writes it exactly
        movimento("2003-02-12", "AJ0003"); // after the span
        const QDate inicio(2003, 2, 10), fim(2003, 2, 11);
        Conexao &conexao = f.db.dbTercelo;
        ComandosConjunto comandos(conexao, FonteMovimento::MvEntSai, {});
        comandos.dias(inicio, fim);
        comandos.definirOperacoes({});
        conexao.iniciar();
        QCOMPARE(comandos.diasSoPorLinha(inicio, fim).values(), QList<QDate>{fim});
        QCOMPARE(daSessao(conexao), int(naSessao));
        if (naSessao)
            QCOMPARE(contar(conexao, QStringLiteral("SELECT COUNT(*) AS N FROM %1%2")
                                         .arg(dialetoDe(conexao.motor()).esquemaTemporario, TextosConjunto::tabelaTrecho)),
                     3);
        QCOMPARE(comandos.inserir(inicio, inicio, comandos.contar(inicio, inicio)).value_or(-1), 2);
        conexao.commit();
        QCOMPARE(noBancoDoUsuario(conexao), 0);
        QCOMPARE(f.mvGeral().size(), 2);
        // A PostgreSQL temporary table goes with the transaction that made it.
        if (conexao.motor() == Motor::PostgreSQL)
            QCOMPARE(daSessao(conexao), 0);
    }
};

QTEST_GUILESS_MAIN(TstTrecho)
#include "tst_trecho.moc"
