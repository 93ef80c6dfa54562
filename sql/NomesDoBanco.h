// How the database spells the names of its tables and columns, where a name written bare in a
// statement would not find them. PostgreSQL folds a bare name to lower case, so a table that a
// migration tool created with a quoted upper-case name ("MVGERAL", "DT_MOVIMENTO") is found only
// when the statement quotes it as it was named. Firebird and SQLite find every name bare.
#pragma once

#include "Motor.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

class NomesDoBanco {
public:
    NomesDoBanco() = default;

    // Reads the names the connected database keeps in other than lower case (PostgreSQL: the
    // tables, views and their columns that the search path shows, a name left out when a
    // lower-case twin of it exists or when it is one of the server's key words). Nothing on the
    // other engines. A catalog that cannot be read leaves every name bare.
    static NomesDoBanco lidos(const QSqlDatabase &banco, Motor motor);

    // The statement with every bare name that the database keeps otherwise quoted as it is
    // kept; texts in quotes, quoted names, comments and parameters (:NOME, ::tipo) untouched.
    // The statement itself when the database keeps no such name.
    QString noBanco(const QString &sql) const;

private:
    explicit NomesDoBanco(QHash<QString, QString> grafias) : m_grafias(std::move(grafias)) {}

    QHash<QString, QString> m_grafias; // upper-case name -> the name quoted as the database keeps it
};
