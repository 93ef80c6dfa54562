/*
 * Composes SQL text and runs none of it: each method takes expressions as strings and returns a
 * larger one, so calls nest, as when the result of sorteio is handed to dia. Only the engine's
 * dialect and a shift derived from the seed are kept, both fixed at construction.
 */
#include "SqlGerado.h"

#include "sql/Dialeto.h"

namespace {

// The prime modulus of the pseudo-random numbers, and the two factors of their polynomial.
constexpr qint64 primo = 2147483647, fatorQuadrado = 48271, fatorLinear = 16807;
// Multiplier of the row number in sorteio: streams 0 to 31 fit between two rows, so no two pairs
// of row and stream share a number.
constexpr int fluxos = 32;

} // namespace

// The product of two 32-bit values fits quint64, and the remainder keeps the shift below the
// modulus.
SqlGerado::SqlGerado(Motor motor, unsigned semente)
    : m_motor(motor), m_deslocamento(qint64((quint64(semente) * 2654435761u) % primo))
{
}

QString SqlGerado::serie(qint64 n) const
{
    const QString ultimo = QString::number(n - 1);
    switch (m_motor) {
    case Motor::PostgreSQL:
        return QStringLiteral("generate_series(0, %1) AS G(N)").arg(ultimo);
    case Motor::SQLite:
        return QStringLiteral("(WITH RECURSIVE S(N) AS (SELECT 0 UNION ALL SELECT N + 1 FROM S "
                              "WHERE N < %1) SELECT N FROM S) G").arg(ultimo);
    case Motor::Firebird: {
        // A recursion goes at most 1024 levels deep there: three digits of base 1000, each
        // counting only as far as n needs (its own recursion, which the join runs again for
        // every row of the digits before it).
        const qint64 unidades = std::min<qint64>(n, 1000);
        // For n = 2500 the digits count 1000, 3 and 1 values; the join makes 3000 numbers and the
        // final WHERE keeps 0 to 2499.
        const qint64 milhares = std::min<qint64>((n + 999) / 1000, 1000), milhoes = (n + 999999) / 1000000;
        const std::pair<const char *, qint64> ate[] = {{"A", unidades}, {"B", milhares}, {"C", milhoes}};
        QStringList digitos;
        for (const auto &[nome, quantos] : ate)
            digitos << QStringLiteral("%1 AS (SELECT 0 AS N FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM %1 WHERE N < %2)")
                           .arg(QLatin1String(nome), QString::number(quantos - 1));
        return QStringLiteral("(WITH RECURSIVE %1 SELECT A.N + 1000 * B.N + 1000000 * C.N AS N "
                              "FROM A CROSS JOIN B CROSS JOIN C WHERE A.N + 1000 * B.N + 1000000 * C.N <= %2) G")
            .arg(digitos.join(QStringLiteral(", ")), ultimo);
    }
    }
    return {};
}

QString SqlGerado::resto(const QString &a, qint64 m) const
{
    // The parentheses keep a sum such as "G.N + 1" whole, since % binds tighter than +.
    if (m_motor == Motor::SQLite)
        return QStringLiteral("((") + a + QStringLiteral(") % ") + QString::number(m) + QLatin1Char(')');
    return QStringLiteral("MOD(%1, %2)").arg(a, QString::number(m));
}

// A polynomial of the second degree over the prime field: the row number and the stream make x
// (below 2^31, so that x * x fits a 64-bit integer), the seed shifts the result.
QString SqlGerado::sorteio(const QString &x, int fluxo, qint64 m) const
{
    // The cast makes the arithmetic 64-bit whatever type the row number has. Row 3 in stream 5
    // gives 3 * 32 + 5 = 101.
    const QString y = QStringLiteral("(CAST(%1 AS BIGINT) * %2 + %3)")
                          .arg(x, QString::number(fluxos), QString::number(fluxo));
    // The square is reduced before it is multiplied, or it would overflow 64 bits. With y = 101
    // and no shift: 10201 * 48271 + 101 * 16807 = 494109978, already below the modulus; for m =
    // 1461 the draw is 1239.
    const QString polinomio = QStringLiteral("%1 * %2 + %3 * %4 + %5")
                                  .arg(resto(y + QStringLiteral(" * ") + y, primo),
                                       QString::number(fatorQuadrado), y,
                                       QString::number(fatorLinear), QString::number(m_deslocamento));
    return resto(resto(polinomio, primo), m);
}

QString SqlGerado::sorteioReal(const QString &x, int fluxo, qint64 m) const
{
    // Without the cast a caller's "/ 100" would divide whole numbers and drop the cents.
    return QStringLiteral("CAST(%1 AS %2)").arg(sorteio(x, fluxo, m), dialetoDe(m_motor).real);
}

QString SqlGerado::codigo(const QString &x, int digitos) const
{
    // x must fit in the given digits: LPAD cuts longer text, while PRINTF lets it grow.
    switch (m_motor) {
    case Motor::SQLite:
        return QStringLiteral("PRINTF('%0") + QString::number(digitos) + QStringLiteral("d', ") + x + QLatin1Char(')');
    case Motor::Firebird:
        return QStringLiteral("LPAD(CAST(%1 AS VARCHAR(20)), %2, '0')").arg(x, QString::number(digitos));
    case Motor::PostgreSQL:
        return QStringLiteral("LPAD(CAST(%1 AS TEXT), %2, '0')").arg(x, QString::number(digitos));
    }
    return {};
}

// From 2021-01-01, 1460 days lead to 2024-12-31, so a draw below 1461 stays within those four
// years.
QString SqlGerado::dia(const QDate &primeiro, const QString &dias) const
{
    const QString data = primeiro.toString(Qt::ISODate);
    switch (m_motor) {
    case Motor::SQLite:
        return QStringLiteral("DATE('%1', '+' || (%2) || ' days')").arg(data, dias);
    case Motor::Firebird:
        return QStringLiteral("DATEADD(DAY, CAST(%1 AS INTEGER), DATE '%2')").arg(dias, data);
    case Motor::PostgreSQL:
        return QStringLiteral("(DATE '%1' + CAST(%2 AS INTEGER))").arg(data, dias);
    }
    return {};
}

// The list must not be empty, as its size is the modulus. With E, E, S, row 5 leaves 2 and takes
// 'S'; the branches cover every remainder, so no ELSE is needed.
QString SqlGerado::escolha(const QString &x, const QStringList &valores) const
{
    QString casos;
    for (qsizetype i = 0; i < valores.size(); ++i)
        casos += QStringLiteral(" WHEN %1 THEN %2").arg(QString::number(i), literal(valores.at(i)));
    return QStringLiteral("CASE %1%2 END").arg(resto(x, valores.size()), casos);
}

QString SqlGerado::literal(const QString &texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}
