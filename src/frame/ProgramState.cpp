#include "frame/ProgramState.h"

void ModulGlobalState::AnzahlenZurücksetzen() {
    AnzahlTyp1M = AnzahlTyp1W = AnzahlTyp2M = AnzahlTyp2W = 0;
    AnzahlTyp3M = AnzahlTyp3W = AnzahlTyp4M = AnzahlTyp4W = 0;
    AnzahlLäufer = 0;
    AnzahlWalker = 0;
}

ModulGlobalState& G() {
    static ModulGlobalState zustand;
    return zustand;
}

void ProgrammzustandZurücksetzen() {
    G() = ModulGlobalState{};
}
