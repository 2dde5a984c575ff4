/*
 * Applies one of four event-type presets to the settings tab. Each radio button maps to a fixed
 * Vorgabe record. VeranstaltungstypVorgeben asks that record's question and, after Yes, writes
 * these in order: the year-column mode, the duathlon flag, the display options, the output frames,
 * the bib ranges, the course names, the list ticks, the global age-class definition and the grid
 * caption. The tick step clears all three lists before it ticks the preset's ranges. The
 * definition step decides whether the class table is rebuilt from the new text or from the text
 * the box held before.
 */
#include "race/Veranstaltungsvorgaben.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/Tabwechsel.h"
#include "frame/TextUtil.h"
#include "platform/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "race/GlobaleAK.h"
#include "race/Hauptlauf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <array>
#include <utility>
#include <vector>

namespace {

// Standard fills the box with the standard text and rebuilds; Leer empties it and rebuilds;
// AlteTabelleDannLeer rebuilds from the current text and only then empties the box.
enum class Definition { Standard, Leer, AlteTabelleDannLeer };

// A range of list positions from 0, both ends included.
using Bereich = std::pair<int, int>;

// The records below are filled by position, so the field order here must match their initialisers.
struct Vorgabe {
    const char* frage;
    int jahrModus;                 // ColumnMode of the year column
    bool jahrModusOhneZeilen;      // also set on a grid without rows (when the column exists)
    bool duathlon;
    bool anzeigeOptionen;          // tick CheckNoHighlight, untick CheckAutoHinzufuegen
    bool ausgabeRahmen;            // sevFrame5 and sevFrame6 shown
    bool ansichtslisteAktiv;       // AuswahlDuatTriatlon enabled
    // von, bis and strecken hold races 1 to 4 at positions 0 to 3.
    std::array<const char*, 4> von;
    std::array<const char*, 4> bis;
    std::array<const char*, 4> strecken;
    // Each range includes both ends; {0, 3} and {16, 39} tick 4 + 24 = 28 entries when the list is
    // long enough.
    std::array<std::vector<Bereich>, 3> häkchen;  // per list 1 to 3
    Definition definition;
    const char* hauptlaufTeil;
};

const char* const frageAK = "Sollen die eingestellten AK zum Hauptlauf geändert werden?   ";
const char* const frageVorgaben = "Sollen die Voreinstellungen geändert werden?   ";
const char* const selbstdefiniert = " - Hauptlauf selbstdefiniert";

const Vorgabe& vorgabe(Veranstaltungstyp typ) {
    // Race 1 is 5km with bibs 1 to 199 and race 2 is 10km with bibs 200 to 499. List 1 ticks
    // positions 0 to 3 and 16 to 39, list 2 ticks 4 to 15, and list 3 stays empty.
    static const Vorgabe fünfZehn{frageAK, 0, false, false, false, true, false,
                                  {"1", "200", "", ""}, {"199", "499", "", ""}, {"5km", "10km", "", ""},
                                  {std::vector<Bereich>{{0, 3}, {16, 39}}, std::vector<Bereich>{{4, 15}}, {}},
                                  Definition::Standard, " - Hauptlauf 10km"};
    static const Vorgabe eigener{frageAK, 0, false, false, false, true, false,
                                 {"", "", "", ""}, {"", "", "", ""}, {"km", "km", "km", "km"},
                                 {}, Definition::Leer, selbstdefiniert};
    // Only race 1 gets a course, "Duathlon", which the range check accepts without a bib range.
    static const Vorgabe duathlon{frageVorgaben, 0, false, true, true, false, true,
                                  {"", "", "", ""}, {"", "", "", ""}, {"Duathlon", "", "", ""},
                                  {}, Definition::AlteTabelleDannLeer, selbstdefiniert};
    // This is the only record that sets the year mode on a grid without rows.
    static const Vorgabe pyramide{frageVorgaben, 2, true, false, true, false, false,
                                  {"2000", "4000", "6000", "8000"}, {"2999", "4999", "6999", "8999"},
                                  {"2.22km", "4.44km", "6.66km", "8.88km"},
                                  {}, Definition::Standard, selbstdefiniert};
    switch (typ) {
    case Veranstaltungstyp::FünfZehnKm:
        return fünfZehn;
    case Veranstaltungstyp::Eigener:
        return eigener;
    case Veranstaltungstyp::Duathlon:
        return duathlon;
    case Veranstaltungstyp::Pyramide:
        // Pyramide leaves the switch, so it, and any value outside the named cases, gets the
        // pyramid record.
        break;
    }
    return pyramide;
}

void jahrspalteEinstellen(FormZarvento& f, const Vorgabe& v) {
    DataGrid& grid = *f.Grid1;
    const int jahr = grid.ColumnNumber(QStringLiteral("jahr"));
    // Here a column number of 0 means the grid has no year column, and the grid is left unchanged.
    if (jahr == 0)
        return;
    // For example, the 5/10 km preset sets mode 0 only when the grid holds at least one row.
    if (v.jahrModusOhneZeilen || grid.Rows() >= 1)
        grid.setColumnMode(jahr, v.jahrModus);
}

void ansichtslisteZurücksetzen(FormZarvento& f, const Vorgabe& v) {
    f.AuswahlDuatTriatlon->setEditText(QStringLiteral("..."));
    f.AuswahlDuatTriatlon->setEnabled(v.ansichtslisteAktiv);
}

void häkchenSetzen(FormZarvento& f, const Vorgabe& v) {
    // Every entry is unticked first, so ticks left over from an earlier preset or from the user
    // are gone before the new ranges are set.
    for (int k = 1; k <= 3; ++k) {
        QListWidget* liste = f.Hauptlauf[size_t(k)];
        for (int i = 0; i < liste->count(); ++i)
            liste->item(i)->setCheckState(Qt::Unchecked);
    }
    for (int k = 1; k <= 3; ++k) {
        QListWidget* liste = f.Hauptlauf[size_t(k)];
        for (const Bereich& b : v.häkchen[size_t(k - 1)])
            for (int i = b.first; i <= b.second && i < liste->count(); ++i)
                liste->item(i)->setCheckState(Qt::Checked);
        if (liste->count() > 0)
            liste->setCurrentRow(0);
    }
}

void definitionSetzen(FormZarvento& f, const Vorgabe& v) {
    // The box is locked in every branch; only cmdGlobalAK_Click unlocks it.
    f.txtDefGlobalAK->setEnabled(false);
    switch (v.definition) {
    case Definition::Standard:
        f.txtDefGlobalAK->setPlainText(FormZarvento::StandardGlobaleAKDefinition());
        GlobaleAKTabelleAufbauen(f);
        break;
    case Definition::Leer:
        f.txtDefGlobalAK->setPlainText(QString());
        GlobaleAKTabelleAufbauen(f);
        break;
    case Definition::AlteTabelleDannLeer:
        // The classes of the definition as it stood stay in use until the next rebuild.
        GlobaleAKTabelleAufbauen(f);
        f.txtDefGlobalAK->setPlainText(QString());
        break;
    }
}

}  // namespace

// The title is cut at the earlier of the two marks, each searched from index 1. A title that
// starts with a mark is therefore kept whole. The new tail is always appended, so repeated presets
// replace the tail instead of stacking it.
QString TitelMitHauptlauf(const QString& titel, const QString& hauptlaufTeil, const QString& jahrText) {
    qsizetype schnitt = -1;
    for (const QString& marke : {QStringLiteral(" - Hauptlauf"), BezugsjahrTitelmarke()}) {
        const qsizetype stelle = titel.indexOf(marke, 1);
        if (stelle >= 1 && (schnitt < 0 || stelle < schnitt))
            schnitt = stelle;
    }
    const QString vorn = schnitt >= 1 ? titel.left(schnitt) : titel;
    return vorn + hauptlaufTeil + BezugsjahrTitelmarke() + BlanksEntfernt(jahrText);
}

void VeranstaltungstypVorgeben(FormZarvento& f, Veranstaltungstyp typ) {
    const Vorgabe& v = vorgabe(typ);
    // Any answer but Yes leaves every setting as it was.
    if (MsgBox(QString::fromUtf8(v.frage), MsgStyle::YesNo + MsgStyle::Question + MsgStyle::DefaultButton1,
               QStringLiteral("Zarvento")) != MsgAnswer::Yes)
        return;

    jahrspalteEinstellen(f, v);
    G().Duathlonmodus = v.duathlon;
    if (v.anzeigeOptionen) {
        f.CheckNoHighlight->setChecked(true);
        f.CheckAutoHinzufuegen->setChecked(false);
    }
    f.sevFrame5->setVisible(v.ausgabeRahmen);
    f.sevFrame6->setVisible(v.ausgabeRahmen);
    if (v.anzeigeOptionen) {
        f.Grid1->LockUpdate(true);
        ansichtslisteZurücksetzen(f, v);
        f.Grid1->LockUpdate(false);
        f.Grid1->Refresh();
    } else {
        ansichtslisteZurücksetzen(f, v);
    }

    for (int k = 1; k <= 4; ++k) {
        f.txtHauptlaufFestVonStartnummer[size_t(k)]->setText(QString::fromLatin1(v.von[size_t(k - 1)]));
        // Every race's frei-ab box is emptied; the bib computation fills it again.
        f.txtHauptlaufVonStartnummer[size_t(k)]->setText(QString());
        f.txtHauptlaufBisStartnummer[size_t(k)]->setText(QString::fromLatin1(v.bis[size_t(k - 1)]));
    }
    for (int k = 1; k <= 4; ++k)
        f.txtHauptlauf[size_t(k)]->setText(QString::fromLatin1(v.strecken[size_t(k - 1)]));
    // Each tick also runs Hauptlauf_ItemCheck through itemChanged; the preset ranges share no
    // position across lists, so no tick is undone.
    häkchenSetzen(f, v);
    HauptlaufStreckenÜbernehmen(f);
    // The definition comes after the courses and ticks, so the rebuilt table sees the final
    // settings of the tab.
    definitionSetzen(f, v);
    f.Grid1->setCaption(TitelMitHauptlauf(f.Grid1->Caption(), QString::fromLatin1(v.hauptlaufTeil),
                                          f.txtBezugsjahrAK->text()));
}

void OptHauptlauf10km_Click(FormZarvento& f) { VeranstaltungstypVorgeben(f, Veranstaltungstyp::FünfZehnKm); }
void OptHauptlaufeigene_Click(FormZarvento& f) { VeranstaltungstypVorgeben(f, Veranstaltungstyp::Eigener); }
void OptHauptlaufDuo_Click(FormZarvento& f) { VeranstaltungstypVorgeben(f, Veranstaltungstyp::Duathlon); }
void OptHauptlaufPyramidenlauf_Click(FormZarvento& f) { VeranstaltungstypVorgeben(f, Veranstaltungstyp::Pyramide); }

void verbindeVeranstaltungsvorgaben(FormZarvento& f) {
    FormZarvento* fenster = &f;
    const std::pair<QRadioButton*, void (*)(FormZarvento&)> knöpfe[] = {
        {f.OptHauptlauf10km, OptHauptlauf10km_Click},
        {f.OptHauptlaufeigene, OptHauptlaufeigene_Click},
        {f.OptHauptlaufDuo, OptHauptlaufDuo_Click},
        {f.OptHauptlaufPyramidenlauf, OptHauptlaufPyramidenlauf_Click},
    };
    // A structured binding cannot be captured by a lambda in C++17, so the handler is copied into
    // its own capture.
    for (const auto& [knopf, handler] : knöpfe)
        QObject::connect(knopf, &QRadioButton::clicked, &f, [fenster, handler = handler] { handler(*fenster); });
}
