/*
 * Tests how an age-class definition text becomes a table with one row per age, and how ages are
 * looked up in that table. Each entry has the form "from-to_label", and entries are separated by
 * semicolons or line breaks. tabelleAusDefinition parses the text with bounds on ages, rows and
 * entries, and can report a cut and the part it read. GlobaleAKAusTabelle and GlobaleAKErmitteln
 * give a label for an age, or "-1" when the age is not in the table. The grid tests go through the
 * form: the text box is read, written back in one-line form, and turned into sevGridGlobalAK rows.
 */
#include "frame/FormZarvento.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "race/GlobaleAK.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "support/Fallname.h"
#include <memory>

namespace {

// Builds expected rows, one for each age from von to bis inclusive, all with the same label. For
// example, bereich(30, 31, "A") gives {30, "A"} and {31, "A"}; if von is above bis, the result is
// empty.
GlobaleAKTabelle bereich(qint32 von, qint32 bis, const QString& text) {
    GlobaleAKTabelle t;
    for (qint32 a = von; a <= bis; ++a)
        t.push_back({a, text});
    return t;
}

// Appends b after a, keeping the order in which the parser adds overlapping entries.
GlobaleAKTabelle verbunden(GlobaleAKTabelle a, const GlobaleAKTabelle& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// The standard definition spans ages 6 to 99, which gives 99 - 6 + 1 = 94 rows; ages 5 and 100 lie
// outside and give "-1".
TEST(GlobaleAKDefinition, StandardDefinitionGives94RowsFor6To99) {
    const GlobaleAKTabelle t = tabelleAusDefinition(FormZarvento::StandardGlobaleAKDefinition());
    ASSERT_EQ(t.size(), 94u);
    for (size_t i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].alter, qint32(6 + i));
    EXPECT_EQ(t.front().text, "06/09");
    EXPECT_EQ(GlobaleAKAusTabelle(t, 10), "10/11");
    EXPECT_EQ(GlobaleAKAusTabelle(t, 29), "20");
    EXPECT_EQ(GlobaleAKAusTabelle(t, 30), "30");
    EXPECT_EQ(GlobaleAKAusTabelle(t, 44), "40");
    EXPECT_EQ(t.back().text, "90");
    EXPECT_EQ(GlobaleAKAusTabelle(t, 5), "-1");
    EXPECT_EQ(GlobaleAKAusTabelle(t, 100), "-1");
}

struct DefinitionFall {
    const char* name;
    QString definition;
    GlobaleAKTabelle erwartet;
};

// Lets gtest print a failing case by its name and definition text instead of raw bytes.
void PrintTo(const DefinitionFall& f, std::ostream* os) {
    *os << f.name << ": «" << f.definition.toStdString() << "»";
}

class GlobaleAKDefinitionTabelle : public ::testing::TestWithParam<DefinitionFall> {};

TEST_P(GlobaleAKDefinitionTabelle, Rows) {
    EXPECT_EQ(tabelleAusDefinition(GetParam().definition), GetParam().erwartet) << GetParam().name;
}

// Each case is named by Fallname from its index and description. The halves case shows bounds
// rounded half to even: 9.5 becomes 10 and 10.5 becomes 10, so only age 10 remains.
INSTANTIATE_TEST_SUITE_P(
    Faelle, GlobaleAKDefinitionTabelle,
    ::testing::Values(
        DefinitionFall{"leading zeros dropped, label kept", "06-09_06/09", bereich(6, 9, "06/09")},
        DefinitionFall{"overlap keeps both rows in entry order", "30-34_30; 32-40_X",
                       verbunden(bereich(30, 34, "30"), bereich(32, 40, "X"))},
        DefinitionFall{"reversed range adds nothing", "50-30_X", {}},
        DefinitionFall{"single age without dash", "30_30", bereich(30, 30, "30")},
        DefinitionFall{"empty definition", "", {}},
        DefinitionFall{"empty entries are skipped", ";30-31_A;; ;", bereich(30, 31, "A")},
        DefinitionFall{"line break separates entries", "06-09_06/09\r\n10-11_10/11",
                       verbunden(bereich(6, 9, "06/09"), bereich(10, 11, "10/11"))},
        DefinitionFall{"LF alone separates too", "06-09_06/09\n10-11_10/11\n",
                       verbunden(bereich(6, 9, "06/09"), bereich(10, 11, "10/11"))},
        DefinitionFall{"entry without underscore is its own label", "40", bereich(40, 40, "40")},
        DefinitionFall{"no number counts as age 0", "X", bereich(0, 0, "X")},
        DefinitionFall{"blanks around parts", "  30 - 31 _ A  ", bereich(30, 31, "A")},
        DefinitionFall{"halves round to even", "9.5-10.5_Y", bereich(10, 10, "Y")},
        DefinitionFall{"range cut at the highest age", "90-999_90", bereich(90, HöchstesAlterGlobaleAK, "90")},
        DefinitionFall{"huge range cut, no overflow", "0-99999999999_X", bereich(0, HöchstesAlterGlobaleAK, "X")},
        DefinitionFall{"range beyond the highest age adds nothing", "200-300_X", {}}),
    [](const ::testing::TestParamInfo<DefinitionFall>& info) { return Fallname(info.index, info.param.name); });

// Each 0-150 entry is first cut at the highest age, and the 200 entries together still overflow
// the row bound, so the table stops at HöchsteZeilenGlobaleAK.
TEST(GlobaleAKDefinition, TableIsBoundedForHugeDefinitions) {
    QString definition;
    for (int i = 0; i < 200; ++i)
        definition += QStringLiteral("0-150_A;");
    EXPECT_EQ(tabelleAusDefinition(definition).size(), HöchsteZeilenGlobaleAK);
}

TEST(GlobaleAKDefinition, EntriesAreBoundedEvenWhenTheyAddNoRows) {
    // Builds leere entries that add no rows, since 50-30 is reversed, followed by one real entry,
    // 30_30.
    const auto definition = [](int leere) {
        QString text;
        for (int i = 0; i < leere; ++i)
            text += QStringLiteral("50-30_X;");
        return text + QStringLiteral("30_30");
    };
    bool gekürzt = true;
    QString gelesen;
    // 9999 empty entries plus 30_30 make 10000 entries, which are read whole without a cut.
    EXPECT_EQ(tabelleAusDefinition(definition(9999), &gekürzt, &gelesen), bereich(30, 30, "30"));
    EXPECT_FALSE(gekürzt);
    EXPECT_EQ(gelesen, definition(9999));
    tabelleAusDefinition(definition(10000), &gekürzt, &gelesen);
    // Each "50-30_X;" is 8 characters, so the read part is the first 10000 entries without the
    // final ';'.
    EXPECT_EQ(gelesen, definition(10000).left(8 * 10000 - 1));  // up to the last entry read
    // Empty entries are no entries.
    EXPECT_EQ(tabelleAusDefinition(QString(20000, QLatin1Char(';')) + "30_30", &gekürzt), bereich(30, 30, "30"));
    EXPECT_FALSE(gekürzt);
    // The entry bound is reached before 30_30, so the table is empty and the cut is reported.
    EXPECT_TRUE(tabelleAusDefinition(definition(10000), &gekürzt).empty());
    EXPECT_TRUE(gekürzt);
    EXPECT_TRUE(tabelleAusDefinition(definition(1000000), &gekürzt).empty());
    EXPECT_TRUE(gekürzt);

    // The row bound reports the cut too; a table that just fills it does not.
    QString voll;
    // These hundred entries exactly fill the row bound, which is not a cut; one more entry with a
    // row is.
    for (int i = 0; i < 100; ++i)
        voll += QStringLiteral("1-100_A;");
    EXPECT_EQ(tabelleAusDefinition(voll, &gekürzt).size(), HöchsteZeilenGlobaleAK);
    EXPECT_FALSE(gekürzt);
    EXPECT_EQ(tabelleAusDefinition(voll + "7_B", &gekürzt).size(), HöchsteZeilenGlobaleAK);
    EXPECT_TRUE(gekürzt);
}

// Line breaks become "; " and leading or trailing ones are dropped, while text without breaks,
// trailing blanks included, is left unchanged. A break next to an existing ';' becomes a blank
// instead of a second separator.
TEST(GlobaleAKDefinition, OneLineForm) {
    const std::pair<QString, QString> faelle[] = {
        {"06-09_06/09; 10-11_10/11  ", "06-09_06/09; 10-11_10/11  "},  // no line break: unchanged
        {"06-09_06/09; 90-99_90\r\n", "06-09_06/09; 90-99_90"},
        {"06-09_06/09\r\n10-11_10/11", "06-09_06/09; 10-11_10/11"},
        {"06-09_06/09;\n10-11_10/11", "06-09_06/09; 10-11_10/11"},
        {"06-09_06/09\n;10-11_10/11", "06-09_06/09 ;10-11_10/11"},
        {"\n\n30_30\n\n", "30_30"},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(GlobaleAKDefinitionEinzeilig(ein), aus) << ein.toStdString();
}

// definition() writes the text into the form's box and rebuilds the grid from it.
class GlobaleAKGrid : public ::testing::Test {
protected:
    void SetUp() override { f = std::make_unique<FormZarvento>(); }
    void definition(const QString& text) {
        f->txtDefGlobalAK->setPlainText(text);
        GlobaleAKTabelleAufbauen(*f);
    }
    std::unique_ptr<FormZarvento> f;
};

// The definition holds exactly HöchsteEinträgeGlobaleAK entries before 40_40, so 40_40 lies past
// the cut, and age 40 gives "-1".
TEST_F(GlobaleAKGrid, AnOversizedDefinitionIsCutWithAWarning) {
    GlobaleAKSpaltenAnlegen(*f);
    QString gelesen = QStringLiteral("30_30");
    for (std::size_t i = 1; i < HöchsteEinträgeGlobaleAK; ++i)
        gelesen += QStringLiteral("; 50-30_X");
    ScopedScriptedDialogs dialoge;
    dialoge->expectMsgBox(MsgAnswer::OK);
    definition(gelesen + QStringLiteral("; 40_40; 50-30_X; 50-30_X"));
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_EQ(dialoge->lastCall().prompt, AKDefinitionZuGroßText());
    EXPECT_EQ(dialoge->lastCall().title, "AK-Definition");
    EXPECT_EQ(f->sevGridGlobalAK->Rows(), 1);
    EXPECT_EQ(GlobaleAKErmitteln(*f, 30), "30");
    EXPECT_EQ(GlobaleAKErmitteln(*f, 40), "-1");
    // The box keeps what was read; the next rebuild reads it whole, without a warning.
    EXPECT_EQ(f->txtDefGlobalAK->toPlainText(), gelesen);
    GlobaleAKTabelleAufbauen(*f);
    EXPECT_EQ(dialoge->calls().size(), 1);
    EXPECT_EQ(f->sevGridGlobalAK->Rows(), 1);
}

TEST_F(GlobaleAKGrid, ColumnsAsTheTableShowsThem) {
    GlobaleAKSpaltenAnlegen(*f);
    // Creating the columns twice still leaves two columns.
    GlobaleAKSpaltenAnlegen(*f);
    const DataGrid& g = *f->sevGridGlobalAK;
    ASSERT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.Column(1).key, "AK");
    EXPECT_EQ(g.Column(1).caption, "Alter");
    EXPECT_EQ(g.Column(2).key, "Text");
    EXPECT_EQ(g.Column(2).caption, "AK");
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(g.Column(c).width, 600);
        EXPECT_EQ(g.Column(c).alignment, 2);
        EXPECT_EQ(g.Column(c).headerAlignment, 2);
        EXPECT_EQ(g.Column(c).kind, GridColumn::Text);
        EXPECT_TRUE(g.Column(c).visible);
    }
}

TEST_F(GlobaleAKGrid, StandardDefinitionAtStartUp) {
    GlobaleAKSpaltenAnlegen(*f);
    // The window starts with the standard definition and a line break after it.
    ASSERT_TRUE(f->txtDefGlobalAK->toPlainText().endsWith(QLatin1Char('\n')));
    GlobaleAKTabelleAufbauen(*f);
    EXPECT_EQ(f->txtDefGlobalAK->toPlainText(), FormZarvento::StandardGlobaleAKDefinition());
    const DataGrid& g = *f->sevGridGlobalAK;
    ASSERT_EQ(g.Rows(), 94);
    EXPECT_EQ(g.Cell(1, "AK"), "6");
    EXPECT_EQ(g.Cell(1, "Text"), "06/09");
    EXPECT_EQ(g.Cell(94, "AK"), "99");
    EXPECT_EQ(g.Cell(94, "Text"), "90");

    // Besides the class edges, these cases cover zero, negative and largest int ages.
    const std::pair<qint32, QString> faelle[] = {
        {5, "-1"}, {6, "06/09"}, {9, "06/09"}, {10, "10/11"}, {19, "18/19"}, {20, "20"}, {29, "20"},
        {34, "30"}, {35, "35"}, {89, "85"}, {90, "90"}, {99, "90"}, {100, "-1"}, {0, "-1"}, {-3, "-1"},
        {2147483647, "-1"}};
    for (const auto& [alter, text] : faelle)
        EXPECT_EQ(GlobaleAKErmitteln(*f, alter), text) << alter;
}

TEST_F(GlobaleAKGrid, RebuildReplacesRowsAndFirstEntryWins) {
    GlobaleAKSpaltenAnlegen(*f);
    GlobaleAKTabelleAufbauen(*f);
    definition(QStringLiteral("30-34_30; 32-40_X"));
    // The rebuild replaced the 94 standard rows: 30-34 gives 5 rows and 32-40 gives 9, 14 in all.
    // Age 33 lies in both entries and gets the first entry's label.
    EXPECT_EQ(f->sevGridGlobalAK->Rows(), 14);
    EXPECT_EQ(GlobaleAKErmitteln(*f, 33), "30");
    EXPECT_EQ(GlobaleAKErmitteln(*f, 36), "X");
    EXPECT_EQ(GlobaleAKErmitteln(*f, 6), "-1");
}

TEST_F(GlobaleAKGrid, EmptyDefinitionGivesNoClass) {
    GlobaleAKSpaltenAnlegen(*f);
    definition(QString());
    EXPECT_EQ(f->sevGridGlobalAK->Rows(), 0);
    EXPECT_EQ(GlobaleAKErmitteln(*f, 0), "-1");
    EXPECT_EQ(GlobaleAKErmitteln(*f, 40), "-1");
}

TEST_F(GlobaleAKGrid, TwoTypedLinesStayTwoEntries) {
    GlobaleAKSpaltenAnlegen(*f);
    definition(QStringLiteral("06-09_06/09\n10-11_10/11"));
    // The typed line break is written back as "; ".
    EXPECT_EQ(f->txtDefGlobalAK->toPlainText(), "06-09_06/09; 10-11_10/11");
    EXPECT_EQ(GlobaleAKErmitteln(*f, 9), "06/09");
    EXPECT_EQ(GlobaleAKErmitteln(*f, 10), "10/11");
    EXPECT_EQ(GlobaleAKErmitteln(*f, 11), "10/11");
}

// Without columns or a rebuild, the lookup still answers "-1".
TEST_F(GlobaleAKGrid, LookupWithoutTableGivesNoClass) {
    EXPECT_EQ(GlobaleAKErmitteln(*f, 30), "-1");
}
