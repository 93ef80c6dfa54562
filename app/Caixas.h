// The three kinds of message box the window shows. Each call waits until the user closes the
// box. The window holds one implementation; tests put a recorder in its place so that nothing
// blocks.
//
// - informacao: title "Informação", the information icon, one "OK" button; an optional
//   text shown under the message, plain or rich (a table, say).
// - simples: the program's name (nomeDoPrograma) as title, no icon, one "OK" button.
// - erro: the error report of a failed handler: the program's name as title, the error icon,
//   the error's own message, one "OK" button.
// The toolkit's words on them are Portuguese once instalarTraducoesDoQt() has run.
#pragma once

#include <QString>
#include <memory>

class QWidget;

class Caixas {
public:
    virtual ~Caixas() = default;
    virtual void informacao(QWidget *pai, const QString &texto, const QString &complemento = {}) = 0;
    virtual void simples(QWidget *pai, const QString &texto) = 0;
    virtual void erro(QWidget *pai, const QString &texto) = 0;
};

// Real, modal message boxes.
std::unique_ptr<Caixas> caixasModais();
