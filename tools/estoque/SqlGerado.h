// The SQL expressions that generate rows inside the database, in the dialect of one engine: a
// series of row numbers to select from, and, as functions of a row number, the stock system's
// codes, days and deterministic pseudo-random numbers. The same numbers give the same values on
// every engine, so a data set is the same wherever it is generated.
#pragma once

#include "sql/Motor.h"

#include <QDate>
#include <QString>
#include <QStringList>

class SqlGerado {
public:
    // semente: picks one sequence of pseudo-random numbers among many.
    SqlGerado(Motor motor, unsigned semente);

    // A FROM item of n rows, alias G, its one column N numbering them from 0 to n - 1 (n at
    // most a thousand million).
    QString serie(qint64 n) const;
    // The row number of the series.
    static QString numero() { return QStringLiteral("G.N"); }

    // a modulo m (a and m not negative).
    QString resto(const QString &a, qint64 m) const;
    // A pseudo-random whole number from 0 to m - 1, fixed by the row number x (below 2^26) and
    // the stream (0 to 31): one stream per quantity drawn, so that two quantities of one row
    // do not follow each other.
    QString sorteio(const QString &x, int fluxo, qint64 m) const;
    // The same as a double.
    QString sorteioReal(const QString &x, int fluxo, qint64 m) const;
    // The number x (not negative) as the stock system writes a code: zero-padded text.
    QString codigo(const QString &x, int digitos = 6) const;
    // The day that many days (a whole number from 0) after the first, as a date.
    QString dia(const QDate &primeiro, const QString &dias) const;
    // The value of the list at x modulo the list's size.
    QString escolha(const QString &x, const QStringList &valores) const;
    // A text as an SQL literal.
    static QString literal(const QString &texto);

private:
    Motor m_motor;
    qint64 m_deslocamento;
};
