// How values cross between the program and each engine's Qt driver.
//
// Dates: SQLite has no date type; its DATE columns hold 'YYYY-MM-DD' and TIMESTAMP columns
// 'YYYY-MM-DD HH:MM:SS', which compare correctly as text only when bound in those same forms.
// PostgreSQL would shift a local QDateTime to UTC, so it gets the same text and casts it to the
// column's type. Firebird takes the QDateTime as it is.
#pragma once

#include "Motor.h"

#include <QDateTime>
#include <QVariant>

// The value to hand to the driver for a value the program bound.
QVariant valorParaDriver(const QVariant &valor, Motor motor);

// A column value as the program reads it; a null reads as "", 0 or 30/12/1899 00:00.
// colunaDeData: the column is declared as a date or date-time (SQLite hands those back as
// text); its value reads as "dd/mm/yyyy". Any other text is handed back as stored.
QString textoDoValor(const QVariant &valor, bool colunaDeData);
double numeroDoValor(const QVariant &valor);
QDateTime dataHoraDoValor(const QVariant &valor);
