// The window's controls, their texts, initial states and places. The gauge, the button box and
// the status bar keep to the bottom edge; every other control keeps its place on resize, and
// the window's minimum size keeps them all whole and uncovered.
#include "RecMovimentacao.h"

#include "BarraProgresso.h"
#include "CampoData.h"
#include "CampoMaiusculo.h"
#include "GrupoAcelerado.h"
#include "Programa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>

namespace {

// Makes a control as a child of pai, which then owns and deletes it. The parent goes in as the
// constructor's last argument, after argumentos, so a Controle must accept it there. lugar is
// relative to pai, not to the window, unless pai is the window.
template<class Controle, class... Argumentos>
Controle *criar(const char *nome, QWidget *pai, QRect lugar, Argumentos &&...argumentos)
{
    auto *controle = new Controle(std::forward<Argumentos>(argumentos)..., pai);
    controle->setObjectName(QLatin1String(nome));
    controle->setGeometry(lugar);
    return controle;
}

// One item per line of Memo1, which does not wrap: the breaks are exactly those between the items.
const QStringList linhasMemo{
    QStringLiteral("Atenção: Após "),     QStringLiteral("executar o "),
    QStringLiteral("programa de "),       QStringLiteral("recuperação "),
    QStringLiteral("reprocessar todos "), QStringLiteral("os produtos"),
};

// Heights of the three strips at the bottom edge, 77 pixels together. montarControles reserves
// them in the minimum size and posicionarRodape stacks them, so both must use the same values.
constexpr int alturaBarra = 16;
constexpr int alturaButoes = 41;
constexpr int alturaStatus = 20;
constexpr int margem = 4;

} // namespace

// Called once, from the constructor, before the first resize: posicionarRodape uses the footer's
// controls without testing them for null. The order of the steps below matters.
void TRecMovimentacao::montarControles()
{
    setObjectName(QStringLiteral("RecMovimentacao"));
    setWindowTitle(QStringLiteral(
        "Recuperação de tabelas de movimentações - Ordel Informática 2.0 (grade 4)"));
    // With CustomizeWindowHint the title bar gets only what is listed here, so there is no
    // minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The size is in pixels, as the geometries are, so that the texts keep their proportion to the
    // fixed places on screens of another density. The second family stands in where Tahoma is not
    // installed.
    QFont fonte({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    fonte.setPixelSize(10);
    setFont(fonte);
    setWindowIcon(iconeDoPrograma());

    montarGrupoTabelas();
    montarCamposTipo();
    montarGrupoData();
    // After montarGrupoData, because Memo1 covers the right end of gbData and, of two siblings,
    // the one made later is drawn on top.
    montarForma();
    QRect acima;
    // The area taken by the window's direct children so far. The footer must not exist yet: it is
    // placed from the window's height, and would be counted twice.
    for (const QWidget *controle : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        acima |= controle->geometry();
    montarRodape();
    // QRect::right() and bottom() are the last pixel inside, hence the + 1. The controls end at
    // right 461 and bottom 200, which gives 461 + 1 + 4 = 466 by 200 + 1 + 4 + 77 = 282.
    setMinimumSize(acima.right() + 1 + margem,
                   acima.bottom() + 1 + margem + alturaBarra + alturaButoes + alturaStatus);
    // Last of the building steps, since it copies the pointers of controls made in all the others.
    definirOrdemTabulacao();
    ckPedido->setFocus();
}

void TRecMovimentacao::montarGrupoTabelas()
{
    // The function captures this and reads gbTabelas when it is called; at this point the member
    // is still null and m_ordemTabulacao is empty. The same holds for gbData and rgForma.
    gbTabelas = criar<GrupoAcelerado>(
        "gbTabelas", this, {4, 2, 172, 104}, QStringLiteral("&Tabelas que geram movimentação"),
        [this] { return primeiroDoGrupo(gbTabelas); });
    // Rows are 17 pixels apart with no gap: row 4 starts at 16 + 68 = 84 and ends at 101, within
    // the group's 104. A sixth row would need a taller group.
    const auto caixa = [this](const char *nome, int linha, const char *texto) {
        return criar<QCheckBox>(nome, gbTabelas, {8, 16 + 17 * linha, 160, 17},
                                QString::fromUtf8(texto));
    };
    ckPedido = caixa("ckPedido", 0, "Pedidos");
    ckIniciEst = caixa("ckIniciEst", 1, "Inicio de Estoque");
    ckNFEntr = caixa("ckNFEntr", 2, "Notas Fiscais de Entrada");
    ckMvEntSai = caixa("ckMvEntSai", 3, "Moviment. de Entrada e Saida");
    ckInventario = caixa("ckInventario", 4, "Inventarios");
}

void TRecMovimentacao::montarCamposTipo()
{
    // A label is 14 pixels high and its field 20, so the 3 added to y centre it on the field given
    // the same y.
    const auto rotulo = [this](const char *nome, int y, const char *texto) {
        return criar<QLabel>(nome, this, {186, y + 3, 246, 14}, QString::fromUtf8(texto));
    };
    const auto campo = [this](const char *nome, int y, int tamanho) {
        return criar<CampoMaiusculo>(nome, this, {436, y, 26, 20}, tamanho);
    };
    lbTipoMvGeral = rotulo("lbTipoMvGeral", 4, "Tipo de Movimentação no MvGeral");
    TipoMvGeral = campo("TipoMvGeral", 4, 2);
    lbTipoPedido = rotulo("lbTipoPedido", 26, "Tipo de Movimentação nas tabelas de Pedido");
    TipoPedido = campo("TipoPedido", 26, 2);
    lbTipoMvEntSai = rotulo("lbTipoMvEntSai", 48, "Tipo de Movimentação na tabela Mov. Ent e Saida");
    TipoMvEntSai = campo("TipoMvEntSai", 48, 1);
}

void TRecMovimentacao::montarGrupoData()
{
    gbData = criar<GrupoAcelerado>("gbData", this, {182, 70, 280, 40},
                                   QStringLiteral("&Período a ser recuperado"),
                                   [this] { return primeiroDoGrupo(gbData); });
    DataIni = criar<CampoData>("DataIni", gbData, {8, 15, 70, 19});
    a = criar<QLabel>("a", gbData, {83, 18, 10, 13}, QStringLiteral("a"));
    DataFim = criar<CampoData>("DataFim", gbData, {96, 15, 70, 19});
    connect(DataIni, &CampoData::saiu, this, &TRecMovimentacao::DataIniExit);
    connect(DataFim, &CampoData::saiu, this, &TRecMovimentacao::DataFimExit);
}

void TRecMovimentacao::montarForma()
{
    rgForma = criar<GrupoAcelerado>("rgForma", this, {4, 110, 458, 54},
                                    QStringLiteral("&Forma de recuperação"),
                                    [this] { return primeiroDoGrupo(rgForma); });
    // Not a widget: it keeps the two items exclusive and gives each its id, 0 or 1, which is its
    // place in itens. The rest of the class reaches the items by that id.
    itensForma = new QButtonGroup(rgForma);
    const QStringList itens{
        QStringLiteral("Recuperar dados das tabelas que geram movimentação pelo MvGeral."),
        QStringLiteral("Recuperar dados de MvGeral pelas tabelas que geram movimentação."),
    };
    for (int item = 0; item < itens.size(); ++item) {
        auto *botao = new QRadioButton(itens[item], rgForma);
        botao->setGeometry(8, 18 + 17 * item, 340, 16);
        itensForma->addButton(botao, item);
    }
    // Checked before the connection below, so that rgFormaClick does not run while the window is
    // half built.
    itensForma->button(1)->setChecked(true);
    // A change of item gives two signals, one for the item left and one for the item taken; only
    // the second counts, so rgFormaClick runs once per change.
    connect(itensForma, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            rgFormaClick();
    });

    // Above the right ends of gbData and rgForma.
    Memo1 = criar<QPlainTextEdit>("Memo1", this, {364, 72, 98, 80});
    // The memo starts at x 364, to the right of what it must not cover: DataFim ends at 182 + 96 +
    // 70 = 348 and the radio items at 4 + 8 + 340 = 352. Widening either past that puts it under
    // the memo.
    Memo1->setPlainText(linhasMemo.join(QLatin1Char('\n')));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setEnabled(false);

    Label1 = criar<QLabel>("Label1", this, {8, 168, 450, 14},
                           QStringLiteral("Procurar a Ordel sobre conversão de unidades e baixa "
                                          "de um produto em outro !!"));
    // A changed copy of the label's own palette, so that its other colours stay. setColor without
    // a colour group sets the blue for the disabled state too.
    QPalette azul = Label1->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(azul);
    ChkProdBaixaEmOutro = criar<QCheckBox>("ChkProdBaixaEmOutro", this, {8, 184, 250, 17},
                                           QStringLiteral("Usa um produto baixa em outro ?"));
}

void TRecMovimentacao::montarRodape()
{
    // The three strips are made with an empty place, since theirs depends on the window's size:
    // posicionarRodape sets it at each resize.
    Barra = criar<BarraProgresso>("Barra", this, {});
    Barra->definirPosicao(0);
    // Shown by iniciarBarra or pulsarBarra; its strip stays reserved meanwhile, so nothing moves
    // when it appears.
    Barra->hide();

    gbButoes = criar<QGroupBox>("gbButoes", this, {});
    const auto botao = [this](const char *nome, int x, int largura, const QString &texto,
                              QStyle::StandardPixmap figura) {
        // Places are relative to gbButoes. Each x is the previous button's x plus its width plus
        // 4, as in 8 + 112 + 4 = 124, so a new width shifts all the buttons after it.
        return criar<QPushButton>(nome, gbButoes, {x, 10, largura, 25},
                                  style()->standardIcon(figura), texto);
    };
    Recuperar = botao("Recuperar", 8, 112, QStringLiteral("&Recuperar dados"),
                      QStyle::SP_DialogApplyButton);
    Verificar = botao("Verificar", 124, 80, QStringLiteral("&Verificar"),
                      QStyle::SP_FileDialogContentsView);
    BtAvancado = botao("BtAvancado", 208, 82, QStringLiteral("&Avançado"),
                       QStyle::SP_FileDialogDetailedView);
    BtAvancado->setEnabled(false);
    Cancelar = botao("Cancelar", 294, 82, QStringLiteral("&Cancelar"),
                     QStyle::SP_DialogCancelButton);
    Sair = botao("Sair", 380, 82, QStringLiteral("&Sair"), QStyle::SP_DialogCloseButton);
    connect(Recuperar, &QPushButton::clicked, this, &TRecMovimentacao::RecuperarClick);
    connect(Verificar, &QPushButton::clicked, this, &TRecMovimentacao::VerificarClick);
    connect(Cancelar, &QPushButton::clicked, this, &TRecMovimentacao::CancelarClick);
    connect(Sair, &QPushButton::clicked, this, &TRecMovimentacao::SairClick);

    Status = criar<QStatusBar>("Status", this, {});
}

void TRecMovimentacao::definirOrdemTabulacao()
{
    // vizinho and primeiroDoGrupo walk this list, so a control left out of it is not reached by
    // them, and a null entry would crash them. It is not the order on the screen: Verificar stands
    // second in the row of buttons but comes last here. Disabled controls may be listed, since
    // both skip them.
    m_ordemTabulacao = {ckPedido,     ckIniciEst,   ckNFEntr,   ckMvEntSai,
                        ckInventario, TipoMvGeral,  TipoPedido, TipoMvEntSai,
                        DataIni,      DataFim,      itensForma->button(0), itensForma->button(1),
                        Recuperar,    Cancelar,     Sair,       BtAvancado,
                        Memo1,        ChkProdBaixaEmOutro, Verificar};
    // Gives Qt's own focus chain the same order. Each call puts the second control right after the
    // first, so the pairs must go from the start of the list to its end.
    for (std::size_t i = 1; i < m_ordemTabulacao.size(); ++i)
        setTabOrder(m_ordemTabulacao[i - 1], m_ordemTabulacao[i]);
}

// Stacks the strips from the bottom edge up. At the minimum height of 282 the status bar starts at
// 262, the buttons at 221 and the gauge at 205, which is 4 pixels below the last control above.
void TRecMovimentacao::posicionarRodape()
{
    const int largura = width();
    const int topoStatus = height() - alturaStatus;
    const int topoButoes = topoStatus - alturaButoes;
    Status->setGeometry(0, topoStatus, largura, alturaStatus);
    gbButoes->setGeometry(0, topoButoes, largura, alturaButoes);
    Barra->setGeometry(0, topoButoes - alturaBarra, largura, alturaBarra);
}
