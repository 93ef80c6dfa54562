// What every rebuild does the same way: the gauge, status text and cursor, the cancel check,
// the one transaction (begun at the first write, committed at the end, rolled back when the
// rebuild leaves by an error or a cancel), the operation gate, and the probe-then-insert of a
// ledger row, counting what it did. In a check (EntradasExecucao::verificacao) it hands each
// change over and commits nothing: the transaction goes on into the next source, and whoever
// runs the check rolls it back at its end (Rodada.h).
#pragma once

#include "EntradasExecucao.h"
#include "LinhaMvGeral.h"
#include "Progresso.h"
#include "Resumo.h"

#include <functional>

class Execucao {
public:
    Execucao(ObjetosBanco &db, const EntradasExecucao &entradas, Progresso &progresso, Fonte fonte);
    ~Execucao();
    Execucao(const Execucao &) = delete;
    Execucao &operator=(const Execucao &) = delete;

    // Gauge from 0 to the selection's row count, the status text, pending input. Returns false,
    // with the gauge at its maximum, when the selection is empty.
    bool iniciar(Consulta &selecao, const QString &status);
    // The same for a selection of that many rows.
    bool iniciar(int linhas, const QString &status);

    // For work whose size is not known before it is done (the option's delete): a gauge with
    // no maximum, the status text (a check's as iniciar() says it), pending input.
    void iniciarSemTotal(const QString &status);
    // That many rows of such work done: the gauge moves, pending input is processed, a cancel
    // is honoured.
    void parteConcluida(int linhas);

    // Throws ExecucaoCancelada once the user asked to cancel.
    void verificarCancelamento() const;
    void garantirTransacao();

    // Whether the header's operation updates stock; a code CDOPERC does not hold does not.
    // Counts the headers (that many, all of that code) that it stops.
    bool operacaoAtualizaEstoque(const QString &codOper, int cabecalhos = 1);

    // Starts work on a source row: cancel check, hourglass, transaction.
    void comecarLinha();
    // Probes the ledger and inserts the row when it is missing. Returns whether it inserted. A
    // row that another program committed since the probe counts as present; while another
    // program holds such a row uncommitted, the status line says so until it ends.
    bool gravarSeAusente(const LinhaMvGeral &linha);
    // The same once the probe has told whether the ledger holds the row.
    bool gravarSeAusente(const LinhaMvGeral &linha, bool presente);
    // A source row (or header) done: the gauge advances, the arrow is back.
    void linhaConcluida();

    // For each row of the open selection: comecarLinha, gravarSeAusente of the row that
    // linhaAtual() builds, linhaConcluida.
    void percorrer(Consulta &selecao, const std::function<LinhaMvGeral()> &linhaAtual);

    // For each header of the open selection: the operation gate on its "CodOper", then, when
    // it passes, itens() for its items; the gauge advances per header.
    void percorrerCabecalhos(Consulta &cabecalhos, const std::function<void()> &itens);

    // The result set whose current row gives the ledger row being written, for the origin a
    // check reports.
    void origemEm(const Consulta &fonte, const QString &tabela);
    // In a check, hands the change over (an insert or accumulate names its source row, the
    // current row of origemEm()'s result set unless the row names one); in a run, nothing.
    void registrar(AcaoPrevista::Tipo tipo, const LinhaMvGeral &linha);

    // Commits the transaction, if one was begun, and returns the summary; a commit that another
    // program's lock holds up is waited for as a write is. A check commits nothing and leaves
    // its transaction open.
    ResumoFonte concluir();

    // Runs the write until it is done (returns true): while it meets another program's
    // uncommitted ledger row (ErroBloqueio), or asks to be run again (returns false), the status
    // line says the run waits, pending input is processed, a cancel is honoured, and it is
    // tried again a moment later; then the source's status text is back. A wait longer than
    // the alias's read timeout ends the source with an error (EsperaBloqueio.h).
    void esperandoOutroPrograma(const std::function<bool()> &tentativa);

    ObjetosBanco &db;
    const EntradasExecucao &entradas;
    Progresso &progresso;
    ResumoFonte resumo;

private:
    // A gauge from 0 to maximo, the status text (a check's), pending input.
    void mostrarInicio(int maximo, const QString &status);
    bool inserirEsperando(const LinhaMvGeral &linha);

    QString m_status; // the source's status text
    const Consulta *m_origem = nullptr;
    QString m_tabelaOrigem;
    bool m_concluida = false;
};

// The status line while a ledger insert waits for another program's uncommitted row.
inline const QString textoAguardandoOutroPrograma =
    QStringLiteral("Aguardando outro programa que grava o MvGeral...");
