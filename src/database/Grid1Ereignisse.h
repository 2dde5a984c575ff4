// The main window's handlers of the runner grid's events and the two buttons that add and
// delete rows: the optional questions before a new row or a changed cell is taken over, the
// row check of every committed row, the club list, the deletion questions and progress, the
// row position and the sort caption in the status bar, the grid's own search line and the
// export error message.
#pragma once

#include <QString>

class FormZarvento;

// Answers the grid gives to a question: 0 take, 1 discard, 2 keep editing.
int GridAntwortAus(int msgAntwort);

void Grid1_BeforeInsert(FormZarvento& f, int& antwort);
void Grid1_AfterInsert(FormZarvento& f);
void Grid1_BeforeEdit(FormZarvento& f, int zeile, bool& cancel);
void Grid1_BeforeUpdate(FormZarvento& f, const QString& neuerText, int& antwort);
void Grid1_AfterUpdate(FormZarvento& f);
void Grid1_KeyPress(FormZarvento& f, int& taste);
void Grid1_BeforeDelete(FormZarvento& f, int zeile, bool& cancel);
void Grid1_DeleteProgress(FormZarvento& f, int erledigt, int gesamt);
void Grid1_RowChange(FormZarvento& f, int zeile);
void Grid1_RowColChange(FormZarvento& f);
void Grid1_AfterRefresh(FormZarvento& f);
void Grid1_OrderChange(FormZarvento& f);
void Grid1_AfterSort(FormZarvento& f);
void Grid1_ScrollTop(FormZarvento& f);
void Grid1_ColumnClick(FormZarvento& f, int spalte);
void Grid1_Resize(FormZarvento& f);  // fits the display to the grid's new size
void Grid1_SearchChange(FormZarvento& f, int spalte);
void Grid1_ExportError(FormZarvento& f, int zeile, int code, const QString& text);

// Two small procedures that stand ready (nothing calls them): each calls one grid operation
// and lets the event loop run once. GridAnpassen fits the display as a resize does;
// Grid1Aktion ends an open cell edit without storing it.
void GridAnpassen(FormZarvento& f);
void Grid1Aktion(FormZarvento& f);

// A new row the user is typing in the grid's new-row line is taken over (with the texts of its
// open editors, its question and the row check), as leaving the grid does. False when its
// question keeps the user typing it.
bool OffeneNeueZeileÜbernehmen(FormZarvento& f);

void cmdDatensatzHinzufügen_Click(FormZarvento& f);
void cmdDatensatzLöschen_Click(FormZarvento& f);

// The sorted-views combo shows "..." again (no named view matches the order).
void LaufSortierungNachZurücksetzen(FormZarvento& f);

// Sets the grid's events and connects the two buttons.
void verbindeGrid1Handler(FormZarvento& f);
