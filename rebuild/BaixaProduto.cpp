/*
 * Turns a product code and a quantity into the code and quantity to write off, which may belong to
 * another product. aplicar gets the product's conversion data from registro, which queries once
 * per code and then answers from m_registros, so a later change in the database is not seen for a
 * code already read.
 */
#include "BaixaProduto.h"

#include "Recuperacao.h"

#include "stock/FontesConjunto.h"

namespace {

constexpr int tamanhoCodigoMvGeral = 6;

// The first six characters, as the database counts them: a character beyond the Basic
// Multilingual Plane ('𝄞') is one, not the two UTF-16 units it takes, and is never cut in half.
QString seisPrimeiros(const QString &codigo)
{
    qsizetype fim = 0;
    // A surrogate pair advances two units but counts once: '𝄞' followed by "ABCDEFG" ends at unit
    // 7, giving '𝄞' and "ABCDE".
    for (int caracteres = 0; caracteres < tamanhoCodigoMvGeral && fim < codigo.size(); ++caracteres)
        fim += codigo.at(fim).isHighSurrogate() && fim + 1 < codigo.size() ? 2 : 1;
    return codigo.left(fim);
}

} // namespace

const BaixaProduto::Registro &BaixaProduto::registro(const QString &codProd)
{
    const auto achado = m_registros.constFind(codProd);
    if (achado != m_registros.constEnd())
        return *achado;
    // A code the query doesn't find is kept as this empty record too, so it isn't queried again
    // and aplicar leaves its quantity unchanged.
    Registro novo;
    m_produto.fechar();
    m_produto.bindPrimeiro(codProd);
    m_produto.abrir();
    if (!m_produto.vazio()) {
        novo.codProdBaixa = m_produto.campoTexto(QStringLiteral("CodProdBaixa"));
        novo.multDivBaixa = m_produto.campoTexto(QStringLiteral("MultDivBaixa"));
        novo.fatorConvBaixa = m_produto.campoDecimal(QStringLiteral("FatorConvBaixa"));
    }
    m_produto.fechar();
    return *m_registros.insert(codProd, novo);
}

Baixa BaixaProduto::aplicar(const QString &codProd, const Decimal &quantidade)
{
    const Registro &r = registro(codProd);
    if (r.codProdBaixa.isEmpty())
        return {seisPrimeiros(codProd), quantidade};
    // With quantity 12 and factor 4, "M" gives 48; any other value, empty included, divides and
    // gives 3. Only the division needs the zero check below.
    if (r.multDivBaixa == QLatin1String("M"))
        return {seisPrimeiros(r.codProdBaixa), quantidade * r.fatorConvBaixa};
    if (r.fatorConvBaixa.ehZero())
        throw ErroRecuperacao(
            QStringLiteral("O produto %1 dá baixa no produto %2 dividindo a quantidade por um "
                           "fator de conversão zero. Corrija o fator de conversão no cadastro do "
                           "produto e recupere os pedidos novamente.")
                .arg(codProd, r.codProdBaixa));
    return {seisPrimeiros(r.codProdBaixa), quantidade.dividido(r.fatorConvBaixa, escalaDoQuociente)};
}
