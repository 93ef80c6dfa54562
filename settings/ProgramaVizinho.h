// Starting another program of the package on its own: the recovery window starts the setup
// program "Configurar conexão", which offers to open the recovery window once an alias is saved.
#pragma once

#include <QString>
#include <QStringList>

// Starts the program `nome` detached, with `argumentos`: the one installed beside the running
// program, else the one in the build tree's folder `pastaNaObra` (a sibling of the running
// program's folder), else the one on the PATH. False when none can be found or started.
bool iniciarProgramaVizinho(const QString &nome, const QString &pastaNaObra,
                            const QStringList &argumentos = {});
