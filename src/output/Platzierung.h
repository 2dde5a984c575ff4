// Placing: numbering the runner grid's rows into places within runs of adjacent rows that share
// a key, clearing place columns, and the winner highlight. None of these sorts: the caller sorts
// Grid1 first, so that the rows of one run stand together in the order of their places.
#pragma once

#include <QString>

#include <functional>

class DataGrid;
class FormZarvento;

// What a numbering compares and where it writes.
enum class PlatzArt {
    Total,           // runs of equal nurstrecke → platztotal
    MW,              // runs of equal strecke → platzmw
    AK,              // runs of equal ak → platz
    TotalJeStrecke,  // runs of equal strecke → platztotal; platz emptied, only run heads highlighted
    TotalJeDistanz,  // runs of equal course part of strecke (before "/", trimmed) → the same
};

// True when a row has no proper course: its nurstrecke is blank, or its course has no distance
// in front of the gender ("/w", the duathlon value "5-M"). Such rows are left out of every
// numbering and sorted after the others in the placing views.
bool OhneRichtigeStrecke(const DataGrid& grid, int zeile);

// The walker state of a walker cell: yes only for the true text, so that a row typed in
// without it and a row read with "Falsch" are both runners.
bool WalkerJa(QStringView walkerZelle);

// Numbers the rows of the grid in their present order. The first row numbered and every row
// whose key differs from the row numbered before (exact text) start a run: "1" and the winner
// highlight; the other rows get the running number. Equal times share no place: the place is
// the position within the run. Rows without a proper course are skipped and keep what they
// hold. With `walkerGetrennt` a change of the walker state also starts a run, so that walkers
// are placed apart from the runners of their course. `jeZeile` is called for every row before
// it is looked at (row, rows).
void PlätzeNummerieren(DataGrid& grid, PlatzArt art, bool walkerGetrennt = false,
                       const std::function<void(int, int)>& jeZeile = {});

// The progress text of the numbering at row i of n rows: written at every 100th row only.
QString PlatzFortschrittText(int zeile, int zeilen);

// The numbering procedures of the main window on Grid1: progress "…% bearbeitet  " into status
// panel 3 at every 100th row, the event loop runs in between.
void PlatzTotalBerechnen(FormZarvento& f);
void PlatzMWBerechnen(FormZarvento& f);
void PlatzAKBerechnen(FormZarvento& f);
void PlatzTotalJeStreckeBerechnen(FormZarvento& f);
void PlatzTotalJeDistanzBerechnen(FormZarvento& f);
// Any of them, with walkers apart when asked (the walker views).
void PlätzeBerechnen(FormZarvento& f, PlatzArt art, bool walkerGetrennt = false);

// Empty platz or platzmw of every row.
void PlatzLöschen(FormZarvento& f);
void PlatzMWLöschen(FormZarvento& f);

// The winner rule of the views that keep only winners highlighted, for one row: true when the
// row keeps its highlight.
bool BleibtSieger(QStringView platzmw, QStringView platztotal, const QString& sortiertNach);

// Take the highlight from every row (ZeilenfarbeZurücksetzen), or from every row that is no
// winner by the rule above with the present SortiertNach (MarkierungNichtSiegerEntfernen).
// Both run a short busy display of their own.
void ZeilenfarbeZurücksetzen(FormZarvento& f);
void MarkierungNichtSiegerEntfernen(FormZarvento& f);
