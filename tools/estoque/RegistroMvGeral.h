// Ledger rows for data sets that start with part of the ledger present, written by the
// program's own insert. A record names a row compactly: the grade is always "0000", and a
// price, when there is one (initial stock), goes into both price columns.
#pragma once

#include "rebuild/LinhaMvGeral.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ValoresMvGeral {
inline const QString agenteNenhum = agenteSemCodigo; // agent of type "A"
inline const QString gradeUnica = QStringLiteral("0000");
} // namespace ValoresMvGeral

struct RegistroMvGeral {
    QString codEmpresa;
    QString tipoAgente;
    QString codigoAgente;
    QString documento;
    QString codProd;
    QDate data;
    QString tipoMov;
    double quantidade = 0;
    std::optional<double> preco;

    LinhaMvGeral linha() const;
};

class GravadorMvGeral {
public:
    explicit GravadorMvGeral(Conexao &conexao);
    void gravar(const RegistroMvGeral &registro);

private:
    Consulta m_insercao;
};
