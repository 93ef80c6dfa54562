// What one rebuild did, and what a whole run did, for the report at its end.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

enum class Fonte { Pedido, IniciEst, NFEntr, MvEntSai, Inventario };

struct ResumoFonte {
    Fonte fonte = Fonte::Pedido;
    int selecionados = 0;            // source rows, or headers where the source has items
    int inseridos = 0;               // ledger rows inserted
    int jaPresentes = 0;             // ledger rows found present, left alone
    int acumulados = 0;              // quantities added to a row this run inserted
    int removidos = 0;               // ledger rows the option's range delete removed
    int semAtualizacaoEstoque = 0;   // headers whose operation does not update stock
    int operacaoDesconhecida = 0;    // headers whose operation code is not in CDOPERC
    bool emConjunto = false;         // rebuilt by set-based statements, not row by row

    // Headers the operation gate stopped, for either reason.
    int ignorados() const { return semAtualizacaoEstoque + operacaoDesconhecida; }
    // One line of Portuguese text; here and below, counts as Brazil writes them (46.834).
    QString linha() const;
    // "Inseridas: 12 · Já presentes: 30 · Acumuladas: 0 · Removidas: 0 · Ignoradas: 1"; for a
    // check "A inserir: 12 · Já presentes: 30 · A acumular: 0 · A remover: 0 · Ignoradas: 1".
    QString figuras(bool verificacao) const;
};

// The source's one name on every surface this program adds to the window's own (the summary
// box, recmov's report and progress): "Pedidos", "Início de Estoque", "Notas Fiscais de
// Entrada", "Movimentos de Entrada e Saída", "Inventários". The window's check boxes and status
// texts keep their own captions.
QString nomeDaFonte(Fonte fonte);

// A whole run: its sources in the order they ran, and the time it took. A check's figures are
// what a run would do, and its texts say so ("A inserir", not "Inseridas").
struct ResumoExecucao {
    std::vector<ResumoFonte> fontes;
    qint64 milissegundos = 0;
    bool verificacao = false;
    // The source under way when the run stopped by an error or a cancel (its work undone);
    // none when it ended well or stopped between two sources.
    std::optional<Fonte> interrompida;

    // The counts of every source added up (its fonte and emConjunto mean nothing).
    ResumoFonte totais() const;
    // "Inseridas: 12 · Já presentes: 30 · Acumuladas: 0 · Removidas: 0 · Ignoradas: 1 ·
    // Tempo: 2,4 s"; for a check "A inserir: 12 · Já presentes: 30 · A acumular: 0 ·
    // A remover: 0 · Ignoradas: 1 · Tempo: 2,4 s".
    QString linhaDeTotais() const;
    // The per-source figures as a table: the heading row (colunasDoResumo), then one row of
    // texts per source, in the order they ran; the counts for people in Brazil (46.834), or
    // for machines (46834).
    QList<QStringList> tabela(bool paraPessoas) const;
    // After an error or a cancel: which sources stay committed, with their figures, and which
    // one was undone; for a check, that nothing was written.
    QString oQueFicou() const;
};

// "Fonte", "Lidas", "Inseridas", "Já presentes", "Acumuladas", "Removidas", "Ignoradas"; for a
// check "A inserir", "A acumular" and "A remover" in place of the three written counts.
const QStringList &colunasDoResumo(bool verificacao = false);
