// Errors of the data layer. Every failure of the database, of a statement or of a date
// conversion travels as one of these exceptions; only the window turns them into boxes.
#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

// A failure reported by the database or by the data layer itself (a missing parameter or
// column, a statement refused, a connection that cannot be opened). what() carries the
// database's own message, in UTF-8; never an empty one (a driver that gives no reason, as QPSQL
// after the server ended the session, gets a text that says so).
class ErroBanco : public std::runtime_error {
public:
    explicit ErroBanco(const QString &mensagem) : std::runtime_error(comMotivo(mensagem)) {}
    QString mensagem() const { return QString::fromUtf8(what()); }

private:
    static std::string comMotivo(const QString &mensagem)
    {
        if (!mensagem.trimmed().isEmpty())
            return mensagem.toStdString();
        return QStringLiteral("o banco de dados falhou sem dizer o motivo; a conexão com o "
                              "servidor pode ter caído").toStdString();
    }
};

// A statement that waited for a row another program holds locked, longer than the connection
// lets it wait. It wrote nothing and the transaction goes on: the caller may run it again.
class ErroBloqueio : public ErroBanco {
public:
    using ErroBanco::ErroBanco;
};

// A failure in the driver's own words, after the program's: "Erro do banco de dados: <text>";
// with no words from the driver, ErroBanco's own text for that.
// What the database said of a failed statement, or the driver's own text when it said nothing.
inline QString textoDoErro(const QSqlError &erro)
{
    return erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
}

inline ErroBanco erroDoDriver(const QString &textoDoDriver)
{
    const QString texto = textoDoDriver.trimmed();
    return ErroBanco(texto.isEmpty() ? texto
                                     : QStringLiteral("Erro do banco de dados: %1").arg(texto));
}

// A text that does not read as a date under the "dd/mm/yyyy" rule:
// "'<text>' não é uma data válida".
class ErroConversaoData : public std::runtime_error {
public:
    explicit ErroConversaoData(const QString &texto)
        : std::runtime_error(
              QStringLiteral("'%1' não é uma data válida").arg(texto).toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
};
