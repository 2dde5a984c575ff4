// The placing and print-mark procedures the results list runs as the preparation of its
// kinds "zum Druck markiert", "nur Platz 1-3" and "nur Walker", and the numbering the sorted
// views run: the program's own unless a test puts stand-ins in, so the list's own tests see
// only the sequence it runs, and a view's test can make one step fail.
#pragma once

#include "output/Platzierung.h"

#include <QString>

#include <functional>

class FormZarvento;

struct Platzierungsdienste {
    // The program's own placing and print-mark procedures.
    Platzierungsdienste();

    using Prozedur = std::function<void(FormZarvento&)>;
    // Runs the sorts and numberings of the sorted view of that list entry ("Platz Walker"
    // places walkers apart from runners).
    std::function<void(FormZarvento&, const QString& eintrag)> AnsichtPlatzieren;
    // The numbering a sorted view runs between its sorts (PlätzeBerechnen).
    std::function<void(FormZarvento&, PlatzArt, bool walkerGetrennt)> Nummerieren;
    Prozedur cmdDruckmarkierung_Click;   // marks the selected rows for printing
    Prozedur cmdPlatzEinBisDrei_Click;   // marks AK places 1 to 3 of the main races
};

// The one set of the program.
Platzierungsdienste& Platzierung();
