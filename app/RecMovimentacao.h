// The recovery window: the program's one window, with every control the user works with, the
// connection and statement objects, and the handlers of its events.
//
// The connection opens while the window is created: the constructor throws ErroBanco when the
// database cannot be opened or lacks a table that a run reads or writes (db/TabelasExigidas.h),
// before any control exists.
//
// A run (Recuperar) rebuilds the ticked sources in the fixed order of turnosDeRecuperacao().
// A check (Verificar) does the same row by row and writes nothing (rebuild/Previsao.h); its
// dialog lists what a run would write and can start that very run.
// While it is in progress the controls a later turn reads are locked, a close request is
// refused, and Cancelar asks the rebuild under way to stop (it rolls back its own work).
// The window is also the rebuilds' Progresso: gauge, status text, cursor, message processing.
#pragma once

#include "Caixas.h"
#include "stock/ObjetosBanco.h"
#include "rebuild/Progresso.h"
#include "rebuild/RodadaAnotada.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BarraProgresso;
class CampoData;
class CampoMaiusculo;
class GrupoAcelerado;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

class TRecMovimentacao : public QWidget, public Progresso {
    Q_OBJECT
public:
    explicit TRecMovimentacao(const ConfigAlias &config, QWidget *pai = nullptr);
    ~TRecMovimentacao() override;

    ObjetosBanco &banco() { return m_db; }
    bool emExecucao() const { return m_emExecucao; }

    // What can be replaced, for tests: the message boxes, the turns of a run (by default the
    // five rebuilds), and the clock in milliseconds that paces message processing in a run.
    void substituirCaixas(std::unique_ptr<Caixas> caixas);
    void substituirTurnos(std::vector<TurnoExecucao> turnos);
    void substituirRelogio(std::function<qint64()> milissegundos);
    // The journal every run and check appends its line to (rebuild/Diario.h); none by default.
    // A line that cannot be written is said in an information box, before the run's own box.
    void definirDiario(const QString &arquivo) { m_anotacao.arquivo = arquivo; }

    // Progresso (ProgressoJanela.cpp).
    void iniciarBarra(int maximo) override;
    void barraNoMaximo() override;
    // Also handles pending input when a tenth of a second of work has passed since the last
    // time, so that Cancelar is felt during a long source.
    void avancarBarra() override;
    void avancarBarraEm(int passos) override;
    void pulsarBarra() override;
    void definirStatus(const QString &texto) override;
    void cursorOcupado(bool ocupado) override;
    void processarMensagens() override;
    bool cancelamentoPedido() const override { return m_cancelamentoPedido; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    // Building the window (MontagemJanela.cpp).
    void montarControles();
    void montarGrupoTabelas();
    void montarCamposTipo();
    void montarGrupoData();
    void montarForma();
    void montarRodape();
    void definirOrdemTabulacao();
    void posicionarRodape();

    // Keys (Teclado.cpp).
    void FormKeyDown(quint16 &Key);
    void FormKeyUp();
    bool teclaDoToolkit(const QKeyEvent &tecla);
    bool acionarAcelerador(const QString &letra);
    const QObject *destinatarioDasTeclas() const;

    // Focus movement (OrdemTabulacao.cpp).
    QWidget *vizinho(QWidget *atual, bool avancar, bool soParadas, bool mesmoGrupo) const;
    void moverFoco(bool avancar);
    void moverNoGrupo(QWidget *atual, bool avancar);
    QWidget *primeiroDoGrupo(const QWidget *grupo) const;

    // The run (Execucao.cpp).
    void RecuperarClick();
    void VerificarClick();
    bool comecarExecucao(bool verificacao = false);
    bool verificacaoRecusada();
    void travarParaExecucao();
    std::optional<ResumoExecucao> executar(const EntradasExecucao &e,
                                           const std::function<bool(Fonte)> &escolhida);
    void RecuperaMvGeral(const EntradasExecucao &e, const std::function<bool(Fonte)> &escolhida);
    void CancelarClick();
    void rgFormaClick();
    void travarEntradas(bool travar);
    void encerrarExecucao();
    EntradasExecucao entradas() const;
    QCheckBox *caixaDaFonte(Fonte fonte) const;
    std::function<bool(Fonte)> fontesMarcadas() const;

    // Period fields (Periodo.cpp).
    void DataIniExit();
    void DataFimExit();
    void rejeitarData(CampoData *campo, const QString &mensagem);

    void SairClick();
    void FormClose();

    ObjetosBanco m_db;
    AnotacaoDiario m_anotacao;
    std::unique_ptr<Caixas> m_caixas;
    std::vector<TurnoExecucao> m_turnos;
    std::function<qint64()> m_relogio;
    qint64 m_ultimoProcessamento = 0;
    bool m_emExecucao = false;
    bool m_cancelamentoPedido = false;
    bool m_cursorOcupado = false;
    bool m_verificandoData = false;
    std::vector<QWidget *> m_ordemTabulacao;

    GrupoAcelerado *gbTabelas = nullptr;
    QCheckBox *ckPedido = nullptr;
    QCheckBox *ckIniciEst = nullptr;
    QCheckBox *ckNFEntr = nullptr;
    QCheckBox *ckMvEntSai = nullptr;
    QCheckBox *ckInventario = nullptr;
    QLabel *lbTipoMvGeral = nullptr;
    CampoMaiusculo *TipoMvGeral = nullptr;
    QLabel *lbTipoPedido = nullptr;
    CampoMaiusculo *TipoPedido = nullptr;
    QLabel *lbTipoMvEntSai = nullptr;
    CampoMaiusculo *TipoMvEntSai = nullptr;
    GrupoAcelerado *gbData = nullptr;
    CampoData *DataIni = nullptr;
    QLabel *a = nullptr;
    CampoData *DataFim = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    GrupoAcelerado *rgForma = nullptr;
    QButtonGroup *itensForma = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *ChkProdBaixaEmOutro = nullptr;
    BarraProgresso *Barra = nullptr;
    QGroupBox *gbButoes = nullptr;
    QPushButton *Recuperar = nullptr;
    QPushButton *BtAvancado = nullptr;
    QPushButton *Cancelar = nullptr;
    QPushButton *Sair = nullptr;
    QPushButton *Verificar = nullptr;
    QStatusBar *Status = nullptr;
};
