// The three kinds of message box the window shows. Each call waits until the user closes the
// box. The window holds one implementation; tests put a recorder in its place so that nothing
// blocks.
//
// - informacao: title "Informação", the information icon, one "OK" button; an optional
//   text shown under the message, plain or rich (a table, say).
// - simples: the program's name (nomeDoPrograma) as title, no icon, one "OK" button.
// - erro: the error report of a failed handler: the program's name as title, the error icon,
//   the error's own message, one "OK" button; an optional plain text under it (what a run that
//   failed left written).
// - sucesso: as informacao, plus a "Ver histórico" button when a journal is kept: it shows the
//   journal's last lines (historico() gives their table, rebuild/Diario.h) in a window of
//   their own (JanelaHistorico.h).
// - erroDePartida: as erro, for a start that failed, with "Configurar conexão…" beside "OK";
//   returns true when the user chose it.
// - verificacao: the check's dialog (DialogoVerificacao.h) on that database; returns true when the user asked
//   for the run of the inputs just checked ("Recuperar agora").
// The toolkit's words on them are Portuguese once instalarTraducoesDoQt() has run.
#pragma once

#include "rebuild/Resumo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ModeloVerificacao;
class QWidget;

class Caixas {
public:
    virtual ~Caixas() = default;
    virtual void informacao(QWidget *pai, const QString &texto, const QString &complemento = {}) = 0;
    virtual void sucesso(QWidget *pai, const QString &texto, const QString &complemento,
                         const std::function<QList<QStringList>()> &historico) = 0;
    virtual void simples(QWidget *pai, const QString &texto) = 0;
    virtual void erro(QWidget *pai, const QString &texto, const QString &complemento = {}) = 0;
    virtual bool erroDePartida(QWidget *pai, const QString &texto) = 0;
    virtual bool verificacao(QWidget *pai, const QString &banco, const ResumoExecucao &resumo,
                             ModeloVerificacao &acoes) = 0;
};

// Real, modal message boxes.
std::unique_ptr<Caixas> caixasModais();
