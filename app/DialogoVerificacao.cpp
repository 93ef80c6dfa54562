/*
 * Lays out the check's results and lets the user narrow, sort and export them. The table shows a
 * filter model placed over the caller's model, and both combo boxes feed that filter through
 * aplicarFiltro(), which also rewrites the count. The export walks the same filter model, so the
 * file follows the filters and the order on screen. The dialog starts no run itself: it only
 * returns accepted or rejected.
 */
#include "DialogoVerificacao.h"

#include "Programa.h"
#include "ResumoJanela.h"
#include "rebuild/TabelaPrevisao.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// "Todas" carries no data, so currentData() is invalid for it; aplicarFiltro() reads that as no
// filter. The other items carry their enum value as an int.
QComboBox *escolha(QWidget *pai, const QList<std::pair<QString, QVariant>> &itens)
{
    auto *combo = new QComboBox(pai);
    combo->addItem(QStringLiteral("Todas"));
    for (const auto &[texto, valor] : itens)
        combo->addItem(texto, valor);
    return combo;
}

} // namespace

// The model is kept as a pointer and not owned, so it must outlive the dialog. The widgets are
// children of the dialog and go with it.
DialogoVerificacao::DialogoVerificacao(const QString &banco, const ResumoExecucao &resumo,
                                       ModeloVerificacao &acoes, QWidget *pai)
    : QDialog(pai), m_modelo(&acoes)
{
    setObjectName(QStringLiteral("DialogoVerificacao"));
    setWindowTitle(QStringLiteral("Verificação"));
    auto *onde = new QLabel(QStringLiteral("Banco: %1").arg(banco), this);
    onde->setObjectName(QStringLiteral("banco"));
    onde->setTextFormat(Qt::PlainText);
    onde->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *figuras = new QLabel(resumoParaCaixa(resumo), this);
    figuras->setObjectName(QStringLiteral("figuras"));

    QList<std::pair<QString, QVariant>> fontes;
    // Only the sources present in the summary are offered as filters.
    for (const ResumoFonte &f : resumo.fontes)
        fontes.emplaceBack(nomeDaFonte(f.fonte), int(f.fonte));
    m_fonte = escolha(this, fontes);
    m_fonte->setObjectName(QStringLiteral("filtroFonte"));
    m_acao = escolha(this, {{QStringLiteral("A inserir"), int(AcaoPrevista::Tipo::Inserir)},
                            {QStringLiteral("A remover"), int(AcaoPrevista::Tipo::Remover)},
                            {QStringLiteral("A acumular"), int(AcaoPrevista::Tipo::Acumular)}});
    m_acao->setObjectName(QStringLiteral("filtroAcao"));
    m_contagem = new QLabel(this);
    m_contagem->setObjectName(QStringLiteral("contagem"));
    auto *filtros = new QHBoxLayout;
    auto *rotuloFonte = new QLabel(QStringLiteral("&Fonte:"), this);
    rotuloFonte->setBuddy(m_fonte);
    auto *rotuloAcao = new QLabel(QStringLiteral("A&ção:"), this);
    rotuloAcao->setBuddy(m_acao);
    filtros->addWidget(rotuloFonte);
    filtros->addWidget(m_fonte);
    filtros->addWidget(rotuloAcao);
    filtros->addWidget(m_acao);
    filtros->addStretch();
    filtros->addWidget(m_contagem);

    m_filtro = new FiltroVerificacao(*m_modelo, this);
    m_tabela = new QTableView(this);
    m_tabela->setObjectName(QStringLiteral("tabela"));
    m_tabela->setModel(m_filtro);
    m_tabela->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current column. Column -1 undoes that, so the
    // rows first appear in the order in which they were added to the model.
    m_tabela->sortByColumn(-1, Qt::AscendingOrder);
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Each column as wide as its texts, the source row's key (the last, the longest) taking
    // what is left: on a screen 1280 pixels wide, quantity and prices stay in sight.
    m_tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tabela->horizontalHeader()->setStretchLastSection(true);

    auto *botoes = new QDialogButtonBox(this);
    auto *exportar = botoes->addButton(QStringLiteral("&Exportar CSV…"), QDialogButtonBox::ActionRole);
    exportar->setObjectName(QStringLiteral("exportarCsv"));
    auto *recuperar = botoes->addButton(QStringLiteral("&Recuperar agora"), QDialogButtonBox::AcceptRole);
    recuperar->setObjectName(QStringLiteral("recuperarAgora"));
    auto *fechar = botoes->addButton(QStringLiteral("Fe&char"), QDialogButtonBox::RejectRole);
    fechar->setObjectName(QStringLiteral("fechar"));
    // Without an explicit default, the button box would make its first accept button, "Recuperar
    // agora", the default when shown, and Enter could start a run.
    fechar->setDefault(true);
    // A button with the action role triggers neither accepted nor rejected, so it needs its own
    // connection, and the dialog stays open after an export.
    connect(exportar, &QPushButton::clicked, this, &DialogoVerificacao::exportarCsvClick);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *disposicao = new QVBoxLayout(this);
    disposicao->addWidget(onde);
    disposicao->addWidget(figuras);
    disposicao->addLayout(filtros);
    disposicao->addWidget(m_tabela, 1);
    disposicao->addWidget(botoes);
    // Connected only now that the combo boxes are filled and the filter and the count label exist:
    // adding the first item to a combo box already changes its index, and aplicarFiltro() uses all
    // of them.
    connect(m_fonte, &QComboBox::currentIndexChanged, this, &DialogoVerificacao::aplicarFiltro);
    connect(m_acao, &QComboBox::currentIndexChanged, this, &DialogoVerificacao::aplicarFiltro);
    // Nothing has emitted a change yet, so this call writes the first count.
    aplicarFiltro();
    resize(1240, 600);
}

void DialogoVerificacao::aplicarFiltro()
{
    const QVariant fonte = m_fonte->currentData();
    const QVariant acao = m_acao->currentData();
    m_filtro->filtrarFonte(fonte.isValid() ? std::optional(Fonte(fonte.toInt())) : std::nullopt);
    m_filtro->filtrarAcao(acao.isValid() ? std::optional(AcaoPrevista::Tipo(acao.toInt()))
                                         : std::nullopt);
    // Read after both filters are set, so the first figure is what passes them. An empty model
    // gets its own sentence, while filters that hide all of 12 rows give "0 de 12 linha(s)".
    m_contagem->setText(m_modelo->rowCount() == 0
                            ? QStringLiteral("Nenhuma linha falta no MvGeral.")
                            : QStringLiteral("%1 de %2 linha(s)")
                                  .arg(m_filtro->rowCount())
                                  .arg(m_modelo->rowCount()));
}

// QSaveFile writes to a temporary file and replaces the target only in commit(). A write that
// fails midway makes commit() return false, so the writes need no check of their own and an
// existing file stays as it was.
std::optional<QString> DialogoVerificacao::exportarCsv(const QString &arquivo) const
{
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        return saida.errorString();
    saida.write((marcaUtf8 + linhasCsv({colunasDaAcao()}, u';')).toUtf8());
    // The row numbers are those of the filter model; linhaDoModelo() turns each into the model's
    // own row before its fields are read.
    for (int linha = 0; linha < m_filtro->rowCount(); ++linha)
        saida.write(
            linhasCsv({m_modelo->camposParaPessoas(m_filtro->linhaDoModelo(linha))}, u';').toUtf8());
    if (saida.commit())
        return std::nullopt;
    return saida.errorString();
}

void DialogoVerificacao::exportarCsvClick()
{
    const QString arquivo = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar CSV"), QStringLiteral("verificacao.csv"),
        QStringLiteral("CSV (*.csv)"));
    // The name is empty when the user cancels the file dialog.
    if (arquivo.isEmpty())
        return;
    // Both texts go into one arg() call, so a "%2" inside the file name is not taken for the place
    // of the reason.
    if (const std::optional<QString> erro = exportarCsv(arquivo))
        QMessageBox::critical(this, nomeDoPrograma,
                              QStringLiteral("Não foi possível gravar \"%1\": %2")
                                  .arg(QDir::toNativeSeparators(arquivo), *erro));
}
