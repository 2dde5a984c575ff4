/*
 * Clears chosen columns of the runner grid, either through the entry picked in the
 * LaufDatenEntfernen combo box or through fixed whole-column actions. The static table of
 * Entfernungsart rows maps each combo text to the columns it empties or sets to false, to the
 * colour reset and to a special case. LaufDatenEntfernen_Click looks the entry up, then runs
 * ZeileBereinigen over every row inside a BusyScope, or deletes the rows without a bib. The
 * whole-column actions fill a Spaltenlöschung and share spaltenLöschen.
 */
#include "database/DatenEntfernen.h"

#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "frame/Progress.h"
#include "frame/TextUtil.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <QComboBox>

namespace {

using F = Entfernungsart::Farben;
using S = Entfernungsart::Sonderfall;

const std::vector<Entfernungsart>& arten() {
    // Each entry's text must match a combo box text exactly, since EntfernungsartFür compares the
    // two as strings. Besides the text, an entry lists the columns it touches, how row colours are
    // reset and a special case. The table is a function-local static, so the pointers
    // EntfernungsartFür returns stay valid for the whole run of the program.
    static const std::vector<Entfernungsart> tabelle = {
        {"AK, Platzierung", {Sp::ak, Sp::platz, Sp::platzmw, Sp::platztotal}, {}, F::Bleiben, S::Keiner},
        {"Bike-Zeit", {Sp::bike_time, Sp::end_time, Sp::fehler}, {}, F::Beide, S::Keiner},
        {"Endzeit", {Sp::end_time, Sp::fehler}, {}, F::Beide, S::Keiner},
        {"Fehler", {Sp::fehler}, {}, F::NurText, S::Keiner},
        {"Jahr", {Sp::jahr, Sp::ak}, {}, F::Bleiben, S::Keiner},
        {"Lauf",
         {Sp::ak, Sp::platz, Sp::platzmw, Sp::platztotal, Sp::startnummer, Sp::strecke, Sp::zeit, Sp::fehler},
         {Sp::gedruckt, Sp::checkdruck}, F::Beide, S::Fortschritt},
        {"Markierung Hintergrund 1.Platz", {}, {}, F::NurHintergrund, S::Keiner},
        {"Markierung für drucken", {}, {Sp::checkdruck}, F::Bleiben, S::Keiner},
        {"Markierung schon gedruckt", {}, {Sp::gedruckt}, F::Bleiben, S::Keiner},
        {"Name", {Sp::namevorname}, {}, F::Bleiben, S::Keiner},
        {"nur Strecke, m/w bleibt", {}, {}, F::Bleiben, S::NurStreckeMW},
        {"ohne Startnummer", {}, {}, F::Bleiben, S::Keiner},
        {"Platz", {Sp::platz, Sp::platzmw, Sp::platztotal, Sp::fehler}, {}, F::Beide, S::Keiner},
        {"Run-Zeit", {Sp::run_time, Sp::end_time, Sp::fehler}, {}, F::Beide, S::Keiner},
        {"Startnummer", {Sp::startnummer}, {}, F::Bleiben, S::Keiner},
        {"Strecke", {Sp::strecke}, {}, F::Bleiben, S::Keiner},
        {"Verein", {Sp::vereinort}, {}, F::Bleiben, S::Keiner},
        {"Zeile ohne Startnummer", {}, {}, F::Bleiben, S::ZeilenOhneStartnummer},
        {"Zeit", {Sp::zeit, Sp::run_time, Sp::bike_time, Sp::end_time, Sp::fehler}, {}, F::Beide, S::Keiner},
    };
    return tabelle;
}

bool jaGewählt(const QString& frage) {
    // DefaultButton1 is added to the style, so the first button is the one preselected.
    return MsgBox(frage, MsgStyle::YesNo + MsgStyle::Question + MsgStyle::DefaultButton1,
                  QStringLiteral("Zarvento")) == MsgAnswer::Yes;
}

// The rows without bib, through the grid's question; rows the user had selected before are
// not part of it.
void zeilenOhneStartnummerLöschen(FormZarvento& f) {
    if (ZeilenOhneStartnummerWählen(*f.Grid1) < 1) {
        MsgBox(QStringLiteral("Daten ohne Startnummer nicht vorgefunden!   "),
               MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
        return;
    }
    f.Grid1->DeleteRows();
}

} // namespace

int ZeilenOhneStartnummerWählen(DataGrid& grid) {
    // The selection runs from the first row without a bib to the last row. That needs the sort to
    // leave every row without a bib behind all the others. Clearing the selection first drops any
    // rows the user had chosen.
    grid.Sort(QStringLiteral("startnummer"), 1);
    grid.clearSelection();
    const int erste = grid.FindRow(QString(), Sp::startnummer, 1, true);
    if (erste < 1)
        return 0;
    grid.setCurrentRow(erste);
    std::vector<int> zeilen;
    for (int z = erste; z <= grid.Rows(); ++z)
        zeilen.push_back(z);
    grid.setSelection(zeilen);
    // Returns the first row's number, not a count. With 10 rows of which 8 to 10 have no bib, rows
    // 8, 9 and 10 are selected and 8 is returned.
    return erste;
}

const Entfernungsart* EntfernungsartFür(const QString& eintrag) {
    for (const Entfernungsart& a : arten())
        if (a.eintrag == eintrag)
            return &a;
    // An entry text not in the table gives nullptr, and the click handler then clears nothing.
    return nullptr;
}

StreckeOhneDistanz NurGeschlechtDerStrecke(const QString& strecke) {
    // A course without "/" gives the default result.
    if (!strecke.contains(QLatin1Char('/')))
        return {};
    // Keeps only the gender part after the first "/" and puts "000" in place of the distance:
    // "10/m" gives strecke "/m" and nurstrecke "000".
    return {QStringLiteral("/") + Feld(strecke, 2, QStringLiteral("/")), QStringLiteral("000")};
}

void ZeileBereinigen(DataGrid& grid, int zeile, const Entfernungsart& art) {
    // The steps run in a fixed order: false values first, then emptied cells, then the course
    // special case, then colours.
    for (int spalte : art.aufFalsch)
        grid.setCell(zeile, spalte, BoolText(false));
    for (int spalte : art.leeren)
        grid.setCell(zeile, spalte, QString());
    // This case changes strecke and nurstrecke together, so both stay consistent for the row.
    if (art.sonderfall == S::NurStreckeMW) {
        const StreckeOhneDistanz neu = NurGeschlechtDerStrecke(grid.Cell(zeile, Sp::strecke));
        grid.setCell(zeile, Sp::strecke, neu.strecke);
        grid.setCell(zeile, Sp::nurstrecke, neu.nurstrecke);
    }
    if (art.farben == F::Beide || art.farben == F::NurText)
        grid.setForeColor(zeile, FarbeSchwarz);
    if (art.farben == F::Beide || art.farben == F::NurHintergrund)
        grid.setBackColor(zeile, FarbeKeine);
}

void LaufDatenEntfernen_Click(FormZarvento& f) {
    const QString eintrag = f.LaufDatenEntfernen->currentText();
    // "..." is the placeholder that the handler itself sets at its end; choosing it does nothing.
    if (eintrag == QLatin1String("..."))
        return;
    if (!jaGewählt(QStringLiteral("Spalte(n) \"") + eintrag + QStringLiteral("\" löschen! Wirklich?   ")))
        return;
    QString fortschritt;
    {
        // Panel 4 is cleared before the busy scope begins.
        f.setStatusfeld(4, QString());
        BusyScope busy(f);
        DataGrid& grid = *f.Grid1;
        grid.Refresh();
        // The combo box's text is read again here, after the question; the box is not changed in
        // between.
        if (const Entfernungsart* art = EntfernungsartFür(f.LaufDatenEntfernen->currentText())) {
            if (art->sonderfall == S::ZeilenOhneStartnummer) {
                zeilenOhneStartnummerLöschen(f);
            } else {
                const int n = grid.Rows();
                // The count is fixed before the loop, and each step also checks Rows(), so the
                // loop cannot run past a grid that has shrunk.
                for (int zeile = 1; zeile <= n && zeile <= grid.Rows(); ++zeile) {
                    // Only the "Lauf" entry has the Fortschritt case, so only it reports progress
                    // per row.
                    if (art->sonderfall == S::Fortschritt)
                        busy.progress(zeile, n, QStringLiteral("gelöscht"), QStringLiteral("Laufdaten: "));
                    ZeileBereinigen(grid, zeile, *art);
                }
                if (art->sonderfall == S::Fortschritt)
                    fortschritt = f.Statusfeld(3);
            }
        }
    }
    // Making row 1 current at the end names the row in panel 3; the progress stays readable.
    if (!fortschritt.isEmpty())
        f.setStatusfeld(3, fortschritt);
    f.setStatusfeld(4, QStringLiteral("  "));
    // Index -1 together with the edit text puts the box back to its placeholder. activated is
    // emitted only for the user's choices, so this does not run the handler again.
    f.LaufDatenEntfernen->setCurrentIndex(-1);
    f.LaufDatenEntfernen->setEditText(QStringLiteral("..."));
    pumpEvents();
}

// ---- whole-column clearing --------------------------------------------------------------------

namespace {

// The aggregate is filled in field order: question, columns to empty, columns to set false, then
// the three flags, which default to false.
struct Spaltenlöschung {
    const char* frage;
    std::vector<int> leeren;
    std::vector<int> aufFalsch;
    bool hintergrundWeg = false;
    bool fortschritt = false;  // progress and panel 5, as the run data clearing has them
    bool warten = false;       // the wait frame: only the two longer clearings show it
};

void spaltenLöschen(FormZarvento& f, const Spaltenlöschung& l) {
    if (!jaGewählt(QString::fromUtf8(l.frage)))
        return;
    DataGrid& grid = *f.Grid1;
    // The quick ones only take the data frame and suspend the redraw.
    BusyScope busy(f, l.warten ? BusyScope::Form::Short : BusyScope::Form::Quick);
    if (l.fortschritt)
        f.setStatusfeld(5, QString());
    const int n = grid.Rows();
    for (int zeile = 1; zeile <= n && zeile <= grid.Rows(); ++zeile) {
        // Progress is shown only when both flags are set, which holds only for LaufdatenLöschen.
        if (l.fortschritt && l.warten)
            busy.progress(zeile, n, QStringLiteral("gelöscht"), QStringLiteral("Laufdaten: "));
        for (int spalte : l.leeren)
            grid.setCell(zeile, spalte, QString());
        if (l.hintergrundWeg)
            grid.setBackColor(zeile, FarbeKeine);
        for (int spalte : l.aufFalsch)
            grid.setCell(zeile, spalte, BoolText(false));
    }
}

} // namespace

void AKundJahrLöschen(FormZarvento& f) {
    spaltenLöschen(f, {"Alle AK und Geburtsjahre löschen?", {Sp::jahr, Sp::ak}, {}});
}
void LaufdatenLöschen(FormZarvento& f) {
    // The only clearing that also removes row backgrounds and shows progress and the wait frame.
    spaltenLöschen(f, {"Alle Laufdaten (Platz, Startnummer, AK, Strecke und Zeit) löschen?",
                       {Sp::ak, Sp::platz, Sp::platzmw, Sp::platztotal, Sp::startnummer, Sp::strecke, Sp::zeit,
                        Sp::fehler},
                       {Sp::checkdruck}, true, true, true});
}
void NamenLöschen(FormZarvento& f) { spaltenLöschen(f, {"Alle Namen löschen?", {Sp::namevorname}, {}}); }
void GedrucktZurücksetzen(FormZarvento& f) {
    // Sets gedruckt to false in every row, inside the wait frame but without progress.
    spaltenLöschen(f, {"Alles löschen?", {}, {Sp::gedruckt}, false, false, true});
}
void VereinOrtLöschen(FormZarvento& f) {
    spaltenLöschen(f, {"Alle Vereins- und Ortsangaben löschen?", {Sp::vereinort}, {}});
}
void StartnummernLöschen(FormZarvento& f) {
    spaltenLöschen(f, {"Alle Startnummern löschen?", {Sp::startnummer}, {}});
}
void StreckenLöschen(FormZarvento& f) { spaltenLöschen(f, {"Alle Strecken löschen?", {Sp::strecke}, {}}); }
void ZeitenLöschen(FormZarvento& f) { spaltenLöschen(f, {"Alle Zeiten löschen?", {Sp::zeit}, {}}); }

void verbindeDatenEntfernen(FormZarvento& f) {
    FormZarvento* w = &f;
    // activated fires only when the user picks an entry, so programmatic changes to the box never
    // start a clearing.
    QObject::connect(f.LaufDatenEntfernen, &QComboBox::activated, &f, [w] { LaufDatenEntfernen_Click(*w); });
}
