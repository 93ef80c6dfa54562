// The SQL texts of the set-based rebuild of one source, built from its description
// (FontesConjunto.h) in one engine's dialect; ComandosConjunto.h runs them.
//
// Every text takes the span's parameters :PDATAINI (its first day's midnight) and :PDATAFIM (the
// midnight after its last day: Datas::condicaoDias), the typed type :PTIPO where a type is
// typed, and, once operacoes() is set, :POPER1... for the operation codes that pass the gate.
//
// The insert and the check's listing come from one text (escritas): the same rows, the same
// key, the same probe; the listing only adds the source rows' keys and its order.
#pragma once

#include "FontesConjunto.h"
#include "sql/GravaDevolvendo.h"
#include "sql/Motor.h"

#include <QStringList>

struct FiltroConjunto {
    QString tipo;          // the typed order type or movement kind; empty: every row
    bool acumula = false;  // orders with the option: the items of one new key are summed
};

// Whether a value of the statements is one text literal ('C', '0000').
bool literalDeTexto(const QString &valor);

class TextosConjunto {
public:
    // contaRepetidas: whether porDia() counts the rows beyond the first of their key, which
    // decide the form of the insert only where no unique key of the ledger refuses a repeated
    // key and quantities do not accumulate; without it the pass groups by day alone, but with
    // the option, by key still, to find the keys whose texts differ (linhasPorChave).
    TextosConjunto(Motor motor, FiltroConjunto filtro, DescricaoFonte descricao, bool contaRepetidas);

    const FiltroConjunto &filtro() const { return m_filtro; }
    const DescricaoFonte &descricao() const { return m_descricao; }
    bool temCabecalhos() const { return !m_descricao.operacao.isEmpty(); }
    // How many operation codes the texts select (the parameters :POPER1...).
    void definirOperacoes(qsizetype quantas) { m_operacoes = quantas; }

    // DIA, CODOPER (each code as stored) and LINHAS: the source rows (headers) by day and code.
    QStringList dias() const;
    // DIA, LINHAS, REPETIDAS (rows beyond the first of their key; 0 unless contaRepetidas) and
    // SO_POR_LINHA (rows or headers that only the row-by-row way handles exactly), by day.
    QString porDia() const;
    // With the option: LINHAS and NOVAS (the rows of the keys the ledger lacks) of the span.
    QString contagemDaOpcao() const;
    // The insert of the span's missing ledger rows; primeiraDeCada: some key has two rows.
    QStringList insercao(bool primeiraDeCada) const;
    // The check's listing of what that insert writes, computed once, the insert writing from its
    // rows what insercao() writes (Dialeto::ListagemGravada): in one statement whose WITH holds
    // the insert, which returns
    // the listing's rows with ESCRITAS, the number of rows it wrote;
    QString listagemGravando(bool primeiraDeCada) const;
    // or by one statement that writes each row as it hands it back (gravacaoNoBloco(): all of it
    // but the select's parameters and description, which the caller reads from the select),
    GravacaoDevolvendo gravacaoNoBloco(bool primeiraDeCada) const;
    // or in the temporary table tabelaListadas, created by the statements of temporaria(),
    // emptied by esvaziarTemporaria() and filled by listagemNaTemporaria(), which the insert
    // gravacaoDaTemporaria() and then the listing listagemDaTemporaria() read.
    static inline const QString tabelaListadas = QStringLiteral("RECMOV_LISTADAS");
    QStringList temporaria() const;
    QString esvaziarTemporaria() const;
    QString listagemNaTemporaria(bool primeiraDeCada) const;
    QString gravacaoDaTemporaria() const;
    QString listagemDaTemporaria() const;

private:
    QString periodo() const;
    QString filtros() const;
    QString linhasComChave(bool comOrigem) const;
    QString comOrdemDaChave(bool comOrigem) const;
    QString ausente(const char *alias) const;
    QString linhasPorChave() const;
    enum class Escrita { Insercao, Listagem, ListagemGravando };
    QString escritas(bool primeiraDeCada, Escrita escrita) const;
    QStringList colunasListadas() const;
    QStringList colunasParaGravar() const;
    QString gravacaoDaListagem(const QString &listadas) const;
    QString linhaQueGrava() const;
    QStringList valoresEscritos() const;
    QString colunasEscritas() const;
    QString ordemListada() const;

    Motor m_motor;
    FiltroConjunto m_filtro;
    DescricaoFonte m_descricao;
    bool m_contaRepetidas;
    qsizetype m_operacoes = 0;
};
