// The small pictures of the main tabs, drawn by the program itself so that no picture file can
// be missing: a list of runners, a stopwatch, and a pair of sliders for the settings.
#pragma once

#include <QIcon>

// The picture of main tab `tab` (0 runner data, 1 timing, 2 settings); a null icon otherwise.
QIcon TabBild(int tab);
