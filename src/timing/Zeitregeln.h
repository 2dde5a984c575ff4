// The rules of the finish line as plain functions: which start an arrival counts from, the
// net time with its rounding, the equal-time rule, provisional bibs, and the start times typed
// by hand.
#pragma once

#include <QString>

// ---- start groups ------------------------------------------------------------------------------

// The bib ranges of the two start groups as the timing tab holds them.
struct Startgruppen {
    bool zweiteAn = false;  // "2.Startzeit" ticked
    QString von1, bis1;     // range of the first group (read, but the first group is the default)
    QString von2, bis2;     // range of the second group
};

// 2 when the second group is on and the number of the entry lies in its range (where the
// ranges overlap the second wins); 1 otherwise, also for an empty or non-numeric entry.
int StartgruppeFür(const QString& eingabe, const Startgruppen& gruppen);

// ---- clock arithmetic --------------------------------------------------------------------------

inline constexpr double SekundenProTag = 86400.0;

// The seconds from one time of day to a later one: jetzt − start, counting on across midnight.
// A difference below minus twelve hours is a start before midnight seen after it (a day is
// added); a smaller negative difference stays negative (a start time set in the future).
double Tagesdifferenz(double jetzt, double start);

// ---- one arrival -------------------------------------------------------------------------------

// What the rule of an arrival is given.
struct EinlaufEingabe {
    double netto = 0;           // seconds since the start of the arrival's group, not rounded, signed
    bool zehntel = true;        // tenths mode (else whole seconds)
    bool plusEinheit = true;    // equal-time rule on: the later of two equal times gets one unit more
    QString eingabe;            // the entry box text at the moment of the bib (empty for a repeated bib)
    QString startZeit;          // caption of the start the arrival counts from
};

// The state the rule carries from one arrival to the next.
struct EinlaufGedächtnis {
    qint64 letzteVorläufigeStartnummer = 9000;  // the first provisional bib is 9001
    double vorherigeZeit = 0;   // net time of the previous arrival after the rule
    QString vorherigeStartZeit; // its start caption
};

struct EinlaufErgebnis {
    double zeit = 0;        // net time after rounding and the rule (signed)
    QString anzeige;        // time shown for the arrival (before a raise by the rule)
    QString zeitText;       // time written into the record
    QString startNr;        // bib as typed, or the provisional bib handed out
    QString bemerkung;      // remark of the record
};

// Rounds, applies the equal-time rule, hands out a provisional bib for an empty entry, builds
// the remark and advances the memory. Times are rounded to tenths, halves to even; in
// whole-second mode the tenths are then rounded to whole seconds, again halves to even. The
// written time is that of the absolute value; comparisons use the signed value.
EinlaufErgebnis EinlaufBewerten(const EinlaufEingabe& eingabe, EinlaufGedächtnis& gedächtnis);

// The provisional-bib counter after an arrival with this bib, read back from a capture file:
// the bib's whole number when it is above the counter, so that the next provisional bib lies
// above every bib read back. A number beyond 10^15 leaves the counter alone: the counter never
// climbs that far, so it cannot meet it, and the next bib is still exact.
qint64 VorläufigeStartnummerNach(qint64 zähler, const QString& startNr);

// The remark of a time smaller than the previous one in the same group: "ZeitDiff " with the
// difference rounded to tenths as a plain number with a decimal comma ("0,1", "1", "2,5"), "s".
QString ZeitDiffText(double differenz);

// ---- start times typed by hand -----------------------------------------------------------------

// The caption of a start typed into three fields: each field read as a number; hours above 24,
// minutes or seconds above 59, or any of them below 0, become 0; each shown with two digits and
// joined by ":". The fields' corrected texts go back through the references ("0" for a field
// that was out of range, as the program writes it).
QString StartzeitAusFeldern(QString& stunden, QString& minuten, QString& sekunden);

// The three fields of a time-of-day caption "hh:mm:ss", each as two digits.
void StartzeitInFelder(const QString& caption, QString& stunden, QString& minuten, QString& sekunden);

// Moves an arrival's time from its own start to another start: its time of day
// (row start + time) minus the target start, written in the tenths form. The empty text when
// the arrival came in before the target start: it cannot count from a start still to come.
QString ZeitFürAndereStartzeit(const QString& zeit, const QString& eigeneStartZeit, const QString& zielStartZeit);
