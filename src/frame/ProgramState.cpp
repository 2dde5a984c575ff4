/*
 * Keeps one program-wide state, created on first call of G(); a reset assigns a default-built
 * object.
 */
#include "frame/ProgramState.h"

#include "platform/ProgramFolders.h"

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

QString AktuellerArbeitsordner() {
    // An empty Arbeitsordner falls back to the default work folder.
    return G().Arbeitsordner.isEmpty() ? ProgramFolders::Arbeitsordner() : G().Arbeitsordner;
}
