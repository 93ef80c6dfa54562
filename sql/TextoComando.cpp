/*
 * Builds a statement line by line, collecting its parameter names as they appear and holding one
 * value slot per name. m_nomesUnicos and m_valores run in parallel, so they grow and are cleared
 * together. Lines come first, then values: definirValor() throws ErroBanco for a name not yet
 * seen.
 */
#include "TextoComando.h"

#include "Erros.h"
#include "Parametros.h"

#include <algorithm>

void TextoComando::limpar()
{
    m_linhas.clear();
    m_completo.clear();
    m_nomesUnicos.clear();
    m_valores.clear();
}

void TextoComando::adicionarLinha(const QString &linha)
{
    // Tested on the line list, not the text, so an empty first line still gets its break.
    if (!m_linhas.isEmpty())
        m_completo += QLatin1Char('\n');
    m_completo += linha;
    m_linhas << linha;
    for (const QString &nome : nomesDeParametros(linha))
        if (indiceParametro(nome) < 0) {
            m_nomesUnicos << nome;
            m_valores.emplace_back();
        }
}

int TextoComando::indiceParametro(const QString &nome) const
{
    // Names are mostly bound as written: look for that first.
    const qsizetype exato = m_nomesUnicos.indexOf(nome);
    if (exato >= 0)
        return int(exato);
    for (qsizetype i = 0; i < m_nomesUnicos.size(); ++i)
        if (m_nomesUnicos.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TextoComando::definirValor(const QString &nome, QVariant valor)
{
    const int i = indiceParametro(nome);
    if (i < 0)
        throw ErroBanco(QStringLiteral("Parâmetro '%1' não encontrado").arg(nome));
    m_valores[std::size_t(i)] = std::move(valor);
}

void TextoComando::definirValor(qsizetype posicao, QVariant valor)
{
    if (posicao < 0 || std::size_t(posicao) >= m_valores.size())
        throw ErroBanco(QStringLiteral("Parâmetro %1 não encontrado").arg(posicao + 1));
    m_valores[std::size_t(posicao)] = std::move(valor);
}

void TextoComando::esquecerValores()
{
    // Keeps the slots, so the same text can be bound again by name or place.
    std::fill(m_valores.begin(), m_valores.end(), QVariant());
}
