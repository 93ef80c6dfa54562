// The program's date format: reading "dd/mm/yyyy" texts and writing dates back as text.
#include "sql/Datas.h"
#include "sql/Erros.h"
#include "sql/Relogio.h"

#include <QTest>

// Checks both directions of the date format from tables: QtTest runs each _data function once,
// then its partner once per row. Short years are resolved against the current year, so lerData
// replaces the clock through Relogio with the year of its row, and cleanup puts the real one back.
// An invalid QDate in the table stands for a text that must be refused. Refusal shows in two ways,
// as an empty optional from lerData and as ErroConversaoData from paraData.
class TstDatas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after every row, also when a failed check left the test early, so a
    // replaced year never leaks into the next row.
    void cleanup() { Relogio::restaurar(); }

    void lerData_data();
    void lerData();
    void paraDataRecusaComOTexto_data();
    void paraDataRecusaComOTexto();
    void paraTexto_data();
    void paraTexto();
};

namespace {
QDate invalida() { return QDate(); }
} // namespace

void TstDatas::lerData_data()
{
    // Matters only for years of one or two digits; longer ones are taken as written.
    QTest::addColumn<int>("anoAtual");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("esperada"); // invalid: the text is no date

    const QDate fev2003(2003, 2, 1);
    QTest::newRow("completa") << 2026 << "01/02/2003" << fev2003;
    QTest::newRow("brancos depois dos numeros") << 2026 << "1 /2 /2003" << fev2003;
    QTest::newRow("brancos em volta") << 2026 << " 1/ 2/2003 " << fev2003;
    QTest::newRow("um digito cada") << 2026 << "1/2/3" << fev2003;
    QTest::newRow("ano de dois digitos em 2026") << 2026 << "01/02/03" << fev2003;
    // These four rows pin a window of a hundred years, from 50 before the current year to 49
    // after. In 1954 it is 1904 to 2003, so 03 gives 2003; in 1953 it ends at 2002, so 03 falls
    // back to 1903.
    QTest::newRow("ano de dois digitos no inicio da janela") << 1954 << "01/02/03" << fev2003;
    QTest::newRow("ano de dois digitos no fim da janela") << 2053 << "01/02/03" << fev2003;
    QTest::newRow("ano de dois digitos antes da janela") << 1953 << "01/02/03"
                                                         << QDate(1903, 2, 1);
    QTest::newRow("ano de dois digitos depois da janela") << 2054 << "01/02/03"
                                                          << QDate(2103, 2, 1);
    QTest::newRow("31 de fevereiro") << 2026 << "31/02/2003" << invalida();
    QTest::newRow("29 de fevereiro bissexto") << 2026 << "29/02/2004" << QDate(2004, 2, 29);
    QTest::newRow("29 de fevereiro nao bissexto") << 2026 << "29/02/2003" << invalida();
    QTest::newRow("mascara vazia") << 2026 << "  /  /    " << invalida();
    QTest::newRow("texto vazio") << 2026 << "" << invalida();
    QTest::newRow("sem ano") << 2026 << "01/02" << invalida();
    QTest::newRow("ano em branco") << 2026 << "01/02/    " << invalida();
    QTest::newRow("hora depois da data") << 2026 << "01/02/2003 10:00" << invalida();
    // One slash after the year is tolerated, with or without a blank behind it; a second one is
    // not.
    QTest::newRow("barra depois do ano") << 2026 << "01/02/2003/" << fev2003;
    QTest::newRow("barra e branco depois do ano") << 2026 << "01/02/2003/ " << fev2003;
    QTest::newRow("duas barras depois do ano") << 2026 << "01/02/2003//" << invalida();
    // Blanks around a number are ignored, but a blank between its digits makes the text invalid.
    QTest::newRow("branco entre digitos") << 2026 << "0 1/02/2003" << invalida();
    QTest::newRow("branco entre digitos do ano") << 2026 << "01/02/20 03" << invalida();
    QTest::newRow("dia de tres digitos") << 2026 << "001/02/2003" << invalida();
    QTest::newRow("mes 13") << 2026 << "01/13/2003" << invalida();
    QTest::newRow("dia zero") << 2026 << "00/02/2003" << invalida();
    QTest::newRow("ano zero") << 2026 << "01/02/0000" << invalida();
    // Leading zeros count as digits: 0003 is the year 3, while the lone 3 of "1/2/3" becomes 2003.
    QTest::newRow("ano 3 em quatro digitos") << 2026 << "01/02/0003" << QDate(3, 2, 1);
    QTest::newRow("ano de tres digitos") << 2026 << "01/02/203" << QDate(203, 2, 1);
    QTest::newRow("ano de cinco digitos") << 2026 << "01/02/20030" << invalida();
    QTest::newRow("outro separador") << 2026 << "01-02-2003" << invalida();
}

void TstDatas::lerData()
{
    QFETCH(int, anoAtual);
    QFETCH(QString, texto);
    QFETCH(QDate, esperada);

    // Captured by copy, because the replacement clock outlives this function until cleanup runs.
    Relogio::substituir([anoAtual] { return QDate(anoAtual, 6, 15); });
    const std::optional<QDate> lida = Datas::lerData(texto);
    if (esperada.isValid()) {
        QVERIFY(lida.has_value());
        QCOMPARE(*lida, esperada);
        QCOMPARE(Datas::paraData(texto), esperada);
    } else {
        // The optional is tested again inside the message because dereferencing an empty one is
        // undefined.
        QVERIFY2(!lida.has_value(), qPrintable(lida ? lida->toString(Qt::ISODate) : QString()));
    }
}

void TstDatas::paraDataRecusaComOTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("parte digitada") << "12/  /    ";
    QTest::newRow("hora depois da data") << "01/02/2003 10:00";
    QTest::newRow("mascara vazia") << "  /  /    ";
}

void TstDatas::paraDataRecusaComOTexto()
{
    QFETCH(QString, texto);
    try {
        Datas::paraData(texto);
        QFAIL("no error raised");
    } catch (const ErroConversaoData &erro) {
        // The text is quoted exactly as typed, with the blanks of the mask.
        QCOMPARE(erro.mensagem(), QStringLiteral("'%1' não é uma data válida").arg(texto));
    }
}

void TstDatas::paraTexto_data()
{
    QTest::addColumn<QDateTime>("valor");
    QTest::addColumn<QString>("esperado");
    // Midnight is written without a time, so the text cannot tell a plain date from a date at
    // 00:00.
    QTest::newRow("meia-noite") << QDateTime(QDate(2003, 2, 1), QTime(0, 0)) << "01/02/2003";
    QTest::newRow("com hora") << QDateTime(QDate(2003, 2, 1), QTime(15, 30, 5))
                              << "01/02/2003 15:30:05";
    QTest::newRow("data zero") << Datas::dataHoraZero() << "30/12/1899";
}

void TstDatas::paraTexto()
{
    QFETCH(QDateTime, valor);
    QFETCH(QString, esperado);
    QCOMPARE(Datas::paraTexto(valor), esperado);
    // A QDate has no time to write, so the two overloads can agree only at midnight.
    if (valor.time() == QTime(0, 0))
        QCOMPARE(Datas::paraTexto(valor.date()), esperado);
}

QTEST_GUILESS_MAIN(TstDatas)
#include "tst_datas.moc"
