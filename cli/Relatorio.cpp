#include "Relatorio.h"

#include "rebuild/TabelaPrevisao.h"

QString Relatorio::texto(const ResumoExecucao &resumo) const
{
    switch (m_formato) {
    case Formato::Tabela: return tabela(resumo);
    case Formato::Csv: return csv(resumo);
    case Formato::Json: return json(resumo);
    }
    return {};
}

QString Relatorio::tabela(const ResumoExecucao &resumo) const
{
    QString texto;
    if (m_comando == Comando::Verificar) {
        QList<QStringList> linhas{colunasDaAcao()};
        for (const AcaoPrevista &acao : m_acoes)
            linhas << camposDaAcao(acao, false);
        QList<bool> aDireita;
        for (qsizetype i = 0; i < colunasDaAcao().size(); ++i)
            aDireita << colunaNumericaDaAcao(i);
        texto += m_acoes.empty() ? QStringLiteral("Nenhuma linha falta no MvGeral.\n")
                                 : textoAlinhado(linhas, aDireita);
        texto += QLatin1Char('\n');
    }
    QList<bool> contagens(colunasDoResumo().size(), true);
    contagens[0] = false;
    texto += textoAlinhado(resumo.tabela(), contagens) + resumo.linhaDeTotais() + QLatin1Char('\n');
    if (!m_banco.isEmpty())
        texto += QStringLiteral("Banco: %1\n").arg(m_banco);
    for (const QString &aviso : m_avisos)
        texto += QStringLiteral("Atenção: %1.\n").arg(aviso);
    return texto;
}

QString Relatorio::csv(const ResumoExecucao &resumo) const
{
    if (m_comando == Comando::Recuperar)
        return linhasCsv(resumo.tabela());
    return acoesCsv(m_acoes);
}
