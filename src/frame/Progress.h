// The progress rule of long operations: status panel 3 is written only at whole tens of a
// percent, so that a loop over many rows does not redraw the panel for every row.
#pragma once

#include <QString>
#include <optional>

namespace Progress {

// i x 100 / n taken to the nearest whole number, a half going to the even neighbour;
// computed exactly in whole numbers. n below 1 gives 0.
int percent(long long i, long long n);

// The percentage for row i of n when its last digit is 0 (0, 10, ... 100), else nothing:
// only then is the panel written.
std::optional<int> wholeTen(long long i, long long n);

// The panel text: the operation's prefix (most have none), the number, "% ", the verb and
// two blanks, e.g. "40% berechnet  ".
QString text(int percent, const QString& verb, const QString& prefix = QString());

} // namespace Progress
