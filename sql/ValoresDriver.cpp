/*
 * Converts bound values into the form an engine's driver takes, and column values into text,
 * numbers, decimals or date-times. On the way in, only date-times change. The readers combine the
 * value's own type with FormaCampo, which tells what that type cannot, such as a date that arrived
 * as text. Such text is parsed in dataHoraDoValor(), which throws ErroConversaoData when its form
 * is not known.
 */
#include "ValoresDriver.h"

#include "Datas.h"
#include "Erros.h"

#include <QRegularExpression>

namespace {

// Midnight is written as the date alone, and milliseconds only when there are some: 05/03/2024
// 00:00 gives 2024-03-05, and 14:30 that day gives 2024-03-05 14:30:00.
QString textoIso(const QDateTime &valor)
{
    const QTime hora = valor.time();
    if (hora == QTime(0, 0))
        return valor.date().toString(Qt::ISODate);
    return valor.toString(hora.msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                      : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// SQLite hands dates back as the text they are stored as.
std::optional<QDateTime> lerTextoIso(const QString &texto)
{
    static const QRegularExpression forma(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3})\\d*)?)?)?$"));
    const auto m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate data(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Groups the text lacks are empty and read as 0. The fraction is padded on the right, so .5
    // becomes 500 ms, not 5.
    const QTime hora(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                     m.captured(7).leftJustified(3, QLatin1Char('0')).toInt());
    // The pattern checks only digits: 2024-02-30 matches it and is turned away here.
    if (!data.isValid() || !hora.isValid())
        return std::nullopt;
    return Datas::dataHora(data, hora);
}

} // namespace

QVariant valorParaDriver(const QVariant &valor, Motor motor)
{
    if (valor.typeId() != QMetaType::QDateTime || valor.isNull())
        return valor;
    const QDateTime dataHora = valor.toDateTime();
    if (motor == Motor::Firebird) {
        // As clock values: no local time that a daylight-saving change skipped (a midnight in
        // Brazil) may move or vanish.
        if (dataHora.timeSpec() == Qt::UTC)
            return dataHora;
        return Datas::dataHora(dataHora.date(), dataHora.time());
    }
    return textoIso(dataHora);
}


bool nuloParaODriver(const QVariant &valor)
{
    if (valor.isNull())
        return true;
    // isNull() above does not look inside the value held, so these types are asked themselves; an
    // empty but non-null text is not NULL.
    switch (valor.typeId()) {
    case QMetaType::QString: return valor.toString().isNull();
    case QMetaType::QByteArray: return valor.toByteArray().isNull();
    case QMetaType::QDateTime: return !valor.toDateTime().isValid();
    case QMetaType::QDate: return valor.toDate().isNull();
    case QMetaType::QTime: return !valor.toTime().isValid();
    default: return false;
    }
}


QString textoDoValor(const QVariant &valor, const FormaCampo &forma)
{
    if (valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return Datas::paraTexto(valor.toDate());
    case QMetaType::QDateTime:
        return Datas::paraTexto(dataHoraDoValor(valor));
    case QMetaType::Double:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads as 0.3.
        return QString::number(valor.toDouble(), 'g', 15);
    default:
        break;
    }
    if (forma.data)
        return Datas::paraTexto(dataHoraDoValor(valor));
    QString texto = valor.toString();
    if (forma.fixo) {
        qsizetype fim = texto.size();
        while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
            --fim;
        texto.truncate(fim);
    }
    return texto;
}

double numeroDoValor(const QVariant &valor) { return valor.isNull() ? 0.0 : valor.toDouble(); }

Decimal decimalDoValor(const QVariant &valor, const FormaCampo &forma)
{
    if (!forma.exato)
        return Decimal::aproximado(numeroDoValor(valor));
    if (valor.isNull())
        return Decimal();
    switch (valor.typeId()) {
    case QMetaType::QString:
        // Parsed from the text itself, so its decimals do not pass through a double; that is only
        // the fallback for text deTexto() does not read.
        return Decimal::deTexto(valor.toString()).value_or(Decimal::aproximado(valor.toDouble()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::aproximado(valor.toDouble());
    default:
        return Decimal::exato(valor.toLongLong(), 0);
    }
}

// The converter is registered once, before a Decimal leaves here in a QVariant;
// Descritor::definir() relies on it when it calls toString() on such a value.
QVariant valorDoDecimal(const Decimal &numero)
{
    // The drivers write a value of a type they do not know by its conversion to text.
    static const bool comoTexto = QMetaType::registerConverter<Decimal, QString>(&Decimal::texto);
    Q_UNUSED(comoTexto);
    return numero.ehExato() ? QVariant::fromValue(numero) : QVariant(numero.paraDouble());
}

QDateTime dataHoraDoValor(const QVariant &valor)
{
    if (valor.isNull())
        return Datas::dataHoraZero();
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return Datas::dataHora(valor.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dataHora = valor.toDateTime();
        // Rebuilt from the date and clock time, so the value's own time zone is dropped without
        // shifting the hour.
        return Datas::dataHora(dataHora.date(), dataHora.time());
    }
    default:
        break;
    }
    const QString texto = valor.toString();
    if (const auto lido = lerTextoIso(texto))
        return *lido;
    throw ErroConversaoData(texto);
}
