// What one rebuild did, and what a whole run did, for the report at its end.
#pragma once

#include <QString>
#include <QStringList>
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
    // One line of Portuguese text.
    QString linha() const;
};

// The source's one name on every surface this program adds to the window's own (the summary
// box, recmov's report and progress): "Pedidos", "Início de Estoque", "Notas Fiscais de
// Entrada", "Movimentos de Entrada e Saída", "Inventários". The window's check boxes and status
// texts keep their own captions.
QString nomeDaFonte(Fonte fonte);

// A whole run: its sources in the order they ran, and the time it took.
struct ResumoExecucao {
    std::vector<ResumoFonte> fontes;
    qint64 milissegundos = 0;

    // The counts of every source added up (its fonte and emConjunto mean nothing).
    ResumoFonte totais() const;
    // "Inseridas: 12 · Já presentes: 30 · Acumuladas: 0 · Removidas: 0 · Ignoradas: 1 ·
    // Tempo: 2,4 s"
    QString linhaDeTotais() const;
    // The per-source figures as a table: the heading row (colunasDoResumo), then one row of
    // texts per source, in the order they ran.
    QList<QStringList> tabela() const;
};

// "Fonte", "Lidas", "Inseridas", "Já presentes", "Acumuladas", "Removidas", "Ignoradas".
const QStringList &colunasDoResumo();
