// The recovery window on a fresh database of the stock system's schema, shown, active and with
// its message boxes recorded instead of shown, so that a test drives it as a user would
// (clicks and keys) without anything blocking.
#pragma once

#include "app/Caixas.h"
#include "app/RecMovimentacao.h"
#include "tests/support/BancoTeste.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

struct CaixaMostrada {
    enum Tipo { Informacao, Simples, Erro, Verificacao };
    Tipo tipo;
    QString texto;
    QString detalhes;
    // The check's dialog: its figures and changes (each as ModeloVerificacao::campos gives it).
    ResumoExecucao resumo = {};
    std::vector<QStringList> acoes = {};
};

class JanelaTeste {
public:
    // The window on a fresh database; `conexao`, when given, turns the database's settings into
    // those the window opens (through a relay, say).
    explicit JanelaTeste(const std::function<ConfigAlias(const ConfigAlias &)> &conexao = {});
    ~JanelaTeste();

    TRecMovimentacao &janela() { return *m_janela; }
    // The settings of the window's database, to reach it from another connection.
    const ConfigAlias &config() const { return m_banco.config(); }

    template<class Controle>
    Controle *controle(const char *nome) const
    {
        auto *achado = m_janela->findChild<Controle *>(QLatin1String(nome));
        if (!achado)
            qFatal("controle %s não encontrado", nome);
        return achado;
    }
    // Item 0 or 1 of rgForma.
    QRadioButton *itemForma(int item) const;

    // A key pressed and released on the control that has the focus.
    static void tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
    // Characters typed, one key each, on the control that has the focus (any Latin-1 letter).
    static void digitar(const QString &texto);
    static QWidget *foco() { return QApplication::focusWidget(); }
    // Focus on the control, as a click would put it there.
    void focar(const char *nome) const;
    void clicar(const char *nome) const;

    // Every box the window showed, in order; aoMostrarCaixa runs while a box "is open".
    std::vector<CaixaMostrada> caixas;
    std::function<void(const CaixaMostrada &)> aoMostrarCaixa;
    // What the check's dialog answers: "Recuperar agora" (true) or "Fechar".
    bool recuperarAgora = false;

private:
    BancoTeste m_banco;
    std::unique_ptr<TRecMovimentacao> m_janela;
};

// What a recorded turn does besides recording: it may look at the run's inputs and drive the
// progress, or throw.
using AcaoDoTurno = std::function<void(Fonte, const EntradasExecucao &, Progresso &)>;

// Turns in the fixed order of the real rebuilds that do no database work: each records its
// source in `ordem`, runs `durante` (when given) and returns resumoGravado(fonte).
std::vector<TurnoExecucao> turnosGravados(std::vector<Fonte> &ordem, AcaoDoTurno durante = {});
ResumoFonte resumoGravado(Fonte fonte);
