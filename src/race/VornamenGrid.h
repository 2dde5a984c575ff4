// The handlers of the first-name grid sevGridVN: the questions before rows are deleted and
// before a changed cell is taken over, the hand-over to the shared context menu, and the
// search line.
#pragma once

#include <QString>

class FormZarvento;

// Before rows are deleted (row: the single row concerned, 0 when several): asks "Löschen"
// with the count of selected rows when more than one is selected, else with the row number.
// No sets cancel. Then empties status panel 5.
void sevGridVN_BeforeDelete(FormZarvento& f, int zeile, bool& cancel);

// Before a changed cell is stored: unless the new-row line is being edited (EditState 2),
// asks "Änderung '<new>' übernehmen?" (Yes/No/Cancel); the answer sets action to 0 take,
// 1 reject, 2 cancel. With EditState 2 the action stays as the grid passed it.
void sevGridVN_BeforeUpdate(FormZarvento& f, const QString& neuerWert, int& aktion);

// A mouse button was released over the grid: the grid becomes the source of the context
// menu (KontextmenüGrid "sevGridVN"); for the right button (2) the column goes into the
// grid's Tag as text and the context menu MenuPopUp opens at the mouse.
void sevGridVN_MouseUp(FormZarvento& f, int spalte, int taste);

// The search line changed: the first row whose cell in the column begins with the search
// text (case-insensitive) becomes the current row; no match or an empty search text leaves
// the current row where it is.
void sevGridVN_SearchChange(FormZarvento& f, int spalte);

// The column the search line searches when the grid names none: the first names.
inline constexpr int VornamenSuchspalte = 2;

// Sets the four events of sevGridVN (and the search column to the first names when none is
// set).
void verbindeVornamenHandler(FormZarvento& f);
