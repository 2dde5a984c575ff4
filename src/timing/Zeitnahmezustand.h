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
};

Zeitnahmezustand& ZN();
