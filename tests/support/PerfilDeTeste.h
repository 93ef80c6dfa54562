// The user's folders a test gives the program: its settings (the alias file, the settings
// file), its data (the journal, the embedded database), the system-wide settings and the
// runtime folder of its locks; each test starts with them empty of the program's files.
// - Linux: folders of a throwaway directory, named through the XDG variables, in this process
//   and in the environment of the programs it starts (preencher).
// - Windows: the profile's folders cannot be pointed elsewhere, so these are the profile's own,
//   and only a profile made for the tests may be used: the Wine prefix of the test runs, which
//   says so with RECMOV_PERFIL_DE_TESTE=1. Elsewhere disponivel() is false and the test must
//   skip. The program's folders there are emptied when a PerfilDeTeste is made and when it ends;
//   the runtime folder is the TEMP the programs are given.
// The process's variables are as they were once the PerfilDeTeste ends.
#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <utility>

class PerfilDeTeste {
public:
    PerfilDeTeste();
    ~PerfilDeTeste();
    PerfilDeTeste(const PerfilDeTeste &) = delete;
    PerfilDeTeste &operator=(const PerfilDeTeste &) = delete;

    static bool disponivel();

    QString configuracao() const; // the user's settings: recmovimentacao/aliases.ini
    QString sistema() const;      // the settings every user shares
    QString dados() const;        // the user's data: recmovimentacao/diario.jsonl
    QString execucao() const;     // the runtime folder, where the program keeps its locks

    // These folders in the environment of a program the test starts.
    void preencher(QProcessEnvironment &ambiente) const;

private:
    void esvaziar() const;
    QTemporaryDir m_pasta;
    QList<std::pair<const char *, std::optional<QByteArray>>> m_antes;
};
