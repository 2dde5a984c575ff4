// The time import: brings the arrivals of a time-capture file into the runner grid. Every
// arrival is matched by its bib to the runner's row, its time written into the column the
// time-file editor's options choose, the row checked, every doubtful line reported in the
// problem list and the error window, the grid sorted and, when every runner with a bib got a
// time, the age-class places numbered.
//
// The rules that need no window are plain functions below; ZeitdateiLaden_Click and
// ZeitdateiÜbernehmen run them on the main window.
#pragma once

#include "timing/Einlaufzeile.h"

#include <QString>
#include <QStringList>

#include <functional>

class FormZarvento;

// ---- the options of the time-file editor ---------------------------------------------------------

// How the times are taken over.
enum class Zeitübernahme {
    Ergänzen,       // "Standard: Zeiten ergänzen ": only missing times are written
    Überschreiben,  // "Zeiten überschreiben": the target column of every runner is emptied first
    Löschen,        // "alle Zeiten löschen, neu zuordnen": zeit, bike_time and run_time emptied first
};

// Which column receives the time.
enum class Zeitziel {
    Lauf,  // "Standard: Lauf": zeit
    Bike,  // "Bike": bike_time, with end_time
    Run,   // "Run": run_time, with end_time
};

struct Zeitimportoptionen {
    Zeitübernahme übernahme = Zeitübernahme::Ergänzen;
    Zeitziel ziel = Zeitziel::Lauf;
    bool runGleichRunMinusBike = true;  // "Zeit/Run = Run - Bike": the captured run time includes the bike leg

    // The overwrite modes replace existing times.
    bool überschreiben() const { return übernahme != Zeitübernahme::Ergänzen; }
    bool operator==(const Zeitimportoptionen&) const = default;
};

// The options as they stand: those of the open time-file editor, else the editor's initial
// choices (complete, Lauf, box ticked). Reading them never opens the editor.
Zeitimportoptionen ZeitimportOptionen();
// The editor installs a query of its options while it is open and removes it (empty function)
// when it closes.
void setZeitimportOptionenAbfrage(std::function<Zeitimportoptionen()> abfrage);

// Key of the target column ("zeit", "bike_time", "run_time").
QString ZielSpalte(Zeitziel ziel);

// ---- the plain rules -----------------------------------------------------------------------------

// The question before the import, the same in every mode.
QString ZeitimportFrage();

// The time as the import writes it: the hours without leading zeros, ":", the minutes with two
// digits, ":", the seconds exactly as the file has them ("00:23:45" → "0:23:45",
// "0:23:45,6" stays). Empty when the text is no time: three fields at ":", hours and minutes
// whole numbers, seconds a number with "," or "." as decimal mark.
QString ImportierteZeit(const QString& zeit);

// The time of an arrival line as the order check compares it: its time field and the seconds
// of its time and of its start time (0 before the first line).
struct Zeitbezug {
    QString zeit;
    double zeitSekunden = 0;
    double startSekunden = 0;
};
Zeitbezug ZeitbezugVon(const Einlaufzeile& z);

// The problems one arrival line shows by itself and against the line before it, each as one
// line of the problem list, in this order: arrival number no number, bib no number, minutes or
// seconds above 59, hours above 99, a time not after the previous one of the same start. The fields are those
// of the line without blanks; `jetzt` is the line's own Zeitbezug.
QStringList ZeilenHinweise(const Einlaufzeile& z, const Zeitbezug& jetzt, const Zeitbezug& vorher);

// "Einlauf: E, SNr: S" with each field shortened for the list when it is very long.
QString EinlaufKennung(const Einlaufzeile& z);

// A field as the problem list shows it: at most 60 characters, a longer one cut with "...".
QString HinweisFeld(const QString& feld);

// ---- the arrival lines of a file -------------------------------------------------------------------

// One line of the file after the header, as the import reads it: its fields without blanks and
// where it ends in the text (for the progress by bytes read).
struct Importzeile {
    Einlaufzeile felder;
    qsizetype ende = 0;
};

// The lines of a time file's text after its header. The first line is the header when it is no
// arrival (its first field is not a whole number); a header that holds the word "Morlinger"
// takes the next line with it. Every further line is an arrival line, also an empty one, with
// every blank removed and its fields taken by position.
QList<Importzeile> ImportzeilenAusText(const QString& text);

// The same rule fed line by line, as a file is read.
class Importzeilenleser {
public:
    // The next line of the file, without its line end, and where it ends.
    void zeile(QStringView text, qint64 ende);
    QList<Importzeile> nehmen() { return std::move(zeilen_); }

private:
    enum class Stand { Erste, ZweiterKopf, Einläufe };
    Stand stand_ = Stand::Erste;
    QList<Importzeile> zeilen_;
};

// The lines of a time file, read in pieces (ends are offsets in the file), and its size.
struct Importdatei {
    QList<Importzeile> zeilen;
    qint64 größe = 0;
};

// Reads the time file's lines as ImportzeilenAusText takes them from its text, without holding
// the file, or a line of it, whole. False with a German message when it cannot be read, is saved
// as UTF-16, or holds a NUL byte or a line over textfile::MaxLineBytes (the message names its
// line); `datei` is then unchanged. `fortschritt` runs after every piece of
// the check (with 0 bytes read) and after every line (bytes read, file size): the caller shows
// progress and lets events run there.
bool ImportzeilenAusDatei(const QString& pfad, Importdatei& datei, QString* fehler,
                          const std::function<void(qint64 gelesen, qint64 größe)>& fortschritt = {});

// Asks for a time file in the dialog ("Zeitdatei öffnen", *.erg) and gives its path; the empty
// text when the dialog was cancelled.
class CommonDialog;
QString ZeitdateiWählen(CommonDialog& dialog);

// ---- the procedures on the main window --------------------------------------------------------------

// "laden und zuordnen" and the hidden "Zeitdatei laden": asks for a time file and imports it.
void ZeitdateiLaden_Click(FormZarvento& f);

// The editor's hand-over: imports the editor's dated copy at `kopie` without a file dialog and
// deletes it once it has been imported. The file is passed itself, so no earlier hand-over can
// decide what a later import reads.
void ZeitdateiÜbernehmen(FormZarvento& f, const QString& kopie);

// Numbers the age-class places of the sorted runner grid. Placing belongs to the output part
// of the program, which installs its procedure here; until one is installed the import says
// that the places are not computed.
using PlatzAKFunktion = std::function<void(FormZarvento&)>;
PlatzAKFunktion setPlatzAKBerechnenHook(PlatzAKFunktion funktion);

// The line the problem list gets when every runner has a time but no placing is installed.
QString PlätzeNichtBerechnetText();
