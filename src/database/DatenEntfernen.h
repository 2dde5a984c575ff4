// Removing one kind of data from every row of the runner grid: the entries of the combo
// "Daten entfernen:" (each after one question, under the busy pattern), and the whole-column
// clearing procedures that stand ready beside it.
#pragma once

#include <QString>
#include <vector>

class DataGrid;
class FormZarvento;

// What one entry does to every row.
struct Entfernungsart {
    enum class Farben { Bleiben, Beide, NurText, NurHintergrund };
    enum class Sonderfall { Keiner, NurStreckeMW, ZeilenOhneStartnummer, Fortschritt };
    QString eintrag;
    std::vector<int> leeren;       // creation numbers emptied, in this order
    std::vector<int> aufFalsch;    // check cells set to "Falsch"
    Farben farben = Farben::Bleiben;
    Sonderfall sonderfall = Sonderfall::Keiner;
};

// The entry of the combo's text (exact), or null for "..." and unknown texts.
const Entfernungsart* EntfernungsartFür(const QString& eintrag);

// The course after "nur Strecke, m/w bleibt": "/" and the gender part when the course holds a
// "/" (with nurstrecke "000"), otherwise empty (with an empty nurstrecke).
struct StreckeOhneDistanz {
    QString strecke;
    QString nurstrecke;
};
StreckeOhneDistanz NurGeschlechtDerStrecke(const QString& strecke);

// Sorts the grid by bib (rows without bib last) and selects exactly the rows without bib, the
// first of them current. Returns that first row, or 0 (nothing selected) when every row has a bib.
int ZeilenOhneStartnummerWählen(DataGrid& grid);

// The cell work of an entry on one row (no question, no busy pattern, no row deletion).
void ZeileBereinigen(DataGrid& grid, int zeile, const Entfernungsart& art);

// The combo's handler: question, busy pattern, the entry's work on every row.
void LaufDatenEntfernen_Click(FormZarvento& f);

// The whole-column clearings: each asks its question and clears its cells in every row.
void AKundJahrLöschen(FormZarvento& f);
void LaufdatenLöschen(FormZarvento& f);
void NamenLöschen(FormZarvento& f);
void GedrucktZurücksetzen(FormZarvento& f);
void VereinOrtLöschen(FormZarvento& f);
void StartnummernLöschen(FormZarvento& f);
void StreckenLöschen(FormZarvento& f);
void ZeitenLöschen(FormZarvento& f);

void verbindeDatenEntfernen(FormZarvento& f);
