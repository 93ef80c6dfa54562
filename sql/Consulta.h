// A statement object on the connection: a result set whose text is rebuilt before each use,
// or a statement with a fixed text that is executed.
//
// Contract the callers rely on:
// - Parameters are the names written with a leading colon in the text; they bind by name
//   whatever the letter case ("CodEmpresa" binds ":CODEMPRESA"). Binding a name the text does
//   not hold throws ErroBanco.
// - A parameter left unbound is sent as null; a bound value is sent as bound (a null text as
//   NULL, an empty one as ''), whatever the execution before sent. After execute() every value
//   is dropped, so nothing carries over to the next execution. limparTexto() drops the
//   parameters too.
// - abrir() runs the text and makes the first row current; totalLinhas() is the exact number
//   of rows of the open result; vazio() and fim() tell whether there is a row / a current row.
// - Fields read by column name, whatever the letter case; a null reads as "", 0 or
//   30/12/1899 00:00. A null read as text is an empty text, not a null one, so that bound
//   again it is written as ''. A number read by campoDecimal() comes as the column holds it:
//   exact from an exact column on the servers, a double elsewhere (Decimal.h). Date columns read as text give "dd/mm/yyyy" (and the time of day when it
//   is not midnight).
// - The same text is prepared only once: building the same lines again reuses the statement.
// - Errors throw ErroBanco with the database's message; a statement that waited longer than the
//   connection allows for another program's lock throws ErroBloqueio and may be run again.
#pragma once

#include "Conexao.h"
#include "Decimal.h"
#include "Preparadas.h"
#include "TextoComando.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class Consulta {
public:
    explicit Consulta(Conexao &conexao, QStringList texto = {});
    ~Consulta();
    Consulta(const Consulta &) = delete;
    Consulta &operator=(const Consulta &) = delete;

    // Text and parameters.
    void limparTexto();
    void adicionarLinha(const QString &linha);
    // limparTexto() and adicionarLinha() of each line; when the lines are those the text
    // already holds, it only drops the values.
    void definirTexto(const QStringList &linhas);
    const QStringList &texto() const { return m_texto.linhas(); }
    QStringList parametros() const;

    // Restricts the visible fields to this list: the text's "SELECT *" runs as a select of
    // exactly these columns, so opening fails when the table lacks one of them and no other
    // field can be read. An empty list leaves no field to read: for a result set of which only
    // the rows count (the ledger probe), it runs as "SELECT 1".
    void definirCamposFixos(QStringList campos);
    // Rows come in the order of these columns (an ORDER BY after the text); none: as the engine
    // returns them.
    void definirOrdem(QStringList colunas);

    void bind(const QString &nome, const QString &valor);
    void bind(const QString &nome, double valor);
    void bind(const QString &nome, qint64 valor);
    // An exact number as the text of its decimals, for the server to convert to the column's
    // type; a double as a double.
    void bind(const QString &nome, const Decimal &valor);
    void bind(const QString &nome, const QDateTime &valor);
    void bindPrimeiro(const QString &valor);
    // The same by the parameter's place among those of the text, each counted once in the order
    // they first appear (parametros()); a place the text does not have throws ErroBanco.
    void bindPosicao(qsizetype posicao, const QString &valor);
    void bindPosicao(qsizetype posicao, const QDateTime &valor);
    // The value bound to the parameter, or an invalid QVariant when none is.
    QVariant valorDe(const QString &nome) const;

    // Result sets.
    void abrir();
    bool aberta() const { return m_aberta; }
    int totalLinhas();
    bool vazio() const { return m_vazio; }
    bool fim() const { return m_fim; }
    void proximo();
    QString campoTexto(const QString &nome) const;
    double campoNumero(const QString &nome) const;
    Decimal campoDecimal(const QString &nome) const;
    QDateTime campoDataHora(const QString &nome) const;
    // Whether the field is null (the readers above give "", 0 or 30/12/1899 for one).
    bool campoNulo(const QString &nome) const;
    // The place of a field in the current row, for a reader of many rows to find once and read
    // by with the same readers: valid while the result is the same statement's.
    int indiceCampo(const QString &nome) const;
    QString campoTexto(int indice) const;
    double campoNumero(int indice) const;
    Decimal campoDecimal(int indice) const;
    QDateTime campoDataHora(int indice) const;
    bool campoNulo(int indice) const;
    QStringList campos() const;
    // The fields of the open result as the driver describes them (type, length, decimals).
    QSqlRecord registro() const;
    // A text as the field would read back once stored in its column (a fixed-width text without
    // its trailing blanks), by the fields of the last result opened.
    QString comoLido(const QString &nome, const QString &texto) const;

    // Executed statements.
    void executar();
    // Executes an insert whose values a unique key of the table may hold already, because
    // another program committed them since they were probed for: then it writes nothing and
    // returns false, and the transaction goes on as it was. Returns true when it wrote the row.
    bool inserirSeNovo();
    // The same for an insert of many rows, all or none: how many it wrote, every row it
    // selected, or nothing when a unique key refused one of them; then the statement wrote no
    // row and the transaction goes on as it was.
    std::optional<int> inserirNovas();
    // The same for a statement that writes many rows and returns rows (a select reading a WITH
    // that inserts, a block that inserts each row it hands back): hands each row it returns to
    // linha, the result open as by abrir(), and returns true; or false when a unique key
    // refused one of the rows it writes, and then it wrote nothing and the transaction goes on
    // as it was, but linha may have been handed the rows fetched before the refusal.
    bool percorrerNovas(const std::function<void(const Consulta &)> &linha);
    // The rows the last execution wrote, updated or deleted.
    int linhasAfetadas() const { return m_afetadas; }

    void fechar();
    // Closes and forgets every statement prepared on the connection, before it is opened again.
    void descartarPreparadas();

private:
    // Prepared with the dialect's clause that takes a duplicate in, or not; a refusal by a
    // unique key accepted (false) or thrown.
    bool executarUmaVez(bool semDuplicar, bool duplicadaAceita);
    // abrir(), a refusal by a unique key accepted (false, nothing open) or thrown.
    bool abrirAceitando(bool duplicadaAceita);
    // Runs comando, which returns whether it wrote, so that a refused one leaves the transaction
    // as it was (sempre: also where the engine undoes a failed statement itself, which does not
    // undo what a statement wrote in the fetches before the one that failed); returns what
    // comando returned.
    bool noPonto(const std::function<bool()> &comando, bool sempre = false);
    // Back to the savepoint of inserirNovas(), and rid of it.
    void desfazerAtePonto();
    void conhecerCampos(Preparada &p);
    void exigirRegistro() const;
    QVariant valor(int i) const;
    // The next row of the query; false at its end. A fetch that fails throws ErroBanco
    // (ErroBloqueio for another program's lock); one that a unique key refused, while
    // m_recusaAceita, sets m_recusada and ends the rows.
    bool avancar(QSqlQuery &query);

    Conexao &m_conexao;
    TextoComando m_texto;
    FormaDoComando m_forma;
    Preparadas m_preparadas;
    Preparada *m_atual = nullptr; // the statement of the open result or the last execution
    int m_afetadas = 0;
    bool m_aberta = false;
    bool m_fim = true;
    bool m_vazio = true;
    bool m_recusaAceita = false, m_recusada = false;
    std::optional<int> m_total;
    // The fields of the last result opened, and how each reads back (comoLido).
    QStringList m_camposLidos;
    QList<FormaCampo> m_formasLidas;
};
