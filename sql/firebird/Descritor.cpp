/*
 * Moves values between QVariant and the XSQLDA blocks through which Firebird's client takes
 * parameters and returns columns. Once a statement is described, ampliar() makes room if the block
 * is too small and reservar() gives each column a buffer; after a fetch, nulo() and valor() decode
 * the row. For parameters, definir() encodes a list of values before execution. The XSQLVAR
 * entries hold bare pointers into m_dados and m_indicadores, so that memory must stay in place
 * while the client uses the block. Blob contents travel apart, in segments, and only their ids
 * pass through the buffers.
 */
#include "Descritor.h"

#include "ClienteFirebird.h"
#include "Ligacao.h"
#include "sql/Decimal.h"
#include "sql/ValoresDriver.h"

#include <QDateTime>
#include <cmath>
#include <cstring>

namespace {

// Firebird counts days from 17/11/1858 and times in ten-thousandths of a second.
const QDate diaZero(1858, 11, 17);
// Both sides meet in milliseconds: 12:00:00.5 is 43,200,500 ms, or 432,005,000 units. Reading
// divides as integers, so units below a millisecond are dropped.
constexpr qint64 fracoesPorMs = 10;

QDate dataDe(ISC_DATE dias) { return diaZero.addDays(dias); }
QTime horaDe(ISC_TIME fracoes) { return QTime::fromMSecsSinceStartOfDay(int(fracoes / fracoesPorMs)); }
ISC_DATE diasDe(const QDate &data) { return ISC_DATE(diaZero.daysTo(data)); }
ISC_TIME fracoesDe(const QTime &hora) { return ISC_TIME(hora.msecsSinceStartOfDay() * fracoesPorMs); }

// The lowest bit of sqltype marks a column that may be null; with it cleared, a nullable VARCHAR
// (449) compares equal to SQL_VARYING (448).
int tipoBase(const XSQLVAR &var) { return var.sqltype & ~1; }

// The most bytes a character takes in the text's character set (its id in the subtype).
int bytesPorCaractere(const XSQLVAR &var)
{
    switch (var.sqlsubtype & 0xff) {
    case 3: return 3; // UNICODE_FSS
    case 4: return 4; // UTF8
    case 5: case 6: case 44: case 56: case 57: case 64: case 67: case 68: return 2;
    default: return 1;
    }
}

// An exact number: SMALLINT, INTEGER or BIGINT, scaled (NUMERIC, DECIMAL) or not.
bool exato(const XSQLVAR &var)
{
    return tipoBase(var) == SQL_SHORT || tipoBase(var) == SQL_LONG || tipoBase(var) == SQL_INT64;
}

// Text of the character set OCTETS is bytes, not characters.
bool octetos(const XSQLVAR &var)
{
    return (tipoBase(var) == SQL_TEXT || tipoBase(var) == SQL_VARYING) && (var.sqlsubtype & 0xff) == 1;
}

// Reads a whole blob within the given transaction. isc_segment is no failure: the segment was
// larger than the buffer, and its rest comes with the next call.
QByteArray lerBlob(Ligacao &ligacao, isc_tr_handle *transacao, ISC_QUAD id)
{
    isc_blob_handle blob = 0;
    Status status;
    clienteFirebird().isc_open_blob2(&status, ligacao.banco(), transacao, &blob, &id, 0, nullptr);
    status.verificar();
    QByteArray conteudo;
    char pedaco[32768];
    for (;;) {
        unsigned short lidos = 0;
        const ISC_STATUS r = clienteFirebird().isc_get_segment(&status, &blob, &lidos, sizeof pedaco, pedaco);
        if (r != 0 && r != isc_segment && r != isc_segstr_eof)
            break;
        conteudo.append(pedaco, lidos);
        if (r == isc_segstr_eof)
            break;
    }
    // Taken before the close, which has a Status of its own, so that closing cannot overwrite the
    // reading error.
    const FalhaFirebird falha = status.falhou() && status.codigo() != isc_segment
                                        && status.codigo() != isc_segstr_eof
                                    ? status.falha()
                                    : FalhaFirebird{};
    Status fechamento;
    clienteFirebird().isc_close_blob(&fechamento, &blob);
    if (!falha.texto.isEmpty())
        throw falha;
    return conteudo;
}

// Creates a blob and returns its id, which is what the parameter carries. Segment lengths are
// 16-bit, so the content is cut up: 70,000 bytes go as 32,767, 32,767 and 4,466. Empty content
// skips the loop and leaves an empty blob.
ISC_QUAD gravarBlob(Ligacao &ligacao, isc_tr_handle *transacao, const QByteArray &conteudo)
{
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    Status status;
    clienteFirebird().isc_create_blob2(&status, ligacao.banco(), transacao, &blob, &id, 0, nullptr);
    status.verificar();
    constexpr qsizetype maximo = 32767;
    for (qsizetype inicio = 0; inicio < conteudo.size() && !status.falhou(); inicio += maximo) {
        const auto tamanho = std::min(maximo, conteudo.size() - inicio);
        clienteFirebird().isc_put_segment(&status, &blob, static_cast<unsigned short>(tamanho),
                        conteudo.constData() + inicio);
    }
    // A half-written blob is cancelled, not closed; the separate Status keeps the first error for
    // the throw.
    if (status.falhou()) {
        Status cancelamento;
        clienteFirebird().isc_cancel_blob(&cancelamento, &blob);
        throw status.falha();
    }
    clienteFirebird().isc_close_blob(&status, &blob);
    status.verificar();
    return id;
}

} // namespace

// Starts with room for one column. Describing a statement puts the real count in sqld; when that
// exceeds sqln, ampliar() is needed.
Descritor::Descritor() : m_da(static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1))))
{
    m_da->version = SQLDA_VERSION1;
    m_da->sqln = 1;
}

Descritor::~Descritor() = default;

void Descritor::ampliar()
{
    // Read before reset() frees the old block. The new one is zeroed, so the statement must be
    // described again before reservar().
    const ISC_SHORT n = m_da->sqld;
    m_da.reset(static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n))));
    m_da->version = SQLDA_VERSION1;
    m_da->sqln = n;
}

// Both vectors get their full size before any address is taken: growing m_indicadores later could
// leave sqlind pointing at freed memory.
void Descritor::reservar()
{
    const int n = quantidade();
    m_dados.assign(std::size_t(n), {});
    m_indicadores.assign(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &var = m_da->sqlvar[i];
        // A VARCHAR's buffer starts with a two-byte length that sqllen leaves out: VARCHAR(10) in
        // UTF8 has sqllen 40 and needs 42.
        const int extra = tipoBase(var) == SQL_VARYING ? 2 : 0;
        // At least a byte: a zero-width column (an empty literal) still needs an address.
        m_dados[std::size_t(i)] = std::vector<char>(std::size_t(std::max(1, var.sqllen + extra)));
        var.sqldata = m_dados[std::size_t(i)].data();
        var.sqlind = &m_indicadores[std::size_t(i)];
    }
}

bool Descritor::nulo(int i) const
{
    const XSQLVAR &var = m_da->sqlvar[i];
    return (var.sqltype & 1) && *var.sqlind < 0;
}

// Decodes column i of the current row. The transaction serves only to read blobs, so it must still
// be open for them. A null comes back as a null of the column's type.
QVariant Descritor::valor(int i, Ligacao &ligacao, isc_tr_handle *transacao, bool exato) const
{
    const XSQLVAR &var = m_da->sqlvar[i];
    if (nulo(i))
        return QVariant(campo(i).metaType());
    const char *dados = var.sqldata;
    const auto ler = [dados](auto zero) {
        std::memcpy(&zero, dados, sizeof zero);
        return zero;
    };
    // A stored 1234 with sqlscale -2 means 12.34, given as text when exato is set and as a double
    // otherwise. The parameter exato hides the function of that name in this method.
    const auto escalado = [&var, exato](auto inteiro) -> QVariant {
        if (var.sqlscale == 0)
            return QVariant::fromValue(inteiro);
        if (exato)
            return Decimal::exato(inteiro, -var.sqlscale).texto();
        return double(inteiro) / std::pow(10.0, -var.sqlscale);
    };
    // Tested before the text types, or the bytes would be decoded as characters. Nothing is
    // trimmed, since a trailing blank may be data here.
    if (octetos(var))
        return tipoBase(var) == SQL_TEXT ? QByteArray(dados, var.sqllen)
                                         : QByteArray(dados + 2, ler(ISC_USHORT{}));
    switch (tipoBase(var)) {
    case SQL_TEXT: {
        // The server pads to the bytes its declared width could take; hand the value back at
        // that width, as other engines give a CHAR(n).
        QString texto = ligacao.texto(dados, var.sqllen);
        // CHAR(10) in UTF8 has sqllen 40, so "abc" arrives with 37 blanks; cutting back to 40 / 4
        // = 10 characters leaves 7 of them.
        const qsizetype largura = var.sqllen / bytesPorCaractere(var);
        qsizetype fim = texto.size();
        while (fim > largura && texto.at(fim - 1) == QLatin1Char(' '))
            --fim;
        texto.truncate(fim);
        return texto;
    }
    case SQL_VARYING:
        return ligacao.texto(dados + 2, ler(ISC_USHORT{}));
    case SQL_SHORT:
        return escalado(int(ler(ISC_SHORT{})));
    case SQL_LONG:
        return escalado(int(ler(ISC_LONG{})));
    case SQL_INT64:
        return escalado(qlonglong(ler(ISC_INT64{})));
    case SQL_FLOAT:
        return double(ler(float{}));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ler(double{});
    case SQL_TYPE_DATE:
        return dataDe(ler(ISC_DATE{}));
    case SQL_TYPE_TIME:
        return horaDe(ler(ISC_TIME{}));
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP t = ler(ISC_TIMESTAMP{});
        // Marked as UTC so that the clock values hold even where local time skips that hour.
        return QDateTime(dataDe(t.timestamp_date), horaDe(t.timestamp_time), Qt::UTC);
    }
    case SQL_BOOLEAN:
        return *dados != 0;
    case SQL_BLOB: {
        const QByteArray conteudo = lerBlob(ligacao, transacao, ler(ISC_QUAD{}));
        if (var.sqlsubtype == 1)
            return ligacao.texto(conteudo.constData(), conteudo.size());
        return conteudo;
    }
    default:
        // A null returns before this, and campo() describes such a column as UnknownType without
        // failing, so only reading an actual value throws.
        throw FalhaFirebird{QStringLiteral("a coluna %1 tem um tipo (%2) que o programa não lê")
                                .arg(QString::fromUtf8(var.aliasname, var.aliasname_length))
                                .arg(var.sqltype)};
    }
}

QSqlField Descritor::campo(int i) const
{
    const XSQLVAR &var = m_da->sqlvar[i];
    QMetaType::Type tipo = QMetaType::QString;
    // In bytes at first; for character text it is turned into characters below, so 40 bytes of
    // UTF8 give 10.
    int largura = var.sqllen;
    switch (tipoBase(var)) {
    case SQL_TEXT:
    case SQL_VARYING:
        if (octetos(var))
            tipo = QMetaType::QByteArray;
        else
            largura = var.sqllen / bytesPorCaractere(var);
        break;
    case SQL_SHORT:
    case SQL_LONG:
        tipo = var.sqlscale ? QMetaType::Double : QMetaType::Int;
        break;
    case SQL_INT64:
        tipo = var.sqlscale ? QMetaType::Double : QMetaType::LongLong;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        tipo = QMetaType::Double;
        break;
    case SQL_TYPE_DATE: tipo = QMetaType::QDate; break;
    case SQL_TYPE_TIME: tipo = QMetaType::QTime; break;
    case SQL_TIMESTAMP: tipo = QMetaType::QDateTime; break;
    case SQL_BOOLEAN: tipo = QMetaType::Bool; break;
    case SQL_BLOB:
        tipo = var.sqlsubtype == 1 ? QMetaType::QString : QMetaType::QByteArray;
        largura = -1;
        break;
    default:
        tipo = QMetaType::UnknownType;
        break;
    }
    QSqlField campo(QString::fromUtf8(var.aliasname, var.aliasname_length), QMetaType(tipo),
                    QString::fromUtf8(var.relname, var.relname_length));
    campo.setSqlType(var.sqltype);
    campo.setLength(largura);
    campo.setPrecision(-var.sqlscale);
    campo.setRequiredStatus((var.sqltype & 1) ? QSqlField::Optional : QSqlField::Required);
    return campo;
}

// Encodes one value per parameter, in order. Many values are declared by their own type, not the
// column's, and the server converts them. Texts and byte arrays for blob parameters are written as
// blobs in this transaction at once, so the command must run in it too.
void Descritor::definir(const QVariantList &valores, Ligacao &ligacao, isc_tr_handle *transacao)
{
    const int n = quantidade();
    if (valores.size() != n)
        throw FalhaFirebird{QStringLiteral("o comando tem %1 parâmetros e recebeu %2 valores")
                                .arg(n).arg(valores.size())};
    // The encoding below overwrites the descriptions, so the server's are copied here and reused
    // by later calls with the same count.
    if (m_descritos.size() != std::size_t(n))
        m_descritos.assign(m_da->sqlvar, m_da->sqlvar + n);
    m_dados.assign(std::size_t(n), {});
    m_indicadores.assign(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &var = m_da->sqlvar[i];
        // Otherwise an INTEGER once bound as a double would stay SQL_DOUBLE, and the type tests
        // below would judge the earlier value.
        var = m_descritos[std::size_t(i)]; // as the server described it, whatever went before
        const QVariant &valor = valores.at(i);
        std::vector<char> &dados = m_dados[std::size_t(i)];
        // Declares the parameter as tipo, holding the raw bytes of bruto. The lowest bit makes the
        // client heed the indicator, and scale 0 keeps the column's scale from being applied to a
        // value that is not scaled.
        const auto guardar = [&](int tipo, const auto &bruto) {
            dados.resize(sizeof bruto);
            std::memcpy(dados.data(), &bruto, sizeof bruto);
            var.sqltype = ISC_SHORT(tipo | 1);
            var.sqlscale = 0;
            var.sqllen = ISC_SHORT(sizeof bruto);
        };
        const auto guardarBytes = [&](const QByteArray &bytes, ISC_SHORT conjunto) {
            // sqllen is a signed 16-bit number: a greater size would not fit in it.
            if (bytes.size() > 32767)
                throw FalhaFirebird{QStringLiteral("um valor de texto passa de 32767 bytes")};
            dados.assign(bytes.begin(), bytes.end());
            var.sqltype = SQL_TEXT | 1;
            var.sqlscale = 0;
            var.sqllen = ISC_SHORT(bytes.size());
            var.sqlsubtype = conjunto;
        };
        const bool paraTexto = tipoBase(var) == SQL_TEXT || tipoBase(var) == SQL_VARYING;
        const bool paraBlob = tipoBase(var) == SQL_BLOB;
        const bool nulo = nuloParaODriver(valor);
        m_indicadores[std::size_t(i)] = nulo ? -1 : 0;
        var.sqlind = &m_indicadores[std::size_t(i)];
        if (nulo) {
            var.sqltype |= 1;
            // The type stays the server's; the two extra bytes cover a VARCHAR's length prefix.
            dados.assign(std::size_t(var.sqllen) + 2, 0);
        } else if (paraTexto && valor.typeId() != QMetaType::QByteArray) {
            // The program's own text of the value, not the server's (a double would come back
            // with all its digits).
            guardarBytes(ligacao.bytes(valor.toString()), var.sqlsubtype);
        } else if (paraBlob && (valor.typeId() == QMetaType::QString
                                || valor.typeId() == QMetaType::QByteArray)) {
            const QByteArray conteudo = valor.typeId() == QMetaType::QString
                                            ? ligacao.bytes(valor.toString())
                                            : valor.toByteArray();
            guardar(SQL_BLOB, gravarBlob(ligacao, transacao, conteudo));
        } else {
            switch (valor.typeId()) {
            case QMetaType::Bool:
                if (tipoBase(var) == SQL_BOOLEAN)
                    guardar(SQL_BOOLEAN, char(valor.toBool()));
                else
                    guardar(SQL_INT64, ISC_INT64(valor.toBool()));
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                // ULongLong is not among these cases: its upper half does not fit ISC_INT64, and
                // it goes as text below.
                guardar(SQL_INT64, ISC_INT64(valor.toLongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                guardar(SQL_DOUBLE, valor.toDouble());
                break;
            case QMetaType::QDate:
                guardar(SQL_TYPE_DATE, diasDe(valor.toDate()));
                break;
            case QMetaType::QTime:
                guardar(SQL_TYPE_TIME, fracoesDe(valor.toTime()));
                break;
            case QMetaType::QDateTime: {
                // The clock values as given: no time zone moves them.
                const QDateTime momento = valor.toDateTime();
                guardar(SQL_TIMESTAMP,
                        ISC_TIMESTAMP{diasDe(momento.date()), fracoesDe(momento.time())});
                break;
            }
            case QMetaType::QByteArray:
                guardarBytes(valor.toByteArray(), 1); // OCTETS
                break;
            default:
                // For a NUMERIC(18,2) parameter, 12.5 goes as the integer 1250 with sqlscale -2.
                // For one that is not an exact number, such as DOUBLE PRECISION, a Decimal goes on
                // to the text below.
                if (valor.metaType() == QMetaType::fromType<Decimal>() && exato(var)) {
                    // Rounded to the parameter's scale here: the server reads a text of more
                    // digits than 64 bits hold as out of range, even where the scale would fit it.
                    const auto unidades = valor.value<Decimal>().unidadesEm(-var.sqlscale);
                    if (!unidades)
                        throw FalhaFirebird{QStringLiteral("o número %1 não cabe no parâmetro")
                                                .arg(valor.value<Decimal>().texto())};
                    // guardar() sets the scale to 0, which would make 12.50 arrive as 1250, so the
                    // column's scale is put back after it.
                    const ISC_SHORT escala = var.sqlscale;
                    guardar(SQL_INT64, ISC_INT64(*unidades));
                    var.sqlscale = escala;
                    break;
                }
                // Text in the connection's character set, for the server to convert.
                guardarBytes(ligacao.bytes(valor.toString()), 0);
                break;
            }
        }
        if (dados.empty())
            dados.resize(1); // an empty text still needs an address
        // Set last, since resizing dados may move its memory.
        var.sqldata = dados.data();
    }
}
