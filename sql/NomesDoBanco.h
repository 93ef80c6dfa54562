// How the database spells the names of its tables and columns, where a name written bare in a
// statement would not find them. PostgreSQL folds a bare name to lower case, so a table that a
// migration tool created with a quoted upper-case name ("MVGERAL", "DT_MOVIMENTO") is found only
// when the statement quotes it as it was named. Firebird and SQLite find every name bare.
#pragma once

#include "Motor.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class NomesDoBanco {
public:
    NomesDoBanco() = default;

    // Reads the names the connected database keeps in other than lower case (PostgreSQL: the
    // tables and views that the search path shows, those of tabelas alone when it names any
    // (any letter case), and their columns). A name is left out, and stays bare, when one of
    // those relations keeps a lower-case twin of it (another table's column, say: a bare word
    // finds that one, and one spelling must serve every statement), or when it is one of the
    // server's key words or the name of one of its functions or types (a column "DATE" quoted
    // into a CAST, or "COUNT" before its parenthesis, would become a name the server lacks).
    // Nothing on the other engines. A catalog that cannot be read leaves every name bare.
    static NomesDoBanco lidos(const QSqlDatabase &banco, Motor motor, const QStringList &tabelas = {});

    // The statement with every bare name that the database keeps otherwise quoted as it is
    // kept; texts in quotes (E'...' with its escapes too), quoted names, comments, dollar-quoted
    // bodies and parameters (:NOME, ::tipo) untouched.
    // The statement itself when the database keeps no such name.
    QString noBanco(const QString &sql) const;

private:
    explicit NomesDoBanco(QHash<QString, QString> grafias) : m_grafias(std::move(grafias)) {}

    QHash<QString, QString> m_grafias; // upper-case name -> the name quoted as the database keeps it
};
