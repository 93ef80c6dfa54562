// A number as the database holds it: exact, a whole count of units of 10^-escala (a NUMERIC,
// DECIMAL or integer column), or approximate, a double (a DOUBLE PRECISION or FLOAT column, and
// every number on SQLite, which keeps no exact decimals).
//
// Arithmetic follows SQL's rule: two exact numbers give an exact result, a double on either
// side a double, computed as a double exactly as the program computed before it knew exact
// numbers. An exact sum or difference has the larger scale of the two, a product the sum of
// their scales (two NUMERIC(18,4) give 36 digits, which an exact value holds: up to 38).
// Exact division is by a stated scale (dividido). A result that would pass 38 digits becomes a
// double, and so does a text of more digits than that.
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <optional>

__extension__ typedef __int128 InteiroDecimal; // GCC's and Clang's 128-bit integer

class Decimal {
public:
    // The exact zero.
    Decimal() = default;
    static Decimal exato(InteiroDecimal unidades, int escala);
    static Decimal aproximado(double valor);
    // A decimal text as the servers write one: an optional sign, digits, an optional point and
    // decimals ("-12.5000", "3", ".5"); its scale is the number of its decimals. Nothing for any
    // other text.
    static std::optional<Decimal> deTexto(QStringView texto);

    bool ehExato() const { return m_exato; }
    // The number of decimals of an exact value; 0 for a double.
    int escala() const { return m_exato ? m_escala : 0; }
    double paraDouble() const;
    // An exact value with all its decimals ("99999999999999.9999", "-0.50"); a double with 15
    // significant digits, as the program has always written one ("2.5", "100000000000000").
    QString texto() const;

    Decimal operator+(const Decimal &outro) const;
    Decimal operator-(const Decimal &outro) const;
    Decimal operator*(const Decimal &outro) const;
    Decimal operator-() const;
    // The quotient: of two exact numbers, cut (toward zero) after `escala` decimals, exactly;
    // otherwise the double quotient. The divisor is not zero.
    Decimal dividido(const Decimal &divisor, int escala) const;

    // An exact value in units of 10^-escala, rounded half away from zero as the servers round
    // one into a column of that scale; nothing for a double or beyond 64 bits.
    std::optional<qint64> unidadesEm(int escala) const;

    // Compare by value, whatever the scales (2.50 equals 2.5) or kinds.
    int comparar(const Decimal &outro) const;
    bool operator==(const Decimal &outro) const { return comparar(outro) == 0; }
    bool operator!=(const Decimal &outro) const { return comparar(outro) != 0; }
    bool operator<(const Decimal &outro) const { return comparar(outro) < 0; }
    bool operator>(const Decimal &outro) const { return comparar(outro) > 0; }
    bool operator>=(const Decimal &outro) const { return comparar(outro) >= 0; }
    bool ehZero() const { return m_exato ? m_unidades == 0 : m_real == 0; }

private:
    InteiroDecimal m_unidades = 0;
    int m_escala = 0;
    double m_real = 0;
    bool m_exato = true;
};

Q_DECLARE_METATYPE(Decimal)
