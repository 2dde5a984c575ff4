// Numbers read from texts and rounding, the same way everywhere in the program.
#pragma once

#include <QString>
#include <QtGlobal>

// The numeric value of a text: the number at its start, read as the program has always read
// bibs, years, places and time fields. Blanks, tabs and line feeds anywhere in the text are
// ignored ("1 2" is 12); an optional sign; digits with at most one "." as decimal point ("," is
// no decimal mark here); the number ends at the first character that cannot belong to it.
// A text that does not begin with a number gives 0: "12a" is 12, "" and "ohne" are 0,
// ".5" is 0.5, "06" is 6.
double ZahlWert(QStringView text);
inline double ZahlWert(const QString& text) { return ZahlWert(QStringView(text)); }

// The nearest whole number; an exact half goes to the even neighbour (12.5 → 12, 13.5 → 14,
// -2.5 → -2). Values that are a half up to binary noise (a product like 0.1 * 25) count as
// halves, so that decimal halves behave as written.
double RundenGerade(double wert);

// The nearest tenth, exact halves to the even tenth (0.25 → 0.2, 0.35 → 0.4, 12.45 → 12.4).
double RundenGeradeZehntel(double wert);

// RundenGerade as a 32-bit whole number; values beyond the 32-bit range are held at its ends.
qint32 GanzzahlGerade(double wert);
