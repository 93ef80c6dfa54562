/*
 * Drives the real main window in tests, with its message boxes recorded instead of shown. The
 * constructor builds the window on the test database's configuration, swaps in the recorder and
 * waits until the window is active; the key helpers depend on that, as they send events to
 * whichever widget has the focus. The turns built at the end replace the recovery work with fixed
 * results and note the order in which the sources ran.
 */
#include "JanelaTeste.h"

#include "app/ModeloVerificacao.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRadioButton>

namespace {

class CaixasGravadas final : public Caixas {
public:
    explicit CaixasGravadas(JanelaTeste &teste) : m_teste(teste) {}
    void informacao(QWidget *, const QString &texto, const QString &detalhes) override
    {
        gravar({CaixaMostrada::Informacao, texto, detalhes});
    }
    // Recorded with the same kind as informacao, so a test can tell the two apart only by their
    // texts; the function that supplies rows is not called.
    void sucesso(QWidget *, const QString &texto, const QString &detalhes,
                 const std::function<QList<QStringList>()> &) override
    {
        gravar({CaixaMostrada::Informacao, texto, detalhes});
    }
    void simples(QWidget *, const QString &texto) override
    {
        gravar({CaixaMostrada::Simples, texto, {}});
    }
    void erro(QWidget *, const QString &texto, const QString &complemento) override
    {
        gravar({CaixaMostrada::Erro, texto, complemento});
    }
    bool erroDePartida(QWidget *, const QString &texto) override
    {
        gravar({CaixaMostrada::Erro, texto, {}});
        return false;
    }
    bool verificacao(QWidget *, const QString &, const ResumoExecucao &resumo,
                     ModeloVerificacao &acoes) override
    {
        // The rows are copied while the box is up, so the test can still read them after the
        // caller's model is gone.
        std::vector<QStringList> linhas;
        for (int linha = 0; linha < acoes.rowCount(); ++linha)
            linhas.push_back(acoes.campos(linha));
        gravar({CaixaMostrada::Verificacao, {}, {}, resumo, linhas});
        // Read after gravar, so the aoMostrarCaixa hook can still choose the answer for this very
        // box.
        return m_teste.recuperarAgora;
    }

private:
    // The box is stored before the hook runs, so the hook finds it last in caixas.
    void gravar(const CaixaMostrada &caixa)
    {
        m_teste.caixas.push_back(caixa);
        if (m_teste.aoMostrarCaixa)
            m_teste.aoMostrarCaixa(caixa);
    }
    JanelaTeste &m_teste;
};

// A key's release goes where the focus is by then, as the window system sends it.
QWidget *focoDepois(QWidget *alvoDoPressionamento)
{
    QWidget *foco = QApplication::focusWidget();
    return foco ? foco : alvoDoPressionamento;
}

} // namespace

JanelaTeste::JanelaTeste(const std::function<ConfigAlias(const ConfigAlias &)> &conexao)
    : m_janela(std::make_unique<TRecMovimentacao>(conexao ? conexao(m_banco.config()) : m_banco.config()))
{
    // The alias locks of this test program's runs in a folder of its own (TempLocation on
    // Windows), so that suites running at once, here or in another checkout, never hold each
    // other's alias.
    static const QTemporaryDir travas;
    // Both systems are covered: the runtime folder variable for Unix, TMP and TEMP for Windows.
    // The folder is static, so every window of the program shares it until exit.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(travas.path()));
    qputenv("TMP", QFile::encodeName(QDir::toNativeSeparators(travas.path())));
    qputenv("TEMP", QFile::encodeName(QDir::toNativeSeparators(travas.path())));
    // Must come before show(), so that a box raised while the window opens is recorded too and
    // does not wait for a user.
    m_janela->substituirCaixas(std::make_unique<CaixasGravadas>(*this));
    m_janela->show();
    m_janela->activateWindow();
    if (!QTest::qWaitForWindowActive(m_janela.get()))
        qFatal("a janela não ficou ativa");
}

JanelaTeste::~JanelaTeste()
{
    // Closing here, before the members are destroyed, leaves caixas and the hook alive for boxes
    // raised by the close.
    m_janela->close();
}

QRadioButton *JanelaTeste::itemForma(int item) const
{
    return controle<QWidget>("rgForma")->findChildren<QRadioButton *>().at(item);
}

// With Tab, for example, the press goes to the field being left and the release to the one that
// received the focus.
void JanelaTeste::tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores)
{
    QWidget *alvo = QApplication::focusWidget();
    QTest::keyPress(alvo, tecla, modificadores);
    QTest::keyRelease(focoDepois(alvo), tecla, modificadores);
}

void JanelaTeste::digitar(const QString &texto)
{
    for (const QChar caractere : texto) {
        // Qt's codes for letters are those of the capitals: 'a' is sent with code 0x41 (Key_A),
        // while the event's text stays 'a'.
        const auto codigo = static_cast<Qt::Key>(caractere.toUpper().unicode());
        // Looked up for each character, because the previous one may have moved the focus.
        QWidget *alvo = QApplication::focusWidget();
        QTest::sendKeyEvent(QTest::Press, alvo, codigo, QString(caractere), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, focoDepois(alvo), codigo, QString(caractere),
                            Qt::NoModifier);
    }
}

void JanelaTeste::focar(const char *nome) const
{
    // With the mouse reason a line edit does not select its text, as it would on Tab, so typing
    // afterwards does not replace the content.
    controle<QWidget>(nome)->setFocus(Qt::MouseFocusReason);
}

void JanelaTeste::clicar(const char *nome) const
{
    // click() does nothing on a disabled button, and it does not move the focus.
    controle<QAbstractButton>(nome)->click();
}

// The counts agree with each other: 3 selected are 2 inserted plus 1 already present.
ResumoFonte resumoGravado(Fonte fonte)
{
    ResumoFonte resumo{fonte};
    resumo.selecionados = 3;
    resumo.inseridos = 2;
    resumo.jaPresentes = 1;
    return resumo;
}

std::vector<TurnoExecucao> turnosGravados(std::vector<Fonte> &ordem, AcaoDoTurno durante)
{
    std::vector<TurnoExecucao> turnos;
    for (const Turno &turno : turnosDeRecuperacao()) {
        const Fonte fonte = turno.fonte;
        // ordem is held by reference and must outlive the turns; durante and fonte are copied,
        // since the loop's variables end first.
        turnos.push_back({fonte, [&ordem, durante, fonte](ObjetosBanco &,
                                                          const EntradasExecucao &entradas,
                                                          Progresso &progresso) {
                              // Noted before durante is called, so durante sees its own source as
                              // the last in ordem.
                              ordem.push_back(fonte);
                              if (durante)
                                  durante(fonte, entradas, progresso);
                              return resumoGravado(fonte);
                          }});
    }
    return turnos;
}
