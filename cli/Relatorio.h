// The report recmov writes: for a check, each change the run would make (action, source,
// the ledger row's eight key values, quantity, prices, the source row), then for either
// command the figures of each source and the totals.
//
// - tabela: columns aligned for a person, dates as dd/mm/aaaa, the changes, a blank line, the
//   per-source table, the line of totals, "Banco: " with the database and a line per warning
//   ("Atenção: ...").
// - csv: comma-separated with a heading row (RFC 4180 quoting), dates as aaaa-mm-dd, numbers
//   with a point; a check's changes, or for a run the per-source figures. Warnings go to
//   standard error only.
// - json: one object: "comando", "acoes" (a check's changes), "fontes", "totais", "segundos",
//   "avisos" (texts); a source is named by its word in --fontes (palavraDaFonte).
#pragma once

#include "Opcoes.h"

#include "rebuild/Previsao.h"

#include <vector>

class Relatorio {
public:
    Relatorio(Comando comando, Formato formato) : m_comando(comando), m_formato(formato) {}

    // A change the check found, in the order the run makes them.
    void registrar(const AcaoPrevista &acao) { m_acoes.push_back(acao); }
    const std::vector<AcaoPrevista> &acoes() const { return m_acoes; }
    // What the run wants the reader to notice (a filter that selected nothing).
    void avisar(const QStringList &avisos) { m_avisos = avisos; }
    // The database the alias points at (sql/FalhaConexao.h ondeEstaOBanco): the table's last
    // line names it, and json's "banco".
    void definirBanco(const QString &banco) { m_banco = banco; }

    // The whole report, ending with a line break.
    QString texto(const ResumoExecucao &resumo) const;

private:
    QString tabela(const ResumoExecucao &resumo) const;
    QString csv(const ResumoExecucao &resumo) const;
    QString json(const ResumoExecucao &resumo) const;

    Comando m_comando;
    Formato m_formato;
    std::vector<AcaoPrevista> m_acoes;
    QStringList m_avisos;
    QString m_banco;
};

// An error as the JSON format reports it, one object on a line: {"erro": texto, "status": N}.
QString erroEmJson(const QString &texto, int status);
