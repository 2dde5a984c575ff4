// Quick entry and the view options, the duathlon column views with their locked rows, the
// drop-down lists of course and club cells, and the context menu of the two grids.
#include "Grid1Fixture.h"

#include "database/Grid1Auswahllisten.h"
#include "database/Vereinsliste.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <cmath>
#include <utility>

using namespace grid1test;

namespace {

// Helpers that read the runner grid's column layout and locks for the view tests.
class Ansichten : public Grid1Fixture {
protected:
    // Collects the keys of visible columns in display order, not in column number order, so the
    // tests can compare the layout as shown.
    QStringList sichtbareSpalten() const {
        QStringList keys;
        for (int c : f.Grid1->DisplayOrder())
            if (f.Grid1->Column(c).visible)
                keys << f.Grid1->Column(c).key;
        return keys;
    }
    // True only when every cell of row r, columns 1 to Cols(), is locked. A row with some cells
    // locked passes neither this nor zeileFrei.
    bool zeileGesperrt(int r) const {
        for (int c = 1; c <= f.Grid1->Cols(); ++c)
            if (!f.Grid1->CellLocked(r, c))
                return false;
        return true;
    }
    // True only when no cell of row r is locked.
    bool zeileFrei(int r) const {
        for (int c = 1; c <= f.Grid1->Cols(); ++c)
            if (f.Grid1->CellLocked(r, c))
                return false;
        return true;
    }
};

} // namespace

TEST_F(Ansichten, QuickEntryOnAndOff) {
    // The box and the grid property are inverse: an unchecked box means NoHighlight is on.
    f.CheckNoHighlight->setChecked(false);
    EXPECT_TRUE(f.Grid1->NoHighlight());
    // Kept so the width can be compared once quick entry is off again.
    const int nameBreite = f.Grid1->Column(Sp::namevorname).width;
    // Quick entry checks the no-highlight box, enables and checks automatic bibs, widens name and
    // club to 5000, and shows eight columns.
    f.CheckAutoHinzufuegen->setChecked(true);
    EXPECT_TRUE(f.CheckNoHighlight->isChecked());
    EXPECT_FALSE(f.Grid1->NoHighlight());
    EXPECT_TRUE(f.CheckAutoStartnummer->isEnabled());
    EXPECT_TRUE(f.CheckAutoStartnummer->isChecked());
    EXPECT_EQ(f.Grid1->Column(Sp::namevorname).width, 5000);
    EXPECT_EQ(f.Grid1->Column(Sp::vereinort).width, 5000);
    EXPECT_EQ(sichtbareSpalten(), QStringList({"strecke", "namevorname", "jahr", "vereinort", "startnummer", "ak",
                                               "fehler", "gedruckt"}));
    // ColumnPosition is the display position. Quick entry moves "ak" from 3 to 11.
    EXPECT_EQ(f.Grid1->ColumnPosition(Sp::ak), 11);

    // Switching off reverses it: automatic bibs disabled and unchecked, the old name width, and
    // the full column set again.
    f.CheckAutoHinzufuegen->setChecked(false);
    EXPECT_FALSE(f.CheckAutoStartnummer->isEnabled());
    EXPECT_FALSE(f.CheckAutoStartnummer->isChecked());
    EXPECT_EQ(f.Grid1->Column(Sp::namevorname).width, nameBreite);
    EXPECT_EQ(f.Grid1->ColumnPosition(Sp::ak), 3);
    EXPECT_EQ(sichtbareSpalten(), QStringList({"checkdruck", "strecke", "ak", "platz", "zeit", "platzmw", "platztotal",
                                               "namevorname", "jahr", "vereinort", "startnummer", "fehler", "gedruckt"}));
}

// In duathlon mode, quick entry enables automatic bibs without checking them and hides
// "platztotal" and "bike_time" while keeping "zeit".
TEST_F(Ansichten, QuickEntryInDuathlonMode) {
    G().Duathlonmodus = true;
    f.Grid1->setColumnVisible(Sp::bike_time, true);
    f.CheckAutoHinzufuegen->setChecked(true);
    EXPECT_TRUE(f.CheckAutoStartnummer->isEnabled());
    EXPECT_FALSE(f.CheckAutoStartnummer->isChecked());
    EXPECT_FALSE(f.Grid1->Column(Sp::platztotal).visible);
    EXPECT_FALSE(f.Grid1->Column(Sp::bike_time).visible);
    EXPECT_TRUE(f.Grid1->Column(Sp::zeit).visible);
    // Switching off shows "platztotal" and "run_time" again.
    f.CheckAutoHinzufuegen->setChecked(false);
    EXPECT_TRUE(f.Grid1->Column(Sp::platztotal).visible);
    EXPECT_TRUE(f.Grid1->Column(Sp::run_time).visible);
}

TEST_F(Ansichten, RowColours) {
    // Without row colouring both alternating colours are the window background. With it they are
    // two fixed values.
    f.CheckFarbeDatenzeile->setChecked(false);
    EXPECT_EQ(f.Grid1->AltRowColor1(), FarbeFensterHintergrund);
    EXPECT_EQ(f.Grid1->AltRowColor2(), FarbeFensterHintergrund);
    f.CheckFarbeDatenzeile->setChecked(true);
    EXPECT_EQ(f.Grid1->AltRowColor1(), 0xF0FFFF);
    EXPECT_EQ(f.Grid1->AltRowColor2(), 0xFFFAFA);
}

// The grid's widths were made for a narrower font; shown in ours, a full date in "Jahr" and
// a time with tenths in "Zeit" must still be read whole (not elided).
TEST_F(Ansichten, AFullDateAndATimeWithTenthsFitTheirColumns) {
    zeile({{"strecke", "10/m"}, {"namevorname", "Datum, Voll"}, {"jahr", "12.05.1980"}, {"zeit", "0:45:12,3"}});
    zeigen();
    QTableView* t = tabelle();
    // The grid's own font, since the widths must hold text as this view draws it.
    const QFontMetricsF fm(t->font());
    // The text's room in a cell: the style's margin on each side and the grid line.
    const int ränder = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 1;
    for (const auto& [spalte, text] : {std::pair{Sp::jahr, "12.05.1980"}, std::pair{Sp::zeit, "0:45:12,3"}}) {
        // Checks that the cell holds the exact text whose width is measured.
        ASSERT_EQ(f.Grid1->Cell(1, spalte), QString::fromLatin1(text));
        // The text width, rounded up, plus the margins must fit the header section. Sections count
        // from 0, hence spalte - 1.
        EXPECT_LE(std::ceil(fm.horizontalAdvance(QString::fromLatin1(text))) + ränder,
                  t->horizontalHeader()->sectionSize(spalte - 1))
            << text;
    }
}

TEST_F(Ansichten, DuathlonViewsShowTheirColumnsAndLockOtherRows) {
    G().Duathlonmodus = true;
    // Six courses with different case and kind. Each row's name equals its course, so rows can be
    // told apart after the view sorts them.
    const char* strecken[] = {"Duathlon Einzel/m", "Duathlon Team/Mix", "Run/w", "Duathlon offen/w",
                              "Duathlon Team/m", "run/m"};
    for (const char* s : strecken)
        zeile({{"strecke", s}, {"namevorname", s}});
    struct Fall {
        const char* auswahl;
        QStringList spalten;
        std::vector<const char*> frei;  // names (= courses) of the rows left editable
    };
    // Each view has its column set and its editable rows. "Run" matches "Run/w" and not "run/m".
    // The "..." entry shows the normal columns and leaves every row editable.
    const Fall fälle[] = {
        {"Duathlon Team",
         {"strecke", "platztotal", "startnummer", "vereinort", "name_bike", "bike_time", "name_run", "run_time",
          "end_time", "fehler"},
         {"Duathlon Team/Mix", "Duathlon Team/m"}},
        {"Duathlon Einzel",
         {"strecke", "platztotal", "startnummer", "namevorname", "vereinort", "jahr", "ak", "bike_time", "run_time",
          "end_time", "fehler"},
         {"Duathlon Einzel/m"}},
        {"Duathlon offen",
         {"strecke", "platztotal", "startnummer", "namevorname", "vereinort", "jahr", "ak", "bike_time", "run_time",
          "end_time", "fehler"},
         {"Duathlon offen/w"}},
        {"Run",
         {"checkdruck", "strecke", "ak", "platz", "zeit", "platzmw", "platztotal", "namevorname", "jahr", "vereinort",
          "startnummer", "fehler", "gedruckt"},
         {"Run/w"}},  // the test is case-sensitive: "run/m" stays locked
        {"...",
         {"checkdruck", "strecke", "ak", "platz", "zeit", "platzmw", "platztotal", "namevorname", "jahr", "vereinort",
          "startnummer", "fehler", "gedruckt"},
         {"Duathlon Einzel/m", "Duathlon Team/Mix", "Run/w", "Duathlon offen/w", "Duathlon Team/m", "run/m"}},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.auswahl);
        // The combo's text is set and its click handler called directly, as a choice from the list
        // would do.
        f.AuswahlDuatTriatlon->setEditText(QString::fromUtf8(fall.auswahl));
        AuswahlDuatTriatlon_Click(f);
        EXPECT_EQ(sichtbareSpalten(), fall.spalten);
        for (int r = 1; r <= f.Grid1->Rows(); ++r) {
            const QString name = zelle(r, Sp::namevorname);
            // A row should be free when its name is in the case's list of free courses.
            const bool frei = std::any_of(fall.frei.begin(), fall.frei.end(),
                                          [&](const char* n) { return name == QString::fromUtf8(n); });
            // Each row must be wholly free or wholly locked.
            EXPECT_TRUE(frei ? zeileFrei(r) : zeileGesperrt(r)) << name.toStdString();
        }
        // Sorted by course at the end.
        for (int r = 2; r <= f.Grid1->Rows(); ++r)
            EXPECT_LE(zelle(r - 1, Sp::strecke).toLower(), zelle(r, Sp::strecke).toLower());
        // The wait frame is hidden again after every view switch.
        EXPECT_FALSE(f.xpFrameBitteWarten->isVisible());
    }
    // A locked cell cannot be edited.
    f.AuswahlDuatTriatlon->setEditText(QStringLiteral("Run"));
    AuswahlDuatTriatlon_Click(f);
    // Looks the row up by name, since the view's sorting moved it.
    const int team = f.Grid1->FindRow(QStringLiteral("Duathlon Team/m"), Sp::namevorname);
    f.Grid1->setCurrentRow(team);
    // EditCell refuses a locked cell, here a team row under the "Run" view.
    EXPECT_FALSE(f.Grid1->EditCell(team, Sp::namevorname));
}

TEST_F(Ansichten, DuathlonViewScrollsToTheFirstRowOfTheKindOrRowOneWhenItIsTheLast) {
    for (int i = 0; i < 10; ++i)
        zeile({{"strecke", "Duathlon Einzel/m"}});
    zeile({{"strecke", "Duathlon Team/w"}});
    f.AuswahlDuatTriatlon->setEditText(QStringLiteral("Duathlon Team"));
    f.Grid1->setCurrentRow(5);
    AuswahlDuatTriatlon_Click(f);
    // The kind's first row is the last row here, so the view goes to row 1 instead, not staying on
    // row 5.
    EXPECT_EQ(f.Grid1->CurrentRow(), 1);
}

// Course and club lists built from plain texts, without a form.
TEST(Auswahllisten, CourseAndClubLists) {
    const std::array<QString, 4> normal = {"10km", "5km", "", ""};
    Streckenauswahl a = StreckenauswahlAus(normal, false);
    // Each non-empty course text loses "km" and yields a "/m" and a "/w" entry. Empty texts are
    // skipped. The list starts with an empty entry. Width is 800.
    EXPECT_EQ(a.einträge, QStringList({"", "10/m", "10/w", "5/m", "5/w"}));
    EXPECT_EQ(a.breite, 800);
    a = StreckenauswahlAus({"km", "Halbkm 21km", "10KM", ""}, false);
    // Every lower-case "km" is removed, even inside a word ("Halbkm" gives "Halb"). "KM" is kept.
    // "km" alone still yields "/m" and "/w".
    EXPECT_EQ(a.einträge, QStringList({"", "/m", "/w", "Halb 21/m", "Halb 21/w", "10KM/m", "10KM/w"}));
    a = StreckenauswahlAus({"Duathlon", "5km", "", "km"}, true);
    // With the duathlon flag the width is 1700.
    EXPECT_EQ(a.breite, 1700);
    // With the flag, a "Duathlon" text yields the fixed run and duathlon entries, and other
    // courses take "-M" and "-W" suffixes instead.
    EXPECT_EQ(a.einträge, QStringList({"", "Run/w", "Run/m", "Duathlon Team/Mix", "Duathlon Team/w",
                                       "Duathlon Team/m", "Duathlon Einzel/w", "Duathlon Einzel/m",
                                       "Duathlon offen/w", "Duathlon offen/m", "5-M", "5-W", "-M", "-W"}));
    a = StreckenauswahlAus({"", "5km", "", ""}, true);
    EXPECT_EQ(a.einträge, QStringList({"", "5-M", "5-W"}));
    // Entries that are only blanks are dropped. Duplicates and the blanks around other names are
    // kept as they are.
    EXPECT_EQ(VereinsauswahlAus({"LG Süd", "  ", "SV Nord", "LG Süd", " TV "}),
              QStringList({"", "LG Süd", "SV Nord", "LG Süd", " TV "}));
}

TEST_F(Ansichten, FillDropDownOfTheGrid) {
    VereinslisteSetzen(f.ComboVereinsdaten[1], {"LG Süd", "SV Nord"});
    DropDownList kurs;
    // The course list comes from the course texts, with 10 visible items and width 800.
    Grid1_FillDropDown(f, Sp::strecke, kurs);
    EXPECT_EQ(kurs.items, QStringList({"", "10/m", "10/w", "5/m", "5/w"}));
    EXPECT_EQ(kurs.visibleItems, 10);
    EXPECT_EQ(kurs.width, 800);
    DropDownList verein;
    // The club list is that of the second club combo, with an empty entry first.
    Grid1_FillDropDown(f, Sp::vereinort, verein);
    EXPECT_EQ(verein.items, QStringList({"", "LG Süd", "SV Nord"}));
    DropDownList name;
    Grid1_FillDropDown(f, Sp::namevorname, name);
    // Name cells get no list.
    EXPECT_TRUE(name.items.isEmpty());
}

TEST_F(Ansichten, ClubOfACommittedRowGoesIntoTheSortedClubList) {
    VereinslisteSetzen(f.ComboVereinsdaten[1], {"LG Süd", "SV Nord"});
    // Each club is inserted in sorted order.
    VereinHinzufügen(f, QStringLiteral("ASV"));
    VereinHinzufügen(f, QStringLiteral("SV Nord"));
    VereinHinzufügen(f, QString());
    // The duplicate "SV Nord" is kept. The list has one empty entry at the top.
    EXPECT_EQ(lesetest::comboEinträge(f.ComboVereinsdaten[1]), QStringList({"", "ASV", "LG Süd", "SV Nord", "SV Nord"}));
}

TEST_F(Ansichten, ContextMenuOfTheRunnerGrid) {
    for (const char* n : {"A", "B", "C"})
        zeile({{"namevorname", n}, {"checkdruck", "Falsch"}});
    // A left click records the grid only.
    Grid1_MouseUp(f, 7, 1);
    EXPECT_EQ(G().KontextmenüGrid, QStringLiteral("Grid1"));
    // The click leaves the grid's Tag empty.
    EXPECT_EQ(f.Grid1->Tag(), QString());

    // Rows 1 and 3 are selected, and row 2 is not, so the check shows that only selected rows
    // change.
    f.Grid1->setSelection({1, 3});
    // Every menu action needs the recorded grid, which each action clears, so it is set again
    // before each trigger.
    G().KontextmenüGrid = QStringLiteral("Grid1");
    // Item 2 sets "checkdruck" to "Wahr" on the selected rows, and item 3 sets "Falsch".
    f.mnuPopUp[2]->trigger();
    EXPECT_EQ(zelle(1, Sp::checkdruck), QStringLiteral("Wahr"));
    EXPECT_EQ(zelle(2, Sp::checkdruck), QStringLiteral("Falsch"));
    EXPECT_EQ(zelle(3, Sp::checkdruck), QStringLiteral("Wahr"));
    EXPECT_EQ(G().KontextmenüGrid, QString());
    f.Grid1->setSelection({3});
    G().KontextmenüGrid = QStringLiteral("Grid1");
    f.mnuPopUp[3]->trigger();
    EXPECT_EQ(zelle(1, Sp::checkdruck), QStringLiteral("Wahr"));
    EXPECT_EQ(zelle(3, Sp::checkdruck), QStringLiteral("Falsch"));

    // "Zelle bearbeiten" opens the recorded column of the current row.
    f.Grid1->setCurrentRow(2);
    // Tag holds the column number as text, here column 7.
    f.Grid1->setTag(QStringLiteral("7"));
    G().KontextmenüGrid = QStringLiteral("Grid1");
    f.mnuPopUp[0]->trigger();
    EXPECT_EQ(f.Grid1->EditRow(), 2);
    EXPECT_EQ(f.Grid1->EditColumn(), 7);
    f.Grid1->CancelEdit();

    // "Neue Datenzeile hinzufügen" presses the add button only while it is enabled.
    f.cmdDatensatzHinzufügen->setEnabled(false);
    G().KontextmenüGrid = QStringLiteral("Grid1");
    f.mnuPopUp[5]->trigger();
    EXPECT_FALSE(f.Grid1->NewRowOpen());
    f.cmdDatensatzHinzufügen->setEnabled(true);
    G().KontextmenüGrid = QStringLiteral("Grid1");
    f.mnuPopUp[5]->trigger();
    EXPECT_TRUE(f.Grid1->NewRowOpen());
    // Drops the opened new row before the delete part.
    f.Grid1->DiscardNewRow();

    // "Zeile löschen" deletes the selected rows through the grid's question.
    f.Grid1->setSelection({1, 2});
    G().KontextmenüGrid = QStringLiteral("Grid1");
    dialoge->expectMsgBox(MsgAnswer::Yes);
    // Deletes rows 1 and 2 after the Yes, so one of three rows is left.
    f.mnuPopUp[1]->trigger();
    EXPECT_EQ(f.Grid1->Rows(), 1);
}

TEST_F(Ansichten, ContextMenuOfTheFirstNameGrid) {
    DataGrid& vn = *f.sevGridVN;
    vn.AddColumn("Typ", "Typ");
    vn.AddColumn("Vorname", "Vorname");
    // A row is given as tab-separated cells, type then first name.
    vn.AddRow("m\tHans");
    f.Grid1->AddRow();
    f.Grid1->setCell(1, Sp::checkdruck, QStringLiteral("Falsch"));
    f.Grid1->setSelection({1});
    // Items 2 and 3 act only for Grid1. With the first-name grid recorded they leave Grid1's row
    // alone but still clear the record.
    for (int i : {2, 3}) {
        G().KontextmenüGrid = QStringLiteral("sevGridVN");
        mnuPopUp_Click(f, i);
        EXPECT_EQ(zelle(1, Sp::checkdruck), QStringLiteral("Falsch"));
        EXPECT_EQ(G().KontextmenüGrid, QString());
    }
    G().KontextmenüGrid = QStringLiteral("sevGridVN");
    // Item 5 adds a row to the first-name grid, not to Grid1.
    mnuPopUp_Click(f, 5);
    EXPECT_EQ(vn.Rows(), 2);
    // Without a recorded grid nothing happens.
    mnuPopUp_Click(f, 5);
    EXPECT_EQ(vn.Rows(), 2);
    // Grid1 gets no new row either.
    EXPECT_FALSE(f.Grid1->NewRowOpen());
}
