// The report recmov writes: for a check, each change the run would make (action, source,
// the ledger row's eight key values, quantity, prices, the source row), then for either
// command the figures of each source and the totals.
//
// A check's changes are written as the check finds them, each at once, so that the report
// takes no more memory for a thousand changes than for one; the rest follows at the end.
//
// - tabela: for a person in Brazil, dates as dd/mm/aaaa, numbers as 1.234,5: the changes in columns of fixed widths (each as
//   wide as its heading, the action and the source as their longest name; a longer value moves
//   what follows it on its own line only, as far as the next blanks allow), a blank line, the
//   per-source table, the line of totals, "Banco: " with the database and a line per warning
//   ("Atenção: ...").
// - csv: comma-separated with a heading row (RFC 4180 quoting), dates as aaaa-mm-dd, numbers
//   with a point; a check's changes, or for a run the per-source figures. Warnings go to
//   standard error only.
// - planilha: the same rows for a spreadsheet in Portuguese: the UTF-8 byte order mark, ';'
//   between values, the changes' dates and numbers as the table writes them.
// - json: one object: "acoes" (a check's changes, element by element), "avisos" (texts),
//   "banco", "comando", "fontes", "segundos", "totais"; a source is named by its word in
//   --fontes (palavraDaFonte).
#pragma once

#include "Opcoes.h"
#include "SaidaRelatorio.h"

#include "rebuild/Previsao.h"

class Relatorio {
public:
    Relatorio(Comando comando, Formato formato, SaidaRelatorio &saida)
        : m_comando(comando), m_formato(formato), m_saida(saida)
    {
    }

    // A change the check found, written at once (the first one after the heading).
    void registrar(const AcaoPrevista &acao);
    // What the run wants the reader to notice (a filter that selected nothing).
    void avisar(const QStringList &avisos) { m_avisos = avisos; }
    // The database the alias points at (sql/FalhaConexao.h ondeEstaOBanco): the table's last
    // line names it, and json's "banco".
    void definirBanco(const QString &banco) { m_banco = banco; }

    // Writes the rest of the report, after the changes; the report then ends with a line break.
    void concluir(const ResumoExecucao &resumo);
    // An error that ends the program: in json, when the report is being written to standard
    // output and has begun there, its object ends with "erro" (the text) and "status" after
    // the changes written so far, and true is returned; otherwise nothing is written.
    bool encerrarComErro(const QString &texto, int status);

private:
    void comecar();
    QString cabecalho() const;
    QString linha(const AcaoPrevista &acao) const;
    QString fim(const ResumoExecucao &resumo) const;
    QString tabela(const ResumoExecucao &resumo) const;
    QString elementoJson(const AcaoPrevista &acao) const;
    QString fimDasAcoes() const;
    QString fimJson(const ResumoExecucao &resumo) const;

    Comando m_comando;
    Formato m_formato;
    SaidaRelatorio &m_saida;
    bool m_comecado = false;  // the heading is written
    qint64 m_acoes = 0;       // changes written
    QStringList m_avisos;
    QString m_banco;
};

// An error as the JSON format reports it, one object on a line: {"erro": texto, "status": N}.
QString erroEmJson(const QString &texto, int status);
