/*
 * Does arithmetic on 128-bit counts of decimal units and gives way to double when an operand is
 * already a double or an exact step would pass 38 digits. Each operator first brings its operands
 * to a common scale or checks the resulting one, then works on the whole units, so no binary
 * rounding enters an exact result. An approximate value stays approximate: no operation here turns
 * a double back into units. Comparison and subtraction both rest on the addition, and the
 * conversion to double on the text form.
 */
#include "Decimal.h"

#include <cmath>
#include <limits>

namespace {

using Inteiro = InteiroDecimal;

constexpr int maximoDigitos = 38; // what a 128-bit integer always holds

// 10^n for 0 <= n <= 38.
Inteiro potencia(int n)
{
    Inteiro p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Inteiro modulo(Inteiro valor) { return valor < 0 ? -valor : valor; }

// The value times 10^n, or nothing when it would pass 38 digits.
std::optional<Inteiro> ampliado(Inteiro valor, int n)
{
    // Answered before potencia is called, whose result fits only up to 10^38. Zero stays zero at
    // any scale.
    if (n > maximoDigitos)
        return valor == 0 ? std::optional<Inteiro>(0) : std::nullopt;
    Inteiro resultado;
    // The overflow test comes first, so resultado is examined only when the product fitted. The
    // second test is still needed: 128 bits reach about 1.7 * 10^38, past the 38-digit limit.
    if (__builtin_mul_overflow(valor, potencia(n), &resultado) || modulo(resultado) >= potencia(maximoDigitos))
        return std::nullopt;
    return resultado;
}

// Expects a value that is not negative, since % would give negative remainders; texto passes the
// modulus and adds the sign itself. Zero still yields "0".
QString digitos(Inteiro valor)
{
    QString texto;
    do {
        texto.prepend(QLatin1Char(char('0' + int(valor % 10))));
        valor /= 10;
    } while (valor != 0);
    return texto;
}

} // namespace

Decimal Decimal::exato(Inteiro unidades, int escala)
{
    Decimal d;
    d.m_unidades = unidades;
    d.m_escala = escala;
    return d;
}

Decimal Decimal::aproximado(double valor)
{
    Decimal d;
    d.m_real = valor;
    d.m_exato = false;
    return d;
}

std::optional<Decimal> Decimal::deTexto(QStringView texto)
{
    qsizetype i = 0;
    const bool negativo = i < texto.size() && texto.at(i) == QLatin1Char('-');
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        ++i;
    Inteiro unidades = 0;
    int algarismos = 0, escala = 0;
    bool ponto = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('.') && !ponto) {
            ponto = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Leading zeros do not count toward the 38 digits: "000.05" has one, with scale 2.
        if (unidades != 0 || c != QLatin1Char('0'))
            ++algarismos;
        unidades = unidades * 10 + (c.unicode() - '0');
        escala += ponto ? 1 : 0;
        if (algarismos > maximoDigitos || escala > maximoDigitos)
            return aproximado(texto.toDouble());
    }
    if (algarismos == 0 && !texto.contains(QLatin1Char('0')))
        return std::nullopt; // no digit at all
    return exato(negativo ? -unidades : unidades, escala);
}

double Decimal::paraDouble() const
{
    if (!m_exato)
        return m_real;
    // Through the exact text: the nearest double, as the servers convert it.
    return texto().toDouble();
}

QString Decimal::texto() const
{
    if (!m_exato)
        return QString::number(m_real, 'g', 15);
    // Padding to one digit more than the scale leaves a digit before the point: -5 units at scale
    // 2 become "005", then "0.05", then "-0.05".
    QString texto = digitos(modulo(m_unidades)).rightJustified(m_escala + 1, QLatin1Char('0'));
    if (m_escala > 0)
        texto.insert(texto.size() - m_escala, QLatin1Char('.'));
    return m_unidades < 0 ? QLatin1Char('-') + texto : texto;
}

Decimal Decimal::operator+(const Decimal &outro) const
{
    if (!m_exato || !outro.m_exato)
        return aproximado(paraDouble() + outro.paraDouble());
    const int escala = std::max(m_escala, outro.m_escala);
    // 2.5 + 0.25 at scale 2 is 250 + 25 = 275 units, or 2.75.
    const auto a = ampliado(m_unidades, escala - m_escala);
    const auto b = ampliado(outro.m_unidades, escala - outro.m_escala);
    Inteiro soma;
    if (!a || !b || __builtin_add_overflow(*a, *b, &soma) || modulo(soma) >= potencia(maximoDigitos))
        return aproximado(paraDouble() + outro.paraDouble());
    return exato(soma, escala);
}

Decimal Decimal::operator-() const
{
    return m_exato ? exato(-m_unidades, m_escala) : aproximado(-m_real);
}

Decimal Decimal::operator-(const Decimal &outro) const
{
    if (!m_exato || !outro.m_exato)
        return aproximado(paraDouble() - outro.paraDouble());
    return *this + -outro;
}

Decimal Decimal::operator*(const Decimal &outro) const
{
    Inteiro produto;
    if (!m_exato || !outro.m_exato || m_escala + outro.m_escala > maximoDigitos
        || __builtin_mul_overflow(m_unidades, outro.m_unidades, &produto)
        || modulo(produto) >= potencia(maximoDigitos))
        return aproximado(paraDouble() * outro.paraDouble());
    return exato(produto, m_escala + outro.m_escala);
}

Decimal Decimal::dividido(const Decimal &divisor, int escala) const
{
    if (!m_exato || !divisor.m_exato)
        return aproximado(paraDouble() / divisor.paraDouble());
    // The quotient's units: this * 10^escala / divisor, both counted in units of the finer scale.
    const int expoente = escala + divisor.m_escala - m_escala;
    // Only one side is ever enlarged, so no negative power is needed. 10 / 0.25 to 1 decimal has
    // exponent 3: 10000 / 25 = 400, or 40.0. 1.0000 / 2 to 1 decimal has exponent -3: 10000 / 2000
    // = 5, or 0.5.
    const auto dividendo = ampliado(m_unidades, std::max(0, expoente));
    const auto divisorAmpliado = ampliado(divisor.m_unidades, std::max(0, -expoente));
    if (!dividendo || !divisorAmpliado)
        return aproximado(paraDouble() / divisor.paraDouble());
    return exato(*dividendo / *divisorAmpliado, escala); // C++ cuts toward zero
}

std::optional<qint64> Decimal::unidadesEm(int escala) const
{
    if (!m_exato)
        return std::nullopt;
    Inteiro unidades = m_unidades;
    if (escala >= m_escala) {
        const auto ampliadas = ampliado(m_unidades, escala - m_escala);
        if (!ampliadas)
            return std::nullopt;
        unidades = *ampliadas;
    } else {
        const Inteiro divisor = potencia(std::min(m_escala - escala, maximoDigitos));
        const Inteiro resto = m_unidades % divisor;
        unidades = m_unidades / divisor;
        // The remainder carries the sign of the value, hence the modulus. 2.345 to 2 decimals: 234
        // with remainder 5, and 10 >= 10 gives 235; -2.345 gives -235.
        if (modulo(resto) * 2 >= divisor)
            unidades += m_unidades < 0 ? -1 : 1;
    }
    // Checked in 128 bits, before the cast could cut the value.
    if (unidades > std::numeric_limits<qint64>::max() || unidades < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return qint64(unidades);
}

int Decimal::comparar(const Decimal &outro) const
{
    if (m_exato && outro.m_exato) {
        const Decimal diferenca = *this - outro;
        if (diferenca.m_exato)
            return diferenca.m_unidades < 0 ? -1 : diferenca.m_unidades > 0 ? 1 : 0;
    }
    // Reached when either side is a double, or when the exact difference would pass 38 digits.
    const double a = paraDouble(), b = outro.paraDouble();
    return a < b ? -1 : a > b ? 1 : 0;
}
