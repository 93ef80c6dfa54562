/*
 * Turns the actions and the closing summary into text in the chosen format and hands each piece to
 * m_saida as soon as it is built. registrar may run any number of times, then concluir ends the
 * report; both can reach the heading through comecar, which lets it out once. The table's rows go
 * through emColunas, whose widths are fixed before the first row because later rows are not known
 * yet. m_comecado and m_acoes carry the state between calls, and the JSON members read them too,
 * to place commas and brackets.
 */
#include "Relatorio.h"

#include "rebuild/TabelaPrevisao.h"

#include <algorithm>
#include <utility>

namespace {

// The widths of colunasDaAcao() in the table: each column as wide as its heading, or as the
// longest value it takes for any action of any source.
QList<qsizetype> largurasDasAcoes()
{
    QList<qsizetype> larguras;
    for (const QString &coluna : colunasDaAcao())
        larguras << coluna.size();
    for (const auto tipo : {AcaoPrevista::Tipo::Inserir, AcaoPrevista::Tipo::Remover,
                            AcaoPrevista::Tipo::Acumular})
        for (const Fonte fonte : {Fonte::Pedido, Fonte::IniciEst, Fonte::NFEntr, Fonte::MvEntSai,
                                  Fonte::Inventario}) {
            // The row is a default one, so longer values in real rows do not count here; emColunas
            // copes with them.
            const QStringList valores = camposDaAcao({tipo, fonte, {}}, false);
            for (qsizetype i = 0; i < larguras.size(); ++i)
                larguras[i] = std::max(larguras[i], valores[i].size());
        }
    return larguras;
}

// The texts in the columns of largurasDasAcoes(), two blanks apart at least, numbers to the
// right: a longer text takes the blanks that follow it, or moves the rest of the line.
QString emColunas(const QStringList &textos)
{
    static const QList<qsizetype> larguras = largurasDasAcoes();
    QString linha;
    qsizetype inicioDaColuna = 0;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const QString &texto = textos[i];
        // A 4-character number in a 10-wide column that starts at 20 begins at 26.
        const qsizetype alvo = colunaNumericaDaAcao(i)
                                   ? inicioDaColuna + larguras[i] - texto.size()
                                   : inicioDaColuna;
        inicioDaColuna += larguras[i] + 2;
        // inicioDaColuna has already moved on, so an empty text keeps its column's place while
        // leaving its blanks to a longer text before it.
        if (texto.isEmpty())
            continue;
        // When the line so far ends at 25 and the next column is due at 22, the next text starts
        // at 27. A first number wider than its column would give a negative target, which becomes
        // 0.
        const qsizetype posicao = std::max(alvo, linha.isEmpty() ? 0 : linha.size() + 2);
        linha += QString(posicao - linha.size(), QLatin1Char(' ')) + texto;
    }
    return linha + QLatin1Char('\n');
}

} // namespace

void Relatorio::registrar(const AcaoPrevista &acao)
{
    comecar();
    m_saida.escrever(linha(acao));
    // Counted after the write: elementoJson takes 0 to mean the first element, which gets no comma
    // before it.
    ++m_acoes;
}

void Relatorio::concluir(const ResumoExecucao &resumo)
{
    // An empty table says so in words; csv and json still have their heading.
    if (m_comando == Comando::Verificar && (m_acoes > 0 || m_formato != Formato::Tabela))
        comecar();
    m_saida.escrever(fim(resumo));
}

void Relatorio::comecar()
{
    if (!std::exchange(m_comecado, true))
        m_saida.escrever(cabecalho());
}

QString Relatorio::cabecalho() const
{
    switch (m_formato) {
    case Formato::Tabela: return emColunas(colunasDaAcao());
    case Formato::Csv: return linhasCsv({colunasDaAcao()});
    case Formato::Planilha: return marcaUtf8 + linhasCsv({colunasDaAcao()}, u';');
    case Formato::Json: return QStringLiteral("{\n    \"acoes\": [\n");
    }
    return {};
}

QString Relatorio::linha(const AcaoPrevista &acao) const
{
    switch (m_formato) {
    case Formato::Tabela: return emColunas(camposDaAcao(acao, false));
    case Formato::Csv: return linhasCsv({camposDaAcao(acao, true)});
    case Formato::Planilha: return linhasCsv({camposDaAcao(acao, false)}, u';');
    case Formato::Json: return elementoJson(acao);
    }
    return {};
}

QString Relatorio::fim(const ResumoExecucao &resumo) const
{
    switch (m_formato) {
    case Formato::Tabela: return tabela(resumo);
    case Formato::Csv:
    case Formato::Planilha:
        if (m_comando != Comando::Recuperar)
            return QString();
        // A run writes no heading through comecar, so the byte order mark is added here.
        return m_formato == Formato::Csv ? linhasCsv(resumo.tabela(false))
                                         : marcaUtf8 + linhasCsv(resumo.tabela(false), u';');
    case Formato::Json: return fimJson(resumo);
    }
    return {};
}

QString Relatorio::tabela(const ResumoExecucao &resumo) const
{
    QString texto;
    if (m_comando == Comando::Verificar) {
        if (m_acoes == 0)
            texto += QStringLiteral("Nenhuma linha falta no MvGeral.\n");
        texto += QLatin1Char('\n');
    }
    QList<bool> contagens(colunasDoResumo().size(), true);
    contagens[0] = false;
    texto += textoAlinhado(resumo.tabela(true), contagens) + resumo.linhaDeTotais() + QLatin1Char('\n');
    if (!m_banco.isEmpty())
        texto += QStringLiteral("Banco: %1\n").arg(m_banco);
    for (const QString &aviso : m_avisos)
        texto += QStringLiteral("Atenção: %1.\n").arg(aviso);
    return texto;
}
