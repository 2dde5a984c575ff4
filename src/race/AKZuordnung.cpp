/*
 * Assigns age classes to the runner rows of a DataGrid. AKNachschlag reads the class table once
 * into a map from age to label, AKSpalten looks up the runner grid's column numbers by name, and
 * AlleAKNeuBerechnen walks the rows, passing each row's age through the lookup into
 * AKKlassenschritt and then AKGeschlechtsschritt. Both steps write the same ak cell, so the gender
 * letter goes in front of whatever the class step left there.
 */
#include "race/AKZuordnung.h"

#include "record/Läuferdatensatz.h"
#include "frame/TextUtil.h"
#include "platform/grid/DataGrid.h"
#include "race/GlobaleAK.h"
#include "race/Zeilenprüfung.h"

namespace {

constexpr int Rot = 255;

}  // namespace

AKNachschlag::AKNachschlag(const DataGrid& tabelle) {
    const int spalteAlter = tabelle.ColumnNumber(QStringLiteral("AK"));
    const int spalteText = tabelle.ColumnNumber(QStringLiteral("Text"));
    // Without either column the map stays empty, so every age looks up to KeineGlobaleAK().
    if (spalteAlter < 1 || spalteText < 1)
        return;
    for (int r = 1; r <= tabelle.Rows(); ++r) {
        const QString alterText = tabelle.Cell(r, spalteAlter);
        bool ok = false;
        const qint64 alter = alterText.toLongLong(&ok);
        // Only a cell that is exactly the age's decimal text matches, as the exact search does.
        if (!ok || QString::number(alter) != alterText || labels_.contains(alter))
            continue;
        labels_.insert(alter, tabelle.Cell(r, spalteText));
    }
}

QString AKNachschlag::operator()(qint64 alter) const {
    const auto it = labels_.constFind(alter);
    return it == labels_.constEnd() ? KeineGlobaleAK() : it.value();
}

AKSpalten::AKSpalten(const DataGrid& grid)
    : startnummer(grid.ColumnNumber(QStringLiteral("startnummer"))),
      strecke(grid.ColumnNumber(QStringLiteral("strecke"))),
      jahr(grid.ColumnNumber(QStringLiteral("jahr"))),
      ak(grid.ColumnNumber(QStringLiteral("ak"))),
      fehler(grid.ColumnNumber(QStringLiteral("fehler"))),
      platz(grid.ColumnNumber(QStringLiteral("platz"))),
      platzmw(grid.ColumnNumber(QStringLiteral("platzmw"))),
      platztotal(grid.ColumnNumber(QStringLiteral("platztotal"))) {}

bool AKKlassenschritt(DataGrid& grid, const AKSpalten& sp, int zeile, const QString& label) {
    if (label == KeineGlobaleAK()) {
        grid.setCell(zeile, sp.fehler, QStringLiteral("?AK"));
        grid.setCell(zeile, sp.ak, QString());
        grid.setForeColor(zeile, Rot);
        return true;
    }
    grid.setCell(zeile, sp.ak, label);
    return false;
}

bool AKGeschlechtsschritt(DataGrid& grid, const AKSpalten& sp, int zeile) {
    const QChar geschlecht = GeschlechtDerStrecke(grid.Cell(zeile, sp.strecke));
    if (!geschlecht.isNull()) {
        // A class of "40" on a course that gives 'W' becomes "W40".
        grid.setCell(zeile, sp.ak, geschlecht + grid.Cell(zeile, sp.ak));
        return false;
    }
    grid.setCell(zeile, sp.fehler, QStringLiteral("?M/W"));
    grid.setCell(zeile, sp.ak, QString());
    grid.setForeColor(zeile, Rot);
    return true;
}

int AlleAKNeuBerechnen(DataGrid& grid, const AKNachschlag& nachschlag, qint32 bezugsjahr,
                       const std::function<void(int zeile, int anzahl)>& jeZeile) {
    const AKSpalten sp(grid);
    // The row count is read once, so rows added while jeZeile runs are not visited.
    const int anzahl = grid.Rows();
    // Counts marks, not rows: a row adds two when both steps mark it.
    int markiert = 0;
    for (int zeile = 1; zeile <= anzahl; ++zeile) {
        if (jeZeile)
            jeZeile(zeile, grid.Rows());
        // Events may have removed rows meanwhile: never read past the last one.
        if (zeile > grid.Rows())
            break;
        grid.setBackColor(zeile, -1);
        grid.setCell(zeile, sp.platz, QString());
        grid.setCell(zeile, sp.platzmw, QString());
        grid.setCell(zeile, sp.platztotal, QString());

        const qint32 geburtsjahr = GeburtsjahrAus(grid.Cell(zeile, sp.jahr));
        if (!BlanksEntfernt(grid.Cell(zeile, sp.strecke)).isEmpty()) {
            // The age is computed in 64 bits, so subtracting two 32-bit years cannot overflow;
            // reference year 2024 and birth year 1984 give 40.
            const qint64 alter = qint64(bezugsjahr) - qint64(geburtsjahr);
            if (AKKlassenschritt(grid, sp, zeile, nachschlag(alter)))
                ++markiert;
        } else {
            grid.setCell(zeile, sp.ak, QString());
        }
        if (geburtsjahr > 1900 && Zellenzahl(grid.Cell(zeile, sp.startnummer)) > 0) {
            if (AKGeschlechtsschritt(grid, sp, zeile))
                ++markiert;
        }
    }
    return markiert;
}
