/*
 * Tests the first-name list. VornamenAusText splits text into (Typ, Vorname) rows. VornamenLaden
 * fills the form's sevGridVN from a file, and VornamenlisteGeladen reports whether the list counts
 * as loaded. The fixture gives each test a fresh temporary folder and a fresh form. schreibe
 * writes raw bytes into that folder, and zeilen flattens the grid into "Typ|Vorname|Fehler"
 * strings so whole lists compare in one check.
 */
#include "frame/FormZarvento.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "frame/Vorgaben.h"
#include "race/Vornamen.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Only the first two ";" fields are kept ("M;Max;;x;y" keeps M and Max). A line without ";" is all
// Typ, an empty inner line gives an empty row, a final line end adds no row, and empty text gives
// no rows.
TEST(VornamenText, Rows) {
    struct Fall {
        QString text;
        std::vector<VornamenZeile> erwartet;
    };
    const Fall faelle[] = {
        {"m;Anna;\r\nw;Berta;\r\n", {{"m", "Anna"}, {"w", "Berta"}}},
        {"w;Berta;Vorname passt nicht zum Geschlecht in Anmeldung\r\n", {{"w", "Berta"}}},
        {"m;Max", {{"m", "Max"}}},
        {"Otto\r\n", {{"Otto", ""}}},
        {"m;Anna\n\nw;Eva\n", {{"m", "Anna"}, {"", ""}, {"w", "Eva"}}},
        {"M;Max;;x;y", {{"M", "Max"}}},
        {"", {}},
    };
    // The input text is streamed into the failure message so a failing case can be told apart.
    for (const Fall& fall : faelle)
        EXPECT_EQ(VornamenAusText(fall.text), fall.erwartet) << fall.text.toStdString();
}

class VornamenLadenTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp stops the test before the body runs. A new form per test keeps grid
    // state from carrying over between tests.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        f = std::make_unique<FormZarvento>();
    }
    QString schreibe(const QString& name, const QByteArray& bytes) {
        const QString pfad = dir.filePath(name);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_TRUE(textfile::writeBytes(pfad, bytes));
        return pfad;
    }
    QStringList zeilen() const {
        QStringList z;
        const DataGrid& g = *f->sevGridVN;
        // Grid rows are 1-based, up to and including Rows().
        for (int r = 1; r <= g.Rows(); ++r)
            z << g.Cell(r, "Typ") + "|" + g.Cell(r, "Vorname") + "|" + g.Cell(r, "Fehler");
        return z;
    }

    QTemporaryDir dir;
    std::unique_ptr<FormZarvento> f;
};

TEST_F(VornamenLadenTest, NormalFileSortedWithEmptyFehler) {
    const QString pfad = schreibe("Vorname.txt",
                                  "w;Eva;\r\nm;Otto;Vorname passt nicht zum Geschlecht in Anmeldung\r\n"
                                  "\r\nm;Anton;\r\nM;Max;\r\nw;Anna\r\nKarl\r\n");
    // The flag is off before any load attempt.
    EXPECT_FALSE(VornamenlisteGeladen(*f));
    ASSERT_TRUE(VornamenLaden(*f, pfad));
    EXPECT_TRUE(VornamenlisteGeladen(*f));
    const DataGrid& g = *f->sevGridVN;
    ASSERT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.Column(1).key, "Typ");
    EXPECT_EQ(g.Column(1).caption, "Typ");
    EXPECT_EQ(g.Column(1).width, 800);
    EXPECT_EQ(g.Column(2).key, "Vorname");
    EXPECT_EQ(g.Column(2).width, 3000);
    EXPECT_EQ(g.Column(3).key, "Fehler");
    EXPECT_EQ(g.Column(3).width, 4000);
    // By Typ then Vorname (case-insensitive fold, equal folds by exact text), empty row last;
    // a line without ";" is all Typ.
    EXPECT_EQ(zeilen(), QStringList({"Karl||", "M|Max|", "m|Anton|", "m|Otto|", "w|Anna|", "w|Eva|", "||"}));
    // After a load the first row is current and the highlight colour is set.
    EXPECT_EQ(g.CurrentRow(), 1);
    EXPECT_EQ(g.HighlightColor(), 0xC0E0FF);
    // The grid's own settings stay.
    EXPECT_EQ(g.Caption(), "Prüfung Vornamen");
}

TEST_F(VornamenLadenTest, LoadingTwiceGivesTheSameList) {
    const QString pfad = schreibe("Vorname.txt", "m;Otto;\r\nw;Eva;\r\n");
    ASSERT_TRUE(VornamenLaden(*f, pfad));
    const QStringList erstes = zeilen();
    ASSERT_TRUE(VornamenLaden(*f, pfad));
    EXPECT_EQ(f->sevGridVN->Cols(), 3);
    EXPECT_EQ(zeilen(), erstes);
}

// The names are written as raw single bytes. The expected letters and the order Joël, Jörg, Jürgen
// show both how the loader decodes them and how it sorts them.
TEST_F(VornamenLadenTest, UmlautsInWindows1252) {
    const QString pfad = schreibe("Vorname.txt", "m;J\xfcrgen;\r\nm;J\xf6rg;\r\nw;Gr\xe4te;\r\nm;Jo\xebl;\r\n");
    ASSERT_TRUE(VornamenLaden(*f, pfad));
    EXPECT_EQ(zeilen(), QStringList({"m|Joël|", "m|Jörg|", "m|Jürgen|", "w|Gräte|"}));
}

TEST_F(VornamenLadenTest, UnreadableOrMissingFileKeepsTheList) {
    const QString pfad = schreibe("Vorname.txt", "m;Otto;\r\n");
    ASSERT_TRUE(VornamenLaden(*f, pfad));
    const QStringList vorher = zeilen();

    // A folder with the file's name exists but cannot be read as text. The failed load must keep
    // the earlier rows and the three columns.
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner.txt"));
    EXPECT_FALSE(VornamenLaden(*f, dir.filePath("ordner.txt")));
    EXPECT_EQ(zeilen(), vorher);
    EXPECT_EQ(f->sevGridVN->Cols(), 3);

    // A missing file also fails without touching the list, and the flag stays on from the earlier
    // successful load.
    EXPECT_FALSE(VornamenLaden(*f, dir.filePath("fehlt.txt")));
    EXPECT_EQ(zeilen(), vorher);
    EXPECT_TRUE(VornamenlisteGeladen(*f));
}

TEST_F(VornamenLadenTest, UnreadableFileLeavesTheFlagOff) {
    // With only the unreadable entry and no earlier load, the flag stays off and the grid has no
    // rows. Contrast the missing-file case below.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Vorname.txt"));
    EXPECT_FALSE(VornamenLaden(*f, dir.filePath("Vorname.txt")));
    EXPECT_FALSE(VornamenlisteGeladen(*f));
    EXPECT_EQ(f->sevGridVN->Rows(), 0);
}

TEST_F(VornamenLadenTest, NoFileAtAllCountsAsLoaded) {
    // Nothing can be lost by writing the list where no file was.
    EXPECT_FALSE(VornamenLaden(*f, dir.filePath("Vorname.txt")));
    EXPECT_TRUE(VornamenlisteGeladen(*f));
}

// The file is written in lower case and asked for with a capital V. The test expects the loader to
// find it either way.
TEST_F(VornamenLadenTest, CaseVariantIsTheSameFile) {
    schreibe("vorname.txt", "w;Eva;\r\n");
    ASSERT_TRUE(VornamenLaden(*f, dir.filePath("Vorname.txt")));
    EXPECT_EQ(zeilen(), QStringList({"w|Eva|"}));
    EXPECT_TRUE(VornamenlisteGeladen(*f));
}
