// Print marks: the check column checkdruck chooses the rows that the lists and certificates
// "zum Druck markiert" take. The two buttons of the runner tab set the marks in bulk.
#pragma once

#include <QString>

class FormZarvento;

// Unmarks every row ("Falsch"), with progress "…% berechnet  " in status panel 3.
void DruckmarkierungenZurücksetzen(FormZarvento& f);

// "selektiert": the selected rows become the marked rows, all others are unmarked. With one
// selected row or none no row stays marked. (The list "zum Druck markiert" runs it only for a
// real selection, so that it prints the marks set by hand otherwise.)
void cmdDruckmarkierung_Click(FormZarvento& f);

// The text compared when a row's course and class are matched with a main race's ticked class:
// the course without its last two characters (the gender part "/m", "/w") followed by the class.
QString VergleichStreckeAKAus(const QString& strecke, const QString& ak);

// True when a time text starts with one hour digit and ":" ("0:45:10"): a real time below ten
// hours, not "ohne", not empty.
bool ZeitFürHauptlaufMarke(QStringView zeit);

// "Hauptläufe": every row is unmarked; then the rows with age-class place exactly "1", "2" or
// "3" whose course and class belong to a class ticked for main race 1, 2 or 3, and whose time
// has ":" as second character, are marked. Progress "…% berechnet  " in status panel 3.
void cmdPlatzEinBisDrei_Click(FormZarvento& f);

// Connects the two buttons.
void verbindeDruckmarkierungen(FormZarvento& f);
