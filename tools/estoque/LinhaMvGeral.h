// Ledger rows as the rebuilds write them, for data sets that start with part of the ledger
// present. Only the eleven columns of the program's own insert are written; the others keep
// the table's defaults.
#pragma once

#include "Insercao.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ValoresMvGeral {
inline const QString agenteNenhum = QStringLiteral("0000000000"); // agent of type "A"
inline const QString gradeUnica = QStringLiteral("0000");
} // namespace ValoresMvGeral

struct LinhaMvGeral {
    QString codEmpresa;
    QString tipoAgente;
    QString codigoAgente;
    QString documento;
    QString codProd;
    QDate data;
    QString tipoMov;
    double quantidade = 0;
    std::optional<double> preco; // written as both cost and average price (initial stock)
};

// Key of the row as text, for callers that must write each key once.
QString chaveMvGeral(const LinhaMvGeral &linha);

class GravadorMvGeral {
public:
    explicit GravadorMvGeral(Conexao &conexao);
    void gravar(const LinhaMvGeral &linha);

private:
    Insercao m_insercao;
};
