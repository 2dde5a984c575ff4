// The full data check "Daten prüfen": seven passes over the runner grid that mark every problem
// in the row concerned with a numbered text, learn unknown first names on request, and end with
// a message and the faulty rows sorted first.
#pragma once

#include <QString>
#include <QtGlobal>

class FormZarvento;

// The number of a problem text: at least four digits with leading zeros ("0001", "10000").
QString Fehlernummer(qint32 nummer);

// The check. `zeilenfarbeZurücksetzen` takes the highlight from every row first (the placing's
// procedure, handed in by the caller that knows it). Passes: 1 every fehler emptied (text
// black), 2 every mismatch text of the first-name list emptied, 3 bib against the bib range of
// the runner's main race, 4 bibs rewritten as plain numbers and duplicates (sorted by bib),
// 5 ",," in names and identical names (sorted by name), 6 identical times (also one time
// written two ways, "0:40:00" and "0:40:00,0"), minutes or seconds
// above 59, "ohne" and the birth year (sorted by time), 7 names without first name and the
// first name's gender against the course (sorted by name), with the question whether to learn
// a first name the list does not know (a message box with the check box "Meldungen Speichern
// überspringen?", which learns every further unknown first name of the run without asking).
// Every problem appends "<text><number>" to fehler (joined with ", ") and turns the row red;
// numbers count 1, 2, 3 … in the order found, the later row of a pair first. At the end a
// message gives the count (or congratulates) and Grid1 is sorted by "fehler,startnummer"
// (SortiertNach "Fehler", the first-name list by its mismatch texts) or by "startnummer"
// (SortiertNach "Startnummer"). The window is locked meanwhile.
void DatenPrüfen(FormZarvento& f, void (*zeilenfarbeZurücksetzen)(FormZarvento&));
