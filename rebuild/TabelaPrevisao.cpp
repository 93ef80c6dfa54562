#include "TabelaPrevisao.h"

#include "sql/Datas.h"

#include <algorithm>

namespace {

QString preco(const std::optional<Decimal> &valor) { return valor ? valor->texto() : QString(); }

QString campoCsv(const QString &valor)
{
    if (!valor.contains(QLatin1Char(',')) && !valor.contains(QLatin1Char('"'))
        && !valor.contains(QLatin1Char('\n')) && !valor.contains(QLatin1Char('\r')))
        return valor;
    return QLatin1Char('"') + QString(valor).replace(QStringLiteral("\""), QStringLiteral("\"\""))
         + QLatin1Char('"');
}

} // namespace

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

bool colunaNumericaDaAcao(qsizetype coluna)
{
    return coluna >= 10 && coluna <= 12;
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
            l.quantidade.texto(),
            preco(l.precoCusto),
            preco(l.precoMedio),
            l.origem};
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

QString textoAlinhado(const QList<QStringList> &linhas, const QList<bool> &aDireita)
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
