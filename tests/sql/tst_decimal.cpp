// Numbers as the database holds them: exact decimals read from text and written back whole,
// their sums, differences, products and cut quotients exact, a double on either side a double.
#include "sql/Decimal.h"

#include <QTest>

namespace {

// Puts decimals through parsing, arithmetic, rescaling and comparison, checking the digits, the
// scale and whether the value is still exact. Operands come from text through lido, which ends the
// whole run on a text that does not parse, so a mistyped row cannot pass for a result. The sums,
// products and quotients are computed while the table is built, and the test functions only
// inspect the finished values.
Decimal lido(const char *texto)
{
    const auto valor = Decimal::deTexto(QString::fromLatin1(texto));
    if (!valor)
        qFatal("not a decimal text: %s", texto);
    return *valor;
}

} // namespace

class TstDecimal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textoDeIdaEVolta_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("escrito"); // what texto() gives back
        // The scale is the number of digits written after the point, trailing zeros included:
        // "-0.5000" has 4 and "12" has 0.
        QTest::addColumn<int>("escala");
        QTest::newRow("dezoito digitos") << "99999999999999.9999" << "99999999999999.9999" << 4;
        QTest::newRow("negativo") << "-0.5000" << "-0.5000" << 4;
        QTest::newRow("inteiro") << "12" << "12" << 0;
        QTest::newRow("sem zero antes do ponto") << ".5" << "0.5" << 1;
        QTest::newRow("sinal de mais") << "+3.25" << "3.25" << 2;
        QTest::newRow("zeros a esquerda") << "007.10" << "7.10" << 2;
        QTest::newRow("trinta e oito digitos")
            << "9999999999999999999999.9999999999999999" << "9999999999999999999999.9999999999999999" << 16;
    }

    void textoDeIdaEVolta()
    {
        QFETCH(QString, texto);
        QFETCH(QString, escrito);
        QFETCH(int, escala);
        const auto valor = Decimal::deTexto(texto);
        // QVERIFY returns on failure, so the lines below dereference only a value that exists.
        QVERIFY(valor);
        QVERIFY(valor->ehExato());
        QCOMPARE(valor->texto(), escrito);
        QCOMPARE(valor->escala(), escala);
    }

    void textoQueNaoEhNumero_data()
    {
        QTest::addColumn<QString>("texto");
        // A lone sign or point, an exponent and a leading blank are all refused, although texto()
        // itself uses an exponent for a large double, as in the "1e+40" of contas.
        for (const char *texto : {"", "-", ".", "1.2.3", "12a", "1e5", " 1"})
            QTest::newRow(texto) << QString::fromLatin1(texto);
    }

    void textoQueNaoEhNumero()
    {
        QFETCH(QString, texto);
        QVERIFY(!Decimal::deTexto(texto));
    }

    // More digits than 38 are kept as the nearest double.
    void textoLongoDemaisViraDouble()
    {
        // 39 digits before the point and one after, 40 in all.
        const auto valor = Decimal::deTexto(QStringLiteral("123456789012345678901234567890123456789.5"));
        QVERIFY(valor);
        QVERIFY(!valor->ehExato());
        // QCOMPARE on doubles allows a tiny relative difference, so this does not pin the last
        // bit.
        QCOMPARE(valor->paraDouble(), 123456789012345678901234567890123456789.5);
    }

    void contas_data()
    {
        QTest::addColumn<Decimal>("resultado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("exato");
        // The largest NUMERIC(18,4): 14 digits before the point and 4 after.
        const Decimal maximo = lido("99999999999999.9999");
        QTest::newRow("soma na escala maior") << lido("99999999999999.0000") + lido("0.9999")
                                              << "99999999999999.9999" << true;
        // A sum or difference takes the larger of the two scales: scales 1 and 2 give 1.75, and
        // 28.000 - 30.5 below keeps three decimals.
        QTest::newRow("soma de escalas diferentes") << lido("1.5") + lido("0.25") << "1.75" << true;
        QTest::newRow("diferenca negativa") << lido("28.000") - lido("30.5") << "-2.500" << true;
        QTest::newRow("produto na soma das escalas") << maximo * lido("1.0000")
                                                     << "99999999999999.99990000" << true;
        // In units this is (10^18 - 1) squared, or 10^36 - 2*10^18 + 1: 36 digits with scale 4 + 4
        // = 8, still within the 38 that stay exact.
        QTest::newRow("produto de dois NUMERIC(18,4) maximos")
            << maximo * maximo << "9999999999999999980000000000.00000001" << true;
        // The second argument of dividido is the scale of the quotient; further digits are
        // dropped, not rounded.
        QTest::newRow("quociente cortado") << lido("1.0000").dividido(lido("3.0000"), 8) << "0.33333333" << true;
        // -0.66666... rounded would be -0.6667; cutting moves it toward zero.
        QTest::newRow("quociente negativo cortado para zero")
            << lido("-2").dividido(lido("3"), 4) << "-0.6666" << true;
        QTest::newRow("quociente do maximo") << maximo.dividido(lido("1.0000"), 8)
                                             << "99999999999999.99990000" << true;
        // The dividend has more decimals than the result asks for: 3.561728 is cut to 3.56.
        QTest::newRow("quociente com escala menor que a do dividendo")
            << lido("7.123456").dividido(lido("2"), 2) << "3.56" << true;
        QTest::newRow("inteiros dividem com decimais") << lido("5").dividido(lido("2"), 8) << "2.50000000" << true;
        // A double on either side: the double result, as before.
        QTest::newRow("double na soma") << lido("0.1") + Decimal::aproximado(0.2)
                                        << QString::number(0.1 + 0.2, 'g', 15) << false;
        // The requested scale of 8 has no effect once a double takes part; the text has 15
        // significant digits.
        QTest::newRow("double no quociente") << Decimal::aproximado(1).dividido(lido("3"), 8)
                                             << QString::number(1.0 / 3, 'g', 15) << false;
        // The 18 nines do not fit in 15 significant digits, so the text rounds up to 10^14.
        QTest::newRow("double grande") << Decimal::aproximado(99999999999999.9999) << "100000000000000" << false;
        // Past 38 digits the result is the double one.
        QTest::newRow("produto alem de 38 digitos")
            << lido("99999999999999999999") * lido("99999999999999999999") << "1e+40" << false;
    }

    void contas()
    {
        QFETCH(Decimal, resultado);
        QFETCH(QString, texto);
        QFETCH(bool, exato);
        QCOMPARE(resultado.texto(), texto);
        QCOMPARE(resultado.ehExato(), exato);
    }

    void unidadesNaEscala_data()
    {
        QTest::addColumn<Decimal>("valor");
        QTest::addColumn<int>("escala");
        // Since -1 marks an empty result, no row here can expect a genuine -1.
        QTest::addColumn<qlonglong>("unidades"); // -1: none
        // The units are the value times 10^escala: 0.33335 gives 3333.5, which rounds to 3334.
        // Unlike dividido, this rounds.
        QTest::newRow("metade arredonda para longe do zero") << lido("0.33335") << 4 << 3334LL;
        QTest::newRow("negativo tambem") << lido("-0.33335") << 4 << -3334LL;
        // Rounding happens once, from all the digits; going through 2.5 first would give 3.
        QTest::newRow("abaixo da metade") << lido("2.49999999") << 0 << 2LL;
        QTest::newRow("produto de volta a escala da coluna") << lido("99999999999999.99990000") << 4
                                                             << 999999999999999999LL;
        QTest::newRow("escala maior") << lido("1.5") << 4 << 15000LL;
        // 99999999999999.9999 times 10^6 has 20 digits, more than a signed 64-bit integer holds,
        // so there is no result instead of a wrapped one.
        QTest::newRow("alem de 64 bits") << lido("99999999999999.9999") << 6 << -1LL;
        // A double yields no units even when it is a whole number.
        QTest::newRow("double") << Decimal::aproximado(2) << 0 << -1LL;
    }

    void unidadesNaEscala()
    {
        QFETCH(Decimal, valor);
        QFETCH(int, escala);
        QFETCH(qlonglong, unidades);
        const auto obtidas = valor.unidadesEm(escala);
        QCOMPARE(obtidas.has_value(), unidades != -1);
        if (obtidas)
            QCOMPARE(qlonglong(*obtidas), unidades);
    }

    void comparacao_data()
    {
        QTest::addColumn<Decimal>("a");
        QTest::addColumn<Decimal>("b");
        QTest::addColumn<int>("ordem");
        QTest::newRow("escalas diferentes, iguais") << lido("2.50") << lido("2.5") << 0;
        // Neighbouring doubles near 10^14 lie about 0.016 apart, so a comparison made through
        // double would call these two equal.
        QTest::newRow("no decimo oitavo digito") << lido("99999999999999.9998") << lido("99999999999999.9999") << -1;
        // A default-constructed Decimal compares as zero.
        QTest::newRow("negativo antes de zero") << lido("-0.0001") << Decimal() << -1;
        QTest::newRow("exato e double") << lido("0.5") << Decimal::aproximado(0.25) << 1;
    }

    void comparacao()
    {
        QFETCH(Decimal, a);
        QFETCH(Decimal, b);
        QFETCH(int, ordem);
        QCOMPARE(a.comparar(b), ordem);
        // Swapping the sides must flip the sign, which also tries the double on the left.
        QCOMPARE(b.comparar(a), -ordem);
    }
};

QTEST_GUILESS_MAIN(TstDecimal)
#include "tst_decimal.moc"
