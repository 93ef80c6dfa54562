// The progress of a command-line run: on standard error, one line rewritten in place (the
// source's name as the report gives it, rows done of rows, percentage, or the rows done alone
// while the gauge has no maximum; before the first source, the status alone, a turning bar after
// it while the file's quick check goes on; the wait for another program when there is one), only
// when standard error is a terminal; nothing at all otherwise.
// The rebuilds' status texts are the window's captions and are not shown here. Ctrl+C (SIGINT)
// or kill (SIGTERM: a service stopped, a job timed out) asks the run to cancel: the rebuild
// under way rolls back, the run ends and its journal line says "cancelada"; a second signal
// ends the program at once. Once made, the object keeps both signals for itself until the
// program ends, so that one sent after the run's last commit does not turn a finished run into
// one killed by the signal.
#pragma once

#include "rebuild/Progresso.h"
#include "rebuild/Rodada.h"

#include <QElapsedTimer>

#include <functional>

class ProgressoTerminal : public Progresso {
public:
    explicit ProgressoTerminal(bool mostrar);
    ~ProgressoTerminal() override;

    void iniciarBarra(int maximo) override;
    void barraNoMaximo() override;
    void avancarBarra() override { avancarBarraEm(1); }
    void avancarBarraEm(int passos) override;
    void pulsarBarra() override;
    void definirStatus(const QString &texto) override;
    void cursorOcupado(bool) override {}
    void processarMensagens() override {}
    bool cancelamentoPedido() const override;

    // Ends the line in progress, so that what follows starts on a line of its own.
    void terminar();
    // Runs escrita, which writes lines to the terminal the progress is shown on, with the
    // progress line out of its way: cleared before, drawn again below what escrita wrote.
    void escreverAcima(const std::function<void()> &escrita);

    // The same turns, each telling this progress its source before it runs.
    std::vector<TurnoExecucao> anunciando(const std::vector<TurnoExecucao> &turnos);

private:
    // Rewrites the line; at most ten times a second unless forced.
    void mostrarLinha(bool sempre);
    QString textoDaLinha() const;

    bool m_mostrar;
    QString m_fonte;  // the name of the source under way
    QString m_status; // empty until the source's rebuild sets its status
    int m_maximo = 0;
    int m_posicao = 0;
    int m_pulsos = 0;
    bool m_linhaAberta = false;
    qsizetype m_largura = 0; // of the line shown last
    QElapsedTimer m_ultimaVez;
};
