// The system keyring (the Secret Service on Linux through QtKeychain, Chaveiro.cpp; the
// Credential Manager on Windows, Chaveiro_windows.cpp): one entry per alias, under the service
// "recmovimentacao" and the alias's name in lower case, since alias names match whatever their
// letter case. A password kept there serves an alias whose file holds none (resolverAlias());
// recmov-senha stores it.
//
// Both calls wait for the keyring's answer in a local event loop, so they need a
// QCoreApplication. A password never goes into a message.
#pragma once

#include "sql/Erros.h"

#include <QString>
#include <optional>

// The keyring did not keep a password: what happened, in Portuguese, and the keyring's own
// reason apart, for the last line of a message ("Detalhe do chaveiro: ..."), after the
// caller's advice.
class ErroChaveiro : public ErroBanco {
public:
    ErroChaveiro(const QString &motivo, const QString &detalhe)
        : ErroBanco(motivo + linhaDeDetalhe(detalhe)), m_motivo(motivo), m_detalhe(detalhe) {}
    // What happened, then the advice, then the keyring's own reason.
    QString comConselho(const QString &conselho) const
    {
        return m_motivo + QLatin1Char(' ') + conselho + linhaDeDetalhe(m_detalhe);
    }

private:
    static QString linhaDeDetalhe(const QString &detalhe)
    {
        // On one line, whatever line breaks the keyring put in it.
        return detalhe.isEmpty() ? QString()
                                 : QStringLiteral("\nDetalhe do chaveiro: ") + detalhe.simplified();
    }
    QString m_motivo;
    QString m_detalhe;
};

// The alias's password, or nothing when the keyring holds no entry for it, holds an empty one,
// or cannot be reached (no keyring on the machine, a locked one the user did not open).
std::optional<QString> senhaDoChaveiro(const QString &alias);

// Stores the alias's password in place of any earlier one, then reads it back. Throws
// ErroChaveiro, naming the alias, when the keyring refuses it (no keyring service in the
// session, a locked keyring) or does not give back what it was given.
void guardarSenhaNoChaveiro(const QString &alias, const QString &senha);
