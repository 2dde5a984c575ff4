// The context menu MenuPopUp shared by the runner grid and the first-name grid: edit the clicked
// cell, delete the selected rows, set or clear the print mark of the selected rows, add a row.
#pragma once

class FormZarvento;

// Mouse release over the runner grid: records the grid; the right button also records the
// column in the grid's Tag and opens the menu at the mouse position.
void Grid1_MouseUp(FormZarvento& f, int spalte, int taste);

// The menu's item with its index 0 to 5 acts on the grid recorded in KontextmenüGrid, which is
// emptied afterwards.
void mnuPopUp_Click(FormZarvento& f, int index);

void verbindeKontextmenü(FormZarvento& f);
