// The changes a check found, as a table model for the check's dialog: one row per change, in
// the order the run makes them, the columns of colunasDaAcao() (action, source, the ledger
// row's eight key values, quantity, prices, the source row's key). Qt::DisplayRole gives the
// texts recmov's table shows (for people in Brazil: dates dd/mm/aaaa, numbers 1.234,5);
// Qt::UserRole the value to sort by (dates and numbers as such, so that 10 sorts after 9 and
// dates by day). The columns are titled in short words ("Preço custo", not "PrecoCusto"), the
// whole name as the tip (Qt::ToolTipRole).
//
// The model is filled while the check runs, a change at a time. Each row is kept compact, as
// the bytes of its texts (camposDaAcao's, in UTF-8) in a block shared with the rows around it,
// and read back when shown: a change costs the window its texts' bytes and 8 more.
//
// FiltroVerificacao keeps the rows of one source and one action (either may be "all") and
// sorts by any column.
#pragma once

#include "rebuild/Previsao.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

class ModeloVerificacao : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloVerificacao(QObject *pai = nullptr);

    // The change, as the last row.
    void acrescentar(const AcaoPrevista &acao);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

    AcaoPrevista::Tipo tipo(int linha) const;
    Fonte fonte(int linha) const;
    // The row's texts as recmov's CSV has them (camposDaAcao with the date as aaaa-mm-dd).
    QStringList campos(int linha) const;
    // The row's texts as shown (Qt::DisplayRole), for a spreadsheet.
    QStringList camposParaPessoas(int linha) const;

private:
    const char *bytes(int linha) const;
    QString campo(int linha, int coluna) const;

    // The rows, one after the other in blocks that are never moved: per row the action and the
    // source (a byte each), then each text of colunasDaAcao() after those two, as its length in
    // UTF-8 bytes (7 bits a byte, the last byte below 128) and its bytes.
    std::vector<QByteArray> m_blocos;
    // Where each row starts: its block (high 32 bits) and its place in the block.
    std::vector<quint64> m_inicios;
};

class FiltroVerificacao : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltroVerificacao(ModeloVerificacao &modelo, QObject *pai = nullptr);

    void filtrarFonte(std::optional<Fonte> fonte);
    void filtrarAcao(std::optional<AcaoPrevista::Tipo> tipo);
    // The row of the model that row `linha` of the filter shows.
    int linhaDoModelo(int linha) const { return mapToSource(index(linha, 0)).row(); }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex &pai) const override;

private:
    ModeloVerificacao &m_modelo;
    std::optional<Fonte> m_fonte;
    std::optional<AcaoPrevista::Tipo> m_tipo;
};
