// How values cross between the program and each engine's Qt driver.
//
// Dates: SQLite has no date type; its DATE columns hold 'YYYY-MM-DD' and TIMESTAMP columns
// 'YYYY-MM-DD HH:MM:SS', which compare correctly as text only when bound in those same forms.
// PostgreSQL would shift a local QDateTime to UTC, so it gets the same text and casts it to the
// column's type. Firebird takes a QDateTime of the same clock values in UTC.
#pragma once

#include "Decimal.h"
#include "Motor.h"

#include <QDateTime>
#include <QVariant>

// The value to hand to the driver for a value the program bound.
QVariant valorParaDriver(const QVariant &valor, Motor motor);

// Whether Qt's drivers send the value as SQL NULL: an invalid value, or a null text, byte
// array, date or time (the program's own Firebird driver takes them alike).
bool nuloParaODriver(const QVariant &valor);

// What the program must know of a result's field to give back its values as stored.
struct FormaCampo {
    // A date or date-time column that the driver hands back as text (SQLite).
    bool data = false;
    // Fixed-width text (CHAR(n)): its trailing blanks are padding, as SQL compares it.
    bool fixo = false;
    // An exact number (NUMERIC, DECIMAL, an integer) that the driver hands over whole: as the
    // text of its decimals (Firebird's and PostgreSQL's NUMERIC, read with QSql::HighPrecision)
    // or as an integer. Never on SQLite, which keeps no exact decimals.
    bool exato = false;
    // The decimals of an exact number's column (NUMERIC(18,4): 4; an integer: 0).
    int escala = 0;
};

// A column value as the program reads it; a null reads as "", 0 or 30/12/1899 00:00.
// A date column's value reads as "dd/mm/yyyy". A fixed-width text reads without its trailing
// blanks (a CHAR value of blanks reads as empty text); any other text is handed back exactly
// as stored.
QString textoDoValor(const QVariant &valor, const FormaCampo &forma);
inline QString textoDoValor(const QVariant &valor, bool colunaDeData)
{
    return textoDoValor(valor, FormaCampo{colunaDeData});
}
double numeroDoValor(const QVariant &valor);
// A number column's value as the database holds it (Decimal.h): exact where the column is, a
// double otherwise; a null reads as 0.
Decimal decimalDoValor(const QVariant &valor, const FormaCampo &forma);
// The value to bind for a number: an exact one as a Decimal, which the drivers write as the
// text of its decimals, unquoted (a number to PostgreSQL, which would refuse '0.5' for an
// INTEGER), for the server to convert to the column's type, rounding once as the column
// rounds; a double as a double.
QVariant valorDoDecimal(const Decimal &numero);
QDateTime dataHoraDoValor(const QVariant &valor);
