// Saving and reading the settings of the main window: the program settings file (its path in
// txtOptionen) and the settings files of races. The file format is in Vorgabendatei.h; this
// file maps it to the window's controls.
#pragma once

#include "frame/Vorgabendatei.h"

#include <QList>
#include <QString>

class FormZarvento;
class QCheckBox;
class QLineEdit;

// Which kind of settings file is read. Only the program settings file sets the path of the
// program settings (txtOptionen) and the word processor (txtWinWord): a race file travels with
// a database and must not redirect where the program writes or what it runs.
enum class Vorgabenart { Programmvorgaben, Laufvorgaben };

// One value line of the file and the control that holds it: a text box or a check box.
struct Vorgabenfeld {
    QString schlüssel;
    QLineEdit* text = nullptr;
    QCheckBox* häkchen = nullptr;
};
// The 41 value lines with their controls, in file order.
QList<Vorgabenfeld> Vorgabenfelder(const FormZarvento& f);

// The controls' content as a settings file holds it.
Vorgabendatei::Inhalt VorgabenInhalt(const FormZarvento& f);

// The marker text of the program's own saves: program folder, "/", race name, ".ini".
QString VorgabenMarkertext(const FormZarvento& f);
// The program folder's first-name list (an existing case variant of "Vorname.txt").
QString ProgrammVornamendatei();

// Writes the settings file to ziel (unless ziel is empty), then exports the first-name grid
// sevGridVN to vornamenDatei (unless it is empty) as "letter;first name;remark" lines.
// Each write is atomic: a failure leaves the old file whole. Two files are protected from
// content that was never loaded: the program settings file (ziel names the path in
// txtOptionen) is not replaced while the program settings were not read (see
// ProgrammvorgabenGeladen), and an existing first-name file is not replaced while the
// first-name list was not loaded (see VornamenlisteGeladen); such a skip is no failure.
// Returns false when a write failed; *fehler then holds the German message(s).
bool VorgabenSpeichern(FormZarvento& f, const QString& ziel, const QString& markerText,
                       const QString& vornamenDatei, QString* fehler = nullptr);

// The program settings: target txtOptionen, the program's marker text, the program folder's
// first-name list. What shutdown, the tab change and the race loading write.
bool ProgrammvorgabenSpeichern(FormZarvento& f, QString* fehler = nullptr);

// Shows a failed save: the message with the exclamation symbol, OK, title "Zarvento".
void SpeicherfehlerMelden(const QString& fehler);

struct VorgabenLeseergebnis {
    enum Status {
        Gelesen,    // the file was read and applied
        Fehlt,      // no file at the path: no settings changed
        Abgelehnt,  // the first line lacks the marker: refused with its message, nothing changed
        Unlesbar,   // the file exists but could not be read: nothing changed, fehler says why
    };
    Status status = Fehlt;
    QString fehler;
};

// Reads a settings file into the controls, line by line in file order (a later line of the
// same key wins; change handlers of the controls run). The whole file is read and checked
// before anything is applied. Values are trimmed and end at a second "=". A check box takes
// only 0, 1 or 2. Windows paths in path boxes (old files) count as unset and leave the box as
// it is; txtOptionen and txtWinWord are taken only from the program settings file.
// A refused file shows "Die Datei <pfad> ist beschädigt!   " (exclamation, OK, "Zarvento").
// After a read or a missing file the text editor path is renewed (the program associated with
// the first-name list) and the first entry of each age-class list becomes current.
VorgabenLeseergebnis VorgabenLesen(FormZarvento& f, const QString& pfad,
                                   Vorgabenart art = Vorgabenart::Laufvorgaben);

// The program settings were read into this window (a read or missing program settings file).
// Until then an existing program settings file is never overwritten.
bool ProgrammvorgabenGeladen(const FormZarvento& f);
void setProgrammvorgabenGeladen(FormZarvento& f, bool geladen);

// The first-name list of this window was loaded from its file (or there was none to load).
// Until then an existing first-name file is never overwritten. The first-name loader sets it.
bool VornamenlisteGeladen(const FormZarvento& f);
void setVornamenlisteGeladen(FormZarvento& f, bool geladen);
