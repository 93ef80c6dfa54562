// The check's dialog, titled "Verificação": the database checked, the figures per source (as the success box shows
// a run's, in the check's words), then every change the run would make in a table that sorts
// by any column and filters by source and action, each row naming its source row last (the
// quantity and prices in sight at 1280 pixels); then
// "Exportar CSV…" (the rows shown, as recmov's --formato planilha writes them: what a
// spreadsheet in Portuguese opens as columns), "Recuperar agora" (accepts the
// dialog: the caller runs the inputs just checked) and "Fechar" (rejects it).
#pragma once

#include "ModeloVerificacao.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QTableView;

class DialogoVerificacao : public QDialog {
    Q_OBJECT
public:
    // banco: the database checked, named above the figures; acoes: the changes it found, which
    // the dialog shows and does not keep beyond its own life.
    DialogoVerificacao(const QString &banco, const ResumoExecucao &resumo,
                       ModeloVerificacao &acoes, QWidget *pai = nullptr);

    FiltroVerificacao &filtro() { return *m_filtro; }
    // Writes the rows shown to the file, a row at a time, whole or not at all; the reason when
    // it could not.
    std::optional<QString> exportarCsv(const QString &arquivo) const;

private:
    void aplicarFiltro();
    void exportarCsvClick();

    ModeloVerificacao *m_modelo = nullptr;
    FiltroVerificacao *m_filtro = nullptr;
    QComboBox *m_fonte = nullptr;
    QComboBox *m_acao = nullptr;
    QTableView *m_tabela = nullptr;
    QLabel *m_contagem = nullptr;
};
