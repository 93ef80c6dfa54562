#include "ModeloVerificacao.h"

#include "rebuild/TabelaPrevisao.h"

#include <QDate>

namespace {

// The column of colunasDaAcao() that holds the movement date.
constexpr int colunaDaData = 8;

QVariant valorParaOrdenar(const AcaoPrevista &acao, int coluna, const QString &texto)
{
    if (coluna == colunaDaData)
        return acao.linha.dtMovimento;
    if (colunaNumericaDaAcao(coluna))
        return texto.isEmpty() ? QVariant() : QVariant(texto.toDouble());
    return texto;
}

} // namespace

ModeloVerificacao::ModeloVerificacao(std::vector<AcaoPrevista> acoes, QObject *pai)
    : QAbstractTableModel(pai), m_acoes(std::move(acoes))
{
}

int ModeloVerificacao::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_acoes.size());
}

int ModeloVerificacao::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(colunasDaAcao().size());
}

QVariant ModeloVerificacao::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const AcaoPrevista &a = acao(indice.row());
    const QString texto = camposDaAcao(a, false).value(indice.column());
    switch (papel) {
    case Qt::DisplayRole: return texto;
    case Qt::UserRole: return valorParaOrdenar(a, indice.column(), texto);
    case Qt::TextAlignmentRole:
        return colunaNumericaDaAcao(indice.column())
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant();
    default: return {};
    }
}

QVariant ModeloVerificacao::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        return colunasDaAcao().value(secao);
    if (orientacao == Qt::Vertical && papel == Qt::DisplayRole)
        return secao + 1;
    return {};
}

FiltroVerificacao::FiltroVerificacao(ModeloVerificacao &modelo, QObject *pai)
    : QSortFilterProxyModel(pai), m_modelo(modelo)
{
    setSourceModel(&modelo);
    setSortRole(Qt::UserRole);
}

void FiltroVerificacao::filtrarFonte(std::optional<Fonte> fonte)
{
    m_fonte = fonte;
    invalidateRowsFilter();
}

void FiltroVerificacao::filtrarAcao(std::optional<AcaoPrevista::Tipo> tipo)
{
    m_tipo = tipo;
    invalidateRowsFilter();
}

bool FiltroVerificacao::filterAcceptsRow(int linha, const QModelIndex &) const
{
    const AcaoPrevista &a = m_modelo.acao(linha);
    return (!m_fonte || a.fonte == *m_fonte) && (!m_tipo || a.tipo == *m_tipo);
}

std::vector<AcaoPrevista> FiltroVerificacao::acoesVisiveis() const
{
    std::vector<AcaoPrevista> acoes;
    for (int linha = 0; linha < rowCount(); ++linha)
        acoes.push_back(m_modelo.acao(mapToSource(index(linha, 0)).row()));
    return acoes;
}
