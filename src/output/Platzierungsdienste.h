// The placing and print-mark procedures the results list runs as the preparation of its
// kinds "zum Druck markiert", "nur Platz 1-3" and "nur Walker". They belong to the placing
// of the sorted views; the composition layer hands them in here, so the list only sequences
// them. A list kind whose procedures are not handed in says so instead of printing a list
// with stale places.
#pragma once

#include <functional>

class FormZarvento;

struct Platzierungsdienste {
    using Prozedur = std::function<void(FormZarvento&)>;
    Prozedur PlatzTotalBerechnen;
    Prozedur PlatzMWBerechnen;
    Prozedur PlatzAKBerechnen;
    Prozedur PlatzMWLöschen;
    Prozedur PlatzLöschen;
    Prozedur MarkierungNichtSiegerEntfernen;
    Prozedur cmdDruckmarkierung_Click;   // marks the selected rows for printing
    Prozedur cmdPlatzEinBisDrei_Click;   // marks AK places 1 to 3 of the main races

    // Everything the preparation of list kind art needs is handed in.
    bool fürListenart(int art) const;
};

// The one set of the program (empty until the composition layer fills it).
Platzierungsdienste& Platzierung();
