// The main window as the row check meets it on race day, for the benchmarks of the row check
// and of what runs it on every row (the time import).
#pragma once

#include "frame/FormZarvento.h"
#include "platform/grid/DataGrid.h"
#include "race/GlobaleAK.h"
#include "record/Läuferdatensatz.h"

#include <QCheckBox>

// The shipped age classes, the class and gender steps on, no automatic bib nor new runner,
// and the runner columns in the grid (no rows yet).
inline void prüffensterVorbereiten(FormZarvento& f) {
    GlobaleAKSpaltenAnlegen(f);
    GlobaleAKTabelleAufbauen(f);
    f.CheckPrüfungAK->setCheckState(Qt::Checked);
    f.CheckPrüfungMWzuordnen->setCheckState(Qt::Checked);
    f.CheckAutoStartnummer->setCheckState(Qt::Unchecked);
    f.CheckAutoHinzufuegen->setCheckState(Qt::Unchecked);
    SpaltenAnlegen(*f.Grid1);
}
