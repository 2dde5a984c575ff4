// The first-name grid's questions, context-menu hand-over and search, and the list written by
// the settings writer and read back.
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/Vorgaben.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "race/Vornamen.h"
#include "race/VornamenGrid.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Builds a form, writes a five-entry first-name file into a temporary directory and loads it.
// Loading sorts by type, then by name.
class VornamenGridTest : public ::testing::Test {
protected:
    // Handlers are connected before the list is loaded so the grid's questions and menu hand-over
    // are active in every test.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ProgrammzustandZurücksetzen();
        f = std::make_unique<FormZarvento>();
        verbindeVornamenHandler(*f);
        const QString pfad = dir.filePath("Vorname.txt");
        // Each entry is type;name; with an empty third field, ended by CRLF.
        ASSERT_TRUE(textfile::writeBytes(pfad, "m;Otto;\r\nw;Eva;\r\nm;Anton;\r\nw;Berta;\r\nm;Oskar;\r\n"));
        ASSERT_TRUE(VornamenLaden(*f, pfad));
        // Sorted: m Anton, m Oskar, m Otto, w Berta, w Eva.
        ASSERT_EQ(namen(), QStringList({"Anton", "Oskar", "Otto", "Berta", "Eva"}));
    }
    // The popup menu is hidden before the form is destroyed, since
    // MouseUpHandsTheGridToTheContextMenu leaves it visible.
    void TearDown() override {
        EXPECT_EQ(dialoge->pending(), 0);
        f->MenuPopUp->hide();
        f.reset();
        ProgrammzustandZurücksetzen();
    }
    DataGrid& grid() { return *f->sevGridVN; }
    QStringList namen() const {
        QStringList z;
        for (int r = 1; r <= f->sevGridVN->Rows(); ++r)
            z << f->sevGridVN->Cell(r, "Vorname");
        return z;
    }

    QTemporaryDir dir;
    ScopedScriptedDialogs dialoge;
    // Members are destroyed in reverse order: the form goes first, then the dialog script, then
    // the directory.
    std::unique_ptr<FormZarvento> f;
};

TEST_F(VornamenGridTest, DeletingOneRowAsksWithItsNumber) {
    f->setStatusfeld(5, QStringLiteral("freie Startnummern: x"));
    grid().setCurrentRow(2);
    dialoge->expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::Yes);
    // The first answer, No, deletes nothing but still empties status panel 5. The second answer,
    // Yes, removes row 2 (Oskar) and returns 1.
    EXPECT_EQ(grid().DeleteRows(), 0);
    EXPECT_EQ(dialoge->lastCall().prompt, "2. Datensatz löschen?");
    EXPECT_EQ(dialoge->lastCall().title, "Löschen");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::YesNo + MsgStyle::Question);
    EXPECT_EQ(grid().Rows(), 5);
    EXPECT_EQ(f->Statusfeld(5), "");

    EXPECT_EQ(grid().DeleteRows(), 1);
    EXPECT_EQ(namen(), QStringList({"Anton", "Otto", "Berta", "Eva"}));
}

TEST_F(VornamenGridTest, DeletingSeveralRowsAsksWithTheirCount) {
    grid().setSelection({1, 3, 5});
    dialoge->expectMsgBox(MsgAnswer::No);
    EXPECT_EQ(grid().DeleteRows(), 0);
    EXPECT_EQ(dialoge->lastCall().prompt,
              "Achtung!\r\nEs sind 3 Datensätze selektiert.\r\n\r\nAlle selektierten Datenzeilen löschen?");
    EXPECT_EQ(grid().Rows(), 5);

    // The selection is set again before the second try. Yes removes rows 1, 3 and 5 (Anton, Otto,
    // Eva) and leaves Oskar and Berta.
    grid().setSelection({1, 3, 5});
    dialoge->expectMsgBox(MsgAnswer::Yes);
    EXPECT_EQ(grid().DeleteRows(), 3);
    EXPECT_EQ(namen(), QStringList({"Oskar", "Berta"}));
}

TEST_F(VornamenGridTest, ChangedCellIsConfirmed) {
    // Row 3 is Otto; column 1 is Typ and column 2 is Vorname.
    ASSERT_TRUE(grid().EditCell(3, 2));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    EXPECT_EQ(grid().CommitEdit(QStringLiteral("Ottokar")), 0);
    EXPECT_EQ(dialoge->lastCall().prompt, "Änderung 'Ottokar' übernehmen?");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::YesNoCancel + MsgStyle::Question);
    EXPECT_EQ(dialoge->lastCall().title, "Zarvento");
    EXPECT_EQ(grid().Cell(3, "Vorname"), "Ottokar");

    // No keeps the old text and ends the edit.
    ASSERT_TRUE(grid().EditCell(3, 2));
    dialoge->expectMsgBox(MsgAnswer::No);
    // CommitEdit returns the answer: 0 stores the text, 1 keeps the old text and ends the edit,
    // and 2 keeps editing.
    EXPECT_EQ(grid().CommitEdit(QStringLiteral("Otto")), 1);
    EXPECT_EQ(grid().Cell(3, "Vorname"), "Ottokar");
    EXPECT_EQ(grid().EditState(), 0);

    // Cancel answers 2: the grid keeps editing, nothing is stored.
    ASSERT_TRUE(grid().EditCell(3, 1));
    dialoge->expectMsgBox(MsgAnswer::Cancel);
    EXPECT_EQ(grid().CommitEdit(QStringLiteral("w")), 2);
    EXPECT_EQ(grid().Cell(3, "Typ"), "m");
    // Ends the edit left open by Cancel.
    grid().CancelEdit();
}

TEST_F(VornamenGridTest, NewRowLineAsksNothing) {
    grid().BeginNewRow(QStringLiteral("Typ"));
    // EditState 2 marks an open new row, whose cells and commit raise no question.
    ASSERT_EQ(grid().EditState(), 2);
    EXPECT_EQ(grid().userSetNewRowCell(1, QStringLiteral("w")), 0);
    EXPECT_EQ(grid().userSetNewRowCell(2, QStringLiteral("Greta")), 0);
    EXPECT_EQ(grid().CommitNewRow(), 0);
    EXPECT_EQ(dialoge->calls().size(), 0);
    EXPECT_EQ(namen().last(), "Greta");
}

TEST_F(VornamenGridTest, MouseUpHandsTheGridToTheContextMenu) {
    grid().setTag(QStringLiteral("alt"));
    ASSERT_TRUE(grid().MouseUp);
    // With third argument 1 only the grid name is handed over. With 2 the tag is set to the second
    // argument and the menu is shown.
    grid().MouseUp(2, 3, 1);
    EXPECT_EQ(G().KontextmenüGrid, "sevGridVN");
    EXPECT_EQ(grid().Tag(), "alt");
    EXPECT_FALSE(f->MenuPopUp->isVisible());

    G().KontextmenüGrid.clear();
    grid().MouseUp(2, 3, 2);
    EXPECT_EQ(G().KontextmenüGrid, "sevGridVN");
    EXPECT_EQ(grid().Tag(), "3");
    EXPECT_TRUE(f->MenuPopUp->isVisible());
}

TEST_F(VornamenGridTest, SearchMovesToTheFirstMatch) {
    grid().setCurrentRow(5);
    EXPECT_EQ(grid().SearchColumn(), VornamenSuchspalte);
    // Matching is a case-insensitive prefix test from the top: "o" finds Oskar in row 2, not
    // Anton. No match and an empty text both keep the current row.
    grid().setSearchText(QStringLiteral("o"));
    EXPECT_EQ(grid().CurrentRow(), 2);  // Oskar, case-insensitive
    grid().setSearchText(QStringLiteral("Ott"));
    EXPECT_EQ(grid().CurrentRow(), 3);
    grid().setSearchText(QStringLiteral("Zz"));
    EXPECT_EQ(grid().CurrentRow(), 3);
    grid().setSearchText(QString());
    EXPECT_EQ(grid().CurrentRow(), 3);
    // A search in another column.
    grid().setSearchColumn(1);
    grid().setSearchText(QStringLiteral("w"));
    EXPECT_EQ(grid().CurrentRow(), 4);
}

TEST_F(VornamenGridTest, SavedListReadsBackWithoutMismatchTexts) {
    // A mismatch text is stored as the third field of Berta's line and is written out.
    grid().setCell(4, "Fehler", QStringLiteral("Vorname passt nicht zum Geschlecht in Anmeldung"));
    const int neu = grid().AddRow();
    grid().setCell(neu, 1, QStringLiteral("m"));
    // "Jürgen" is written in Latin-1 (\xfc). When read back, it is sorted among the m entries and
    // its third field is empty, just like Berta's.
    grid().setCell(neu, 2, QStringLiteral("Jürgen"));
    const QString datei = dir.filePath("Kopie.vorname");
    ASSERT_TRUE(VorgabenSpeichern(*f, QString(), QString(), datei));

    QFile gelesen(datei);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    EXPECT_EQ(gelesen.readAll(),
              QByteArray("m;Anton;\r\nm;Oskar;\r\nm;Otto;\r\nw;Berta;Vorname passt nicht zum Geschlecht in "
                         "Anmeldung\r\nw;Eva;\r\nm;J\xfcrgen;\r\n"));

    FormZarvento zweites;
    ASSERT_TRUE(VornamenLaden(zweites, datei));
    QStringList zeilen;
    for (int r = 1; r <= zweites.sevGridVN->Rows(); ++r)
        zeilen << zweites.sevGridVN->RowText(r);
    EXPECT_EQ(zeilen, QStringList({"m\tAnton\t", "m\tJürgen\t", "m\tOskar\t", "m\tOtto\t", "w\tBerta\t",
                                   "w\tEva\t"}));
}

TEST_F(VornamenGridTest, UnreadableListIsNeverWrittenOverItsFile) {
    // A list that could not be read from its file does not replace that file.
    FormZarvento leer;
    const QString datei = dir.filePath("Vorname.txt");
    const QByteArray vorher = [&] {
        QFile d(datei);
        d.open(QIODevice::ReadOnly);
        return d.readAll();
    }();
    ASSERT_TRUE(VorgabenSpeichern(leer, QString(), QString(), datei));
    QFile d(datei);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_EQ(d.readAll(), vorher);
}
