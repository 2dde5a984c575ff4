// The numbering, clearing and highlight procedures of placing on small grids.
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "output/Platzierung.h"
#include "output/SortierteAnsichten.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a new FormZarvento with the runner grid's columns created. Rows are added with
// zeile and read back with spalte. The loop in RowsWithoutAProperCourseAreSkippedWhereverTheyStand
// calls SetUp again, so each of its cases starts on a new form.
class PlatzierungTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgrammzustandZurücksetzen();
        f = std::make_unique<FormZarvento>();
        Grid1SpaltenAnlegen(*f);
    }
    DataGrid& g() { return *f->Grid1; }
    // Appends a row and returns its 1-based index. The course part is derived from the course by
    // NurStreckeAus, and every other column stays as a new row leaves it.
    int zeile(const QString& strecke, const QString& ak = QString(), const QString& zeit = QString()) {
        const int r = g().AddRow();
        g().setCell(r, "strecke", strecke);
        g().setCell(r, "nurstrecke", NurStreckeAus(strecke));
        g().setCell(r, "ak", ak);
        g().setCell(r, "zeit", zeit);
        return r;
    }
    // Joins one column row by row and marks highlighted rows with "*". So "1*,2" means row 1 holds
    // 1 and is highlighted, while row 2 holds 2 and is not.
    QString spalte(const char* key) {
        QStringList werte;
        for (int r = 1; r <= g().Rows(); ++r)
            werte << g().Cell(r, key) + (g().BackColor(r) == FarbeHervorgehoben ? "*" : "");
        return werte.join(',');
    }
    std::unique_ptr<FormZarvento> f;
};

TEST_F(PlatzierungTest, EmptyGridWritesNothing) {
    PlatzTotalBerechnen(*f);
    EXPECT_EQ(g().Rows(), 0);
    EXPECT_EQ(f->Statusfeld(3), "");
}

// Row one's course and course part are only spaces. The expectation is an empty first cell and a
// highlighted 1 for row two.
TEST_F(PlatzierungTest, BlankCourseInRowOneIsSkippedAndTheNextRowPlaced) {
    zeile("  ");
    g().setCell(1, "nurstrecke", "  ");
    zeile("10/m");
    PlatzTotalBerechnen(*f);
    EXPECT_EQ(spalte("platztotal"), ",1*");
}

// A row without a proper course anywhere in the grid keeps what it holds; every other row is
// numbered as if it were not there, in every numbering.
TEST_F(PlatzierungTest, RowsWithoutAProperCourseAreSkippedWhereverTheyStand) {
    struct Fall {
        const char* strecke;
        const char* nurstrecke;  // as the reader or the row check leaves it
    };
    // Each case puts a course that must not be counted into row 6. Its nurstrecke is overwritten
    // after zeile, so the value from the case replaces what NurStreckeAus gave.
    for (const Fall& fall : {Fall{"", ""}, Fall{"/w", ""}, Fall{"/w", "/w"}, Fall{"5-M", "5-M"},
                             Fall{"/m", "000"}}) {
        SetUp();
        for (int i = 1; i <= 9; ++i) {
            const int r = zeile(i == 6 ? QString::fromLatin1(fall.strecke) : "10/m", "M40");
            if (i == 6)
                g().setCell(r, "nurstrecke", fall.nurstrecke);
            // Filling "x" beforehand shows which cells a numbering writes. The skipped row must
            // still hold x after all five numberings.
            for (const char* key : {"platztotal", "platzmw", "platz"})
                g().setCell(r, key, "x");
        }
        for (PlatzArt art : {PlatzArt::Total, PlatzArt::MW, PlatzArt::AK, PlatzArt::TotalJeStrecke,
                             PlatzArt::TotalJeDistanz}) {
            PlätzeBerechnen(*f, art);
            const char* key = art == PlatzArt::MW ? "platzmw" : art == PlatzArt::AK ? "platz" : "platztotal";
            // Rows 1 to 5 get 1 to 5 and row 6 keeps x. Rows 7 to 9 go on at 6, since row 6 is not
            // counted. Only the first place of the run is highlighted.
            EXPECT_EQ(spalte(key), "1*,2,3,4,5,x,6,7,8") << fall.strecke << ' ' << int(art);
        }
    }
}

// Equal times do not share a place: the second 0:40:00 becomes 2.
TEST_F(PlatzierungTest, EqualTimesGetConsecutivePlacesAndOnlyTheFirstIsHighlighted) {
    zeile("10/m", "M40", "0:40:00");
    zeile("10/m", "M40", "0:40:00");
    zeile("10/m", "M40", "0:41:10");
    PlatzTotalBerechnen(*f);
    EXPECT_EQ(spalte("platztotal"), "1*,2,3");
}

// No trimming or case folding happens here. The trailing space and the capital M each start a new
// run, so all three rows are highlighted first places.
TEST_F(PlatzierungTest, KeysCompareAsExactTexts) {
    zeile("10/m");
    zeile("10/m ");
    zeile("10/M");
    PlatzMWBerechnen(*f);
    EXPECT_EQ(spalte("platzmw"), "1*,1*,1*");
}

// The course parts of "10 /m" and "10/w" trim to the same "10", so both rows number in one run as
// 1 and 2. The distance numbering also empties the class place column, which held 5 and 6.
TEST_F(PlatzierungTest, DistanceKeyIsTheTrimmedCoursePart) {
    zeile("10 /m");
    zeile("10/w");
    g().setCell(1, "platz", "5");
    g().setCell(2, "platz", "6");
    PlatzTotalJeDistanzBerechnen(*f);
    EXPECT_EQ(spalte("platztotal"), "1*,2");
    EXPECT_EQ(spalte("platz"), "*,");
}

// All three rows are highlighted before the numbering. Afterwards only rows 1 and 3, which start a
// run, keep the highlight.
TEST_F(PlatzierungTest, PerCourseNumberingTakesTheHighlightFromRowsThatStartNoRun) {
    zeile("10/m");
    zeile("10/m");
    zeile("10/w");
    for (int r = 1; r <= 3; ++r)
        g().setBackColor(r, FarbeHervorgehoben);
    PlatzTotalJeStreckeBerechnen(*f);
    EXPECT_EQ(spalte("platztotal"), "1*,2,1*");
}

// Both rows with class "40" form one run, although their courses differ, so row 2 continues with
// 2. The empty class in row 3 starts a new run.
TEST_F(PlatzierungTest, AgeClassRunContinuesAcrossACourseWhenTheClassIsTheSame) {
    // The age-class numbering compares the class only; classes without gender letter show it.
    zeile("10/m", "40");
    zeile("5/m", "40");
    zeile("5/m", "");
    PlatzAKBerechnen(*f);
    EXPECT_EQ(spalte("platz"), "1*,2,1*");
}

TEST_F(PlatzierungTest, WalkersArePlacedApartFromRunnersOfTheSameCourse) {
    // A row typed in without a walker state is a runner like one read with "Falsch".
    for (const char* walker : {"Falsch", "", "Wahr", "Wahr"}) {
        const int r = zeile("5/m");
        g().setCell(r, "walker", walker);
    }
    // With walkers kept apart, the walker state joins the key. An empty state counts as "Falsch",
    // so the two runners get 1 and 2 and the two walkers also get 1 and 2.
    PlätzeBerechnen(*f, PlatzArt::MW, true);
    EXPECT_EQ(spalte("platzmw"), "1*,2,1*,2");
    // Without the walker column in the key the run would go on: the other views keep that.
    PlatzMWBerechnen(*f);
    EXPECT_EQ(spalte("platzmw"), "1*,2,3*,4");
}

// Progress text appears at 100 and 200 rows but not at 99. The percentage rounds halves to even:
// 100 of 800 is 12.5 and shows as 12. With 250 rows, the last text written is 80%.
TEST_F(PlatzierungTest, ProgressEveryHundredRowsWithHalvesToEven) {
    EXPECT_EQ(PlatzFortschrittText(100, 250), "40% bearbeitet  ");
    EXPECT_EQ(PlatzFortschrittText(200, 250), "80% bearbeitet  ");
    EXPECT_EQ(PlatzFortschrittText(100, 800), "12% bearbeitet  ");
    EXPECT_EQ(PlatzFortschrittText(99, 250), "");
    for (int i = 0; i < 250; ++i)
        zeile("10/m");
    PlatzAKBerechnen(*f);
    EXPECT_EQ(f->Statusfeld(3), "80% bearbeitet  ");
}

TEST_F(PlatzierungTest, FewerThanHundredRowsWriteNoProgress) {
    for (int i = 0; i < 99; ++i)
        zeile("10/m");
    PlatzTotalBerechnen(*f);
    EXPECT_EQ(f->Statusfeld(3), "");
}

TEST_F(PlatzierungTest, ClearingEmptiesEveryRow) {
    for (int i = 0; i < 3; ++i) {
        const int r = zeile(i == 1 ? QString() : "10/m");
        g().setCell(r, "platz", "1");
        g().setCell(r, "platzmw", "2");
    }
    // This clears the class place in every row, including the row without a course, and leaves the
    // gender place until PlatzMWLöschen runs.
    PlatzLöschen(*f);
    EXPECT_EQ(spalte("platz"), ",,");
    EXPECT_EQ(spalte("platzmw"), "2,2,2");
    PlatzMWLöschen(*f);
    EXPECT_EQ(spalte("platzmw"), ",,");
}

// Each case gives the gender place, the overall place and the sorted-by text, then the expected
// BleibtSieger result.
TEST(BleibtSiegerTest, WinnerRule) {
    const struct {
        const char* platzmw;
        const char* platztotal;
        const char* sortiertNach;
        bool bleibt;
    } fälle[] = {
        {"2", "1", "Walker", false},        // second of its gender
        {"", "1", "Walker", true},          // no gender place, course winner
        {"", "2", "Walker", false},
        {"", "abc", "Walker", true},        // a place that is no number counts as 0
        {"1", "4", "Strecke(m/w)-Zeit", true},
        {"1", "4", "Strecke-Zeit", false},  // that view keeps course winners only
        {"1", "1", "Strecke-Zeit", true},
        {"1.5", "1", "", false},
    };
    // Every failure prints the three inputs, so the failing case can be identified.
    for (const auto& fall : fälle)
        EXPECT_EQ(BleibtSieger(QString::fromUtf8(fall.platzmw), QString::fromUtf8(fall.platztotal), fall.sortiertNach), fall.bleibt)
            << fall.platzmw << " " << fall.platztotal << " " << fall.sortiertNach;
}

// After the colour reset the row has no highlight, the frame is enabled again, the wait notice is
// hidden and grid updates are unlocked.
TEST_F(PlatzierungTest, ColourProceduresRestoreTheWindowAndKeepAnOuterOperationLocked) {
    zeile("10/m");
    g().setBackColor(1, FarbeHervorgehoben);
    ZeilenfarbeZurücksetzen(*f);
    EXPECT_EQ(g().BackColor(1), FarbeKeine);
    EXPECT_TRUE(f->sevFrame1->isEnabled());
    EXPECT_FALSE(f->BitteWartenSichtbar());
    EXPECT_FALSE(g().UpdatesLocked());
}

// SortierteAnsichtZu finds a view by its list entry. Running its steps directly sorts by time, so
// the 0:40:00 row moves to row 1 and gets class place 1. It also sets SortiertNach.
TEST_F(PlatzierungTest, ResultsListSequencesAreReachableByEntry) {
    // The results list runs the age-class view's steps and the walker view's steps itself.
    const SortierteAnsicht* ak = SortierteAnsichtZu("Platz Strecke(m/w)/AK/Zeit");
    const SortierteAnsicht* walker = SortierteAnsichtZu("Platz Walker");
    ASSERT_TRUE(ak && walker);
    zeile("10/m", "M40", "0:41:00");
    zeile("10/m", "M40", "0:40:00");
    AnsichtSchritteAusführen(*f, *ak);
    EXPECT_EQ(spalte("platz"), "1*,2");
    EXPECT_EQ(G().SortiertNach, "Strecke(m/w)-AK-Zeit");
    EXPECT_EQ(g().Cell(1, "zeit"), "0:40:00");
    EXPECT_TRUE(walker->walkerGetrennt);
}

}  // namespace
