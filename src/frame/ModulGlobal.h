// The shared text, time, window and file procedures every part of the program uses.
#pragma once

#include "frame/FileUtil.h"
#include "frame/Numbers.h"
#include "frame/TextUtil.h"
#include "frame/TimeUtil.h"

#include <QString>

class DataGrid;

// True when a window of the program (a top-level widget, shown or not) has this object name,
// compared without regard to case.
bool FormGeladen(const QString& name);

// Creation number (from 1) of the first column whose key equals the given key exactly
// (case counts); 0 when none does.
qint32 SpaltenIndex(const DataGrid& grid, const QString& schlüssel);
