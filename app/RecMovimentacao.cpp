/*
 * Opens the database, builds the window around it and governs its life: first size and place,
 * replaceable parts, closing. The constructor checks the tables before it makes any control, and
 * starts filtering the application's events only when the controls exist. Sair and the title bar's
 * button both end in closeEvent, which decides whether the window may go.
 */
#include "RecMovimentacao.h"

#include "BarraProgresso.h"
#include "sql/FalhaConexao.h"
#include "stock/TabelasExigidas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QScreen>
#include <QStatusBar>

namespace {

// The window's outer size, frame and title bar included.
const QSize tamanhoExterno(474, 314);

// Copies of the returned function share one timer, kept alive by the shared_ptr, so they all count
// from the same start.
std::function<qint64()> relogioReal()
{
    auto cronometro = std::make_shared<QElapsedTimer>();
    cronometro->start();
    return [cronometro] { return cronometro->elapsed(); };
}

} // namespace

// The notice function reads m_caixas when it is called, so it may be set up before that member and
// follows substituirCaixas.
TRecMovimentacao::TRecMovimentacao(const ConfigAlias &config, QWidget *pai)
    : QWidget(pai), m_db(config),
      m_anotacao{{}, QStringLiteral("janela"), config.nome, ondeEstaOBanco(config),
                 [this](const QString &aviso) { m_caixas->informacao(this, aviso); }},
      m_caixas(caixasModais()), m_turnos(turnosPadrao()), m_relogio(relogioReal())
{
    exigirTabelasDoEstoque(m_db.dbTercelo, config.nome);
    montarControles();
    if (const QString aviso = m_db.dbTercelo.avisoDoConjunto(); !aviso.isEmpty())
        definirStatus(aviso);
    resize(tamanhoExterno);
    qApp->installEventFilter(this);
}

TRecMovimentacao::~TRecMovimentacao()
{
    // The override cursor belongs to the application and would outlive the window; without one set
    // this does nothing.
    cursorOcupado(false);
}

void TRecMovimentacao::substituirCaixas(std::unique_ptr<Caixas> caixas)
{
    m_caixas = std::move(caixas);
}

void TRecMovimentacao::substituirTurnos(std::vector<TurnoExecucao> turnos)
{
    m_turnos = std::move(turnos);
}

void TRecMovimentacao::substituirRelogio(std::function<qint64()> milissegundos)
{
    m_relogio = std::move(milissegundos);
    // Readings of two clocks cannot be compared: with 5000 left from the old one and a new one
    // starting at 0, avancarBarra would process no input for 5100 ms.
    m_ultimoProcessamento = m_relogio();
}

void TRecMovimentacao::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // A spontaneous event comes from the window system, as on restoring a minimised window; the
    // user's size and place are then kept.
    if (evento->spontaneous())
        return;
    // The frame is known only once the window is on the screen; without a window manager
    // there is none and the inner size is the outer one.
    const QSize moldura = frameGeometry().size() - size();
    // A frame adding 8 by 32 leaves 474 - 8 = 466 by 314 - 32 = 282 inside, exactly the minimum
    // size.
    resize(tamanhoExterno - moldura);
    if (const QScreen *tela = screen()) {
        QRect externo(QPoint(), tamanhoExterno);
        externo.moveCenter(tela->availableGeometry().center());
        move(externo.topLeft());
    }
}

void TRecMovimentacao::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    posicionarRodape();
}

void TRecMovimentacao::SairClick()
{
    close();
}

void TRecMovimentacao::closeEvent(QCloseEvent *evento)
{
    // processarMensagens can deliver a close request in the middle of a run, when FormClose would
    // act on m_db under the rebuild using it.
    if (m_emExecucao) {
        evento->ignore();
        return;
    }
    FormClose();
    evento->accept();
}

void TRecMovimentacao::FormClose()
{
    m_db.fecharResultados();
}
