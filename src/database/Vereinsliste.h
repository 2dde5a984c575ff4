// The club lists of the main window: the raw list ComboVereinsdaten(0), which collects the club
// of every row a reading meets, and the club list ComboVereinsdaten(1) that the club drop-down
// offers. Both keep their entries sorted.
#pragma once

#include <QString>
#include <QStringList>

class FormZarvento;
class QComboBox;

// Sorts club names as the lists keep them: by the German fold (case-insensitive, ä as a, ß as
// ss), equal folds by the exact text, so that equal names always stand next to each other.
void VereineSortieren(QStringList& vereine);

// The club list from a sorted raw list: of a run of equal neighbouring entries (exact text) the
// entry is taken once; blank entries (empty after trimming) are left out. Entries that differ
// only in letter case are both taken.
QStringList VereinsdatenAusRohliste(const QStringList& sortierteRohliste);

// Replaces a list's entries by the given ones in one step (a list model instead of one item
// at a time, so that tens of thousands of raw entries stay cheap).
void VereinslisteSetzen(QComboBox* liste, const QStringList& einträge);

// Adds clubs to the raw list, which stays sorted (VereineSortieren); set in one step.
void RohlisteErgänzen(FormZarvento& f, const QStringList& vereine);

// Empties both lists (a reading or a new database begins, so clubs never pile up).
void VereinslistenLeeren(FormZarvento& f);

// Adds the raw list's clubs to the club list, each once and without blanks, writing
// "p% Vereinsdaten komprimieren  " into status panel 3 at whole tens. An empty raw list adds
// nothing and writes nothing.
void VereinsdatenKomprimieren(FormZarvento& f);

// Adds one club to the club list at its sorted place, also when it is empty or listed already
// (a committed row's club).
void VereinHinzufügen(FormZarvento& f, const QString& verein);
