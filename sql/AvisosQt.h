// Qt's own messages (its SQL drivers' warnings above all: QPSQL writes some while it connects)
// kept off the user's terminal: a handler takes every Qt message; those of the SQL layer go to
// a short list that a message may quote, the others go on to the handler that was there.
#pragma once

#include <QStringList>

// Installs the handler; once is enough, a second call does nothing.
void desviarAvisosDoQt();

// The SQL layer's messages caught since the last call, oldest first; the list is then emptied.
QStringList avisosDoQtRecebidos();
