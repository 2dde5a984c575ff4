// The results-list commands of the list frame: "Liste erstellen", "Sofortdruck", "edit" and
// the registration list, and removing a registration from a row.
#pragma once

#include <QString>

class FormZarvento;

// The list file: the work folder, the race's file name (reduced to a safe name; "Ergebnisliste"
// when the race has no name) and ".rtf".
QString ErgebnislistePfad();

// The kind of the ticked option button, or 0 when none is ticked.
int AngekreuzteListenart(const FormZarvento& f);

// "Liste erstellen": writes the list of the ticked kind and opens it in the word processor,
// or, while the print request ErgebnislisteDirektDrucken is set, queues it for printer 1.
// True when a list was written.
bool cmdErzeugenErgebnisliste_Click(FormZarvento& f);
// "Sofortdruck": the list on printer 1.
void cmdDruckenErgebnisliste_Click(FormZarvento& f);
// Opens the written list in the word processor.
void ErgebnislisteÖffnen(FormZarvento& f);

// "Anmeldeliste": the list of the ticked kind as the registration list, sorted by bib; the
// grid is left sorted by name.
void cmdErzeugeAnmeldeliste_Click(FormZarvento& f);
// "Anmeldung entfernen": after a question, empties the race cells of the current row and
// keeps the person.
void cmdAnmeldungEntfernen_Click(FormZarvento& f);

// Connects the buttons of the list frame, "edit" and "Anmeldung entfernen".
void verbindeErgebnislisteHandler(FormZarvento& f);
