// One ledger row as a rebuild writes it, and the two statements every rebuild runs for it:
// the probe on its eight key values and the insert.
#pragma once

#include "sql/Decimal.h"
#include "stock/ObjetosBanco.h"
#include "stock/MontaSql.h"
#include "stock/SondaMvGeral.h"

#include <QDate>
#include <QString>
#include <optional>

struct LinhaMvGeral {
    QString codEmpresa;
    QString tipoAgente;
    QString codigoAgente;
    QString documento;
    QString codProd;
    QString codGrade = QStringLiteral("0000");
    QDate dtMovimento; // the ledger keeps the day of the movement
    QString tipoMov;
    // As the source columns hold them (exact where they are, Decimal.h); the ledger's columns
    // round them once when written.
    Decimal quantidade;
    std::optional<Decimal> precoCusto; // unbound prices are written as null
    std::optional<Decimal> precoMedio;
    // The source row it comes from, for reports: its table and key values (origemDaLinha).
    QString origem;

    // The eight key values, for the ledger probe.
    ChaveMvGeral chaveMvGeral() const;
    // The eight key values joined (textoDaChave), to tell rows apart in memory.
    QString chave() const;
};

inline const QString agenteSemCodigo = QStringLiteral("0000000000");

// "TABELA v1/v2/...": the table and the values of its key columns (Tabelas::chaveDeOrigem) in
// the current row of the source, its fields named as the columns.
QString origemDaLinha(const Consulta &fonte, const QString &tabela);

// A ledger row of the company's own stock (no agent: TipoAgente "A", agenteSemCodigo) with the
// CodEmpresa and CodProd of the current row of the source; the rest is the source's to fill.
LinhaMvGeral linhaSemAgente(const Consulta &fonte);

// The eight key values and the quantity of the current row of a result named as the ledger's
// columns; no prices.
LinhaMvGeral linhaLida(const Consulta &q);

// Reads the rows of one result of a set-based listing (ComandosConjunto::listar), its fields
// found on the first row and read by place after: a listing runs to tens of thousands of rows.
class LeitorListagem {
public:
    explicit LeitorListagem(QString tabelaOrigem) : m_tabelaOrigem(std::move(tabelaOrigem)) {}
    // The ledger row that the current row gives, with its origin.
    LinhaMvGeral linha(const Consulta &listagem);
    // Whether that row inserts its key (ORDEM_CHAVE 1) rather than adds to it.
    bool inserePrimeira(const Consulta &listagem);

private:
    void conhecer(const Consulta &listagem);

    QString m_tabelaOrigem;
    QList<int> m_linha; // the eight key columns and the quantity
    int m_preco = -1, m_ordem = -1;
    QList<std::pair<int, bool>> m_origem; // each origin column, and whether it holds dates
};

// Whether the ledger holds a row with the row's key values. An empty value (an invalid date)
// puts no condition on its column.
bool existeNoMvGeral(ObjetosBanco &db, const LinhaMvGeral &linha);

// Executes the ledger insert (the fixed text of Textos::QMvGeral) for the row. Returns false,
// writing nothing, when the ledger's key holds the row already (Consulta::inserirSeNovo).
bool inserirNoMvGeral(Consulta &QMvGeral, const LinhaMvGeral &linha);
