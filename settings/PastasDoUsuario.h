// The program's own files in the user's folders: "recmovimentacao/NAME" in the user's config
// folder (the alias file, the settings) or data folder (the embedded database, the journal),
// as the system names them (~/.config, ~/.local/share; on Windows both under
// %LOCALAPPDATA%). Paths are given with the system's own separators (C:\Users\... on
// Windows), since they are shown to the user as they are; Qt's file functions take either.
#pragma once

#include <QStandardPaths>
#include <QString>

// Where NAME goes in the user's folder of that kind, whether it exists or not.
QString arquivoDoUsuario(QStandardPaths::StandardLocation pasta, const QString &nome);

// NAME in the folders of that kind where it exists, the user's own first; empty when none has it.
QString arquivoDoUsuarioExistente(QStandardPaths::StandardLocation pasta, const QString &nome);
