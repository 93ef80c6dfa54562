// The report as one JSON object, its "acoes" written element by element.
#include "Relatorio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <exception>

namespace {

// QJsonValue keeps a number as a double: an exact one travels as a marked text, which
// numerosExatos() turns into the number it writes, with all its decimals.
const QChar marcaDeExato(0x1);

QJsonValue numero(const Decimal &valor)
{
    return valor.ehExato() ? QJsonValue(marcaDeExato + valor.texto()) : QJsonValue(valor.paraDouble());
}

QString numerosExatos(const QString &json)
{
    // The document writes the mark escaped; most elements hold no exact number.
    if (!json.contains(QLatin1String("\\u0001")))
        return json;
    static const QRegularExpression marcado(QStringLiteral("\"\\\\u0001(-?[0-9.]+)\""));
    return QString(json).replace(marcado, QStringLiteral("\\1"));
}

QJsonValue preco(const std::optional<Decimal> &valor)
{
    return valor ? numero(*valor) : QJsonValue(QJsonValue::Null);
}

QJsonObject acaoJson(const AcaoPrevista &acao)
{
    const LinhaMvGeral &l = acao.linha;
    return {
        {QStringLiteral("acao"), nomeDaAcao(acao.tipo)},
        {QStringLiteral("fonte"), palavraDaFonte(acao.fonte)},
        {QStringLiteral("codEmpresa"), l.codEmpresa},
        {QStringLiteral("tipoAgente"), l.tipoAgente},
        {QStringLiteral("codigoAgente"), l.codigoAgente},
        {QStringLiteral("documento"), l.documento},
        {QStringLiteral("codProd"), l.codProd},
        {QStringLiteral("codGrade"), l.codGrade},
        {QStringLiteral("dtMovimento"), l.dtMovimento.toString(Qt::ISODate)},
        {QStringLiteral("tipoMov"), l.tipoMov},
        {QStringLiteral("quantidade"), numero(l.quantidade)},
        {QStringLiteral("precoCusto"), preco(l.precoCusto)},
        {QStringLiteral("precoMedio"), preco(l.precoMedio)},
        {QStringLiteral("origem"), l.origem.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                      : QJsonValue(l.origem)},
    };
}

QJsonObject contagens(const ResumoFonte &f)
{
    return {
        {QStringLiteral("lidas"), f.selecionados},
        {QStringLiteral("inseridas"), f.inseridos},
        {QStringLiteral("jaPresentes"), f.jaPresentes},
        {QStringLiteral("acumuladas"), f.acumulados},
        {QStringLiteral("removidas"), f.removidos},
        {QStringLiteral("ignoradas"), f.ignorados()},
    };
}

// The members of the object after its opening brace, at the depth of the report's members.
QString membros(const QJsonObject &objeto)
{
    return QString::fromUtf8(QJsonDocument(objeto).toJson(QJsonDocument::Indented).mid(2));
}

} // namespace

// An element of "acoes", indented as the array's elements of the whole document would be.
QString Relatorio::elementoJson(const AcaoPrevista &acao) const
{
    QByteArray elemento = QJsonDocument(acaoJson(acao)).toJson(QJsonDocument::Indented);
    elemento.chop(1);
    elemento.replace('\n', "\n        ");
    return (m_acoes > 0 ? QStringLiteral(",\n        ") : QStringLiteral("        "))
         + numerosExatos(QString::fromUtf8(elemento));
}

// For a check, the end of "acoes" and the other members; for a run, the whole object.
QString Relatorio::fimJson(const ResumoExecucao &resumo) const
{
    QJsonArray fontes;
    for (const ResumoFonte &f : resumo.fontes) {
        QJsonObject fonte = contagens(f);
        fonte.insert(QStringLiteral("fonte"), palavraDaFonte(f.fonte));
        fontes.append(fonte);
    }
    QJsonObject raiz{
        {QStringLiteral("comando"), m_comando == Comando::Verificar ? QStringLiteral("verificar")
                                                                    : QStringLiteral("recuperar")},
        {QStringLiteral("fontes"), fontes},
        {QStringLiteral("totais"), contagens(resumo.totais())},
        {QStringLiteral("segundos"), resumo.milissegundos / 1000.0},
        {QStringLiteral("avisos"), QJsonArray::fromStringList(m_avisos)},
    };
    if (!m_banco.isEmpty())
        raiz.insert(QStringLiteral("banco"), m_banco);
    return m_comecado ? fimDasAcoes() + membros(raiz) : QStringLiteral("{\n") + membros(raiz);
}

QString Relatorio::fimDasAcoes() const
{
    return (m_acoes > 0 ? QStringLiteral("\n") : QString()) + QStringLiteral("    ],\n");
}

bool Relatorio::encerrarComErro(const QString &texto, int status)
{
    if (m_formato != Formato::Json || !m_comecado || !m_saida.ehSaidaPadrao())
        return false;
    try {
        m_saida.escrever(fimDasAcoes() + membros({{QStringLiteral("erro"), texto},
                                                  {QStringLiteral("status"), status}}));
        m_saida.concluir();
    } catch (const std::exception &) {
        // Standard output that fails takes nothing more; standard error has the error.
    }
    return true;
}

QString erroEmJson(const QString &texto, int status)
{
    const QJsonObject erro{{QStringLiteral("erro"), texto}, {QStringLiteral("status"), status}};
    return QString::fromUtf8(QJsonDocument(erro).toJson(QJsonDocument::Compact)) + QLatin1Char('\n');
}
