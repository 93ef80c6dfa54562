#include "Relatorio.h"

#include "sql/Datas.h"

namespace {

QString numero(double valor) { return QString::number(valor, 'g', 15); }

QString preco(const std::optional<double> &valor) { return valor ? numero(*valor) : QString(); }

// Each column as wide as its widest text, two blanks apart; numbers to the right.
QString alinhada(const QList<QStringList> &linhas, const QList<bool> &aDireita)
{
    QList<qsizetype> larguras;
    for (const QStringList &linha : linhas)
        for (qsizetype i = 0; i < linha.size(); ++i) {
            if (larguras.size() <= i)
                larguras << 0;
            larguras[i] = std::max(larguras[i], linha[i].size());
        }
    QString texto;
    for (const QStringList &linha : linhas) {
        QStringList celulas;
        for (qsizetype i = 0; i < linha.size(); ++i)
            celulas << (aDireita.value(i) ? linha[i].rightJustified(larguras[i])
                                          : linha[i].leftJustified(larguras[i]));
        texto += celulas.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    }
    return texto;
}

QString campoCsv(const QString &valor)
{
    if (!valor.contains(QLatin1Char(',')) && !valor.contains(QLatin1Char('"'))
        && !valor.contains(QLatin1Char('\n')) && !valor.contains(QLatin1Char('\r')))
        return valor;
    return QLatin1Char('"') + QString(valor).replace(QStringLiteral("\""), QStringLiteral("\"\""))
         + QLatin1Char('"');
}

QString linhasCsv(const QList<QStringList> &linhas)
{
    QString texto;
    for (const QStringList &linha : linhas) {
        QStringList campos;
        for (const QString &valor : linha)
            campos << campoCsv(valor);
        texto += campos.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return texto;
}

// The heading of a change's columns, and its values (dates in ISO form, or dd/mm/aaaa).
const QStringList &colunasDaAcao()
{
    static const QStringList colunas{
        QStringLiteral("Ação"),       QStringLiteral("Fonte"),      QStringLiteral("CodEmpresa"),
        QStringLiteral("TipoAgente"), QStringLiteral("CodigoAgente"), QStringLiteral("Documento"),
        QStringLiteral("CodProd"),    QStringLiteral("CodGrade"),   QStringLiteral("Dt_Movimento"),
        QStringLiteral("TipoMov"),    QStringLiteral("Quantidade"), QStringLiteral("PrecoCusto"),
        QStringLiteral("PrecoMedio"), QStringLiteral("Origem")};
    return colunas;
}

QStringList camposDaAcao(const AcaoPrevista &acao, bool dataIso)
{
    const LinhaMvGeral &l = acao.linha;
    return {nomeDaAcao(acao.tipo),
            nomeDaFonte(acao.fonte),
            l.codEmpresa,
            l.tipoAgente,
            l.codigoAgente,
            l.documento,
            l.codProd,
            l.codGrade,
            dataIso ? l.dtMovimento.toString(Qt::ISODate) : Datas::paraTexto(l.dtMovimento),
            l.tipoMov,
            numero(l.quantidade),
            preco(l.precoCusto),
            preco(l.precoMedio),
            l.origem};
}

} // namespace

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
        QList<bool> aDireita(colunasDaAcao().size(), false);
        aDireita[10] = aDireita[11] = aDireita[12] = true;
        texto += m_acoes.empty() ? QStringLiteral("Nenhuma linha falta no MvGeral.\n")
                                 : alinhada(linhas, aDireita);
        texto += QLatin1Char('\n');
    }
    QList<bool> contagens(colunasDoResumo().size(), true);
    contagens[0] = false;
    texto += alinhada(resumo.tabela(), contagens) + resumo.linhaDeTotais() + QLatin1Char('\n');
    for (const QString &aviso : m_avisos)
        texto += QStringLiteral("Atenção: %1.\n").arg(aviso);
    return texto;
}

QString Relatorio::csv(const ResumoExecucao &resumo) const
{
    if (m_comando == Comando::Recuperar)
        return linhasCsv(resumo.tabela());
    QList<QStringList> linhas{colunasDaAcao()};
    for (const AcaoPrevista &acao : m_acoes)
        linhas << camposDaAcao(acao, true);
    return linhasCsv(linhas);
}
