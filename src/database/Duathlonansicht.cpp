/*
 * Turns the text chosen in the Duathlon/Triathlon box into a view of the runner grid and applies
 * it. DuathlonansichtFür maps the text to the columns to show, in order, the width of the
 * "strecke" column and whether to sort by "platztotal". SpaltenAnordnen hides every column, locks
 * the rows whose Strecke does not contain the chosen text, shows the view's columns and sorts.
 * verbindeDuathlonansicht runs SpaltenAnordnen each time the box is activated.
 */
#include "database/Duathlonansicht.h"

#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"
#include "record/Läuferdatensatz.h"

#include <QComboBox>

namespace {

// The entry that stands for all rows: with it no row is locked, even those whose Strecke does not
// contain "...".
const QString Alle = QStringLiteral("...");

} // namespace

// "..." and "Run" share one layout. Any other text sets none of the fields here, so
// SpaltenAnordnen leaves every column hidden.
Duathlonansicht DuathlonansichtFür(const QString& auswahl) {
    Duathlonansicht a;
    if (auswahl == QLatin1String("Run") || auswahl == Alle) {
        a.spalten = {"checkdruck", "strecke", "ak", "platz", "zeit", "platzmw", "platztotal",
                     "namevorname", "jahr", "vereinort", "startnummer", "fehler"};
        a.streckenbreite = 800;
        a.gültig = true;
    } else if (auswahl == QLatin1String("Duathlon Einzel") || auswahl == QLatin1String("Duathlon offen")) {
        a.spalten = {"strecke", "platztotal", "startnummer", "namevorname", "vereinort", "jahr",
                     "ak", "bike_time", "run_time", "end_time", "fehler"};
        a.streckenbreite = 1900;
        a.nachPlatztotal = true;
        a.gültig = true;
    } else if (auswahl == QLatin1String("Duathlon Team")) {
        a.spalten = {"strecke", "platztotal", "startnummer", "vereinort", "name_bike", "bike_time",
                     "name_run", "run_time", "end_time", "fehler"};
        a.streckenbreite = 1900;
        a.nachPlatztotal = true;
        a.gültig = true;
    }
    return a;
}

// A case-sensitive substring test. The Strecke "Duathlon Team Staffel" belongs to "Duathlon Team",
// but "duathlon team" does not.
bool GehörtZurAuswahl(const QString& strecke, const QString& auswahl) {
    return strecke.contains(auswahl, Qt::CaseSensitive);
}

void SpaltenAnordnen(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    // The row walk lets events run: meanwhile no command may start that changes or saves the
    // grid. The tool bars keep their state (the timing may hold them).
    OperationScope vorgang(f, OperationScope::WaitFrame);
    Sanduhr sanduhr;
    pumpEventsNow();
    grid.Refresh();
    grid.LockUpdate(true);

    // Everything is hidden first, so only the view's columns (and "gedruckt") show afterwards.
    for (int c = 1; c <= grid.Cols(); ++c)
        grid.setColumnVisible(c, false);

    const QString auswahl = f.AuswahlDuatTriatlon->currentText();
    const Duathlonansicht ansicht = DuathlonansichtFür(auswahl);
    int ersteZeile = 0;
    if (ansicht.gültig) {
        const bool alleFrei = auswahl == Alle;
        const int streckenspalte = grid.ColumnNumber(QStringLiteral("Strecke"));
        for (int zeile = 1; zeile <= grid.Rows(); ++zeile) {
            const bool dabei = GehörtZurAuswahl(grid.Cell(zeile, streckenspalte), auswahl);
            if (dabei && ersteZeile == 0)
                ersteZeile = zeile;
            const bool sperren = !dabei && !alleFrei;
            for (int c = 1; c <= grid.Cols(); ++c)
                grid.setCellLocked(zeile, c, sperren);
            pumpEvents();
        }
        if (const int c = grid.ColumnNumber(QStringLiteral("strecke")))
            grid.setColumnWidth(c, ansicht.streckenbreite);
        // pos still advances for a key the grid lacks. With "bike_time" missing, "run_time" keeps
        // position 9 and slot 8 goes to no listed column.
        int pos = 1;
        for (const QString& key : ansicht.spalten) {
            if (const int c = grid.ColumnNumber(key)) {
                grid.setColumnVisible(c, true);
                grid.setColumnPosition(c, pos);
            }
            ++pos;
        }
        if (auswahl == QLatin1String("Run") || alleFrei) {
            // "gedruckt" is only made visible; its position is left as it was.
            if (const int c = grid.ColumnNumber(QStringLiteral("gedruckt")))
                grid.setColumnVisible(c, true);
        }
        if (ansicht.nachPlatztotal)
            grid.Sort(QStringLiteral("platztotal"), 1);
    }

    if (const int c = grid.ColumnNumber(QStringLiteral("Strecke")))
        grid.FitColumnWidth(c);
    grid.Sort(QStringLiteral("Strecke"), 1);
    grid.LockUpdate(false);
    grid.Refresh();
    // The row is the place the first row of the kind had before the sorts.
    if (grid.Rows() >= 1) {
        // When the first matching row was the last row, row 1 becomes current. Otherwise that row,
        // or row 1 when no row matched, is scrolled to the top.
        if (ersteZeile == grid.Rows())
            grid.setCurrentRow(1);
        else
            grid.setTopRow(ersteZeile >= 1 ? ersteZeile : 1);
    }
    f.Grid1View->setFocus();
}

void AuswahlDuatTriatlon_Click(FormZarvento& f) { SpaltenAnordnen(f); }

void verbindeDuathlonansicht(FormZarvento& f) {
    FormZarvento* w = &f;
    // f is the connection's context, so the connection ends when the form is destroyed and w
    // cannot outlive it.
    QObject::connect(f.AuswahlDuatTriatlon, &QComboBox::activated, &f, [w] { AuswahlDuatTriatlon_Click(*w); });
}
