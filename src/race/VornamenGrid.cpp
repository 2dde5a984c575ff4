/*
 * Event handlers for the first-name grid sevGridVN. They ask for confirmation before rows are
 * deleted or an edited cell is stored, and they record the grid as the context menu's source when
 * a mouse button is released. They also move to the first row matching the search text.
 * verbindeVornamenHandler installs them as lambdas that hold a pointer to the form, so the form
 * must outlive the grid's use of these callbacks.
 */
#include "race/VornamenGrid.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"

#include <QCursor>
#include <QMenu>

void sevGridVN_BeforeDelete(FormZarvento& f, int zeile, bool& cancel) {
    const int markiert = f.sevGridVN->SelCount();
    // The count appears only when more than one row is selected; otherwise the row number is used,
    // so row 7 asks "7. Datensatz löschen?".
    const QString frage =
        markiert > 1 ? QStringLiteral("Achtung!\r\nEs sind %1 Datensätze selektiert.\r\n\r\n"
                                      "Alle selektierten Datenzeilen löschen?")
                           .arg(markiert)
                     : QString::number(zeile) + QStringLiteral(". Datensatz löschen?");
    // Only an explicit No sets cancel; any other answer leaves cancel as the grid passed it.
    if (MsgBox(frage, MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Löschen")) == MsgAnswer::No)
        cancel = true;
    f.setStatusfeld(5, QString());
    pumpEvents();
}

void sevGridVN_BeforeUpdate(FormZarvento& f, const QString& neuerWert, int& aktion) {
    // EditState 2 skips the question and leaves aktion untouched.
    if (f.sevGridVN->EditState() != 2) {
        const int antwort = MsgBox(QStringLiteral("Änderung '") + neuerWert + QStringLiteral("' übernehmen?"),
                                   MsgStyle::YesNoCancel + MsgStyle::Question);
        switch (antwort) {
        case MsgAnswer::Yes: aktion = 0; break;
        case MsgAnswer::No: aktion = 1; break;
        default: aktion = 2; break;
        }
    }
    pumpEvents();
}

void sevGridVN_MouseUp(FormZarvento& f, int spalte, int taste) {
    // This is set for every button, so any release makes this grid the menu's source; only the
    // right button opens the menu.
    G().KontextmenüGrid = QStringLiteral("sevGridVN");
    if (taste != 2)
        return;
    f.sevGridVN->setTag(QString::number(spalte));
    f.MenuPopUp->popup(QCursor::pos());
}

void sevGridVN_SearchChange(FormZarvento& f, int spalte) {
    DataGrid& grid = *f.sevGridVN;
    const QString suche = grid.SearchText();
    if (suche.isEmpty())
        return;
    // The appended "*" makes FindRow match by prefix, so "Ann" finds the first row beginning with
    // "Ann".
    const int zeile = grid.FindRow(suche + QLatin1Char('*'), spalte);
    if (zeile > 0)
        grid.setCurrentRow(zeile);
    pumpEvents();
}

void verbindeVornamenHandler(FormZarvento& f) {
    DataGrid& grid = *f.sevGridVN;
    FormZarvento* fenster = &f;
    grid.BeforeDelete = [fenster](int zeile, bool& cancel) { sevGridVN_BeforeDelete(*fenster, zeile, cancel); };
    grid.BeforeUpdate = [fenster](int, int, const QString& neu, int& aktion) {
        sevGridVN_BeforeUpdate(*fenster, neu, aktion);
    };
    grid.MouseUp = [fenster](int, int spalte, int taste) { sevGridVN_MouseUp(*fenster, spalte, taste); };
    grid.SearchChange = [fenster](int spalte) { sevGridVN_SearchChange(*fenster, spalte); };
    // An existing search column is kept; the first-name column is used only when none is set.
    if (grid.SearchColumn() < 1)
        grid.setSearchColumn(VornamenSuchspalte);
}
