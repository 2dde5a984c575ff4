// The finish-line certificate as the finish-line entry reaches it: one replaceable function.
// The printing itself belongs to the output part of the program, which installs it; until one
// is installed an arrival prints nothing.
#pragma once

#include <QString>

#include <functional>

class FormZarvento;

// Prints the certificate of one arrival: bib, time text and arrival number (its parity chooses
// the printer). It must hand the work on and return at once.
using UrkundeSofortDruckenFunktion =
    std::function<void(FormZarvento& f, const QString& startnummer, const QString& zeit, const QString& einlaufNummer)>;

// Installs the printing function (an empty function removes it); returns the previous one.
UrkundeSofortDruckenFunktion setUrkundeSofortDruckenHook(UrkundeSofortDruckenFunktion funktion);
bool UrkundeSofortDruckenVorhanden();

// Called by the entry for an arrival while "Zeitnahme in Urkunde drucken" is ticked. The call
// runs after the entry has finished with the arrival (from the event loop), so printing never
// holds up the next bib; the hand-over values SofortdruckStartnummer, SofortdruckZeit and
// EinlaufNummer are set just before it.
void UrkundeSofortDruckenAnstoßen(FormZarvento& f, const QString& startnummer, const QString& zeit,
                                  const QString& einlaufNummer);
