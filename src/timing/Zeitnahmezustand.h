// State of the running capture that the program-wide variables do not hold: the monotonic
// reference of the first start, the writer of the capture file and the backup running in the
// background. Internal to the timing tab.
#pragma once

#include "timing/Notfalldatei.h"
#include "timing/Zeitdatei.h"

struct Zeitnahmezustand {
    bool bezugGesetzt = false;
    double monotonStart = 0;       // monotonic reading at the first start's whole second
    ZeitdateiSchreiber schreiber;  // the capture file of the running capture
    int sicherungenLaufend = 0;    // backups being written in the background
    QString zeitdateiMeldung;      // failure shown on the tab: the capture file
    QString sicherungsMeldung;     // failure shown on the tab: the backup
    bool dateiRückstand = false;   // the capture file lacks arrivals that the grid holds
    Erfassungskennung kennung;     // the running capture, named in its emergency file
    ZeitdateiSchreiber notfallSchreiber;  // its emergency file
    QString notfalldatei;          // the emergency file this capture wrote or was read from, or empty
    QString notfallHinweis;        // where an emergency file of another capture was kept
    int nurImGrid = 0;             // arrivals since the last write of either file that no file holds
    // The highest arrival number the capture gave out: of the grid's rows, and, after a
    // read-back, of the lines the reader passed over. A new arrival is numbered after it, so
    // that no number is given twice (the row count would repeat one after a gap).
    qint64 höchsteEinlaufnummer = 0;
};

class DataGrid;
// The number of the next arrival: after every number the capture gave out, and never below
// the grid's row count plus one.
qint64 NächsteEinlaufnummer(const DataGrid& grid);

Zeitnahmezustand& ZN();

class FormZarvento;
struct Einlaufzeile;
// After a write of the capture file. Success: the file holds the whole grid, so everything the
// emergency file holds (it was written from the grid, or the grid was read from it) apart from
// what the operator corrected since: the emergency file goes, and so does the notice. Failure:
// the file is behind the grid; the emergency file in the backup folder takes the whole capture
// (the new arrival `neu` appended, or after a correction the whole grid), and the tab says what
// failed and where the arrivals are. An emergency file there that this capture did not write is
// first kept under its dated name.
void ZeitdateiGeschrieben(FormZarvento& f);
void ZeitdateiNichtGeschrieben(FormZarvento& f, const QString& fehler, const Einlaufzeile* neu);
