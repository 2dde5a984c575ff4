/*
 * Wires the three view check boxes of the main window to handlers that change the runner grid. The
 * quick-entry handler saves the grid layout under a fixed name when switched on and restores it
 * when switched off. Around that it hides or shows columns and moves the age class column, and it
 * uses a different column set in Duathlon mode. The column helpers look a column up by key and
 * skip a key the grid does not hold.
 */
#include "database/Ansichtsoptionen.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

const QString LayoutAnwendung = QStringLiteral("MyApplication");
const QString LayoutAbschnitt = QStringLiteral("DataGrid");
const QString LayoutName = QStringLiteral("GridWidth");

// Column steps by key; a key the grid does not hold (no database yet) is skipped.
void sichtbar(DataGrid& grid, std::initializer_list<const char*> keys, bool wert) {
    for (const char* key : keys)
        if (const int c = grid.ColumnNumber(QString::fromLatin1(key)))
            grid.setColumnVisible(c, wert);
}
void breite(DataGrid& grid, const char* key, int twips) {
    if (const int c = grid.ColumnNumber(QString::fromLatin1(key)))
        grid.setColumnWidth(c, twips);
}
void position(DataGrid& grid, const char* key, int pos) {
    // The move is also skipped when the target position lies beyond the grid's column count.
    if (const int c = grid.ColumnNumber(QString::fromLatin1(key)); c && pos <= grid.Cols())
        grid.setColumnPosition(c, pos);
}

} // namespace

void CheckNoHighlight_Click(FormZarvento& f) {
    // A ticked box means the highlight is shown: the grid's NoHighlight flag is the opposite of
    // the box.
    f.Grid1->setNoHighlight(!f.CheckNoHighlight->isChecked());
    pumpEvents();
}

void CheckFarbeDatenzeile_Click(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    if (f.CheckFarbeDatenzeile->isChecked()) {
        grid.setAltRowColor1(FarbeZeileHell);
        grid.setAltRowColor2(FarbeZeileBlau);
    } else {
        grid.setAltRowColor1(FarbeFensterHintergrund);
        grid.setAltRowColor2(FarbeFensterHintergrund);
    }
    grid.Refresh();
}

void CheckAutoHinzufuegen_Click(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    const bool an = f.CheckAutoHinzufuegen->isChecked();
    // If this changes the box, its toggled signal runs CheckNoHighlight_Click, which turns the
    // highlight on.
    f.CheckNoHighlight->setChecked(true);
    grid.LockUpdate(true);
    if (an) {
        f.CheckAutoStartnummer->setEnabled(true);
        // Automatic bib numbers are offered ticked only outside Duathlon mode.
        f.CheckAutoStartnummer->setChecked(!G().Duathlonmodus);
        // The layout is saved before any column changes, so switching off can bring back the
        // layout the user had.
        grid.SaveLayout(LayoutAnwendung, LayoutAbschnitt, LayoutName);
        if (!G().Duathlonmodus) {
            breite(grid, "namevorname", 5000);
            breite(grid, "vereinort", 5000);
            sichtbar(grid, {"checkdruck", "platz", "zeit", "platzmw", "platztotal"}, false);
            position(grid, "ak", 11);
        } else {
            sichtbar(grid, {"platztotal", "bike_time", "run_time", "end_time"}, false);
        }
        f.txtSucheName->setFocus();
    } else {
        f.CheckAutoStartnummer->setEnabled(false);
        f.CheckAutoStartnummer->setChecked(false);
        // The saved layout comes back first; then the hidden columns are shown again and the age
        // class goes back to position 3.
        grid.RestoreLayout(LayoutAnwendung, LayoutAbschnitt, LayoutName);
        if (!G().Duathlonmodus) {
            sichtbar(grid, {"checkdruck", "platz", "zeit", "platzmw", "platztotal"}, true);
            position(grid, "ak", 3);
        } else {
            sichtbar(grid, {"platztotal", "bike_time", "run_time", "end_time"}, true);
        }
    }
    // Redraw stays locked for the whole set of changes and is released before the single Refresh.
    grid.LockUpdate(false);
    grid.Refresh();
    pumpEvents();
}

void verbindeAnsichtsoptionen(FormZarvento& f) {
    FormZarvento* w = &f;
    // With &f as context, Qt drops each connection when the window is destroyed. Each lambda
    // ignores toggled's bool and reads the box inside its handler.
    QObject::connect(f.CheckAutoHinzufuegen, &QCheckBox::toggled, &f, [w] { CheckAutoHinzufuegen_Click(*w); });
    QObject::connect(f.CheckNoHighlight, &QCheckBox::toggled, &f, [w] { CheckNoHighlight_Click(*w); });
    QObject::connect(f.CheckFarbeDatenzeile, &QCheckBox::toggled, &f, [w] { CheckFarbeDatenzeile_Click(*w); });
    // The window opens with both boxes ticked: the grid shows what they say from the start.
    CheckNoHighlight_Click(f);
    CheckFarbeDatenzeile_Click(f);
}
