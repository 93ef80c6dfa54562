#include "Datas.h"

#include "Erros.h"
#include "Relogio.h"

namespace {

// Walks a date text one number at a time, skipping the blanks around each number.
class Leitor {
public:
    explicit Leitor(const QString &texto) : m_texto(texto) {}

    // A number of 1 to maxDigitos digits with optional blanks around it; -1 when there is none
    // or it is longer. Sets digitos to the count of digits read.
    int numero(int maxDigitos, int &digitos)
    {
        pularBrancos();
        int valor = 0;
        digitos = 0;
        while (m_pos < m_texto.size() && m_texto.at(m_pos).isDigit()
               && m_texto.at(m_pos).unicode() < 128) {
            if (++digitos > maxDigitos)
                return -1;
            valor = valor * 10 + (m_texto.at(m_pos).unicode() - '0');
            ++m_pos;
        }
        pularBrancos();
        return digitos == 0 ? -1 : valor;
    }

    bool consumir(QChar c)
    {
        if (m_pos < m_texto.size() && m_texto.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Only blanks, or one "/" and blanks, may follow the year.
    bool fimValido()
    {
        consumir(QLatin1Char('/'));
        pularBrancos();
        return m_pos == m_texto.size();
    }

private:
    void pularBrancos()
    {
        while (m_pos < m_texto.size() && m_texto.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
    }

    const QString &m_texto;
    qsizetype m_pos = 0;
};

// A one- or two-digit year gets the century that puts it from 50 years before to 49 years
// after the current year.
int anoPelaJanela(int doisDigitos)
{
    const int atual = Relogio::hoje().year();
    int ano = (atual - 50) - ((atual - 50) % 100) + doisDigitos;
    if (ano < atual - 50)
        ano += 100;
    return ano;
}

} // namespace

QDateTime Datas::dataHora(const QDate &data, const QTime &hora)
{
    return QDateTime(data, hora, Qt::UTC);
}

QDateTime Datas::fimDoDia(const QDate &dia) { return dataHora(dia.addDays(1)); }

QString Datas::condicaoDias(const QString &coluna, const QString &inicio, const QString &fim)
{
    return QStringLiteral("(%1 >= :%2 AND %1 < :%3)").arg(coluna, inicio, fim);
}

QDateTime Datas::dataHoraZero() { return dataHora(QDate(1899, 12, 30)); }

std::optional<QDate> Datas::lerData(const QString &texto)
{
    Leitor leitor(texto);
    int digitos = 0;
    const int dia = leitor.numero(2, digitos);
    if (dia < 0 || !leitor.consumir(QLatin1Char('/')))
        return std::nullopt;
    const int mes = leitor.numero(2, digitos);
    if (mes < 0 || !leitor.consumir(QLatin1Char('/')))
        return std::nullopt;
    int ano = leitor.numero(4, digitos);
    if (ano < 0 || !leitor.fimValido())
        return std::nullopt;
    if (digitos <= 2)
        ano = anoPelaJanela(ano);
    if (ano < 1 || !QDate::isValid(ano, mes, dia))
        return std::nullopt;
    return QDate(ano, mes, dia);
}

QDate Datas::paraData(const QString &texto)
{
    if (const auto data = lerData(texto))
        return *data;
    throw ErroConversaoData(texto);
}

QString Datas::paraTexto(const QDate &valor) { return valor.toString(QStringLiteral("dd/MM/yyyy")); }

QString Datas::paraTexto(const QDateTime &valor)
{
    QString texto = paraTexto(valor.date());
    if (valor.time() != QTime(0, 0))
        texto += valor.time().toString(QStringLiteral(" hh:mm:ss"));
    return texto;
}
