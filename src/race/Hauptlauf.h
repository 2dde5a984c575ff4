// The main races on the settings tab: the race name, the four course names with their
// copies, and the three age-class lists whose ticks give a class to main race 1, 2 or 3.
#pragma once

#include <QString>

class FormZarvento;

// The base name of the race's output files: the race name with every blank as "_", reduced to
// a safe file name (no "/", "\" or ":" — each becomes "_" —, no control characters, no
// leading dots), so that a race name from a settings file cannot point outside the folder.
QString LaufdateinameAusName(const QString& name);

// After every change of the race name: Laufdateiname from the name, and the runner grid's
// caption "Zarvento " followed by the name.
void txtNameLauf_Change(FormZarvento& f);

// After every change of a course name (index 1 to 4 of the box that changed): all four course
// names are copied into txtHauptlaufStrecke and lblHauptlaufStrecke.
void txtHauptlauf_Change(FormZarvento& f, int index);

// After a tick of an entry changed (list 1 to 3, position from 0): a ticked entry is unticked
// at the same position in the other two lists, so a class belongs to at most one main race.
void Hauptlauf_ItemCheck(FormZarvento& f, int liste, int position);

// "+" under list k (1 to 3): ticks every entry of the list; through the rule above the other
// two lists then hold no tick at all.
void cmdP_Click(FormZarvento& f, int liste);

// "x" under list k (1 to 3): unticks every entry of the list; the other lists stay.
void cmdM_Click(FormZarvento& f, int liste);

// "edit": tells that changes to the age-class list file take effect at the next start, then
// opens the program folder's Altersklassen.ini with the desktop's program when it exists.
void cmdEditAK_Click(FormZarvento& f);

// "entfernen aller AK": after Yes to its question the four course names become "km", every
// entry of the three lists is unticked (the first entry current), the lists are redrawn and
// the global age-class definition is emptied without rebuilding the table. Bib ranges, race
// name and duathlon mode stay.
void CmdHauptlauf_Click(FormZarvento& f);

// Redraws the three age-class lists.
void HauptlaufStreckenÜbernehmen(FormZarvento& f);

// Connects the three change handlers to textChanged of txtNameLauf and txtHauptlauf(1..4) and
// to itemChanged of Hauptlauf(1..3), so they also run when the program sets the values, and
// the buttons "+", "x", "edit" and "entfernen aller AK".
void verbindeHauptlaufHandler(FormZarvento& f);
