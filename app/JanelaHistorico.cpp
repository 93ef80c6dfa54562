/*
 * Turns a list of text rows, heading first, into a read-only grid, or into a single label when no
 * row follows the heading. Everything is built in the constructor from the list passed in, so
 * later journal entries do not appear in an open window.
 */
#include "JanelaHistorico.h"

#include "rebuild/Diario.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

JanelaHistorico::JanelaHistorico(const QList<QStringList> &tabela, QWidget *pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Histórico de execuções"));
    auto *disposicao = new QVBoxLayout(this);
    // value() gives an empty list for an empty table, where an index would be out of range.
    const QStringList cabecalho = tabela.value(0);
    if (tabela.size() <= 1) {
        disposicao->addWidget(new QLabel(diarioVazio(), this));
    } else {
        auto *grade = new QTableWidget(int(tabela.size()) - 1, int(cabecalho.size()), this);
        grade->setObjectName(QStringLiteral("tabela"));
        grade->setHorizontalHeaderLabels(cabecalho);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->verticalHeader()->hide();
        const QList<bool> figuras = colunasDeFiguras();
        for (int linha = 1; linha < tabela.size(); ++linha) {
            for (int coluna = 0; coluna < cabecalho.size(); ++coluna) {
                // value() also lets a row shorter than the heading through, with empty cells at
                // its end.
                auto *celula = new QTableWidgetItem(tabela[linha].value(coluna));
                celula->setToolTip(celula->text());
                if (figuras.value(coluna))
                    celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // List row 1 lands in grid row 0, because the heading is not a grid row. The grid
                // takes ownership of the item.
                grade->setItem(linha - 1, coluna, celula);
            }
        }
        QHeaderView *colunas = grade->horizontalHeader();
        colunas->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Found by title, so a heading without one of them is skipped. This must follow the call
        // above, which sets the mode of all columns.
        for (const QString &larga : {QStringLiteral("Fontes"), QStringLiteral("Resultado")})
            if (const int coluna = int(cabecalho.indexOf(larga)); coluna >= 0)
                colunas->setSectionResizeMode(coluna, QHeaderView::Stretch);
        // Opens on the last rows of the table.
        grade->scrollToBottom();
        disposicao->addWidget(grade);
    }
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    disposicao->addWidget(botoes);
    resize(1240, 420);
}
