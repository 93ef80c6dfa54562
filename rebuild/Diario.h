// The journal of runs: one line of JSON per run or check, appended to a file in the user's
// data folder (settings/LocalDiario.h says where, and whether it is kept), so that what was
// done to a production ledger stays on record: when, who, from which program, the alias and
// its database, the inputs, the figures per source (those finished, when it stopped), the
// result or the error, and how long it took. Nothing else is written.
#pragma once

#include "EntradasExecucao.h"
#include "Resumo.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>
#include <vector>

struct RegistroDiario {
    QDateTime quando;        // when it started, local time with its offset
    QString usuario;         // the operating system's user
    QString programa;        // "janela" or "recmov"
    QString alias;
    QString banco;           // where the alias points (sql/FalhaConexao.h ondeEstaOBanco)
    bool verificacao = false;
    QList<Fonte> fontes;     // the sources asked for
    EntradasExecucao entradas;
    ResumoExecucao resumo;   // the sources finished; interrompida when stopped
    QString resultado;       // "concluída", "cancelada", "erro" or "recusada" (its inputs)
    QString erro;            // the error's message, or the refusal's
    qint64 milissegundos = 0;

    QJsonObject json() const;
};

// Appends the line, its folder made first when missing (Plataforma::criarPastaDoDono); the
// file is made readable by its owner only. Returns the reason when it could not (the run
// itself is not undone for that).
std::optional<QString> anotarNoDiario(const QString &arquivo, const RegistroDiario &registro);

// The last `quantos` lines of the journal, oldest first; lines that do not read as JSON are
// skipped. Empty when there is no journal.
std::vector<QJsonObject> ultimasDoDiario(const QString &arquivo, int quantos);

// Those lines as a table of text: heading, then one row per line ("Quando", "Usuário",
// "Programa", "Comando", "Alias", "Período", "Fontes", "Inseridas", "Removidas", "Acumuladas",
// "Resultado", "Tempo"). Counts are written as Brazilian Portuguese writes them; a check's
// are what a run would do: "3 a inserir", "0 a remover", "1 a acumular".
QList<QStringList> tabelaDoDiario(const std::vector<QJsonObject> &linhas);
// Per column of that table, whether it holds figures (counts and times), shown to the right.
QList<bool> colunasDeFiguras();
// The line saying the journal holds nothing yet.
QString diarioVazio();
// That table as aligned text (counts and times to the right), or a line saying the journal
// holds nothing yet.
QString textoDoDiario(const std::vector<QJsonObject> &linhas);
