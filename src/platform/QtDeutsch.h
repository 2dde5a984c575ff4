// Qt's own texts (file dialogs, standard buttons, context menus of text boxes) in German,
// whatever the machine's locale: the program speaks German throughout.
#pragma once

class QTranslator;

// Loads Qt's German translations (Debian qt6-translations-l10n) from Qt's translation folder
// and installs them in the application. Returns the installed translator (owned by the
// application), or nullptr when no German catalogue is installed; Qt then stays English.
QTranslator* QtDeutschLaden();
