#include "output/Platzierungsdienste.h"

bool Platzierungsdienste::fürListenart(int art) const {
    switch (art) {
    case 4: return bool(cmdDruckmarkierung_Click);
    case 5:
        return PlatzTotalBerechnen && PlatzMWBerechnen && PlatzAKBerechnen && cmdPlatzEinBisDrei_Click;
    case 8:
        return PlatzTotalBerechnen && PlatzMWBerechnen && PlatzMWLöschen && PlatzLöschen
            && MarkierungNichtSiegerEntfernen;
    default: return true;
    }
}

Platzierungsdienste& Platzierung() {
    static Platzierungsdienste dienste;
    return dienste;
}
