/*
 * Builds the course and club choice lists for the runner grid's drop-down cells from the main
 * window's main race names and club combo, each time a list opens.
 */
#include "database/Grid1Auswahllisten.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/TextUtil.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"

#include <QComboBox>
#include <QLineEdit>

// Without duathlon mode, races 10km, 5km, empty, empty give "", "10/m", "10/w", "5/m", "5/w". In
// duathlon mode the same races give "", the nine fixed values, "5-M", "5-W".
Streckenauswahl StreckenauswahlAus(const std::array<QString, 4>& hauptläufe, bool duathlonmodus) {
    Streckenauswahl a;
    a.einträge << QString();
    // Works on a copy and removes every "km", case-sensitive.
    auto ohneKm = [](QString s) { return s.remove(QStringLiteral("km")); };
    if (!duathlonmodus) {
        a.breite = 800;
        for (const QString& lauf : hauptläufe) {
            if (lauf.isEmpty())
                continue;
            a.einträge << ohneKm(lauf) + QStringLiteral("/m") << ohneKm(lauf) + QStringLiteral("/w");
        }
        return a;
    }
    a.breite = 1700;
    // Race 1's own name is never listed in duathlon mode; it only decides whether the nine fixed
    // values appear.
    if (!hauptläufe[0].isEmpty()) {
        a.einträge << QStringLiteral("Run/w") << QStringLiteral("Run/m") << QStringLiteral("Duathlon Team/Mix")
                   << QStringLiteral("Duathlon Team/w") << QStringLiteral("Duathlon Team/m")
                   << QStringLiteral("Duathlon Einzel/w") << QStringLiteral("Duathlon Einzel/m")
                   << QStringLiteral("Duathlon offen/w") << QStringLiteral("Duathlon offen/m");
    }
    for (size_t k = 1; k < hauptläufe.size(); ++k) {
        if (hauptläufe[k].isEmpty())
            continue;
        a.einträge << ohneKm(hauptläufe[k]) + QStringLiteral("-M") << ohneKm(hauptläufe[k]) + QStringLiteral("-W");
    }
    return a;
}

QStringList VereinsauswahlAus(const QStringList& vereine) {
    // The empty first entry lets a cell be set back to empty.
    QStringList liste{QString()};
    for (const QString& v : vereine)
        if (!BlanksEntfernt(v).isEmpty())
            liste << v;
    return liste;
}

void Grid1_FillDropDown(FormZarvento& f, int spalte, DropDownList& liste) {
    DataGrid& grid = *f.Grid1;
    // Columns are counted from 1; an index outside the grid fills nothing.
    if (spalte < 1 || spalte > grid.Cols())
        return;
    const QString key = grid.Column(spalte).key.toLower();
    if (key == QLatin1String("strecke")) {
        liste.visibleItems = 10;
        std::array<QString, 4> hauptläufe;
        // The main window's race boxes are indexed 1 to 4, the array 0 to 3.
        for (size_t k = 1; k <= 4; ++k)
            hauptläufe[k - 1] = f.txtHauptlauf[k]->text();
        const Streckenauswahl a = StreckenauswahlAus(hauptläufe, G().Duathlonmodus);
        liste.width = a.breite;
        for (const QString& e : a.einträge)
            liste.AddItem(e);
        // The list stays open to free text: a fixed list would read a course it does not
        // offer (a database of another race) back as empty and lose it on the next commit.
    } else if (key == QLatin1String("vereinort")) {
        liste.visibleItems = 10;
        QStringList vereine;
        QComboBox* combo = f.ComboVereinsdaten[1];
        vereine.reserve(combo->count());
        for (int i = 0; i < combo->count(); ++i)
            vereine << combo->itemText(i);
        for (const QString& e : VereinsauswahlAus(vereine))
            liste.AddItem(e);
    }
    pumpEvents();
}
