// Qt's own texts in Brazilian Portuguese, for every front end of the program: the window's
// context menus and standard buttons, the file chooser's kinds of file, the command line's
// usage errors.
#pragma once

// Loads Qt's Brazilian Portuguese translations, whatever the system's language. Returns false
// when they are not installed (Debian: qt6-translations-l10n); Qt's texts then stay in English.
// A QCoreApplication must exist.
bool instalarTraducoesDoQt();
