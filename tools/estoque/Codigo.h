// Numeric codes as the stock system writes them: zero-padded text ("000042").
#pragma once

#include <QString>

inline QString codigo(qint64 numero, int digitos = 6)
{
    return QStringLiteral("%1").arg(numero, digitos, 10, QLatin1Char('0'));
}
