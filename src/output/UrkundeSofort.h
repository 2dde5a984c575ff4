// The finish-line certificate: with "Zeitnahme in Urkunde drucken" ticked, every recorded
// arrival gets a certificate with its time, printed at once; successive arrivals alternate
// between printer 1 (even arrival numbers) and printer 2 (odd ones).
#pragma once

#include <QString>

class FormZarvento;

// The template: always the program folder's druckvorlage/VorlageUrkunde.rtf.
QString ZieleinlaufVorlagePfad();
// The printer of an arrival: DruckerEins for an even arrival number, else DruckerZwei.
QString ZieleinlaufDrucker(const QString& einlaufNummer);

// Queues the certificate of one arrival and returns at once; the finish-line entry is never
// held up by the word processor or the printer. A bib above 9000 (provisional) prints
// nothing. A failure shows in the status bar (a message box would take the bib entry's focus).
// True when a job was queued.
bool UrkundeSofortDrucken(FormZarvento& f, const QString& startnummer, const QString& zeit,
                          const QString& einlaufNummer);
// The same from the hand-over values SofortdruckStartnummer, SofortdruckZeit, EinlaufNummer.
bool UrkundeSofortDrucken(FormZarvento& f);
