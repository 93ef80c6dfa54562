// The program as users and the desktop know it: its name, which titles its message boxes, its
// icon, and the language of the toolkit's own texts (db/TraducoesQt.h).
#pragma once

#include "settings/TraducoesQt.h"

#include <QString>

class QIcon;

// The name of the menu entry and of every box's title.
inline const QString nomeDoPrograma = QStringLiteral("Recuperação de Movimentações");

// The program's icon in every size it is drawn in (the menu entry's icon).
QIcon iconeDoPrograma();
