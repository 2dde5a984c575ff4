/*
 * Releasing the right mouse button over the runner grid stores "Grid1" in the shared
 * KontextmenüGrid and the clicked column in the grid's Tag, then opens MenuPopUp. A chosen item
 * dispatches on that stored name to either the runner grid or the first-name grid, and the name is
 * emptied afterwards. Items 2 and 3 (print mark) act only on Grid1. Item 5 on Grid1 goes through
 * the add button, so it runs only while that button is enabled.
 */
#include "database/Grid1Kontextmenü.h"

#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <vector>

void Grid1_MouseUp(FormZarvento& f, int spalte, int taste) {
    // Set before the button test, so any release over the grid makes Grid1 the menu's target.
    G().KontextmenüGrid = QStringLiteral("Grid1");
    if (taste != 2)
        return;
    f.Grid1->setTag(QString::number(spalte));
    f.MenuPopUp->popup(QCursor::pos());
}

namespace {

void zelleBearbeiten(DataGrid& grid) {
    // The column is read back from the grid's Tag, which Grid1_MouseUp writes for Grid1; the row
    // is the current one.
    const int spalte = int(ZahlWert(grid.Tag()));
    grid.EditCell(grid.CurrentRow(), spalte);
}

void druckmarkeSetzen(DataGrid& grid, bool wert) {
    // The selected rows are read first: writing a cell never changes the selection, but the
    // rows named are the ones the user chose.
    std::vector<int> zeilen;
    for (int k = 0; k < grid.SelCount(); ++k)
        zeilen.push_back(grid.SelRow(k));
    for (int zeile : zeilen)
        grid.setCell(zeile, Sp::checkdruck, BoolText(wert));
}

} // namespace

void mnuPopUp_Click(FormZarvento& f, int index) {
    const QString quelle = G().KontextmenüGrid;
    if (quelle == QLatin1String("sevGridVN")) {
        DataGrid& grid = *f.sevGridVN;
        switch (index) {
        case 0: zelleBearbeiten(grid); break;
        case 1: grid.DeleteRows(); break;
        case 5: grid.AddRow(QString()); break;
        default: break;
        }
    } else if (quelle == QLatin1String("Grid1")) {
        DataGrid& grid = *f.Grid1;
        switch (index) {
        case 0: zelleBearbeiten(grid); break;
        case 1: grid.DeleteRows(); break;
        case 2: druckmarkeSetzen(grid, true); break;
        case 3: druckmarkeSetzen(grid, false); break;
        case 5:
            if (f.cmdDatensatzHinzufügen->isEnabled())
                f.cmdDatensatzHinzufügen->click();
            break;
        default: break;
        }
    }
    // Emptied so that a later menu call with no recorded grid matches neither name and does
    // nothing.
    G().KontextmenüGrid.clear();
}

void verbindeKontextmenü(FormZarvento& f) {
    FormZarvento* w = &f;
    for (int i = 0; i < int(f.mnuPopUp.size()); ++i) {
        // Empty slots are skipped; each lambda captures its own i, so item i calls mnuPopUp_Click
        // with index i.
        if (f.mnuPopUp[size_t(i)])
            QObject::connect(f.mnuPopUp[size_t(i)], &QAction::triggered, &f, [w, i] { mnuPopUp_Click(*w, i); });
    }
}
