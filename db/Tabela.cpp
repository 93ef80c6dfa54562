/*
 * Reads a whole table into memory and serves searches and field reads from that copy, so later
 * changes in the database show only after another abrir(). The current row is an index into the
 * copy.
 */
#include "Tabela.h"

#include "Erros.h"
#include "ValoresDriver.h"

#include <QSqlError>
#include <QSqlQuery>

Tabela::Tabela(Conexao &conexao, QString nomeTabela)
    : m_conexao(conexao), m_nomeTabela(std::move(nomeTabela))
{
}

void Tabela::abrir()
{
    QSqlQuery query(m_conexao.banco());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(m_nomeTabela)))
        throw ErroBanco(query.lastError().databaseText().trimmed());
    // Cleared only once the SELECT has run: if it fails, the rows loaded before remain.
    m_linhas.clear();
    while (query.next())
        m_linhas.push_back(query.record());
    m_atual = 0;
    m_aberta = true;
}

void Tabela::fechar()
{
    m_linhas.clear();
    m_atual = 0;
    m_aberta = false;
}

// Stops at the first exact match; without one, the current row stays where it was.
bool Tabela::localizar(const QString &coluna, const QString &valor)
{
    for (std::size_t i = 0; i < m_linhas.size(); ++i)
        if (textoDoValor(m_linhas[i].value(coluna), m_conexao.motor()) == valor) {
            m_atual = i;
            return true;
        }
    return false;
}

QString Tabela::campoTexto(const QString &coluna) const
{
    if (!m_aberta || m_linhas.empty())
        throw ErroBanco(QStringLiteral("No current record"));
    const QSqlRecord &linha = m_linhas[m_atual];
    // QSqlRecord gives an invalid value for an unknown name, which would otherwise pass for a
    // null.
    if (linha.indexOf(coluna) < 0)
        throw ErroBanco(QStringLiteral("Field '%1' not found").arg(coluna));
    return textoDoValor(linha.value(coluna), m_conexao.motor());
}
