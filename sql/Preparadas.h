// The statements one Consulta has prepared on its connection, and how values reach them.
//
// - A text is prepared once per opening of the connection and per way (plain, or with the
//   dialect's clause that takes a duplicate key in): asking again for the same text reuses
//   the statement; one prepared before the connection was opened again is prepared again. At
//   most a handful are kept, the oldest dropped first.
// - Values are handed to the driver converted as it needs them (ValoresDriver.h); a statement
//   run again gets only the values that changed, since the driver keeps the others.
// - A failure throws ErroBanco in the database's words (ErroBloqueio when it waited too long
//   for another program's lock); a duplicate key may be accepted instead.
#pragma once

#include "Conexao.h"
#include "TextoComando.h"
#include "ValoresDriver.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

struct Preparada {
    QString texto;
    QString sql;         // what runs: the text with positional parameters and the fixed fields
    QString sqlSemOrdem; // the same without its ORDER BY, to count the rows
    QList<int> valores;  // per placeholder, the index of its value in the text's values
    QList<QVariant> vinculados; // per placeholder, the value last handed to the driver, as sent
    QSqlQuery query;
    bool semDuplicar = false;         // prepared with the dialect's clause that takes a duplicate in
    bool clausulaSemDuplicar = false; // the dialect has such a clause
    quint64 abertura = 0;   // the connection's opening it was prepared under
    bool conhecida = false; // whether the fields below were read
    QStringList campos;     // upper-case field names of the result
    QList<FormaCampo> formas; // per field: how its values read back as stored
    QHash<QString, int> indices; // each name a reader asked for, as asked, to its field's index
};

// How a text is turned into the statement that runs: "SELECT *" at its start as a select of
// exactly camposFixos (an empty list: "SELECT 1"), rows in the order of the columns of ordem.
struct FormaDoComando {
    std::optional<QStringList> camposFixos;
    QStringList ordem;
};

class Preparadas {
public:
    explicit Preparadas(Conexao &conexao) : m_conexao(conexao) {}
    ~Preparadas() { descartar(); }
    Preparadas(const Preparadas &) = delete;
    Preparadas &operator=(const Preparadas &) = delete;

    // The statement of the text, in the given form and way, prepared now if need be.
    Preparada &obter(const TextoComando &texto, const FormaDoComando &forma, bool semDuplicar);
    // The text changed since the last obter(): the next one looks for it again.
    void textoMudou() { m_daLinha = nullptr; }
    // Forgets every statement, before the connection is opened again.
    void descartar();

    // Runs the query (the statement's own, or one made for it) with the text's values for the
    // statement's placeholders. True when it ran; false for a duplicate key where accepted.
    bool executar(Preparada &p, QSqlQuery &query, const TextoComando &texto, bool duplicadaAceita);

private:
    void vincular(Preparada &p, QSqlQuery &query, const TextoComando &texto);

    Conexao &m_conexao;
    std::vector<std::unique_ptr<Preparada>> m_preparadas;
    Preparada *m_daLinha = nullptr; // the statement of the current text, once prepared
};
