/*
 * Writes ledger rows into MVGERAL through one Insercao and gives a row's key as text. The
 * constructor's column list and gravar's value list match by position only, so they must change
 * together.
 */
#include "LinhaMvGeral.h"

GravadorMvGeral::GravadorMvGeral(Conexao &conexao)
    : m_insercao(conexao, QStringLiteral("MVGERAL"),
                 {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOAGENTE"),
                  QStringLiteral("CODIGOAGENTE"), QStringLiteral("DOCUMENTO"),
                  QStringLiteral("CODPROD"), QStringLiteral("CODGRADE"),
                  QStringLiteral("DT_MOVIMENTO"), QStringLiteral("TIPOMOV"),
                  QStringLiteral("QUANTIDADE"), QStringLiteral("PRECOCUSTO"),
                  QStringLiteral("PRECOMEDIO")})
{
}

// The separator, a control character, keeps "1", "23" apart from "12", "3". The grade is left out
// because gravar writes the same one in every row.
QString chaveMvGeral(const LinhaMvGeral &linha)
{
    return QStringList{linha.codEmpresa, linha.tipoAgente, linha.codigoAgente, linha.documento,
                       linha.codProd, linha.data.toString(Qt::ISODate), linha.tipoMov}
        .join(QChar(0x1f));
}

void GravadorMvGeral::gravar(const LinhaMvGeral &linha)
{
    const QVariant preco = linha.preco ? QVariant(*linha.preco) : QVariant();
    m_insercao.inserir({linha.codEmpresa, linha.tipoAgente, linha.codigoAgente, linha.documento,
                        linha.codProd, ValoresMvGeral::gradeUnica, linha.data, linha.tipoMov,
                        linha.quantidade, preco, preco});
}
