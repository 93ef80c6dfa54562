// The description of a statement's columns or parameters (an XSQLDA) with the memory its
// values live in, and the conversion of those values to and from Qt's.
//
// Columns: after describing, reservar() gives each column a buffer; valor(i) reads the current
// row's value: text in the connection's character set as QString, scaled NUMERIC/DECIMAL as
// the text of all its decimals when read exactly (QSql::HighPrecision: "99999999999999.9999"),
// else as double, SMALLINT and INTEGER as int, BIGINT as qlonglong, DATE as QDate, TIME as QTime,
// TIMESTAMP as a QDateTime of the same clock values in UTC (no time zone ever moves it), text
// BLOBs as QString, other BLOBs as QByteArray, BOOLEAN as bool; a null as a null QVariant of
// that type. CHAR values come back as the server sends them, blank-padded.
//
// Parameters: definir() fills every parameter from a QVariant: a null one (or a null text,
// bytes, date or time, as Qt's own drivers take them) is sent as null, any other in the form
// that its Qt type has (text, integer, double, date, time, date-time, bytes), and the server
// converts it to the parameter's type; an exact Decimal for an exact parameter is rounded to
// the parameter's scale (half away from zero, as the server rounds), else sent as its text. A text or bytes for a BLOB parameter is
// written as a new BLOB first.
#pragma once

#include <QByteArray>
#include <QSqlField>
#include <QVariant>
#include <ibase.h>
#include <memory>
#include <vector>

class Ligacao;

class Descritor {
public:
    Descritor();
    ~Descritor();
    Descritor(const Descritor &) = delete;
    Descritor &operator=(const Descritor &) = delete;

    XSQLDA *da() { return m_da.get(); }
    // The XSQLDA to describe into: describing again forgets the earlier description.
    XSQLDA *paraDescrever()
    {
        m_descritos.clear();
        return m_da.get();
    }
    int quantidade() const { return m_da->sqld; }
    // Whether the description holds every entry; otherwise ampliar() and describe again.
    bool completo() const { return m_da->sqld <= m_da->sqln; }
    void ampliar();

    void reservar();
    bool nulo(int i) const;
    QVariant valor(int i, Ligacao &ligacao, isc_tr_handle *transacao, bool exato) const;
    QSqlField campo(int i) const;

    void definir(const QVariantList &valores, Ligacao &ligacao, isc_tr_handle *transacao);

private:
    struct Liberar {
        void operator()(XSQLDA *da) const { std::free(da); }
    };
    std::unique_ptr<XSQLDA, Liberar> m_da;
    std::vector<std::vector<char>> m_dados;
    std::vector<ISC_SHORT> m_indicadores;
    std::vector<XSQLVAR> m_descritos; // parameters: the description as the server gave it
};
