// Print marks: "Hauptläufe" marks the age-class winners of the ticked classes, "selektiert" the
// selected rows, and the reset clears every mark.
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "output/Druckmarkierung.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test a fresh form: global state reset, grid columns created, main races 1, 2 and 4
// named, race 3 left unnamed, and every class in lists 1 to 3 unticked.
class DruckmarkierungTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgrammzustandZurücksetzen();
        f = std::make_unique<FormZarvento>();
        Grid1SpaltenAnlegen(*f);
        f->txtHauptlauf[1]->setText("5km");
        f->txtHauptlauf[2]->setText("10km");
        f->txtHauptlauf[3]->setText("");
        f->txtHauptlauf[4]->setText("21km");
        // Only lists 1 to 3 are unticked; the table case for main race 4 shows that race has no
        // list.
        for (int k = 1; k <= 3; ++k)
            for (int i = 0; i < f->Hauptlauf[k]->count(); ++i)
                f->Hauptlauf[k]->item(i)->setCheckState(Qt::Unchecked);
    }
    // Ticks the one item whose text equals the class exactly; the assertion fails the test when
    // the class is missing or stands twice.
    void ankreuzen(int liste, const QString& klasse) {
        const auto treffer = f->Hauptlauf[liste]->findItems(klasse, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << klasse.toStdString();
        treffer.first()->setCheckState(Qt::Checked);
    }
    // Appends a row, fills place, course, class, time and the starting print mark, and returns the
    // row number that markiert later reads.
    int zeile(const QString& platz, const QString& strecke, const QString& ak, const QString& zeit, bool markiert) {
        DataGrid& g = *f->Grid1;
        const int r = g.AddRow();
        g.setCell(r, "platz", platz);
        g.setCell(r, "strecke", strecke);
        g.setCell(r, "ak", ak);
        g.setCell(r, "zeit", zeit);
        g.setCell(r, "checkdruck", BoolText(markiert));
        return r;
    }
    bool markiert(int r) const { return f->Grid1->Cell(r, Sp::checkdruck) == "Wahr"; }
    std::unique_ptr<FormZarvento> f;
};

// W35 is ticked in list 2 and M40 in list 1; the expected marks tie list 2 to course 10 and list 1
// to course 5.
TEST_F(DruckmarkierungTest, MainRaceWinnersTable) {
    ankreuzen(2, "W35");
    ankreuzen(1, "M40");
    const struct {
        const char* name;
        const char* platz;
        const char* strecke;
        const char* ak;
        const char* zeit;
        // Rows with vorher true and nachher false show that the command also clears marks, not
        // only sets them.
        bool vorher;
        bool nachher;
    } fälle[] = {
        {"second of a class ticked for its race", "2", "10/w", "W35", "0:52:10", false, true},
        {"third", "3", "10/w", "W35", "0:55:00", false, true},
        {"class ticked for the other race's course", "2", "5/w", "W35", "0:52:10", false, false},
        {"place with a trailing blank", "1 ", "10/w", "W35", "0:50:00", false, false},
        {"fourth place", "4", "10/w", "W35", "0:58:00", true, false},
        {"time ohne", "1", "10/w", "W35", "ohne", false, false},
        {"no time", "1", "10/w", "W35", "", false, false},
        {"ten hours or more", "1", "10/w", "W35", "10:02:10", false, false},
        {"time without ':' as second character", "1", "10/w", "W35", "52:10", false, false},
        {"class of list 1 on course 5", "1", "5/m", "M40", "0:20:00", false, true},
        {"class of list 1 on course 10", "1", "10/m", "M40", "0:40:00", false, false},
        {"main race 4 has no list", "1", "21/m", "M40", "1:30:00", true, false},
        {"short course text adds nothing", "1", "m", "5M40", "0:20:00", false, true},
    };
    // Rows are added in table order, so zeilen[i] is the row of fälle[i].
    std::vector<int> zeilen;
    for (const auto& fall : fälle)
        zeilen.push_back(zeile(fall.platz, fall.strecke, fall.ak, fall.zeit, fall.vorher));
    cmdPlatzEinBisDrei_Click(*f);
    for (size_t i = 0; i < zeilen.size(); ++i)
        EXPECT_EQ(markiert(zeilen[i]), fälle[i].nachher) << fälle[i].name;
    // The busy state is undone after the run: status field 3 ends in two blanks, sevFrame1 is
    // enabled again and the wait notice is hidden.
    EXPECT_EQ(f->Statusfeld(3), "100% berechnet  ");
    EXPECT_TRUE(f->sevFrame1->isEnabled());
    EXPECT_FALSE(f->BitteWartenSichtbar());
}

// The third main race takes part like the first two: its ticked classes mark their winners,
// and a class ticked only for race 3 marks nobody on another course.
TEST_F(DruckmarkierungTest, MainRaceThreeMarksTheWinnersOfItsTickedClasses) {
    // The name "2,5km" matches the courses "2,5/w" and "2,5/m", so a course number with a comma
    // also works.
    f->txtHauptlauf[3]->setText("2,5km");
    ankreuzen(3, "W20");
    ankreuzen(3, "M60");
    const int zweiKommaFünf = zeile("1", "2,5/w", "W20", "0:12:00", false);
    const int dritter = zeile("3", "2,5/m", "M60", "0:15:00", false);
    const int vierter = zeile("4", "2,5/m", "M60", "0:16:00", true);
    // This row was marked before, but W20 is ticked only in list 3, so the 5 km winner ends up
    // unmarked.
    const int andereStrecke = zeile("1", "5/w", "W20", "0:21:00", true);
    cmdPlatzEinBisDrei_Click(*f);
    EXPECT_TRUE(markiert(zweiKommaFünf));
    EXPECT_TRUE(markiert(dritter));
    EXPECT_FALSE(markiert(vierter));
    EXPECT_FALSE(markiert(andereStrecke));
}

// List 2 is filled to 40 items and only index 39 is ticked; its winner being marked shows the
// command reads every position.
TEST_F(DruckmarkierungTest, FortyItemListsTakePartUpToTheLastPosition) {
    QListWidget* liste = f->Hauptlauf[2];
    while (liste->count() < 40)
        liste->addItem(new QListWidgetItem(QString("X%1").arg(liste->count())));
    liste->item(39)->setFlags(liste->item(39)->flags() | Qt::ItemIsUserCheckable);
    liste->item(39)->setCheckState(Qt::Checked);
    const int r = zeile("1", "10/m", liste->item(39)->text(), "0:40:00", false);
    cmdPlatzEinBisDrei_Click(*f);
    EXPECT_TRUE(markiert(r));
}

// The compare key is the course before "/" joined with the class, so "10/m" and "M40" give
// "10M40". A time counts only with ':' as its second character.
TEST(VergleichStreckeAK, CourseWithoutGenderPartAndClass) {
    EXPECT_EQ(VergleichStreckeAKAus("10/m", "M40"), "10M40");
    EXPECT_EQ(VergleichStreckeAKAus("m", "M40"), "M40");
    EXPECT_EQ(VergleichStreckeAKAus("", "M40"), "M40");
    EXPECT_TRUE(ZeitFürHauptlaufMarke(u"0:45:10"));
    EXPECT_FALSE(ZeitFürHauptlaufMarke(u"00:45:10"));
    EXPECT_FALSE(ZeitFürHauptlaufMarke(u"ohne"));
}

// Row 1 alone starts marked and rows 2, 4 and 5 are selected; afterwards exactly the selected rows
// carry the mark.
TEST_F(DruckmarkierungTest, SelectedRowsBecomeTheMarkedRows) {
    for (int i = 0; i < 6; ++i)
        zeile("", "10/m", "M40", "", i == 0);
    f->Grid1->setSelection({2, 4, 5});
    cmdDruckmarkierung_Click(*f);
    QString marken;
    for (int r = 1; r <= 6; ++r)
        marken += markiert(r) ? 'x' : '.';
    EXPECT_EQ(marken, ".x.xx.");
    EXPECT_EQ(f->Statusfeld(3), "100% berechnet  ");
}

TEST_F(DruckmarkierungTest, OneSelectedRowOrNoneLeavesNoRowMarked) {
    // SetUp runs again for each selection, replacing the form so both passes start from a new
    // grid.
    for (const std::vector<int>& auswahl : {std::vector<int>{3}, std::vector<int>{}}) {
        SetUp();
        for (int i = 0; i < 4; ++i)
            zeile("", "10/m", "M40", "", i == 1 || i == 3 || i == 2);
        f->Grid1->setSelection(auswahl);
        ASSERT_EQ(f->Grid1->SelCount(), int(auswahl.size()));
        cmdDruckmarkierung_Click(*f);
        for (int r = 1; r <= 4; ++r)
            EXPECT_FALSE(markiert(r)) << r << " of " << auswahl.size();
        EXPECT_EQ(f->Statusfeld(3), "100% berechnet  ");
    }
}

TEST_F(DruckmarkierungTest, ResetUnmarksEveryRow) {
    for (int i = 0; i < 3; ++i)
        zeile("", "", "", "", true);
    DruckmarkierungenZurücksetzen(*f);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(f->Grid1->Cell(r, Sp::checkdruck), "Falsch");
}

TEST_F(DruckmarkierungTest, ButtonsRunTheirCommands) {
    verbindeDruckmarkierungen(*f);
    ankreuzen(2, "W35");
    const int sieger = zeile("1", "10/w", "W35", "0:45:00", false);
    const int andere = zeile("", "10/m", "M40", "", true);
    f->cmdPlatzEinBisDrei->click();
    EXPECT_TRUE(markiert(sieger));
    EXPECT_FALSE(markiert(andere));
    // Selecting both rows marks both, and the winner keeps the mark it got from the first command.
    f->Grid1->setSelection({sieger, andere});
    f->cmdDruckmarkierung->click();
    EXPECT_TRUE(markiert(sieger));
    EXPECT_TRUE(markiert(andere));
}

// With no rows, the command only releases the frame again: sevFrame1 is enabled and grid updates
// are unlocked.
TEST_F(DruckmarkierungTest, EmptyGridOnlyRunsTheBusyFrame) {
    cmdPlatzEinBisDrei_Click(*f);
    EXPECT_EQ(f->Grid1->Rows(), 0);
    EXPECT_TRUE(f->sevFrame1->isEnabled());
    EXPECT_FALSE(f->Grid1->UpdatesLocked());
}

}  // namespace
