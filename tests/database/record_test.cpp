/*
 * Checks the runner record layer: the twenty grid columns that SpaltenAnlegen builds, the layout
 * AnzeigeNachEinlesen restores after reading, the helpers that derive course, walker mark, sex,
 * birth year and time checks from cell text, and the selection colour taken from the current row's
 * remark. Each test builds its own DataGrid or FormZarvento, so no state passes between tests. The
 * grid tests create the columns before adding rows, because a row is tab-separated text whose
 * fields fill columns 1 to 20 in creation order.
 */
#include "record/Läuferdatensatz.h"
#include "frame/FormZarvento.h"
#include "platform/grid/DataGrid.h"
#include "race/Zeilenprüfung.h"

#include <gtest/gtest.h>

namespace {

// Walks columns in display order, not creation order, and skips hidden ones, so the list matches
// what the user sees after columns were moved or hidden.
QStringList sichtbareÜberschriften(const DataGrid& grid) {
    QStringList titel;
    for (int nummer : grid.DisplayOrder())
        if (grid.Column(nummer).visible)
            titel << grid.Column(nummer).caption;
    return titel;
}

} // namespace

TEST(Läuferdatensatz, TwentyColumnsInCreationOrderWithTheirArguments) {
    DataGrid grid;
    SpaltenAnlegen(grid);
    ASSERT_EQ(grid.Cols(), 20);
    // Column numbers start at 1, so keys[n - 1] pairs each list entry with its column.
    const QStringList keys{"checkdruck", "platz",      "startnummer", "strecke",  "namevorname",
                           "jahr",       "vereinort",  "zeit",        "ak",       "platzmw",
                           "fehler",     "platztotal", "nurstrecke",  "gedruckt", "walker",
                           "name_bike",  "name_run",   "bike_time",   "run_time", "end_time"};
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(grid.Column(n).key, keys[n - 1]);
        EXPECT_EQ(LäuferSpaltenKey(n), keys[n - 1]);
    }
    EXPECT_EQ(grid.Column(Sp::startnummer).caption, QStringLiteral("Start-Nr"));
    EXPECT_EQ(grid.Column(Sp::startnummer).width, 750);
    EXPECT_TRUE(grid.Column(Sp::startnummer).numericSort);
    EXPECT_TRUE(grid.Column(Sp::platz).numericSort);
    EXPECT_TRUE(grid.Column(Sp::platzmw).numericSort);
    EXPECT_TRUE(grid.Column(Sp::platztotal).numericSort);
    EXPECT_FALSE(grid.Column(Sp::jahr).numericSort);
    EXPECT_EQ(grid.Column(Sp::checkdruck).kind, GridColumn::CheckBox);
    EXPECT_EQ(grid.Column(Sp::strecke).kind, GridColumn::CourseList);
    EXPECT_EQ(grid.Column(Sp::vereinort).kind, GridColumn::ClubList);
    EXPECT_EQ(grid.Column(Sp::nurstrecke).caption, QStringLiteral("Strecke"));
    EXPECT_FALSE(grid.Column(Sp::nurstrecke).visible);
    EXPECT_EQ(grid.Column(Sp::namevorname).alignment, 0);
    EXPECT_EQ(grid.Column(Sp::zeit).alignment, 2);
    // Numbers outside 1..20 give an empty key; 0 and 21 probe both sides of the range.
    EXPECT_EQ(LäuferSpaltenKey(0), QString());
    EXPECT_EQ(LäuferSpaltenKey(21), QString());

    // Building them again, as a second reading does, keeps one column per key.
    SpaltenAnlegen(grid);
    EXPECT_EQ(grid.Cols(), 20);
}

TEST(Läuferdatensatz, DisplayAfterReadingAndRowTextOrder) {
    DataGrid grid;
    SpaltenAnlegen(grid);
    // Twenty fields, one per column in creation order; the last three, "1\t2\t3", fill bike_time,
    // run_time and end_time, which the endsWith check below relies on.
    grid.AddRow(QStringLiteral("Wahr\t1\t12\t10/m\tMeier, Hans\t1980\tSV Nord\t0:45:12\tM40\t1\t\t1\t10\tFalsch\tFalsch\tb\tr\t1\t2\t3"));
    const QString vorher = grid.RowText(1);
    // Quick entry or a duathlon view moved and hid columns.
    grid.setColumnPosition(Sp::end_time, 1);
    grid.setColumnVisible(Sp::namevorname, false);
    grid.setColumnVisible(Sp::bike_time, true);

    AnzeigeNachEinlesen(grid);
    EXPECT_EQ(sichtbareÜberschriften(grid),
              (QStringList{"", "Strecke", "AK", "Platz AK", "Zeit", "Platz m/w", "Platz total", "Name, Vorname", "Jahr",
                           "Verein, Ort", "Start-Nr", "Fehlerbeschreibung", "gedruckt"}));
    // The thirteen visible captions above are columns 1, 4, 9, 2, 8, 10, 12, 5, 6, 7, 3, 11 and
    // 14; 13 (nurstrecke) and 15 to 20 keep their places but are hidden, so the bike_time shown
    // before is hidden again.
    const std::vector<int> erwartet{1, 4, 9, 2, 8, 10, 12, 5, 6, 7, 3, 11, 13, 14, 15, 16, 17, 18, 19, 20};
    EXPECT_EQ(grid.DisplayOrder(), erwartet);
    // Moving and hiding never changes the order of a row's text.
    EXPECT_EQ(grid.RowText(1), vorher);
    EXPECT_TRUE(grid.RowText(1).startsWith(QStringLiteral("Wahr\t1\t12\t")));
    EXPECT_TRUE(grid.RowText(1).endsWith(QStringLiteral("\t3")));
}

TEST(Läuferdatensatz, CellRules) {
    const struct {
        const char* strecke;
        const char* nur;
    } strecken[] = {{"10/m", "10"}, {"/m", ""}, {"10", ""}, {"", ""}, {"Team/Mix/x", "Team"}, {" /w", " "}};
    for (const auto& s : strecken)
        EXPECT_EQ(NurStreckeAus(QString::fromUtf8(s.strecke)), QString::fromUtf8(s.nur)) << s.strecke;

    // Only a trailing "(Walker)" with capital W gives "Wahr"; the mark in front, in lower case, or
    // an empty name gives "Falsch".
    EXPECT_EQ(WalkerTextAus(QStringLiteral("Meier, Eva (Walker)")), QStringLiteral("Wahr"));
    EXPECT_EQ(WalkerTextAus(QStringLiteral("(Walker) Meier, Eva")), QStringLiteral("Falsch"));
    EXPECT_EQ(WalkerTextAus(QStringLiteral("Meier, Eva (walker)")), QStringLiteral("Falsch"));
    EXPECT_EQ(WalkerTextAus(QString()), QStringLiteral("Falsch"));

    // The letter after the slash counts in either case and comes back upper case; any other letter
    // or an empty course gives a null QChar.
    EXPECT_EQ(GeschlechtDerStrecke(QStringLiteral("10/w")), QChar(u'W'));
    EXPECT_EQ(GeschlechtDerStrecke(QStringLiteral("10/M")), QChar(u'M'));
    EXPECT_TRUE(GeschlechtDerStrecke(QStringLiteral("10/x")).isNull());
    EXPECT_TRUE(GeschlechtDerStrecke(QString()).isNull());
}

TEST(Läuferdatensatz, BirthYear) {
    const struct {
        const char* jahr;
        qint32 geburtsjahr;
    } fälle[] = {
        {"1980", 1980},       {"12.05.1980", 1980}, {" 1 9 8 0 ", 1980}, {"1980,7", 1980},
        {"1979.5", 0},        {"", 0},              {"abc", 0},          {"12.05.", 0},
        {"2147483647", 2147483647},
        // A year that does not fit a whole number counts as none.
        {"2147483648", 0},    {"99999999999999999999", 0}, {"01.01.99999999999", 0},
    };
    // A plain year or the year at the end of a date counts, and blanks inside are dropped;
    // "1980,7" still gives 1980 but "1979.5" gives 0. The largest qint32, 2147483647, is kept,
    // while one more gives 0.
    for (const auto& fall : fälle)
        EXPECT_EQ(GeburtsjahrAus(QString::fromUtf8(fall.jahr)), fall.geburtsjahr) << fall.jahr;
}

TEST(Läuferdatensatz, MinutesAndSecondsAreReadByFields) {
    const struct {
        const char* zeit;
        bool zuGroß;
    } fälle[] = {{"0:61:10", true},   {"0:45:60", true},   {"0:59:59", false}, {"0:25:30,5", false},
                 {"0:25:59,9", false}, {"0:25:59.9", false}, {"12:30:15", false}, {"12:75:15", true}, {"1:02", false},
                 {"75", false},        {"ohne", false},     {"", false},        {"0:5:7", false},
                 // Exactly 60 is one too many, in either field.
                 {"0:60:00", true},    {"0:59:60", true},   {"1:60:59", true},  {"0:60", true},
                 {"0:00:60,0", true}};
    // A minutes or seconds field of 60 or more is flagged, also with fractional seconds
    // "0:00:60,0", while "0:25:59,9" is not; text that is no time, or is empty, is never flagged.
    for (const auto& fall : fälle)
        EXPECT_EQ(MinutenOderSekundenÜber59(QString::fromUtf8(fall.zeit)), fall.zuGroß) << fall.zeit;
}

TEST(Läuferdatensatz, SelectionColourFollowsTheCurrentRowsRemark) {
    DataGrid grid;
    SpaltenAnlegen(grid);
    // Ten tabs put the remark into column 11, fehler: row 1 holds "Zeit" and row 2 holds "?AK".
    grid.AddRow(QStringLiteral("\t\t\t\t\t\t\t\t\t\tZeit"));
    grid.AddRow(QStringLiteral("\t\t\t\t\t\t\t\t\t\t?AK"));
    grid.setCurrentRow(1);
    SelForeColorNachAktuellerZeile(grid);
    EXPECT_EQ(grid.SelForeColor(), 0);
    grid.setCurrentRow(2);
    SelForeColorNachAktuellerZeile(grid);
    // In these two cases the remark "Zeit" gives colour 0 and the remark "?AK" gives 255, each
    // read after setting the current row and calling the helper again.
    EXPECT_EQ(grid.SelForeColor(), 255);
}

TEST(Läuferdatensatz, Grid1GetsTheColumns) {
    FormZarvento f;
    Grid1SpaltenAnlegen(f);
    EXPECT_EQ(f.Grid1->Cols(), 20);
    // The key was created as "end_time", so looking it up as "END_TIME" shows that ColumnNumber
    // ignores case.
    EXPECT_EQ(f.Grid1->ColumnNumber(QStringLiteral("END_TIME")), 20);
}
