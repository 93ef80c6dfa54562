// An INSERT of chosen columns into one table, through the data layer. The text never changes,
// so the statement is prepared once and executed for every row.
#pragma once

#include "sql/Conexao.h"
#include "sql/Consulta.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class Insercao {
public:
    Insercao(Conexao &conexao, const QString &tabela, const QStringList &colunas);

    // One value per column, in the columns' order: a QString, a number, a QDate (that day at
    // midnight, given as UTC so that no engine shifts it) or a QDateTime. An invalid QVariant
    // writes a null.
    void inserir(const QList<QVariant> &valores);

private:
    QStringList m_colunas;
    Consulta m_consulta;
};
