/*
 * Handles the runner grid's events for the main window. It asks before inserts, updates and
 * deletes, runs the row check and club list after a change, and updates status fields on row
 * moves, sorting and deletes. It also serves the add and delete buttons. verbindeGrid1Handler
 * installs every handler as a callback on the grid, each lambda holding a pointer to the main
 * window. The G() state carries values between handlers, such as the selected-row text, the sort
 * caption and the row to check.
 */
#include "database/Grid1Ereignisse.h"

#include "database/Grid1Kontextmenü.h"
#include "database/Grid1Auswahllisten.h"
#include "database/Vereinsliste.h"
#include "frame/FormZarvento.h"
#include "frame/Progress.h"
#include "frame/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"
#include "race/Zeilenprüfung.h"
#include "record/Läuferdatensatz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A missing box counts as unchecked.
bool angehakt(const QCheckBox* box) { return box && box->isChecked(); }

// The row check of one row, followed by its identity: the check may show a box that lets
// other work run, and the club added afterwards must be the checked row's.
quint64 zeilePrüfen(FormZarvento& f, int zeile) {
    DataGrid& grid = *f.Grid1;
    const quint64 id = grid.RowId(zeile);
    // Prüfzeile is how PrüfungLaufdaten learns the row to check.
    G().Prüfzeile = zeile;
    PrüfungLaufdaten(f);
    return id;
}

} // namespace

// Maps the message box answer to the grid's code: Yes gives 0 and accepts, No gives 1, and any
// other answer gives 2. OffeneNeueZeileÜbernehmen treats 2 from commitNewRow as the row kept open.
int GridAntwortAus(int msgAntwort) {
    switch (msgAntwort) {
    case MsgAnswer::Yes: return 0;
    case MsgAnswer::No: return 1;
    default: return 2;
    }
}

void Grid1_BeforeInsert(FormZarvento& f, int& antwort) {
    if (angehakt(f.CheckAddNewSpeichern)) {
        const int msgAntwort = MsgBox(QStringLiteral("Neuen Datensatz übernehmen?"),
                                      MsgStyle::YesNoCancel + MsgStyle::Question, QStringLiteral("Zarvento"));
        antwort = GridAntwortAus(msgAntwort);
    } else {
        // Without the question the new row is always accepted.
        antwort = 0;
    }
    pumpEvents();
}

void Grid1_AfterInsert(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    const int zeile = grid.CurrentRow();
    if (zeile < 1)
        return;
    // The walker column is hidden, so a typed-in row leaves it empty: it gets the state a read
    // row gets from its name, so that placing sees a runner or a walker, never a third kind.
    if (grid.CellRef(zeile, Sp::walker).isEmpty())
        grid.setCell(zeile, Sp::walker, WalkerTextAus(grid.Cell(zeile, Sp::namevorname)));
    const quint64 id = zeilePrüfen(f, zeile);
    // In quick entry the focus returns to the name search box, with its text either selected for
    // overtyping or cleared, depending on the second box.
    if (angehakt(f.CheckAutoHinzufuegen)) {
        if (!angehakt(f.CheckLöscheTextfeldSucheNamen)) {
            f.txtSucheName->setFocus();
            f.txtSucheName->selectAll();
        } else {
            f.txtSucheName->clear();
            f.txtSucheName->setFocus();
        }
    }
    pumpEvents();
    // The events pumped above may have sorted or deleted rows, so the row is found again by
    // identity, and the club is added only while the row still exists.
    const int nochDa = grid.RowOfId(id);
    if (nochDa > 0)
        VereinHinzufügen(f, grid.Cell(nochDa, Sp::vereinort));
    grid.Refresh();
}

void Grid1_BeforeEdit(FormZarvento& f, int zeile, bool& cancel) {
    // Editing is refused in any row that is not selected.
    if (!f.Grid1->RowSelected(zeile))
        cancel = true;
}

void Grid1_BeforeUpdate(FormZarvento& f, const QString& neuerText, int& antwort) {
    // No question is asked in edit state 2; antwort keeps the grid's value whenever no question is
    // asked.
    if (angehakt(f.CheckUpdateSpeichern) && f.Grid1->EditState() != 2) {
        const int msgAntwort = MsgBox(QStringLiteral("Änderung '") + neuerText + QStringLiteral("' übernehmen?"),
                                      MsgStyle::YesNoCancel + MsgStyle::Question, QStringLiteral("Zarvento"));
        antwort = GridAntwortAus(msgAntwort);
    }
    pumpEvents();
}

void Grid1_AfterUpdate(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    const int zeile = grid.CurrentRow();
    if (zeile < 1)
        return;
    // Unlike after an insert, the club is added before the row check.
    VereinHinzufügen(f, grid.Cell(zeile, Sp::vereinort));
    zeilePrüfen(f, zeile);
    grid.Refresh();
    pumpEvents();
}

void Grid1_KeyPress(FormZarvento& f, int& taste) {
    // In quick entry Enter moves on to the next cell instead of ending the edit.
    if (angehakt(f.CheckAutoHinzufuegen) && f.Grid1->EditState() == 1 && taste == 13)
        taste = 9;
    pumpEvents();
}

void Grid1_BeforeDelete(FormZarvento& f, int zeile, bool& cancel) {
    QString frage;
    // Row 0 stands for a multiple selection: the count is stored and named, as in "Es sind 3
    // Datensätze selektiert."
    if (zeile != 0) {
        frage = QString::number(zeile) + QStringLiteral(". Datensatz löschen?   ");
    } else {
        G().MarkierteZeilen = f.Grid1->SelCount();
        frage = QStringLiteral("Achtung!\nEs sind ") + QString::number(G().MarkierteZeilen)
                + QStringLiteral(" Datensätze selektiert.\n\nAlle selektierten Datenzeilen löschen?   ");
    }
    // Only an explicit No cancels.
    if (MsgBox(frage, MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Löschen")) == MsgAnswer::No)
        cancel = true;
    f.setStatusfeld(5, QString());
    pumpEvents();
}

void Grid1_DeleteProgress(FormZarvento& f, int erledigt, int gesamt) {
    const int p = Progress::percent(erledigt, gesamt);
    // The status changes only at whole tens of percent, which thins out updates during long
    // deletes.
    if (p % 10 == 0)
        f.setStatusfeld(3, QString::number(p) + QStringLiteral("% gelöscht  "));
    pumpEvents();
    pumpEvents();
}

void Grid1_RowChange(FormZarvento& f, int zeile) {
    // Row 5 of 120 gives "Zeile 5 von 120 angewählt  ". The delete button is usable only while a
    // row is current.
    G().AuswahlText = QString::number(zeile) + QStringLiteral(" von ") + QString::number(f.Grid1->Rows())
                      + QStringLiteral(" angewählt  ");
    f.setStatusfeld(3, QStringLiteral("Zeile ") + G().AuswahlText);
    f.cmdDatensatzLöschen->setEnabled(zeile >= 1);
    pumpEvents();
}

void Grid1_RowColChange(FormZarvento& f) {
    SelForeColorNachAktuellerZeile(*f.Grid1);
    pumpEvents();
}

void Grid1_AfterRefresh(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    // Once row 1 carries no error text, the error selection colour goes back to black.
    if (grid.Rows() >= 1 && grid.Cell(1, Sp::fehler).isEmpty() && grid.SelForeColor() == FarbeFehler)
        grid.setSelForeColor(FarbeSchwarz);
}

void Grid1_OrderChange(FormZarvento& f) {
    f.setStatusfeld(4, QString());
    // A new order clears the stored sort caption, so the next AfterSort records its own column.
    G().SortiertNach.clear();
}

void LaufSortierungNachZurücksetzen(FormZarvento& f) {
    f.LaufSortierungNach->setCurrentIndex(-1);
    f.LaufSortierungNach->setEditText(QStringLiteral("..."));
}

void Grid1_AfterSort(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    grid.setTopRow(1);
    for (int spalte = 1; spalte <= grid.Cols(); ++spalte) {
        // Only the first sorted column is looked at, and its caption is kept only when no caption
        // is stored yet.
        if (grid.Column(spalte).sortedBy) {
            if (G().SortiertNach.isEmpty())
                G().SortiertNach = grid.Column(spalte).caption;
            break;
        }
    }
    // The sort combo is reset to show "..." with no entry selected after every sort.
    LaufSortierungNachZurücksetzen(f);
}

void Grid1_ScrollTop(FormZarvento& f) { f.Grid1->setTopRow(1); }

void Grid1_ColumnClick(FormZarvento& f, int spalte) {
    if (spalte >= 1 && spalte <= f.Grid1->Cols())
        f.Grid1->setColumnHeaderClicked(spalte, true);
    pumpEvents();
}

void Grid1_Resize(FormZarvento& f) { f.Grid1->AdjustGrid(); }

void GridAnpassen(FormZarvento& f) {
    f.Grid1->AdjustGrid();
    pumpEventsNow();
}

// The grid's one argument-less operation that nothing else calls: it ends an open cell edit
// without storing it (nothing happens when no cell is being edited).
void Grid1Aktion(FormZarvento& f) {
    f.Grid1->CancelEdit();
    pumpEventsNow();
}

void Grid1_SearchChange(FormZarvento& f, int spalte) {
    DataGrid& grid = *f.Grid1;
    const QString suche = grid.SearchText();
    if (!suche.isEmpty()) {
        // '*' is appended to the search text, as in the registration window's search; a result of
        // 0 or less leaves the current row alone.
        G().Zeilenzähler = grid.FindRow(suche + QLatin1Char('*'), spalte);
        if (G().Zeilenzähler > 0)
            grid.setCurrentRow(G().Zeilenzähler);
    }
    pumpEvents();
}

void Grid1_ExportError(FormZarvento&, int zeile, int code, const QString& text) {
    MsgBox(QStringLiteral("Fehler beim Exportieren der Daten!\nRow=") + QString::number(zeile) + QLatin1Char('\n')
               + QString::number(code) + QStringLiteral(", ") + text,
           MsgStyle::OkOnly, QStringLiteral("Zarvento"));
}

bool OffeneNeueZeileÜbernehmen(FormZarvento& f) {
    // True when no new row is open, or when its commit did not answer 2, the code for keeping it
    // open.
    return !f.Grid1->NewRowOpen() || f.Grid1View->commitNewRow() != 2;
}

void cmdDatensatzHinzufügen_Click(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    // Clicking the button takes the row being typed over through the focus it takes; the
    // context menu and the keyboard take no focus, and the row must not be lost either way.
    if (!OffeneNeueZeileÜbernehmen(f))
        return;
    grid.BeginNewRow(QStringLiteral("strecke"));
    // The new row starts with the trimmed name search text.
    grid.setNewRowCell(Sp::namevorname, f.txtSucheName->text().trimmed());
    pumpEvents();
}

void cmdDatensatzLöschen_Click(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    // With fewer than two rows nothing is deleted, so the last row remains.
    if (grid.Rows() >= 2)
        grid.DeleteRows();
    pumpEvents();
}

void verbindeGrid1Handler(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    FormZarvento* w = &f;
    grid.BeforeInsert = [w](int& antwort) { Grid1_BeforeInsert(*w, antwort); };
    grid.AfterInsert = [w] { Grid1_AfterInsert(*w); };
    // The lambdas drop parameters the handlers do not use, such as the column of an edit or
    // update.
    grid.BeforeEdit = [w](int zeile, int, bool& cancel) { Grid1_BeforeEdit(*w, zeile, cancel); };
    grid.BeforeUpdate = [w](int, int, const QString& neu, int& antwort) { Grid1_BeforeUpdate(*w, neu, antwort); };
    grid.AfterUpdate = [w](int, int, const QString&) { Grid1_AfterUpdate(*w); };
    grid.KeyPress = [w](int& taste) { Grid1_KeyPress(*w, taste); };
    grid.BeforeDelete = [w](int zeile, bool& cancel) { Grid1_BeforeDelete(*w, zeile, cancel); };
    grid.DeleteProgress = [w](int erledigt, int gesamt) { Grid1_DeleteProgress(*w, erledigt, gesamt); };
    grid.RowChange = [w](int zeile) { Grid1_RowChange(*w, zeile); };
    grid.RowColChange = [w] { Grid1_RowColChange(*w); };
    grid.AfterRefresh = [w] { Grid1_AfterRefresh(*w); };
    grid.OrderChange = [w] { Grid1_OrderChange(*w); };
    grid.AfterSort = [w] { Grid1_AfterSort(*w); };
    grid.ScrollTop = [w] { Grid1_ScrollTop(*w); };
    grid.ColumnClick = [w](int spalte) { Grid1_ColumnClick(*w, spalte); };
    grid.Resize = [w] { Grid1_Resize(*w); };
    grid.SearchChange = [w](int spalte) { Grid1_SearchChange(*w, spalte); };
    grid.MouseUp = [w](int, int spalte, int taste) { Grid1_MouseUp(*w, spalte, taste); };
    grid.ExportError = [w](int zeile, int code, const QString& text) { Grid1_ExportError(*w, zeile, code, text); };
    grid.FillDropDown = [w](int spalte, DropDownList& liste) { Grid1_FillDropDown(*w, spalte, liste); };
    QObject::connect(f.cmdDatensatzHinzufügen, &QPushButton::clicked, &f, [w] { cmdDatensatzHinzufügen_Click(*w); });
    QObject::connect(f.cmdDatensatzLöschen, &QPushButton::clicked, &f, [w] { cmdDatensatzLöschen_Click(*w); });
}
