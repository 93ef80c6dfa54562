// The changes a check found, as a table model for the check's dialog: one row per change, in
// the order the run makes them, the columns of colunasDaAcao() (action, source, the ledger
// row's eight key values, quantity, prices, the source row's key). Qt::DisplayRole gives the
// texts recmov's table shows (dates dd/mm/aaaa); Qt::UserRole the value to sort by (dates and
// numbers as such, so that 10 sorts after 9 and dates by day).
//
// FiltroVerificacao keeps the rows of one source and one action (either may be "all") and
// sorts by any column.
#pragma once

#include "rebuild/Previsao.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

class ModeloVerificacao : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloVerificacao(std::vector<AcaoPrevista> acoes, QObject *pai = nullptr);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

    const AcaoPrevista &acao(int linha) const { return m_acoes[std::size_t(linha)]; }

private:
    std::vector<AcaoPrevista> m_acoes;
};

class FiltroVerificacao : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltroVerificacao(ModeloVerificacao &modelo, QObject *pai = nullptr);

    void filtrarFonte(std::optional<Fonte> fonte);
    void filtrarAcao(std::optional<AcaoPrevista::Tipo> tipo);
    // The rows it shows, in the order it shows them.
    std::vector<AcaoPrevista> acoesVisiveis() const;

protected:
    bool filterAcceptsRow(int linha, const QModelIndex &pai) const override;

private:
    ModeloVerificacao &m_modelo;
    std::optional<Fonte> m_fonte;
    std::optional<AcaoPrevista::Tipo> m_tipo;
};
