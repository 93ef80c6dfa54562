// Firebird's client library, found when the first Firebird connection opens: the places are
// tried in turn, a library that is not Firebird's is passed over, and when none serves the
// connection fails with a message that names the library and every place looked in, while the
// program itself runs on. RECMOV_TEST_CLIENTE_FIREBIRD says whether this machine has the client
// ("presente") or not ("ausente": the Windows test prefix under Wine).
#include "plataforma/Plataforma.h"
#include "sql/Conexao.h"
#include "sql/Erros.h"
#include "sql/firebird/ClienteFirebird.h"
#include "sql/firebird/Ligacao.h"

#include <QDir>
#include <QTest>

class TstClienteFirebird : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void semClienteNomeiaCadaLugar();
    void clienteDaPlataforma();
};

void TstClienteFirebird::semClienteNomeiaCadaLugar()
{
#ifdef Q_OS_WIN
    const QString outraBiblioteca = QStringLiteral("Qt6Core.dll");
#else
    const QString outraBiblioteca = QStringLiteral("libQt6Core.so.6");
#endif
    const QString ausente = QDir(QDir::tempPath()).filePath(QStringLiteral("nao-existe/fbclient"));
    try {
        vincularClienteFirebird({ausente, outraBiblioteca, QStringLiteral("fbclient-inexistente")});
        QFAIL("uma biblioteca que não é a do Firebird foi aceita");
    } catch (const FalhaFirebird &falha) {
        QCOMPARE(falha.codigos, QString::fromLatin1(codigoSemClienteFirebird));
        for (const QString &trecho :
             {QStringLiteral("(%1 ou fbclient-inexistente)").arg(outraBiblioteca), ausente,
              QStringLiteral("%1 nas pastas de bibliotecas do sistema").arg(outraBiblioteca)})
            QVERIFY2(falha.texto.contains(trecho), qPrintable(falha.texto));
    }
}

void TstClienteFirebird::clienteDaPlataforma()
{
    const QString esperado = qEnvironmentVariable("RECMOV_TEST_CLIENTE_FIREBIRD");
    QVERIFY2(esperado == u"presente" || esperado == u"ausente", "RECMOV_TEST_CLIENTE_FIREBIRD");
    if (esperado == u"presente") {
        QVERIFY(clienteFirebird().isc_attach_database);
        return;
    }
    ConfigAlias config;
    config.nome = QStringLiteral("Tercelo");
    config.arquivo = QStringLiteral("aliases.ini");
    config.motor = Motor::Firebird;
    config.host = QStringLiteral("127.0.0.1");
    config.banco = QStringLiteral("C:/Dados/ESTOQUE.FDB");
    config.senha = QStringLiteral("segredo");
    try {
        Conexao conexao(config, QStringLiteral("sem-cliente"));
        QFAIL("a conexão abriu sem a biblioteca cliente");
    } catch (const ErroBanco &erro) {
        const QStringList linhas = erro.mensagem().split(QLatin1Char('\n'));
        QCOMPARE(linhas.size(), 3);
        QVERIFY2(linhas[0].contains(QStringLiteral("a biblioteca cliente do Firebird não está "
                                                   "instalada neste computador")),
                 qPrintable(linhas[0]));
        QVERIFY2(linhas[1].startsWith(QStringLiteral("O que fazer: Instale o cliente do Firebird")),
                 qPrintable(linhas[1]));
        for (const QString &lugar : Plataforma::bibliotecasClienteFirebird())
            QVERIFY2(linhas[2].contains(lugar), qPrintable(linhas[2]));
        QVERIFY(!erro.mensagem().contains(config.senha));
    }
}

QTEST_GUILESS_MAIN(TstClienteFirebird)
#include "tst_cliente_firebird.moc"
