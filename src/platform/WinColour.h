#pragma once
// Colour numbers as the program stores them: &HBBGGRR (red in the low byte), -1 for "no
// colour", and the system colours &H800000xx, which follow the desktop's palette.

#include <QColor>

namespace wincolour {

// The colour of a number; an invalid QColor for -1 and other numbers that name no colour.
QColor toQColor(int colour);

// The number of a colour (&HBBGGRR); -1 for an invalid colour.
int fromQColor(const QColor& colour);

// Whether the number names a system colour (&H800000xx).
bool isSystemColour(int colour);

} // namespace wincolour
