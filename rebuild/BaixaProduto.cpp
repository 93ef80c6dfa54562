#include "BaixaProduto.h"

#include "Recuperacao.h"

namespace {
constexpr int tamanhoCodigoMvGeral = 6;
}

const BaixaProduto::Registro &BaixaProduto::registro(const QString &codProd)
{
    const auto achado = m_registros.constFind(codProd);
    if (achado != m_registros.constEnd())
        return *achado;
    Registro novo;
    m_produto.fechar();
    m_produto.bindPrimeiro(codProd);
    m_produto.abrir();
    if (!m_produto.vazio()) {
        novo.codProdBaixa = m_produto.campoTexto(QStringLiteral("CodProdBaixa"));
        novo.multDivBaixa = m_produto.campoTexto(QStringLiteral("MultDivBaixa"));
        novo.fatorConvBaixa = m_produto.campoNumero(QStringLiteral("FatorConvBaixa"));
    }
    m_produto.fechar();
    return *m_registros.insert(codProd, novo);
}

Baixa BaixaProduto::aplicar(const QString &codProd, double quantidade)
{
    const Registro &r = registro(codProd);
    if (r.codProdBaixa.isEmpty())
        return {codProd.left(tamanhoCodigoMvGeral), quantidade};
    if (r.multDivBaixa == QLatin1String("M"))
        return {r.codProdBaixa.left(tamanhoCodigoMvGeral), quantidade * r.fatorConvBaixa};
    if (r.fatorConvBaixa == 0)
        throw ErroRecuperacao(
            QStringLiteral("O produto %1 dá baixa no produto %2 dividindo a quantidade por um "
                           "fator de conversão zero. Corrija o fator de conversão no cadastro do "
                           "produto e recupere os pedidos novamente.")
                .arg(codProd, r.codProdBaixa));
    return {r.codProdBaixa.left(tamanhoCodigoMvGeral), quantidade / r.fatorConvBaixa};
}
