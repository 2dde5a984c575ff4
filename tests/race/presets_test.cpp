// The event-type presets: the controls each preset leaves, the question, and the caption after
// presets applied one after another.
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "race/GlobaleAK.h"
#include "race/Hauptlauf.h"
#include "race/Veranstaltungsvorgaben.h"
#include "record/Läuferdatensatz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The fixture wires the main-race and preset handlers and builds a short age-class table. It sets
// a year with spaces, a caption with an old year, bibs 77/5/6 in all four races, a tick at list 3
// position 20, both checkboxes opposite to the duathlon and pyramid presets, and the text "Run".
// Each change a preset makes therefore shows.
class VorgabenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgrammzustandZurücksetzen();
        f = std::make_unique<FormZarvento>();
        verbindeHauptlaufHandler(*f);
        verbindeVeranstaltungsvorgaben(*f);
        GlobaleAKSpaltenAnlegen(*f);
        // The two ranges, 30 to 34 and 35 to 39, give 10 rows. The duathlon case expects 10 rows
        // because that preset leaves this table in place.
        f->txtDefGlobalAK->setPlainText("30-34_30; 35-39_35");
        GlobaleAKTabelleAufbauen(*f);
        f->txtBezugsjahrAK->setText(" 2024 ");
        f->Grid1->setCaption("Zarvento 34.Morlinger Parklauf - Bezugsjahr AK 2023");
        for (int k = 1; k <= 4; ++k) {
            f->txtHauptlaufVonStartnummer[k]->setText("77");
            f->txtHauptlaufFestVonStartnummer[k]->setText("5");
            f->txtHauptlaufBisStartnummer[k]->setText("6");
        }
        f->Hauptlauf[3]->item(20)->setCheckState(Qt::Checked);
        f->CheckNoHighlight->setChecked(false);
        f->CheckAutoHinzufuegen->setChecked(true);
        f->AuswahlDuatTriatlon->setEditText("Run");
    }

    // The positions ticked in a list, as ranges "0-3,16-35".
    QString häkchen(int liste) const {
        QStringList bereiche;
        const QListWidget* l = f->Hauptlauf[liste];
        for (int i = 0; i < l->count(); ++i) {
            if (l->item(i)->checkState() != Qt::Checked)
                continue;
            int j = i;
            while (j + 1 < l->count() && l->item(j + 1)->checkState() == Qt::Checked)
                ++j;
            bereiche << (i == j ? QString::number(i) : QString("%1-%2").arg(i).arg(j));
            i = j;
        }
        return bereiche.join(',');
    }
    // Joins races 1 to 4 with '|', so four empty boxes read "|||".
    QString boxen(std::array<QLineEdit*, 5>& b) const {
        return QStringList{b[1]->text(), b[2]->text(), b[3]->text(), b[4]->text()}.join('|');
    }
    int jahrModus() const { return f->Grid1->Column("jahr").mode; }

    ScopedScriptedDialogs dialoge;
    std::unique_ptr<FormZarvento> f;
};

// Holds one row of expected control state per preset. The box fields use the '|' form of boxen,
// the lists use the range form of häkchen, and a definition of "standard" is compared against
// StandardGlobaleAKDefinition.
struct Vorgabefall {
    const char* name;
    Veranstaltungstyp typ;
    const char* frage;
    const char* von;
    const char* bis;
    const char* strecken;
    const char* liste1;
    const char* liste2;
    const char* definition;
    int akZeilen;  // rows of the age-class table afterwards
    bool duathlon;
    bool anzeigeGesetzt;  // CheckNoHighlight ticked, CheckAutoHinzufuegen unticked
    bool rahmenSichtbar;
    bool ansichtslisteAktiv;
    int jahrModus;
    const char* titel;
};

// FiveTen ticks 0-3 and 16-35 in list 1 and 4-15 in list 2, which follows the order of the shipped
// file. It sets the standard definition, so the table has 94 rows. Own empties both the definition
// and the table, while Duathlon empties the definition but keeps the fixture's 10 rows.
const Vorgabefall vorgabefälle[] = {
    {"FiveTen", Veranstaltungstyp::FünfZehnKm, "Sollen die eingestellten AK zum Hauptlauf geändert werden?   ",
     "1|200||", "199|499||", "5km|10km||", "0-3,16-35", "4-15", "standard", 94, false, false, true, false, 0,
     "Zarvento 34.Morlinger Parklauf - Hauptlauf 10km - Bezugsjahr AK 2024"},
    {"Own", Veranstaltungstyp::Eigener, "Sollen die eingestellten AK zum Hauptlauf geändert werden?   ", "|||",
     "|||", "km|km|km|km", "", "", "", 0, false, false, true, false, 0,
     "Zarvento 34.Morlinger Parklauf - Hauptlauf selbstdefiniert - Bezugsjahr AK 2024"},
    {"Duathlon", Veranstaltungstyp::Duathlon, "Sollen die Voreinstellungen geändert werden?   ", "|||", "|||",
     "Duathlon|||", "", "", "", 10, true, true, false, true, 0,
     "Zarvento 34.Morlinger Parklauf - Hauptlauf selbstdefiniert - Bezugsjahr AK 2024"},
    {"Pyramid", Veranstaltungstyp::Pyramide, "Sollen die Voreinstellungen geändert werden?   ",
     "2000|4000|6000|8000", "2999|4999|6999|8999", "2.22km|4.44km|6.66km|8.88km", "", "", "standard", 94, false,
     true, false, false, 2, "Zarvento 34.Morlinger Parklauf - Hauptlauf selbstdefiniert - Bezugsjahr AK 2024"},
};

// Lets gtest print the case name in failure messages instead of the raw bytes of the struct.
void PrintTo(const Vorgabefall& fall, std::ostream* os) { *os << fall.name; }

class Vorgaben : public VorgabenTest, public ::testing::WithParamInterface<Vorgabefall> {};

TEST_P(Vorgaben, ControlsAfterThePreset) {
    const Vorgabefall& fall = GetParam();
    // The grid gets its columns and one row, and the year mode starts at 1. With a row present,
    // the three non-pyramid presets reset the mode to 0, and the pyramid preset sets it to 2.
    Grid1SpaltenAnlegen(*f);
    f->Grid1->AddRow();
    f->Grid1->setColumnMode(f->Grid1->ColumnNumber("jahr"), 1);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    VeranstaltungstypVorgeben(*f, fall.typ);

    EXPECT_EQ(dialoge->lastCall().prompt, fall.frage);
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::YesNo + MsgStyle::Question);
    EXPECT_EQ(dialoge->lastCall().title, "Zarvento");
    EXPECT_EQ(boxen(f->txtHauptlaufFestVonStartnummer), fall.von);
    // Every preset empties the "free from" boxes, which held 77 before.
    EXPECT_EQ(boxen(f->txtHauptlaufVonStartnummer), "|||");
    EXPECT_EQ(boxen(f->txtHauptlaufBisStartnummer), fall.bis);
    EXPECT_EQ(boxen(f->txtHauptlauf), fall.strecken);
    EXPECT_EQ(boxen(f->txtHauptlaufStrecke), fall.strecken);
    EXPECT_EQ(häkchen(1), fall.liste1);
    EXPECT_EQ(häkchen(2), fall.liste2);
    EXPECT_EQ(häkchen(3), "");
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(f->Hauptlauf[k]->currentRow(), 0);
    const QString definition = fall.definition == QString("standard") ? FormZarvento::StandardGlobaleAKDefinition()
                                                                      : QString(fall.definition);
    EXPECT_EQ(f->txtDefGlobalAK->toPlainText(), definition);
    EXPECT_FALSE(f->txtDefGlobalAK->isEnabled());
    EXPECT_EQ(f->sevGridGlobalAK->Rows(), fall.akZeilen);
    EXPECT_EQ(G().Duathlonmodus, fall.duathlon);
    EXPECT_EQ(f->CheckNoHighlight->isChecked(), fall.anzeigeGesetzt);
    EXPECT_EQ(f->CheckAutoHinzufuegen->isChecked(), !fall.anzeigeGesetzt);
    EXPECT_EQ(!f->sevFrame5->isHidden(), fall.rahmenSichtbar);
    EXPECT_EQ(!f->sevFrame6->isHidden(), fall.rahmenSichtbar);
    // Every preset sets the combo box to "...", and only the duathlon preset leaves it enabled.
    EXPECT_EQ(f->AuswahlDuatTriatlon->currentText(), "...");
    EXPECT_EQ(f->AuswahlDuatTriatlon->isEnabled(), fall.ansichtslisteAktiv);
    EXPECT_EQ(jahrModus(), fall.jahrModus);
    EXPECT_EQ(f->Grid1->Caption(), fall.titel);
    // The grid must not be left with updates locked after the preset.
    EXPECT_FALSE(f->Grid1->UpdatesLocked());
}

INSTANTIATE_TEST_SUITE_P(Alle, Vorgaben, ::testing::ValuesIn(vorgabefälle),
                         [](const auto& info) { return std::string(info.param.name); });

// Each of the four presets, answered No, keeps every value the fixture set, and the caption stays
// as it was before the call.
TEST_F(VorgabenTest, AnswerNoChangesNothing) {
    Grid1SpaltenAnlegen(*f);
    f->Grid1->AddRow();
    f->Grid1->setColumnMode(f->Grid1->ColumnNumber("jahr"), 1);
    for (Veranstaltungstyp typ : {Veranstaltungstyp::FünfZehnKm, Veranstaltungstyp::Eigener,
                                  Veranstaltungstyp::Duathlon, Veranstaltungstyp::Pyramide}) {
        const QString titel = f->Grid1->Caption();
        dialoge->expectMsgBox(MsgAnswer::No);
        VeranstaltungstypVorgeben(*f, typ);
        EXPECT_EQ(boxen(f->txtHauptlaufFestVonStartnummer), "5|5|5|5");
        EXPECT_EQ(boxen(f->txtHauptlaufVonStartnummer), "77|77|77|77");
        EXPECT_EQ(häkchen(3), "20");
        EXPECT_EQ(f->txtDefGlobalAK->toPlainText(), "30-34_30; 35-39_35");
        EXPECT_EQ(jahrModus(), 1);
        EXPECT_FALSE(G().Duathlonmodus);
        EXPECT_EQ(f->Grid1->Caption(), titel);
        EXPECT_EQ(f->AuswahlDuatTriatlon->currentText(), "Run");
    }
}

TEST_F(VorgabenTest, YearColumnOnlyWithRowsExceptPyramidWhenTheColumnExists) {
    // No column at all: the pyramid preset sets everything else.
    dialoge->expectMsgBox(MsgAnswer::Yes);
    // Without columns, ColumnNumber("jahr") gives 0, and the pyramid preset still sets the course
    // boxes.
    VeranstaltungstypVorgeben(*f, Veranstaltungstyp::Pyramide);
    EXPECT_EQ(f->Grid1->ColumnNumber("jahr"), 0);
    EXPECT_EQ(boxen(f->txtHauptlauf), "2.22km|4.44km|6.66km|8.88km");
    // Columns without rows: 5/10km leaves the mode, the pyramid sets it.
    Grid1SpaltenAnlegen(*f);
    f->Grid1->setColumnMode(f->Grid1->ColumnNumber("jahr"), 1);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    VeranstaltungstypVorgeben(*f, Veranstaltungstyp::FünfZehnKm);
    EXPECT_EQ(jahrModus(), 1);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    VeranstaltungstypVorgeben(*f, Veranstaltungstyp::Pyramide);
    EXPECT_EQ(jahrModus(), 2);
}

TEST_F(VorgabenTest, CaptionKeepsOneMainRacePartAndOneYearPart) {
    const Veranstaltungstyp folge[] = {Veranstaltungstyp::FünfZehnKm, Veranstaltungstyp::Pyramide,
                                       Veranstaltungstyp::FünfZehnKm, Veranstaltungstyp::Duathlon,
                                       Veranstaltungstyp::Eigener, Veranstaltungstyp::FünfZehnKm};
    // No sequence of presets may add a second main-race part or year part. The caption at the end
    // shows the 10km part and the year from the trimmed box.
    for (Veranstaltungstyp typ : folge) {
        dialoge->expectMsgBox(MsgAnswer::Yes);
        VeranstaltungstypVorgeben(*f, typ);
        const QString titel = f->Grid1->Caption();
        EXPECT_EQ(titel.count(" - Hauptlauf"), 1) << titel.toStdString();
        EXPECT_EQ(titel.count(" - Bezugsjahr AK "), 1) << titel.toStdString();
    }
    EXPECT_EQ(f->Grid1->Caption(), "Zarvento 34.Morlinger Parklauf - Hauptlauf 10km - Bezugsjahr AK 2024");
}

TEST(TitelMitHauptlaufTest, CutsAtTheFirstPartAfterTheFirstCharacter) {
    // The old title is cut at whichever part comes first after its first character, then the new
    // main-race part is added, then " - Bezugsjahr AK " and the trimmed year. In the second case
    // the year part comes first, so everything from it on is dropped.
    EXPECT_EQ(TitelMitHauptlauf("Zarvento Lauf", " - Hauptlauf 10km", " 2024"),
              "Zarvento Lauf - Hauptlauf 10km - Bezugsjahr AK 2024");
    EXPECT_EQ(TitelMitHauptlauf("Zarvento Lauf - Bezugsjahr AK 2020 - Hauptlauf 10km", " - Hauptlauf x", "2024"),
              "Zarvento Lauf - Hauptlauf x - Bezugsjahr AK 2024");
    // A part at the very start is not cut.
    EXPECT_EQ(TitelMitHauptlauf(" - Hauptlauf alt", " - Hauptlauf x", "2024"),
              " - Hauptlauf alt - Hauptlauf x - Bezugsjahr AK 2024");
}

TEST_F(VorgabenTest, OptionButtonsRunTheirPresets) {
    const std::pair<QRadioButton*, const char*> knöpfe[] = {
        {f->OptHauptlauf10km, "5km"},
        {f->OptHauptlaufeigene, "km"},
        {f->OptHauptlaufDuo, "Duathlon"},
        {f->OptHauptlaufPyramidenlauf, "2.22km"},
    };
    // Each click runs its own preset and uses one queued Yes. The course text of race 1 shows
    // which preset ran.
    for (const auto& [knopf, strecke] : knöpfe) {
        dialoge->expectMsgBox(MsgAnswer::Yes);
        knopf->click();
        EXPECT_EQ(f->txtHauptlauf[1]->text(), strecke);
    }
}

TEST_F(VorgabenTest, FortyItemListsGetTwentyEightAndTwelveTicks) {
    for (int k = 1; k <= 3; ++k) {
        QListWidget* l = f->Hauptlauf[k];
        l->clear();
        // With 40 items, list 1 gets 0 to 3 and 16 to 39, which is 4 + 24 = 28 ticks, and list 2
        // gets 4 to 15, which is 12 ticks. So list 1 takes every position from 16 to the end, and
        // not a fixed range up to 35.
        for (int i = 0; i < 40; ++i) {
            auto* item = new QListWidgetItem(QString("K%1").arg(i), l);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    dialoge->expectMsgBox(MsgAnswer::Yes);
    VeranstaltungstypVorgeben(*f, Veranstaltungstyp::FünfZehnKm);
    EXPECT_EQ(häkchen(1), "0-3,16-39");
    EXPECT_EQ(häkchen(2), "4-15");
}

}  // namespace
