/*
 * Sets the checkdruck column of Grid1 in bulk from the two buttons of the runner tab.
 * cmdDruckmarkierung_Click first runs DruckmarkierungenZurücksetzen and then marks the selected
 * rows, each step in its own BusyScope. cmdPlatzEinBisDrei_Click unmarks and marks in a single
 * pass. It builds a comparison text for each row with VergleichStreckeAKAus and looks it up in the
 * set that angekreuzteKlassen builds from the ticked entries of main races 1 to 3. Any exception
 * ends the step, and the scope restores the window.
 */
#include "output/Druckmarkierung.h"

#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>

namespace {

const QString& berechnet() {
    // Built once, then shared by every progress call.
    static const QString t = QStringLiteral("berechnet");
    return t;
}

// The ticked classes of main races 1 to 3, each as the race's course without "km" followed by
// the class, the form VergleichStreckeAKAus gives a row.
QSet<QString> angekreuzteKlassen(const FormZarvento& f) {
    QSet<QString> klassen;
    for (int k = 1; k <= 3; ++k) {
        const QListWidget* liste = f.Hauptlauf[size_t(k)];
        if (!liste || !f.txtHauptlauf[size_t(k)])
            continue;
        // Example: course "10km" and ticked class "M40" give "10M40", which matches a row with
        // course "10/m" and class "M40", since that row's course loses its last two characters.
        const QString strecke = f.txtHauptlauf[size_t(k)]->text().remove(QStringLiteral("km"), Qt::CaseSensitive);
        for (int i = 0; i < liste->count(); ++i)
            if (liste->item(i)->checkState() == Qt::Checked)
                klassen.insert(strecke + liste->item(i)->text());
    }
    return klassen;
}

}  // namespace

void DruckmarkierungenZurücksetzen(FormZarvento& f) {
    try {
        BusyScope busy(f, BusyScope::Form::Short);
        DataGrid& grid = *f.Grid1;
        const QString falsch = BoolText(false);
        // The row count is read once, and grid rows are numbered from 1.
        const int zeilen = grid.Rows();
        for (int i = 1; i <= zeilen; ++i) {
            grid.setCell(i, Sp::checkdruck, falsch);
            busy.progress(i, grid.Rows(), berechnet());
        }
    } catch (...) {
        // A failing step is skipped; the scope restores the window.
    }
}

void cmdDruckmarkierung_Click(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    DruckmarkierungenZurücksetzen(f);
    try {
        BusyScope busy(f, BusyScope::Form::Short);
        const QString wahr = BoolText(true);
        // Rows are read back by selection position, from SelRow(0) to SelRow(anzahl - 1).
        const int anzahl = grid.SelCount();
        // One selected row is only the current row, no choice: no row stays marked.
        if (anzahl > 1)
            for (int k = 0; k < anzahl; ++k)
                grid.setCell(grid.SelRow(k), Sp::checkdruck, wahr);
    } catch (...) {
        // As above.
    }
}

QString VergleichStreckeAKAus(const QString& strecke, const QString& ak) {
    // A course shorter than two characters contributes nothing, so the result is the class alone.
    return (strecke.size() >= 2 ? strecke.chopped(2) : QString()) + ak;
}

bool ZeitFürHauptlaufMarke(QStringView zeit) {
    // "0:45:10" passes. "10:12:34" has '0' as its second character and fails, as do "ohne" and an
    // empty text.
    return zeit.size() >= 2 && zeit.at(1) == u':';
}

void cmdPlatzEinBisDrei_Click(FormZarvento& f) {
    try {
        BusyScope busy(f, BusyScope::Form::Short);
        DataGrid& grid = *f.Grid1;
        const QSet<QString> klassen = angekreuzteKlassen(f);
        const int platz = grid.ColumnNumber(QStringLiteral("platz"));
        const int strecke = grid.ColumnNumber(QStringLiteral("strecke"));
        const int ak = grid.ColumnNumber(QStringLiteral("ak"));
        const int zeit = grid.ColumnNumber(QStringLiteral("zeit"));
        const QString wahr = BoolText(true);
        const QString falsch = BoolText(false);
        const int zeilen = grid.Rows();
        for (int i = 1; i <= zeilen; ++i) {
            // Every row is unmarked first, including the rows the checks below skip.
            grid.setCell(i, Sp::checkdruck, falsch);
            busy.progress(i, grid.Rows(), berechnet());
            const QStringView p = grid.CellRef(i, platz);
            // The place is compared as exact text, so "01" and " 1" are not places 1 to 3.
            if (p != QLatin1String("1") && p != QLatin1String("2") && p != QLatin1String("3"))
                continue;
            // G().VergleichStreckeAK is overwritten for each row placed 1 to 3, and keeps the last
            // row's text after the loop.
            G().VergleichStreckeAK = VergleichStreckeAKAus(grid.Cell(i, strecke), grid.Cell(i, ak));
            if (klassen.contains(G().VergleichStreckeAK) && ZeitFürHauptlaufMarke(grid.CellRef(i, zeit)))
                grid.setCell(i, Sp::checkdruck, wahr);
        }
    } catch (...) {
        // As above.
    }
}

void verbindeDruckmarkierungen(FormZarvento& f) {
    FormZarvento* fenster = &f;
    // The window is the connection's context object, so each connection ends when the window is
    // destroyed.
    QObject::connect(f.cmdDruckmarkierung, &QPushButton::clicked, &f, [fenster] { cmdDruckmarkierung_Click(*fenster); });
    QObject::connect(f.cmdPlatzEinBisDrei, &QPushButton::clicked, &f, [fenster] { cmdPlatzEinBisDrei_Click(*fenster); });
}
