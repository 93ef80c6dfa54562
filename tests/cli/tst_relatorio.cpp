// The check's report writes an exact quantity with all its decimals in every format, and a
// double as before: with a point for machines, as Brazil writes numbers for people.
#include "cli/Relatorio.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Formato)

namespace {

// The report of the command in the format, with the changes given and the figures, as its file
// holds it.
QByteArray relatorioEscrito(Comando comando, Formato formato, const QList<AcaoPrevista> &acoes,
                            const ResumoExecucao &resumo)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("relatorio"));
    SaidaRelatorio saida(arquivo);
    if (const auto erro = saida.abrir())
        qFatal("%s", qPrintable(*erro));
    Relatorio relatorio(comando, formato, saida);
    for (const AcaoPrevista &acao : acoes)
        relatorio.registrar(acao);
    relatorio.concluir(resumo);
    saida.concluir();
    QFile lido(arquivo);
    return lido.open(QIODevice::ReadOnly) ? lido.readAll() : QByteArray();
}

} // namespace

class TstRelatorio : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quantidadeExataInteira_data()
    {
        QTest::addColumn<Formato>("formato");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("tabela, vírgula decimal") << Formato::Tabela << "99.999.999.999.999,9999";
        QTest::newRow("csv") << Formato::Csv << ",99999999999999.9999,2.5,";
        QTest::newRow("planilha") << Formato::Planilha << ";05/03/2003;;99.999.999.999.999,9999;2,5;;";
        QTest::newRow("planilha, cabeçalho") << Formato::Planilha << "Ação;Fonte;CodEmpresa;";
        QTest::newRow("json") << Formato::Json << "\"quantidade\": 99999999999999.9999,";
    }

    void quantidadeExataInteira()
    {
        QFETCH(Formato, formato);
        QFETCH(QString, escrito);
        AcaoPrevista acao{AcaoPrevista::Tipo::Inserir, Fonte::IniciEst, {}};
        acao.linha.codEmpresa = QStringLiteral("01");
        acao.linha.dtMovimento = QDate(2003, 3, 5);
        acao.linha.quantidade = *Decimal::deTexto(QStringLiteral("99999999999999.9999"));
        acao.linha.precoCusto = Decimal::aproximado(2.5);
        const QByteArray bytes = relatorioEscrito(Comando::Verificar, formato, {acao}, {});
        // The byte order mark first, which a spreadsheet reads as "UTF-8".
        QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), formato == Formato::Planilha);
        const QString texto = QString::fromUtf8(bytes);

        QVERIFY2(texto.contains(escrito), qPrintable(texto));
        if (formato == Formato::Json) {
            const QJsonObject lida = QJsonDocument::fromJson(texto.toUtf8()).object();
            const QJsonObject linha = lida.value(QStringLiteral("acoes")).toArray().at(0).toObject();
            QVERIFY(linha.value(QStringLiteral("quantidade")).isDouble());
            QCOMPARE(linha.value(QStringLiteral("precoCusto")).toDouble(), 2.5);
        }
    }

    void contagensDoResumo_data()
    {
        QTest::addColumn<Formato>("formato");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("tabela, milhares à brasileira") << Formato::Tabela << "46.834";
        QTest::newRow("csv") << Formato::Csv << "Pedidos,1200000,46834,";
        QTest::newRow("planilha") << Formato::Planilha << "Pedidos;1200000;46834;";
    }

    // A run's counts per source: as Brazil writes them for people, plain for machines.
    void contagensDoResumo()
    {
        QFETCH(Formato, formato);
        QFETCH(QString, escrito);
        ResumoExecucao resumo;
        resumo.fontes.push_back({Fonte::Pedido, 1200000, 46834});
        const QString texto = QString::fromUtf8(relatorioEscrito(Comando::Recuperar, formato, {}, resumo));
        QVERIFY2(texto.contains(escrito), qPrintable(texto));
        if (formato == Formato::Tabela)
            QVERIFY2(texto.contains(QLatin1String("1.200.000")), qPrintable(texto));
    }
};

QTEST_GUILESS_MAIN(TstRelatorio)
#include "tst_relatorio.moc"
