/*
 * Copies a table into memory and serves lookups from the copy, with no further query until abrir()
 * runs again. abrir() loads the rows and the way each column reads as text, localizar() moves the
 * current row m_atual, and campoTexto() reads from it. Both need the table open and throw
 * ErroBanco otherwise.
 */
#include "Tabela.h"

#include "sql/Erros.h"
#include "sql/ValoresDriver.h"

#include <QSqlError>
#include <QSqlQuery>

Tabela::Tabela(Conexao &conexao, QString nomeTabela)
    : m_conexao(conexao), m_nomeTabela(std::move(nomeTabela))
{
}

void Tabela::abrir()
{
    const auto chamada = m_conexao.vigiar();
    QSqlQuery query(m_conexao.banco());
    query.setForwardOnly(true);
    if (!query.exec(m_conexao.noBanco(QStringLiteral("SELECT * FROM %1").arg(m_nomeTabela))))
        throw m_conexao.erroDoServidor(query.lastError());
    // Reached only once the select has run: a refused one throws above and leaves the earlier rows
    // in place.
    m_linhas.clear();
    m_estrutura = query.record();
    m_formas.clear();
    for (int i = 0; i < m_estrutura.count(); ++i)
        m_formas << m_conexao.formaDoCampo(m_estrutura.field(i));
    while (query.next())
        m_linhas.push_back(query.record());
    // next() returns false at the end and on a failure alike; without this check a read cut short
    // would pass for the whole table.
    if (query.lastError().type() != QSqlError::NoError)
        throw m_conexao.erroDoServidor(query.lastError());
    m_atual = 0;
    m_aberta = true;
}

void Tabela::fechar()
{
    m_linhas.clear();
    m_atual = 0;
    m_aberta = false;
}

int Tabela::indiceColuna(const QString &coluna) const
{
    const int indice = m_estrutura.indexOf(coluna);
    if (indice < 0)
        throw ErroBanco(QStringLiteral("Campo '%1' não encontrado").arg(coluna));
    return indice;
}

QString Tabela::texto(std::size_t linha, int indice) const
{
    return textoDoValor(m_linhas[linha].value(indice), m_formas.at(indice));
}

bool Tabela::localizar(const QString &coluna, const QString &valor)
{
    if (!m_aberta)
        throw ErroBanco(QStringLiteral("Operação impossível com a consulta fechada"));
    const int indice = indiceColuna(coluna);
    for (std::size_t i = 0; i < m_linhas.size(); ++i)
        if (texto(i, indice) == valor) {
            m_atual = i;
            return true;
        }
    return false;
}

QString Tabela::campoTexto(const QString &coluna) const
{
    // An open table without rows also has m_atual at 0, which would index past the end of
    // m_linhas.
    if (!m_aberta || m_linhas.empty())
        throw ErroBanco(QStringLiteral("Não há registro corrente"));
    return texto(m_atual, indiceColuna(coluna));
}
