// State of the running capture that the program-wide variables do not hold: the monotonic
// reference of the first start, the writer of the capture file and the backup running in the
// background. Internal to the timing tab.
#pragma once

#include "timing/Zeitdatei.h"

struct Zeitnahmezustand {
    bool bezugGesetzt = false;
    double monotonStart = 0;       // monotonic reading at the first start's whole second
    ZeitdateiSchreiber schreiber;  // the capture file of the running capture
    int sicherungenLaufend = 0;    // backups being written in the background
    QString zeitdateiMeldung;      // failure shown on the tab: the capture file
    QString sicherungsMeldung;     // failure shown on the tab: the backup
    bool dateiRückstand = false;   // the capture file lacks arrivals that the grid holds
    QString notfalldatei;          // the emergency file written during this capture, or empty
    int nurImGrid = 0;             // arrivals since the file fell behind that no file holds
};

Zeitnahmezustand& ZN();

class FormZarvento;
struct Einlaufzeile;
// After a write of the capture file. Success: the file holds every arrival of the grid, the
// emergency file is no longer needed and goes, the notice goes. Failure: the file is behind
// the grid; the new arrival (if the write was one) goes into the emergency file in the backup
// folder, and the tab says what failed and where the arrivals are.
void ZeitdateiGeschrieben(FormZarvento& f);
void ZeitdateiNichtGeschrieben(FormZarvento& f, const QString& fehler, const Einlaufzeile* neu);
