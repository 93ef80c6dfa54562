// The program's date format, "dd/mm/yyyy", in both directions.
//
// Reading: day, month and year separated by "/", forming an existing calendar date. Blanks
// around each number are skipped, a blank between two digits is not. Day and month take one
// or two digits; a year of three or four digits is taken as written (at least 1); a year of
// one or two digits gets the century that puts it from 50 years before to 49 years after the
// current year (see Relogio.h). After the year only blanks may follow, or one "/" and blanks.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace Datas {

// The text of an empty masked date field.
inline const QString mascaraVazia = QStringLiteral("  /  /    ");

// A date and a time of day as plain clock values. Every date-time of the program is built
// here, in Qt::UTC, so that no time-zone or daylight-saving rule of the machine ever moves it
// (a local midnight that does not exist, a shift when a driver converts local time) and no
// zone lookup is paid per value.
QDateTime dataHora(const QDate &data, const QTime &hora = QTime(0, 0));

// The end of a day, not included in it: the next day's midnight. A day holds every instant
// before it, whatever its time of day (23:59:59.9995 too, which Firebird and PostgreSQL keep).
QDateTime fimDoDia(const QDate &dia);

// The days of a date or date-time column from the day bound to inicio to the day before the
// instant bound to fim (fimDoDia of the last day): "(COLUNA >= :inicio AND COLUNA < :fim)".
// Every row of those days is inside, whatever its time of day, and on SQLite whatever form its
// text has ('YYYY-MM-DD', then a blank or a 'T' before the time): they all sort from the day's
// text to the next day's.
QString condicaoDias(const QString &coluna, const QString &inicio, const QString &fim);

// The date that a null date column reads as: 30/12/1899 at midnight.
QDateTime dataHoraZero();

// The date the text stands for, or nothing when the text breaks the rule.
std::optional<QDate> lerData(const QString &texto);

// As lerData, but throws ErroConversaoData with the text when it breaks the rule.
QDate paraData(const QString &texto);

// "dd/mm/yyyy", followed by a blank and "hh:mm:ss" when the time of day is not midnight.
QString paraTexto(const QDateTime &valor);
QString paraTexto(const QDate &valor);

} // namespace Datas
