// The ledger probe of the row-by-row rebuilds: whether MVGERAL holds a row with the given key
// values, an empty value putting no condition on its column.
//
// Each set of present values has its own statement, of the text MontaSqlMvGeral builds for it
// (linhasSondaMvGeral), made and prepared on the first probe of that set and kept: a probe only
// binds its values by position and runs. An invalid date is the empty value of the movement
// date; a valid one finds a row of that day whatever its time of day (a stock system that
// stamps DT_MOVIMENTO with the time of the write, in a TIMESTAMP column or in a dialect 1
// Firebird DATE, holds 10/03/2003 10:30 for the movement of 10/03/2003). Errors as Consulta's (ErroBloqueio included).
#pragma once

#include "sql/Consulta.h"

#include <QDate>
#include <array>
#include <memory>
#include <optional>

struct ChaveMvGeral {
    QString empresa, produto, grade, tipoAgente, codigoAgente, documento;
    QDate dtMovimento;
    QString tipoMov;
};

// The eight values as one text, the date as its day, to tell rows apart in memory.
QString textoDaChave(const ChaveMvGeral &chave);

class SondaMvGeral {
public:
    explicit SondaMvGeral(Conexao &conexao);
    ~SondaMvGeral();
    SondaMvGeral(const SondaMvGeral &) = delete;
    SondaMvGeral &operator=(const SondaMvGeral &) = delete;

    // Whether the ledger holds the key: a probe that reads no field.
    bool existe(const ChaveMvGeral &chave);
    // The key of the row found, as the ledger holds it (textoDaChave of its values as read), or
    // nothing: the database's own equality decides which row is the key's (Firebird ignores
    // trailing blanks; a case-blind collation letter case).
    std::optional<QString> encontrar(const ChaveMvGeral &chave);
    // The quantity of the row the last encontrar() found, as the ledger holds it (its column may
    // round what was written: a NUMERIC(15,4) keeps four decimals).
    Decimal quantidadeGuardada() const { return m_quantidade; }
    // The key as the ledger would hold it once written, after a probe of the same key.
    QString comoGuardada(const ChaveMvGeral &chave) const;

    // Closes and forgets every statement, before the connection is opened again.
    void descartarPreparadas();

private:
    // The statement of the key's set of present values: one that reads no field, or one that
    // reads the row's key and quantity (completa).
    Consulta &forma(const ChaveMvGeral &chave, bool completa);
    // Binds the key's values and opens the statement.
    void abrir(Consulta &consulta, const ChaveMvGeral &chave);

    Conexao &m_conexao;
    Decimal m_quantidade;
    // By the set of present values: the plain probes, and those that read the row found.
    std::array<std::unique_ptr<Consulta>, 256> m_formas, m_completas;
};
