// Named parameters in SQL text. A parameter is a name written with a leading colon
// (":CODEMPRESA") outside quoted text; a double colon is not one.
#pragma once

#include <QString>
#include <QStringList>

struct SqlPosicional {
    QString sql;       // the text with every parameter replaced by "?"
    QStringList nomes; // the parameter of each "?", in order, as written
};

SqlPosicional paraPosicional(const QString &sql);

// Just the names, in order.
QStringList nomesDeParametros(const QString &sql);
