// Start-up of the main window: puts the program-wide state into its start values, gives the
// window its title and status bar, fills the lists the user chooses from, reads the program
// settings, loads the first names and builds the global age-class table. The window is
// disabled while this runs. Any error ends the sequence with one message, and the window is
// enabled again so that the user can correct the settings.
#pragma once

#include <QString>

class FormZarvento;
class QWidget;

// The window title of this program version: "Zarvento V<major>.<minor>(<revision>)".
QString ProgrammTitel();

// The start-up sequence; runs once, after the handlers are connected and before the window is
// shown for the first time.
void Form_Load(FormZarvento& f);

// Draws the window as it stands into a PNG file; false when the file could not be written.
bool FensterbildSpeichern(QWidget& fenster, const QString& pngDatei);
