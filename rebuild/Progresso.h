// What a rebuild needs from whatever front end runs it: the gauge, the status text, the busy
// cursor, the processing of pending input, and whether the user asked to cancel. The window
// implements it; tests implement it with a recorder.
#pragma once

#include <QString>

class Progresso {
public:
    virtual ~Progresso() = default;

    // Gauge: position 0, minimum 0, maximum as given, shown.
    virtual void iniciarBarra(int maximo) = 0;
    // Gauge: position set to its maximum (an empty selection).
    virtual void barraNoMaximo() = 0;
    // Gauge: one row done; it shows at once.
    virtual void avancarBarra() = 0;
    // Gauge: that many rows done at once (a block of rows rebuilt by one statement).
    virtual void avancarBarraEm(int passos)
    {
        for (int i = 0; i < passos; ++i)
            avancarBarra();
    }
    // Gauge: work of no size known goes on (the file's quick check before the first source's
    // gauge, a gauge started with no maximum): a front end that draws one shows it moving.
    // Called a few times a second at most; nothing by default.
    virtual void pulsarBarra() {}
    virtual void definirStatus(const QString &texto) = 0;
    // Hourglass while a row is worked on, arrow between rows.
    virtual void cursorOcupado(bool ocupado) = 0;
    virtual void processarMensagens() = 0;
    // True once the user asked to cancel the run; a rebuild then stops at its next row.
    virtual bool cancelamentoPedido() const = 0;
};
