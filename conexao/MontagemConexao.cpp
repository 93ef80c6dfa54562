// The setup window's fields and buttons, their names, texts and places.
#include "JanelaConexao.h"

#include "settings/GravacaoAlias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The parent owns the widget and deletes it, so callers never do. The object name lets a widget be
// found with findChild().
template<class Controle>
Controle *criar(const char *nome, QWidget *pai)
{
    auto *controle = new Controle(pai);
    controle->setObjectName(QLatin1String(nome));
    return controle;
}

// Apart from criar() because a button takes its text in the constructor; ownership by the parent
// is the same.
QPushButton *botao(const char *nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

} // namespace

// Runs once, from the constructor, before any value is loaded. It creates the widgets, places
// them, and connects the signals last.
void JanelaConexao::montar()
{
    setObjectName(QStringLiteral("JanelaConexao"));
    setWindowTitle(QStringLiteral("Configurar conexão"));
    m_guia = criar<QLabel>("guia", this);
    m_guia->setWordWrap(true);
    m_guia->setText(QStringLiteral(
        "Primeiro uso: indique o banco de dados do sistema de estoque, clique em \"Testar "
        "conexão\" e depois em \"Salvar\". Para experimentar o programa antes, deixe SQLite e o "
        "arquivo proposto, clique em \"Criar banco de demonstração\" e depois em \"Salvar\"."));
    // Qt's Tab order follows the order of creation, so the fields are made in the order of the
    // rows below.
    m_alias = criar<QLineEdit>("alias", this);
    m_motor = criar<QComboBox>("motor", this);
    // The engine's number travels as the item's data: config() turns it back into a Motor, and
    // mostrar() finds the item by it.
    for (const Motor motor : {Motor::Firebird, Motor::PostgreSQL})
        m_motor->addItem(nomeLegivelDoMotor(motor), int(motor));
    m_motor->addItem(nomeLegivelDoMotor(Motor::SQLite) + QStringLiteral(" (arquivo local)"),
                     int(Motor::SQLite));
    m_host = criar<QLineEdit>("host", this);
    m_host->setPlaceholderText(QStringLiteral("vazio: arquivo local, sem servidor"));
    m_porta = criar<QSpinBox>("porta", this);
    m_porta->setRange(0, 65535);
    // The special text stands in for the lowest value, so 0 reads as the server's default; Conexao
    // sets a port only when it is above 0.
    m_porta->setSpecialValueText(QStringLiteral("padrão do servidor"));
    m_banco = criar<QLineEdit>("banco", this);
    m_procurar = botao("procurar", QStringLiteral("&Procurar…"), this);
    m_caminho = criar<QLabel>("caminhoBanco", this);
    m_caminho->setWordWrap(true);
    m_caminho->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_usuario = criar<QLineEdit>("usuario", this);
    m_senha = criar<QLineEdit>("senha", this);
    m_senha->setEchoMode(QLineEdit::Password);
    m_senhaNoArquivo = criar<QCheckBox>("senhaNoArquivo", this);
    m_senhaNoArquivo->setText(QStringLiteral("Gravar a senha no arquivo de alias (em vez do "
                                             "chaveiro do sistema)"));
    m_conjunto = criar<QComboBox>("conjunto", this);
    // Needed for more than typing a set outside the list: on an editable box setCurrentText()
    // accepts any text, while on a fixed one it would ignore a set that is not listed, and
    // mostrar() and proporConjunto() both rely on it.
    m_conjunto->setEditable(true);
    m_conjunto->addItems({QStringLiteral("UTF8"), QStringLiteral("WIN1252"),
                          QStringLiteral("ISO8859_1"), QStringLiteral("NONE")});
    // Empty: the connection reads the database in its own default set.
    m_conjunto->lineEdit()->setPlaceholderText(QStringLiteral("padrão do banco"));
    m_propor = botao("proporConjunto", QStringLiteral("Propor pe&lo banco"), this);
    m_tempoConexao = criar<QSpinBox>("tempoConexao", this);
    // The spin box clamps what mostrar() loads: a stored 0 shows as 1 and 5000 as 3600, and the
    // next save writes the clamped value.
    m_tempoConexao->setRange(1, 3600);
    m_tempoConexao->setSuffix(QStringLiteral(" s"));
    m_tempoResposta = criar<QSpinBox>("tempoResposta", this);
    m_tempoResposta->setRange(1, 3600);
    m_tempoResposta->setSuffix(QStringLiteral(" s"));
    m_arquivo = criar<QLabel>("arquivo", this);
    m_arquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_resultado = criar<QLabel>("resultado", this);
    m_resultado->setWordWrap(true);
    m_resultado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Keeps room for wrapped messages, which start at the top of the space.
    m_resultado->setMinimumHeight(80);
    m_resultado->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    // A field with its button; the label's accelerator goes to the field.
    const auto linha = [this](const QString &rotulo, QWidget *a, QWidget *b) {
        // Made without a parent; the form takes it over when the row is added.
        auto *caixa = new QHBoxLayout;
        caixa->addWidget(a, 1);
        caixa->addWidget(b);
        auto *texto = new QLabel(rotulo, this);
        // Set by hand because QFormLayout makes a buddy only when the row's field is a widget, and
        // here it is a layout.
        texto->setBuddy(a);
        return std::pair{texto, caixa};
    };
    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("&Alias:"), m_alias);
    formulario->addRow(QStringLiteral("&Driver:"), m_motor);
    formulario->addRow(QStringLiteral("&Host:"), m_host);
    formulario->addRow(QStringLiteral("P&orta:"), m_porta);
    const auto [rotuloBanco, banco] = linha(QStringLiteral("&Banco de dados:"), m_banco, m_procurar);
    formulario->addRow(rotuloBanco, banco);
    // The empty label lines the path up under the field it explains.
    formulario->addRow(QString(), m_caminho);
    formulario->addRow(QStringLiteral("&Usuário:"), m_usuario);
    formulario->addRow(QStringLiteral("S&enha:"), m_senha);
    formulario->addRow(QString(), m_senhaNoArquivo);
    const auto [rotuloConjunto, conjunto] =
        linha(QStringLiteral("&Conjunto de caracteres:"), m_conjunto, m_propor);
    formulario->addRow(rotuloConjunto, conjunto);
    formulario->addRow(QStringLiteral("Espera ao co&nectar:"), m_tempoConexao);
    formulario->addRow(QStringLiteral("Espera por &resposta:"), m_tempoResposta);

    auto *testar = botao("testar", QStringLiteral("&Testar conexão"), this);
    auto *demo = botao("criarDemo", QStringLiteral("Criar banco de de&monstração"), this);
    auto *salvarBotao = botao("salvar", QStringLiteral("&Salvar"), this);
    auto *fechar = botao("fechar", QStringLiteral("&Fechar"), this);
    // Offered when the keyring did not keep the password.
    m_gravarNoArquivo = botao("gravarNoArquivo", QStringLiteral("&Gravar a senha no arquivo"), this);
    // salvar() shows it after a keyring failure and hides it again after a successful save.
    m_gravarNoArquivo->hide();
    // Offered once the alias is saved.
    m_abrirRecuperacao = botao("abrirRecuperacao", QStringLiteral("Abr&ir a recuperação"), this);
    // Once shown by salvar() it stays, even if a later save fails, since an alias has been written
    // by then.
    m_abrirRecuperacao->hide();
    auto *botoes = new QHBoxLayout;
    // The hidden buttons get their places now; a layout gives hidden widgets no room, so showing
    // one later needs no rebuilding.
    for (QPushButton *b : {testar, demo, salvarBotao, m_gravarNoArquivo, m_abrirRecuperacao})
        botoes->addWidget(b);
    // Pushes the closing button to the far end, away from the actions.
    botoes->addStretch();
    botoes->addWidget(fechar);

    auto *disposicao = new QVBoxLayout(this);
    disposicao->addWidget(m_guia);
    disposicao->addLayout(formulario);
    disposicao->addWidget(m_arquivo);
    // The stretch gives the outcome label the spare height when the window grows.
    disposicao->addWidget(m_resultado, 1);
    disposicao->addLayout(botoes);

    // Connected only now because adding the first engine above already changes the current index:
    // motorMudou() would then have run with most widgets still null.
    connect(m_motor, &QComboBox::currentIndexChanged, this, &JanelaConexao::motorMudou);
    // The host matters to motorMudou() too, as an empty one enables the file chooser for a server
    // engine.
    connect(m_host, &QLineEdit::textChanged, this, &JanelaConexao::motorMudou);
    connect(m_banco, &QLineEdit::textChanged, this, &JanelaConexao::mostrarCaminho);
    connect(m_procurar, &QPushButton::clicked, this, &JanelaConexao::procurarArquivo);
    // The actions return a bool that a click ignores; the user learns the outcome from the label
    // that dizer() fills.
    connect(m_propor, &QPushButton::clicked, this, &JanelaConexao::proporConjunto);
    connect(testar, &QPushButton::clicked, this, &JanelaConexao::testarConexao);
    connect(demo, &QPushButton::clicked, this, &JanelaConexao::criarDemonstracao);
    connect(salvarBotao, &QPushButton::clicked, this, &JanelaConexao::salvar);
    connect(m_gravarNoArquivo, &QPushButton::clicked, this, [this] {
        // Ticked before saving because salvar() reads the box to decide where the password goes.
        // It stays ticked, so later saves also use the file.
        m_senhaNoArquivo->setChecked(true);
        salvar();
    });
    connect(m_abrirRecuperacao, &QPushButton::clicked, this, &JanelaConexao::abrirRecuperacao);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    // Shows where a save would write before anything is saved; salvar() sets the label again with
    // the path it used.
    m_arquivo->setText(QStringLiteral("Arquivo de alias: %1").arg(arquivoParaGravarAliases()));
    // The height of 0 leaves the layout's minimum size to decide how tall the window opens.
    resize(560, 0);
}
