// A Progresso that records what a rebuild shows, in order, so that a test can compare it with
// what the user should have seen; it can also ask for a cancel once a number of rows is done.
#pragma once

#include "rebuild/Progresso.h"

#include <QStringList>

class GravadorProgresso : public Progresso {
public:
    // One text per call: "iniciarBarra(3)", "barraNoMaximo", "avancarBarra",
    // "pulsarBarra", "status:<text>", "cursor:ocupado" / "cursor:seta", "processarMensagens".
    QStringList eventos;

    // Asks for a cancel once the gauge has advanced this many times (never by default).
    void cancelarApos(int avancos) { m_cancelarApos = avancos; }
    // Only the events that start with the prefix.
    QStringList eventosDe(const QString &prefixo) const;
    void limpar();

    void iniciarBarra(int maximo) override;
    void barraNoMaximo() override;
    void avancarBarra() override;
    void pulsarBarra() override;
    void definirStatus(const QString &texto) override;
    void cursorOcupado(bool ocupado) override;
    void processarMensagens() override;
    bool cancelamentoPedido() const override;

private:
    int m_avancos = 0;
    int m_cancelarApos = -1;
};
