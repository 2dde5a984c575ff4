// Time texts and seconds, in the program's fixed German form whatever the machine's locale.
#pragma once

#include <QString>

// Seconds of a time text: every "," becomes "." first, so either serves as decimal mark; then
// fields 1, 2 and 3 at the delimiter (Feld) are hours, minutes and seconds, each read with
// ZahlWert. «1:02:03,5» → 3723.5, «12:34» → 45240, "ohne" and "" → 0. A text without the
// delimiter stands for all three fields: «5» → 5 × 3600 + 5 × 60 + 5. Never fails.
double ZeitInSekunden(const QString& zeit, const QString& trennzeichen);

// The time text of a number of seconds. Hours and minutes are cut toward zero.
// Format exactly "hh:nn:ss": two-digit hours at least, then minutes and the seconds cut to
// whole seconds, two digits each: 3723.9 → «01:02:03», 59.99 → «00:00:59».
// Any other format ("h:nn:ss.s", "h:nn:ss.S", ""): hours with as many digits as needed,
// two-digit minutes, the seconds rounded to the nearest tenth (halves to even) with two digits
// and a decimal comma: 3723.94 → «1:02:03,9». Seconds that round up to 60 carry into the
// minutes (and on into the hours): 59.96 → «0:01:00,0», never «0:00:60,0».
// Hours are not limited to 23. Negative values get a "-" before each part, as the original
// number formatting did; values that are not finite count as 0, and values beyond
// ±10^15 seconds are held at that limit (1e15 → «277777777777:46:40,0»).
QString SekundenInZeit(double sekunden, const QString& format);

// Date and time of the program clock as 14 digits "ddMMyyyyHHmmss" (German short date
// and long time with their separators removed).
QString Zeitstempel();
