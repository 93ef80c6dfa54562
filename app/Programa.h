// The program as users and the desktop know it: its name, which titles its message boxes, its
// icon, and the language of the toolkit's own texts.
#pragma once

#include <QString>

class QIcon;

// The name of the menu entry and of every box's title.
inline const QString nomeDoPrograma = QStringLiteral("Recuperação de Movimentações");

// The program's icon in every size it is drawn in (the menu entry's icon).
QIcon iconeDoPrograma();

// Loads Qt's own Brazilian Portuguese texts (context menus, standard buttons, the detail
// button of a message box), whatever the system's language. Returns false when Qt's
// translations are not installed (Debian: qt6-translations-l10n); Qt's texts then stay in
// English.
bool instalarTraducoesDoQt();
