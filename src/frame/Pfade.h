// The configured paths of the settings tab and their check: the three RTF templates, the word
// processor, the text editor, the program settings file, the time-capture file and the backup
// folder; the buttons that set their standard values; and the check of the reference year.
#pragma once

#include <QString>
#include <QStringList>

class FormZarvento;
class QLineEdit;

// The check of the configured paths and of the reference year; does nothing while
// "Pfadnamen automatisch prüfen" is not ticked. With mitDialog the user first picks the file of
// the template box in an open dialog (preset with the box's file name; a cancel leaves the box
// as it was). Then each failing check shows its own message and switches the settings tab to
// "sonstiges": a template or the word processor that is no file; a time-capture file that is no
// absolute path; a backup folder that is not an existing folder given by its absolute path.
// A reference year outside 1900 to 2100 selects the settings tab, empties the year box and
// puts the focus there; a valid one becomes Bezugsjahr. A call made while a check is already
// running (a handler run by the check itself) does nothing.
void PfadePrüfen(FormZarvento& f, bool mitDialog = false, QLineEdit* box = nullptr);

// The messages of the failing checks, in the order the check shows them (for the boxes below).
QString PfadMeldungErgebnisliste();
QString PfadMeldungUrkunde();
QString PfadMeldungUrkundeGesamtsieger();
QString PfadMeldungWinWord();
QString PfadMeldungZeitnahmeDatei();
QString PfadMeldungSicherung();

// The rules of the path checks, without the window.
bool ZeitnahmeDateiPfadGültig(const QString& pfad);  // an absolute path
bool SicherungsordnerGültig(const QString& pfad);    // an absolute path of an existing folder
bool BezugsjahrGültig(const QString& jahrText);      // numeric value within 1900 to 2100

// Focus leaving a path box: the check without dialog.
void txtVorlageErgebnisliste_LostFocus(FormZarvento& f);
void txtVorlageUrkunde_LostFocus(FormZarvento& f);
void txtVorlageUrkundeGesamtsieger_LostFocus(FormZarvento& f);
void txtWinWord_LostFocus(FormZarvento& f);
void txtTextpad_LostFocus(FormZarvento& f);
void txtZeitnahmeDatei_LostFocus(FormZarvento& f);
void txtZeitnahmeLWSicherung_LostFocus(FormZarvento& f);

// Double click on a template box: the check with the file dialog for that box.
void txtVorlageErgebnisliste_DblClick(FormZarvento& f);
void txtVorlageUrkunde_DblClick(FormZarvento& f);
void txtVorlageUrkundeGesamtsieger_DblClick(FormZarvento& f);

// "Standard" beside the time-capture file: the work folder's "lauf.erg".
void Command1_Click(FormZarvento& f);
// "Standard" beside the backup folder: the first other writable volume, else the home folder.
void Command2_Click(FormZarvento& f);
// "Standard" beside the word processor: LibreOffice Writer found on PATH.
void Command3_Click(FormZarvento& f);
// "Standard" beside the text editor: the program the desktop opens the first-name list with.
void Command4_Click(FormZarvento& f);
// "edit" beside the overall-winner template: starts the word processor with the template as
// its one argument (never through a command shell); a failing start shows nothing.
void Command5_Click(FormZarvento& f);
// "edit" beside the results-list and the certificate template: the same for their templates.
void cmdEditErgebnisliste_Click(FormZarvento& f);
void cmdEditUrkunde_Click(FormZarvento& f);

// "setzt alle aktuelle Standards": sets the three templates of the program folder's
// "druckvorlage", the program settings file, the word processor and the text editor, then
// checks that the program folder is writable by writing and deleting a probe file; when it is
// not, a box says so. The new values stay in the boxes either way.
void ZuweisenStandards_Click(FormZarvento& f);
// The probe file's name in the program folder.
QString SchreibrechtPrüfdatei();
// The refusal box's text; with a failure description, its "Fehler: " line comes first.
QString SchreibrechtVerweigertText(const QString& programmordner, const QString& fehler = QString());

// Connects the buttons, the focus-loss and the double-click handlers of the path boxes.
// Focus moving to a popup, a message box or another window does not count as leaving a box.
void verbindePfade(FormZarvento& f);
