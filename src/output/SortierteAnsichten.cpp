/*
 * Defines the fixed table of sorted views of the runner grid and runs them. Each view has the
 * combo-box entries that choose it, an ordered list of steps and a label that ends in
 * SortiertNach. A step either sorts by a key, numbers places, clears a place column, resets or
 * trims the highlight, sets the label, or marks or unmarks numbered rows. A choice in
 * LaufSortierungNach locks the command bars, clears every highlight and finds the view. It then
 * runs each step in order under a busy display, skipping steps that throw, and writes the label
 * into status panel 4. Numbering goes through Platzierung(), so it runs whatever that shared set
 * holds.
 */
#include "output/SortierteAnsichten.h"

#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "output/Platzierung.h"
#include "output/Platzierungsdienste.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <QComboBox>

#include <algorithm>

namespace {

using A = SortierteAnsicht::Art;

// Step builders: sort carries a comma-separated grid key, tu a step without data, and nummer a
// numbering with its PlatzArt. Total, MW and AK below are the three plain numberings.
SortierteAnsicht::Schritt sort(const char* schlüssel) { return {A::Sortieren, QString::fromLatin1(schlüssel)}; }
SortierteAnsicht::Schritt tu(A art) { return {art, QString()}; }
SortierteAnsicht::Schritt nummer(PlatzArt platz) { return {A::Nummerieren, QString(), platz}; }
const SortierteAnsicht::Schritt Total = nummer(PlatzArt::Total);
const SortierteAnsicht::Schritt MW = nummer(PlatzArt::MW);
const SortierteAnsicht::Schritt AK = nummer(PlatzArt::AK);

// The three sorts and numberings that give all three place columns.
std::vector<SortierteAnsicht::Schritt> alleDreiPlätze() {
    // Each numbering reads runs of adjacent rows, so it must follow the sort that groups its key.
    // For example, Total after nurstrecke,zeit numbers each course by time, and AK after
    // strecke,ak,zeit numbers each age class within a gender's course.
    return {sort("nurstrecke,zeit"), Total, sort("strecke,zeit"), MW, sort("strecke,ak,zeit"),
            AK};
}

// Appends the extra steps to a copy of the starting list, so several views can extend
// alleDreiPlätze.
std::vector<SortierteAnsicht::Schritt> mit(std::vector<SortierteAnsicht::Schritt> anfang,
                                           std::initializer_list<SortierteAnsicht::Schritt> rest) {
    anfang.insert(anfang.end(), rest);
    return anfang;
}

std::vector<SortierteAnsicht> tabelle() {
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    std::vector<SortierteAnsicht> t;
    t.push_back({{s("Platz Morlinger Parklauf"), s("Platz Strecke(m/w)/AK/Zeit")},
                 alleDreiPlätze(),
                 s("Strecke(m/w)-AK-Zeit")});
    // platz is emptied and platzmw renumbered. The label is set before NichtSiegerEntfernen
    // because BleibtSieger reads SortiertNach. With the label "Strecke(m/w)-Zeit", a row with
    // platzmw 1 and platztotal 3 keeps its highlight.
    t.push_back({{s("Platz Gesamtsieger"), s("Platz Pyramidenlauf"), s("Platz Strecke(m/w)/Zeit")},
                 mit(alleDreiPlätze(), {tu(A::PlatzMWLeeren), tu(A::PlatzLeeren), sort("strecke,zeit"), MW,
                                        tu(A::BeschriftungSetzen), tu(A::NichtSiegerEntfernen)}),
                 s("Strecke(m/w)-Zeit")});
    // walkerGetrennt is true, so each numbering also starts a run when the walker state changes.
    // Sorting by walker first keeps walkers and runners in separate blocks.
    t.push_back({{s("Platz Walker")},
                 {sort("walker,nurstrecke,zeit"), Total, sort("walker,strecke,zeit"), MW,
                  tu(A::PlatzMWLeeren), tu(A::PlatzLeeren), sort("walker,strecke,zeit"), MW,
                  tu(A::BeschriftungSetzen), tu(A::NichtSiegerEntfernen)},
                 s("Walker"),
                 true});
    // platzmw ends empty, so BleibtSieger keeps the highlight only on rows whose platztotal is not
    // above 1, i.e. the course winners.
    t.push_back({{s("Platz Strecke/Zeit")},
                 mit(alleDreiPlätze(), {sort("nurstrecke,zeit"), tu(A::PlatzMWLeeren), tu(A::PlatzLeeren),
                                        Total, tu(A::BeschriftungSetzen), tu(A::NichtSiegerEntfernen)}),
                 s("Strecke-Zeit")});
    // TotalJeStrecke renumbers platztotal within each strecke run after the year sort, empties
    // platz and leaves the highlight only on run heads.
    t.push_back({{s("Platz Strecke(m/w)/Jahr/Zeit")},
                 {sort("nurstrecke,zeit"), Total, sort("strecke,zeit"), MW, sort("strecke,jahr,zeit"),
                  nummer(PlatzArt::TotalJeStrecke)},
                 s("Strecke(m/w)-Jahr-Zeit")});
    // TotalJeDistanz compares only the part of strecke before "/". The rows of one course are
    // therefore numbered together whatever their gender.
    t.push_back({{s("Platz Strecke/Jahr/Zeit")},
                 {sort("nurstrecke,zeit"), Total, sort("nurstrecke,jahr,zeit"), tu(A::PlatzMWLeeren),
                  nummer(PlatzArt::TotalJeDistanz)},
                 s("Strecke-Jahr-Zeit")});
    t.push_back({{s("Platz Duathlon/Endzeit")}, {sort("nurstrecke,end_time"), Total}, s("Strecke-Endzeit")});
    t.push_back({{s("Platz Duathlon(m/w)/Endzeit")},
                 {sort("nurstrecke,end_time"), Total, sort("strecke,end_time"), MW},
                 s("Strecke(m/w)-Endzeit")});
    // The places stay in their columns after the bib sort, but FarbeZurücksetzen leaves no row
    // highlighted.
    t.push_back({{s("Strecke(m/w)/Startnummer")},
                 mit(alleDreiPlätze(),
                     {sort("strecke,startnummer"), tu(A::BeschriftungSetzen), tu(A::FarbeZurücksetzen)}),
                 s("Strecke-Startnr.")});
    // The two print-mark views put the numbered rows into one block by marking them for the
    // sort, and clear those marks again afterwards.
    const auto markiertSortiert = [&](const char* eintrag, const char* schlüssel, const char* beschriftung) {
        t.push_back({{s(eintrag)},
                     {tu(A::NummerierteMarkieren), sort(schlüssel), tu(A::BeschriftungSetzen),
                      tu(A::NummerierteEntmarkieren)},
                     s(beschriftung)});
    };
    // These views only sort. Having no numbering step, their sorts do not move rows without a
    // proper course to the end.
    const auto nurSortiert = [&](const char* eintrag, const char* schlüssel, const char* beschriftung) {
        t.push_back({{s(eintrag)}, {sort(schlüssel)}, s(beschriftung)});
    };
    nurSortiert("Name,Vorname", "namevorname", "Name");
    // NummerierteMarkieren sets checkdruck on every row with a bib above 0, so those rows sort
    // into one block. The unmark step then leaves them with checkdruck false, whatever they held
    // before.
    markiertSortiert("Name/Startnummer", "checkdruck,namevorname,startnummer", "Name-Startnummer");
    nurSortiert("Strecke/Name", "nurstrecke,namevorname", "Strecke-Name");
    nurSortiert("Jahr/Zeit", "jahr,zeit", "Jahr-Zeit");
    nurSortiert("Strecke(m/w)/AK/Name", "strecke,ak,namevorname", "Strecke(m/w)-AK-Name");
    nurSortiert("Strecke/Startnummer", "nurstrecke,startnummer,namevorname", "Strecke-Startnummer");
    nurSortiert("Verein/Name", "vereinort,namevorname", "Verein-Name");
    markiertSortiert("Verein/Startnummer", "checkdruck,vereinort,startnummer", "Verein-Startnummer");
    nurSortiert("Verein/Zeit", "vereinort,zeit", "Verein-Zeit");
    nurSortiert("Bike", "nurstrecke,bike_time", "Bike");
    nurSortiert("Run", "nurstrecke,run_time", "Run");
    nurSortiert("Endzeit", "nurstrecke,end_time", "Endzeit");
    nurSortiert("Startnummer", "startnummer", "Startnummer");
    nurSortiert("Zeit", "zeit", "Zeit");
    nurSortiert("Druckmarkierung", "checkdruck,startnummer", "drucken");
    nurSortiert("Fehler", "fehler,startnummer", "Fehler");
    return t;
}

// checkdruck of every row whose bib is a number above 0.
void nummerierteMarkieren(DataGrid& grid, bool markiert) {
    // A grid lacking either column is left unchanged. Rows whose bib is not a number above 0 keep
    // their checkdruck.
    const int bib = grid.ColumnNumber(QStringLiteral("startnummer"));
    const int marke = grid.ColumnNumber(QStringLiteral("checkdruck"));
    if (bib == 0 || marke == 0)
        return;
    const QString text = BoolText(markiert);
    const int zeilen = grid.Rows();
    for (int i = 1; i <= zeilen; ++i)
        if (Zellenzahl(grid.CellRef(i, bib)) > 0)
            grid.setCell(i, marke, text);
}

// A view counts as numbered when any of its steps numbers. That decides whether its sorts place
// course-less rows last.
bool nummeriert(const SortierteAnsicht& ansicht) {
    for (const SortierteAnsicht::Schritt& schritt : ansicht.schritte)
        if (schritt.art == A::Nummerieren)
            return true;
    return false;
}

// Every sort of a view breaks ties by bib, then by the row's identity, so that the same rows
// come out in the same order whatever the order before: a view chosen twice gives the same
// places, and the sorts of one view agree on the order of runners with equal times. The
// placing views put rows without a proper course last, after every runner they place.
void ansichtSortieren(DataGrid& grid, const SortierteAnsicht& ansicht, const QString& schlüssel) {
    // A grid without the runner columns (no database yet) has nothing to sort.
    if (grid.Cols() == 0)
        return;
    // Named as the grid reads its keys: trimmed, in any case. A second bib key would cost a
    // pass and change nothing.
    const QStringList teile = schlüssel.split(u',');
    // For example, "strecke,zeit" becomes "strecke,zeit,startnummer", while
    // "checkdruck,vereinort,startnummer" is used unchanged.
    const bool hatStartnummer = std::any_of(teile.cbegin(), teile.cend(), [](const QString& teil) {
        return teil.trimmed().compare(QLatin1String("startnummer"), Qt::CaseInsensitive) == 0;
    });
    const QString mitStartnummer = hatStartnummer ? schlüssel : schlüssel + QStringLiteral(",startnummer");
    if (nummeriert(ansicht))
        grid.SortFixed(mitStartnummer, [&grid](int zeile) { return OhneRichtigeStrecke(grid, zeile); });
    else
        grid.SortFixed(mitStartnummer);
}

void schrittAusführen(FormZarvento& f, const SortierteAnsicht& ansicht, const SortierteAnsicht::Schritt& schritt) {
    DataGrid& grid = *f.Grid1;
    switch (schritt.art) {
    case A::Sortieren:
        ansichtSortieren(grid, ansicht, schritt.schlüssel);
        break;
    case A::Nummerieren:
        // Calls whatever the shared set's Nummerieren holds, passing the view's walker flag.
        Platzierung().Nummerieren(f, schritt.platz, ansicht.walkerGetrennt);
        break;
    case A::PlatzLeeren:
        PlatzLöschen(f);
        break;
    case A::PlatzMWLeeren:
        PlatzMWLöschen(f);
        break;
    case A::FarbeZurücksetzen:
        ZeilenfarbeZurücksetzen(f);
        break;
    case A::NichtSiegerEntfernen:
        MarkierungNichtSiegerEntfernen(f);
        break;
    case A::BeschriftungSetzen:
        // Set mid-sequence so that a later NichtSiegerEntfernen step judges winners by this view's
        // label.
        G().SortiertNach = ansicht.beschriftung;
        break;
    case A::NummerierteMarkieren:
        nummerierteMarkieren(grid, true);
        break;
    case A::NummerierteEntmarkieren:
        nummerierteMarkieren(grid, false);
        break;
    }
}

}  // namespace

// Built on first call and never changed afterwards, so the pointers SortierteAnsichtZu returns
// stay valid.
const std::vector<SortierteAnsicht>& SortierteAnsichten() {
    static const std::vector<SortierteAnsicht> ansichten = tabelle();
    return ansichten;
}

// Exact, case-sensitive match. The first view listing the text wins, and nullptr is returned when
// none does, as for "...".
const SortierteAnsicht* SortierteAnsichtZu(const QString& eintrag) {
    for (const SortierteAnsicht& a : SortierteAnsichten())
        if (a.einträge.contains(eintrag, Qt::CaseSensitive))
            return &a;
    return nullptr;
}

void AnsichtSchritteAusführen(FormZarvento& f, const SortierteAnsicht& ansicht) {
    for (const SortierteAnsicht::Schritt& schritt : ansicht.schritte) {
        try {
            schrittAusführen(f, ansicht, schritt);
        } catch (...) {
            // A failing step is skipped and the next one runs.
        }
    }
    // Also set after the loop, so SortiertNach names the view even when it has no
    // BeschriftungSetzen step or that step failed.
    G().SortiertNach = ansicht.beschriftung;
}

void LaufSortierungNach_Click(FormZarvento& f) {
    // Another operation holds the window (its bars are locked): this choice does not run.
    if (!f.Coolbar1->isEnabled() || !f.Coolbar2->isEnabled() || f.BitteWartenSichtbar()) {
        f.LaufSortierungNach->setEditText(QStringLiteral("..."));
        return;
    }
    // Locking both bars makes a second choice, handled while a numbering pumps events, hit the
    // early return above.
    f.Coolbar1->setEnabled(false);
    f.Coolbar2->setEnabled(false);
    f.setStatusfeld(4, QString());
    // Clears the previous view's highlights before any step runs; numberings then set their own.
    ZeilenfarbeZurücksetzen(f);
    {
        // The busy display covers only the steps, ending before the colour and status text are
        // set.
        BusyScope busy(f);
        const QString text = f.LaufSortierungNach->currentText();
        if (const SortierteAnsicht* ansicht = SortierteAnsichtZu(text))
            AnsichtSchritteAusführen(f, *ansicht);
    }
    DataGrid& grid = *f.Grid1;
    // The selection text colour follows row 1's fehler cell: the error colour when
    // FehlerMitFragezeichen holds, black otherwise.
    grid.setSelForeColor(FehlerMitFragezeichen(grid.Cell(1, QStringLiteral("fehler"))) ? FarbeFehler : FarbeSchwarz);
    f.setStatusfeld(4, QStringLiteral("sortiert nach ") + G().SortiertNach + QStringLiteral("  "));
    f.LaufSortierungNach->setEditText(QStringLiteral("..."));
    pumpEventsNow();
}

// activated fires on each user choice, even of the current item. The window is the context object,
// so the connection ends with it.
void verbindeSortierteAnsichten(FormZarvento& f) {
    FormZarvento* fenster = &f;
    QObject::connect(f.LaufSortierungNach, &QComboBox::activated, &f,
                     [fenster](int) { LaufSortierungNach_Click(*fenster); });
}
