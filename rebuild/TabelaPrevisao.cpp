/*
 * Turns a predicted change into a row of texts, and rows into CSV or aligned text. camposDaAcao()
 * first builds each value in machine form, and campoParaPessoas() converts that form when people
 * will read it, so both outputs start from the same digits. Column positions tie the functions
 * together: the heading list, the row and the date and number columns must agree.
 */
#include "TabelaPrevisao.h"

#include "sql/Datas.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString preco(const std::optional<Decimal> &valor) { return valor ? valor->texto() : QString(); }

// The column of colunasDaAcao() that holds the movement date.
constexpr qsizetype colunaDaData = 8;

QString campoCsv(const QString &valor, QChar separador)
{
    // The separator, a quote or a line break would split the row wrongly, so such values are
    // quoted: 1,5 stays bare with ';' as separator but becomes "1,5" with ','.
    if (!valor.contains(separador) && !valor.contains(QLatin1Char('"'))
        && !valor.contains(QLatin1Char('\n')) && !valor.contains(QLatin1Char('\r')))
        return valor;
    // The copy is needed because replace() changes its string in place; a"b comes out as "a""b".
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
    // Quantidade, PrecoCusto and PrecoMedio, counting from zero.
    return coluna >= 10 && coluna <= 12;
}

QStringList camposDaAcao(const AcaoPrevista &acao, bool paraMaquina)
{
    const LinhaMvGeral &l = acao.linha;
    QStringList campos{nomeDaAcao(acao.tipo),
                       nomeDaFonte(acao.fonte),
                       l.codEmpresa,
                       l.tipoAgente,
                       l.codigoAgente,
                       l.documento,
                       l.codProd,
                       l.codGrade,
                       l.dtMovimento.toString(Qt::ISODate),
                       l.tipoMov,
                       l.quantidade.texto(),
                       preco(l.precoCusto),
                       preco(l.precoMedio),
                       l.origem};
    if (!paraMaquina)
        for (qsizetype coluna = 0; coluna < campos.size(); ++coluna)
            campos[coluna] = campoParaPessoas(coluna, campos[coluna]);
    return campos;
}

QString campoParaPessoas(qsizetype coluna, const QString &paraMaquina)
{
    if (coluna == colunaDaData)
        return Datas::paraTexto(QDate::fromString(paraMaquina, Qt::ISODate));
    // A number as Decimal writes it; any other form (a double's exponent) as it is.
    static const QRegularExpression numero(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch partes = numero.match(paraMaquina);
    // Codes made of digits match the pattern too, so the column decides: product 1234 stays 1234,
    // while a quantity of 1234 becomes 1.234.
    if (!colunaNumericaDaAcao(coluna) || !partes.hasMatch())
        return paraMaquina;
    QString inteira = partes.captured(2);
    // Works from the right so that an insertion does not shift the positions still to come:
    // 1234567 gets a point at 4, then at 1, giving 1.234.567; three digits or fewer get none.
    for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, QLatin1Char('.'));
    const QString fracao = partes.captured(3);
    return partes.captured(1) + inteira + (fracao.isEmpty() ? QString() : QLatin1Char(',') + fracao);
}

QString linhasCsv(const QList<QStringList> &linhas, QChar separador)
{
    QString texto;
    for (const QStringList &linha : linhas) {
        QStringList campos;
        for (const QString &valor : linha)
            campos << campoCsv(valor, separador);
        texto += campos.join(separador) + QStringLiteral("\r\n");
    }
    return texto;
}

QString textoAlinhado(const QList<QStringList> &linhas, const QList<bool> &aDireita)
{
    QList<qsizetype> larguras;
    for (const QStringList &linha : linhas)
        for (qsizetype i = 0; i < linha.size(); ++i) {
            // Rows may differ in length; a column seen for the first time starts at width zero.
            if (larguras.size() <= i)
                larguras << 0;
            larguras[i] = std::max(larguras[i], linha[i].size());
        }
    QString texto;
    for (const QStringList &linha : linhas) {
        QStringList celulas;
        // value() gives false past the end of aDireita, so columns without a mark align left.
        for (qsizetype i = 0; i < linha.size(); ++i)
            celulas << (aDireita.value(i) ? linha[i].rightJustified(larguras[i])
                                          : linha[i].leftJustified(larguras[i]));
        texto += celulas.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    }
    return texto;
}
