// One check or run at a time per alias, whichever program starts it (recmov holds it for its
// whole life, the window for each run and check): a lock file, recmovimentacao/<alias>.lock in
// the user's runtime folder (Plataforma::pastaDeExecucao), held for the life of this object.
// Two runs on one ledger would wait on each other's rows and report each other's work; a
// nightly job that outlasts the night would overlap the next. The lock dies with its process:
// one left by a program that was killed is taken over.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

class TravaAlias {
public:
    explicit TravaAlias(const QString &alias);

    // Empty when this process holds the lock; otherwise the reason, in Portuguese.
    const std::optional<QString> &recusa() const { return m_recusa; }

    // The lock file of an alias (alias names match whatever their letter case).
    static QString arquivo(const QString &alias);

private:
    std::unique_ptr<QLockFile> m_trava;
    std::optional<QString> m_recusa;
};
