// The journal's last runs and checks in a window of their own: a table, one row per journal
// line, under the heading of rebuild/Diario.h's tabelaDoDiario. Every column is as wide as its
// texts but "Fontes" and "Resultado", which share what is left and show the rest of a long text
// as the cell's tooltip: on a screen 1280 pixels wide no column is out of sight. An empty
// journal shows its line saying so instead of the table. "Fechar" closes it.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class JanelaHistorico final : public QDialog {
    Q_OBJECT
public:
    // tabela: the heading, then the rows.
    explicit JanelaHistorico(const QList<QStringList> &tabela, QWidget *pai = nullptr);
};
