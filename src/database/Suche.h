// Searching the runner grid by name and bib number from the two boxes of "Daten allgemein":
// the name box finds the first runner whose "Name, Vorname" begins with the typed text and is
// the entry point of quick entry (Enter edits the found runner's course or opens a new row
// with the typed name); the bib box finds a bib exactly and steps it with "+" and "-".
#pragma once

#include <QString>

class DataGrid;
class FormZarvento;

// Shows a hit: the row becomes the fourth visible row (or one of the first rows near the top)
// and the current row.
void TrefferZeigen(DataGrid& grid, int zeile);

void txtSucheName_Change(FormZarvento& f);
// Enter in the name box; taste is the key code (13 Enter), set to 0 when swallowed.
void txtSucheName_KeyPress(FormZarvento& f, int& taste);
void txtSucheName_GotFocus(FormZarvento& f);
void cmdNächsterDatensatzName_Click(FormZarvento& f);
void txtSucheStartnummer_Change(FormZarvento& f);
// Clicking into the bib box, or Enter in it, empties it.
void txtSucheStartnummer_Click(FormZarvento& f);
void cmdNächsterDatensatzSNr_Click(FormZarvento& f);
void cmdVorherDatensatzSNr_Click(FormZarvento& f);

// The bib box after "+" (its numeric value plus 1) and after "-" (minus 1 while above 1, else
// unchanged).
QString StartnummerPlusEins(const QString& box);
QString StartnummerMinusEins(const QString& box);

void verbindeSuche(FormZarvento& f);
