// The statements of the set-based rebuild of one source, over one connection: it runs the texts
// of TextosConjunto.h and reads what they return.
//
// For a span of days they compute inside the database what the row-by-row rebuild computes a
// row at a time: the ledger key of every source row, the first row of each key in the stated
// order (FontesConjunto.h) or, when quantities accumulate, the sum of the key's rows added in
// that order, and an insert of only the keys that the ledger does not hold (NOT EXISTS on the
// eight values, the date as the whole day, in the caller's transaction); a span where no key
// repeats skips the ordering, every row being the first of its key, and so does, where a unique
// key of the ledger refuses a repeated key (ChaveDoLivro.h), every span whose repeated keys the
// ledger holds already. That gives the row-by-row result only where
// every probe carries all eight conditions: diasSoPorLinha() finds the days of the rows where it
// may not (an empty key value, an empty header value that widens the item selection, a
// conversion that would divide by zero; with the option, rows summed under one key whose texts
// differ where the database's equality does not see it, since the row that carries the sum
// writes its own), and the caller rebuilds those days row by row.
//
// Parameters: the span :PDATAINI (its first day's midnight) and :PDATAFIM (the midnight after
// its last day: Datas::condicaoDias), the typed type :PTIPO, the operation codes that
// pass the gate :POPER1... ; vincular() binds them.
#pragma once

#include "sql/Conexao.h"
#include "sql/Consulta.h"
#include "ChaveDoLivro.h"
#include "ConsultasPorOrdem.h"
#include "ListagemConjunto.h"
#include "TextosConjunto.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <functional>
#include <memory>

// Source rows (headers, where the source has them) of one day with one operation code.
struct DiaDaFonte {
    QDate dia;
    QString codOper; // empty for a source without headers
    int linhas = 0;
};

class ComandosConjunto {
public:
    ComandosConjunto(Conexao &conexao, FonteMovimento fonte, FiltroConjunto filtro);
    ~ComandosConjunto();

    bool temCabecalhos() const { return m_textos.temCabecalhos(); }
    // The codes definirOperacoes() was given.
    const QStringList &operacoes() const { return m_operacoes; }
    // No header passes the gate: no row gives a ledger row.
    bool nenhumaLinha() const { return temCabecalhos() && m_operacoes.isEmpty(); }

    // The rows of the period, by day and operation code, in the order of the days.
    QList<DiaDaFonte> dias(const QDate &inicio, const QDate &fim);
    // The headers that pass the gate are those of these operation codes (all rows when the
    // source has no headers). Call it before the counts and the insert, after dias().
    void definirOperacoes(const QStringList &codigos);
    // Inside the connection's transaction, before the blocks: each later execution is planned
    // for its own span of days until the transaction ends (Dialeto::planoACadaExecucao).
    void planejarCadaExecucao();
    // The days of a span of the period holding rows that only the row-by-row rebuild handles
    // exactly. Call it after definirOperacoes(), and contar() after it for blocks of that span.
    QSet<QDate> diasSoPorLinha(const QDate &inicio, const QDate &fim);
    // Every day must go row by row: a code that the gate stops is, to SQL's equality, one that
    // it passes (Firebird ignores trailing blanks, a case-blind collation letter case), so the
    // statements could not tell their headers apart. Known once definirOperacoes() ran.
    bool tudoPorLinha() const { return m_operacoesConfundiveis; }

    struct Contagem {
        int linhas = 0;    // source rows (items) that give a ledger row
        int novas = 0;     // of those, the rows of keys that the ledger lacks (when accumulating)
        int repetidas = 0; // rows beyond the first of their key (not counted when accumulating)
    };
    // The span's rows, before its insert: added up from what diasSoPorLinha() read by day, or
    // with the option (whose new keys depend on the ledger) counted then.
    Contagem contar(const QDate &inicio, const QDate &fim);
    // Inserts the span's missing ledger rows, given the span's count, all or none; returns how
    // many, or nothing when a unique key refused one (Consulta::inserirNovas): a row that another
    // program committed meanwhile, which the probe of a second run sees, or a row that another
    // unique index of the ledger holds.
    std::optional<int> inserir(const QDate &inicio, const QDate &fim, const Contagem &contagem);
    // For a check, inserir() that hands linha the rows each try writes, and with the option every
    // row of the keys it adds, in the stated order. For each, linha() finds as the current row of
    // the result its eight key values under the ledger's column names (the row's own, as the
    // row-by-row rebuild writes or adds it), QUANTIDADE, PRECO (null for a source without
    // prices), ORDEM_CHAVE (1 for the row that inserts its key, more for one that adds to it) and
    // the key columns of its source row (tabelaOrigem()) prefixed with ORIGEM_. The same
    // statement as inserir()'s, but for what it returns. recomecar() comes before each try: the
    // rows handed before it were those of a try that a unique key refused, written by none
    // (where the engine hands each row as it writes it, Dialeto::ListagemGravada::NoBloco, they
    // come before that refusal). Once it returns a count, the rows handed since the last
    // recomecar() are those written; when it returns nothing, none was.
    std::optional<int> inserirListando(const QDate &inicio, const QDate &fim, const Contagem &contagem,
                                       const std::function<void(const Consulta &)> &linha,
                                       const std::function<void()> &recomecar);
    const QString &tabelaOrigem() const { return m_textos.descricao().tabelaOrigem; }

private:
    // The forms of the insert to try in turn, each all or none (ConsultasPorOrdem.h): the
    // ordered one (true) or the plain one (false).
    QList<bool> formas(const Contagem &contagem) const;
    // inserirNaForma in each form until one writes: what it wrote, or nothing when the last was
    // refused too.
    std::optional<int> emCadaForma(const Contagem &contagem,
                                   const std::function<std::optional<int>(bool)> &inserirNaForma) const;
    // The insert in one form, all or none.
    std::optional<int> inserirNaForma(const QDate &inicio, const QDate &fim, bool primeiraDeCada);
    void vincular(Consulta &consulta, const QDate &inicio, const QDate &fim) const;

    Conexao &m_conexao;
    const ChaveDoLivro m_livro;
    TextosConjunto m_textos;
    QStringList m_operacoes;
    QSet<QString> m_codigos; // the operation codes dias() met, exactly as stored
    QHash<QDate, Contagem> m_porDia; // read by diasSoPorLinha()
    bool m_operacoesConfundiveis = false;
    std::unique_ptr<Consulta> m_dias, m_soPorLinha, m_contagem;
    // After m_textos, which they read.
    ConsultasPorOrdem m_insercao;
    ListagemConjunto m_listagem;
};
