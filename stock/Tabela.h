// A whole table, read once when it is opened, searched by one column's value. Small lookup
// tables only (the operations table): every row is held in memory.
#pragma once

#include "sql/Conexao.h"
#include "sql/ValoresDriver.h"

#include <QSqlRecord>
#include <QString>
#include <vector>

class Tabela {
public:
    Tabela(Conexao &conexao, QString nomeTabela);

    bool aberta() const { return m_aberta; }
    // Reads the whole table; the first row becomes current.
    void abrir();
    void fechar();

    // Finds the first row whose column equals the value exactly (whole value, letter case
    // significant) and makes it current. On a miss returns false and keeps the current row.
    bool localizar(const QString &coluna, const QString &valor);
    QString campoTexto(const QString &coluna) const;

private:
    int indiceColuna(const QString &coluna) const;
    QString texto(std::size_t linha, int indice) const;

    Conexao &m_conexao;
    QString m_nomeTabela;
    QSqlRecord m_estrutura; // the columns, also when the table has no row
    QList<FormaCampo> m_formas; // per column: how its values read back as stored
    std::vector<QSqlRecord> m_linhas;
    std::size_t m_atual = 0;
    bool m_aberta = false;
};
