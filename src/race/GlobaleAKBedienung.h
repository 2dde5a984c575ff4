// The controls of the global age classes on the settings tab: unlocking and locking the
// definition box, the rebuild of the table when the box is left, and the reference year with
// the recomputation of every runner's age class.
#pragma once

#include <QString>

class FormZarvento;

// "AK-Zuordnungen ändern": asks whether the definition shall be changed; Yes unlocks the
// definition box, No locks it. The table is not touched.
void cmdGlobalAK_Click(FormZarvento& f);

// The definition box was left: it is locked again and the table rebuilt from its text.
void txtDefGlobalAK_LostFocus(FormZarvento& f);

// The year box was left: the recomputation runs (with its question), changed year or not.
void txtBezugsjahrAK_LostFocus(FormZarvento& f);

// The question before the recomputation for the year text as typed.
QString AKNeuberechnungFrage(const QString& jahrText);

// "neu berechnen": a year box whose numeric value lies outside 1900 to 2100 brings the settings
// tab forward, is emptied and takes the focus; nothing else changes. Otherwise Bezugsjahr takes
// the year, and after Yes to the question every runner row gets its class anew (places and
// back colours cleared), the grid is sorted by time, status panel 4 reads "AK neu berechnet  ".
// Tool bars and the data frame stay disabled meanwhile; a click that arrives while it runs is
// ignored.
void CmdAKNeuberechnung_Click(FormZarvento& f);

// Connects the button clicks and the focus loss of the definition and year boxes. Focus that
// goes to a popup, a message box or another window is no leaving of a box.
void verbindeGlobaleAKHandler(FormZarvento& f);
