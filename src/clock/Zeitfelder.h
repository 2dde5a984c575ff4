// The race clock's texts and numbers, free of any widget: the time fields of the display, the
// field splitter of the input boxes, the typed time entry and the display's font size.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Nearest whole number, exact halves to the even number (12.5 -> 12, 13.5 -> 14).
qint64 RundeGerade(double wert);

// A whole number of seconds as the display shows it: "H:MM:SS" (1:01:00 for 3660), or with the
// minutes display "M:SS" in total minutes (123:00 for 7380). The divisions cut toward zero, so a
// negative time gives fields with a minus sign ("0:-01:-05" for -65).
QString Zeitfelder(qint64 sekunden, bool inMinuten);

// Field `spalte` (1-based) of `text` split at `trenner`, trimmed, after every TAB was removed;
// the empty text when there is no such field.
QString SplitVari(const QString& text, int spalte, const QString& trenner);

// A typed time "h:m:s" in seconds: fields 1 to 3 are decimal numbers ("," or "." as the decimal
// mark) and give h * 3600 + m * 60 + s without any range check (0:90:00 is 5400); fields after the
// third are ignored. Empty when one of the first three fields is missing or not a number ("5:00"),
// or when the time lies outside the range a reference second can hold.
std::optional<double> EingabeInSekunden(const QString& antwort);

// Factor k of the display's font size: what fits the mode's text into the display's width.
enum : int {
    FaktorStundenMinutenSekunden = 200,
    FaktorMinutenSekunden = 250,
    FaktorUhrzeitMitSekunden = 175,
};
// The factor for fitting the display to the window: 250 for the time of day in hours and minutes,
// 175 for the time of day with seconds, 200 for every elapsed or countdown display.
int FaktorBeimAnpassen(bool inMinuten, bool uhrzeitModus);
// Font size in points for a display `breiteTwips` wide (1440 twips to the inch): width * k / 12000.
double Schriftgröße(double breiteTwips, int faktor);
