// Searching the runner grid by name and bib: hits and misses, umlauts, Enter on a hit and on
// a miss, the next match, the bib search and its stepping.
#include "Grid1Fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace grid1test;

namespace {

// Builds twelve runners on course "10/m", and row n gets bib n, so the bib cases below can use one
// number both as the bib and as the row it must find.
class Suchen : public Grid1Fixture {
protected:
    void SetUp() override {
        Grid1Fixture::SetUp();
        // Twelve rows, so that a hit can stand as the fourth visible row.
        const char* namen[] = {"Arndt, Ida", "Becker, Jan", "Müller, Hans", "Mueller, Max", "Schulz, Eva",
                               "Müller, Hansjörg", "Klaus, Tim", "Lorenz, Ute", "Otto, Paul", "Peters, Anna",
                               "Quast, Lena", "Zander, Sören"};
        // Counts up once per row, so bibs run 1 to 12 in row order.
        int bib = 1;
        for (const char* n : namen) {
            const int r = zeile({{"strecke", "10/m"}, {"namevorname", n}, {"jahr", "1980"}});
            f.Grid1->setCell(r, Sp::startnummer, QString::number(bib++));
        }
    }
};

// One case of the name table: the label shown by SCOPED_TRACE, the text put into the name box, and
// the expected row.
struct NamensFall {
    const char* name;
    const char* getippt;
    int treffer;  // row found, 0 for none
};

} // namespace

// The cases show that the name search matches a case-insensitive prefix. "Mü" finds row 3 and not
// "Mueller" in row 4, because ü and ue stay different. A leading blank is part of the text, so "
// Arndt" misses. Empty text lands on row 1.
TEST_F(Suchen, NamePrefixTable) {
    const NamensFall fälle[] = {
        {"leer: erste Zeile", "", 1},
        {"Anfang", "Sch", 5},
        {"klein geschrieben", "schulz", 5},
        {"Umlaut", "Mü", 3},
        {"Umlaut groß", "MÜLLER, HANSJ", 6},
        {"ue ist kein ü", "mueller", 4},
        {"Müller ist nicht Mueller", "Müller, M", 0},
        {"Blank zählt", " Arndt", 0},
        {"kein Treffer", "Xaver", 0},
        {"ganzer Name", "Zander, Sören", 12},
    };
    for (const NamensFall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        // The remembered hit is set to row 2 before each step, because the "-" search may itself
        // move it. Every case then starts from the same last hit, and a miss must show row 2.
        G().AnmeldungZeile = 2;
        // Row 9 is away from most expected rows, so a search that leaves the cursor alone fails
        // the check.
        f.Grid1->setCurrentRow(9);
        f.txtSucheName->setText(QStringLiteral("-"));  // a change for every case
        G().AnmeldungZeile = 2;
        f.txtSucheName->setText(QString::fromUtf8(fall.getippt));
        // AnmeldungGefunden holds only whether this search hit, not the row.
        EXPECT_EQ(G().AnmeldungGefunden, fall.treffer > 0);
        // A miss shows the last hit again.
        const int gezeigt = fall.treffer > 0 ? fall.treffer : 2;
        EXPECT_EQ(f.Grid1->CurrentRow(), gezeigt);
        // A hit is placed as the fourth visible row, clamped to the first row: hit 5 gives top 2,
        // hit 3 gives top 1 (not 0), and hit 12 gives top 9.
        EXPECT_EQ(f.Grid1->TopRow(), qMax(1, gezeigt - 3));
        EXPECT_EQ(G().AnmeldungZeile, gezeigt);
        // Every search, hit or miss, leaves the no-highlight box checked.
        EXPECT_TRUE(f.CheckNoHighlight->isChecked());
    }
}

TEST_F(Suchen, EnterOnAHitEditsTheCourseOnAMissOpensANewRowWithTheName) {
    zeigen();
    f.txtSucheName->setFocus();
    // tippen types key by key, so the search runs after each character, as it does for a user.
    tippen(f.txtSucheName, QStringLiteral("Otto"));
    ASSERT_TRUE(G().AnmeldungGefunden);
    QTest::keyClick(f.txtSucheName, Qt::Key_Return);
    EXPECT_EQ(f.Grid1->EditState(), 1);
    // "Otto, Paul" is the ninth name. A hit opens the course column of that row for editing.
    EXPECT_EQ(f.Grid1->EditRow(), 9);
    EXPECT_EQ(f.Grid1->EditColumn(), int(Sp::strecke));
    // No row is added on a hit.
    EXPECT_EQ(f.Grid1->Rows(), 12);
    // Ends the edit so the second half starts with no open cell.
    f.Grid1->CancelEdit();

    f.txtSucheName->setFocus();
    // Selecting first makes the typed name replace "Otto" rather than append to it.
    f.txtSucheName->selectAll();
    tippen(f.txtSucheName, QStringLiteral("Neumann, Nele"));
    ASSERT_FALSE(G().AnmeldungGefunden);
    QTest::keyClick(f.txtSucheName, Qt::Key_Return);
    // On a miss, Enter opens a new row with the typed name already in it and the cursor on the
    // course column.
    ASSERT_TRUE(f.Grid1->NewRowOpen());
    EXPECT_EQ(f.Grid1->NewRowCell(Sp::namevorname), QStringLiteral("Neumann, Nele"));
    EXPECT_EQ(f.Grid1->NewRowColumn(), int(Sp::strecke));
    // The name stays selected in the box, so the next typing replaces it.
    EXPECT_EQ(f.txtSucheName->selectedText(), QStringLiteral("Neumann, Nele"));
}

TEST_F(Suchen, NextMatchGoesOnAndSaysWhenThereIsNoMore) {
    // "müller" first matches row 3, "Müller, Hans". Row 4, "Mueller, Max", is skipped because ue
    // is not ü.
    f.txtSucheName->setText(QStringLiteral("müller"));
    ASSERT_EQ(f.Grid1->CurrentRow(), 3);
    f.cmdNächsterDatensatzName->click();
    // The next match is row 6, "Müller, Hansjörg".
    EXPECT_EQ(f.Grid1->CurrentRow(), 6);
    EXPECT_EQ(G().AnmeldungZeile, 3);  // the next match leaves the remembered hit
    // A third "müller" does not exist, so the second click must show a message; its answer is
    // queued here.
    dialoge->expectMsgBox(MsgAnswer::OK);
    f.cmdNächsterDatensatzName->click();
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Kein weiterer Eintrag gefunden!"));
    // After the message the cursor stays on the last match.
    EXPECT_EQ(f.Grid1->CurrentRow(), 6);
}

// Bib search by typing and by the plus and minus buttons. Each case starts on row 5, so only a
// search can produce the expected row.
TEST_F(Suchen, BibSearchAndStepping) {
    // One case: the box text before, the button pressed, the box text expected after, and the
    // expected row.
    struct Fall {
        const char* name;
        const char* box;
        const char* knopf;  // "+", "-" or "" (typed)
        const char* danach;
        int zeile;
    };
    // Bib 12 plus one gives 13, which nobody has, so row 1. Minus stops at 1. Plus on an empty box
    // gives 1. "7a" plus gives 8, so only the leading number counts. "1" finds bib 1 in row 1, not
    // rows 10 to 12, whose bibs merely begin with 1.
    const Fall fälle[] = {
        {"Treffer", "7", "", "7", 7},
        {"kein Treffer: Zeile 1", "99", "", "99", 1},
        {"kein Präfix", "1", "", "1", 1},
        {"plus", "7", "+", "8", 8},
        {"minus", "7", "-", "6", 6},
        {"plus am Ende", "12", "+", "13", 1},
        {"minus bei 1", "1", "-", "1", 1},
        {"minus leer", "", "-", "", 1},
        {"plus leer", "", "+", "1", 1},
        {"plus mit Text", "7a", "+", "8", 8},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        // Row 5 matches none of the expected rows, so a search that leaves the cursor alone fails
        // the check.
        f.Grid1->setCurrentRow(5);
        f.txtSucheStartnummer->setText(QString::fromUtf8(fall.box));
        if (QString::fromUtf8(fall.knopf) == QLatin1String("+"))
            f.cmdNächsterDatensatzSNr->click();
        else if (QString::fromUtf8(fall.knopf) == QLatin1String("-"))
            f.cmdVorherDatensatzSNr->click();
        else
            f.Grid1->setCurrentRow(5), txtSucheStartnummer_Change(f);
        EXPECT_EQ(f.txtSucheStartnummer->text(), QString::fromUtf8(fall.danach));
        // An empty box with minus changes nothing, so there is no row to check.
        if (QString::fromUtf8(fall.box).isEmpty() && QString::fromUtf8(fall.knopf) == QLatin1String("-"))
            continue;  // nothing changed, nothing searched
        EXPECT_EQ(f.Grid1->CurrentRow(), fall.zeile);
    }
}

// Both a mouse click and Enter in the bib box clear its text, ready for a new bib.
TEST_F(Suchen, ClickOrEnterEmptiesTheBibBox) {
    zeigen();
    f.txtSucheStartnummer->setText(QStringLiteral("7"));
    QTest::mouseClick(f.txtSucheStartnummer, Qt::LeftButton);
    EXPECT_EQ(f.txtSucheStartnummer->text(), QString());
    f.txtSucheStartnummer->setText(QStringLiteral("7"));
    QTest::keyClick(f.txtSucheStartnummer, Qt::Key_Return);
    EXPECT_EQ(f.txtSucheStartnummer->text(), QString());
}

// Moving focus back into the name box, with automatic saving on, writes the database file.
TEST_F(Suchen, ReturnToTheNameBoxSavesWhenAutomaticSavingIsOn) {
    zeigen();
    f.CheckAutomSpeichernDatenbank->setChecked(true);
    G().DatenbankDatei = pfad(QStringLiteral("lauf.csv"));
    G().DatenbankDirektSpeichern = true;
    // Focus goes to the bib box first, so the name box then really gains focus, this time with the
    // tab reason.
    f.txtSucheStartnummer->setFocus(Qt::OtherFocusReason);
    f.txtSucheName->setFocus(Qt::TabFocusReason);
    // Lets the focus change and the save it starts run before the file is checked.
    QApplication::processEvents();
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("lauf.csv"))));
}

// The grid's own search line looks only in the column given by setSearchColumn.
TEST_F(Suchen, GridSearchLineJumpsToTheFirstMatchOfItsColumn) {
    f.Grid1->setSearchColumn(Sp::namevorname);
    f.Grid1->setCurrentRow(2);
    // "pet" matches "Peters, Anna" in row 10, whatever row was current before.
    f.Grid1->setSearchText(QStringLiteral("pet"));
    EXPECT_EQ(f.Grid1->CurrentRow(), 10);
    f.Grid1->setSearchText(QStringLiteral("xyz"));
    // A miss leaves the cursor on the previous match.
    EXPECT_EQ(f.Grid1->CurrentRow(), 10);
}

TEST_F(Suchen, ABibNobodyHasLeavesTheGridWhereItWasScrolled) {
    // Fills the grid to 300 rows, so row 150 can be scrolled to the top.
    for (int i = 13; i <= 300; ++i)
        zeile({{"strecke", "10/m"}, {"namevorname", "Weiter, Läufer"}});
    zeigen();
    f.Grid1->setTopRow(150);
    QApplication::processEvents();
    const int oben = tabelle()->rowAt(0);
    // rowAt counts from 0, so view row 149 is grid row 150.
    ASSERT_EQ(oben, 149);
    QTest::mouseClick(f.txtSucheStartnummer, Qt::LeftButton);
    tippen(f.txtSucheStartnummer, QStringLiteral("0815"));  // no prefix of it is a bib either
    QApplication::processEvents();
    // A miss puts the current row back to 1 without scrolling the view there.
    EXPECT_EQ(f.Grid1->CurrentRow(), 1);
    EXPECT_EQ(tabelle()->rowAt(0), oben);
    // A hit still scrolls to its row.
    f.txtSucheStartnummer->setText(QStringLiteral("7"));
    QApplication::processEvents();
    EXPECT_EQ(f.Grid1->CurrentRow(), 7);
    // Bib 7 is in row 7, shown as the fourth visible row, so view index 3 (grid row 4) is on top.
    EXPECT_EQ(tabelle()->rowAt(0), 3);
}

// A grid a little longer than its window: a hit in the last rows asks for a top row beyond
// the end. The first row shown must still stand whole under the header, not half hidden.
TEST_F(Suchen, AHitNearTheEndLeavesTheFirstRowShownWhole) {
    zeigen();
    QTableView* t = tabelle();
    // Rows are added until the vertical scroll bar first has a range, so the grid is only a little
    // longer than its window.
    while (t->verticalScrollBar()->maximum() < 1) {
        zeile({{"strecke", "10/m"}, {"namevorname", "Weiter, Läufer"}});
        QApplication::processEvents();
    }
    // Rows before the final row. "Ende, Letzte" becomes row letzte + 1.
    const int letzte = f.Grid1->Rows();
    zeile({{"strecke", "10/m"}, {"namevorname", "Ende, Letzte"}});
    QApplication::processEvents();
    const int höhe = t->rowHeight(0);
    // If the viewport height were a whole number of rows, no row could be cut, and the test would
    // prove nothing.
    ASSERT_NE(t->viewport()->height() % höhe, 0) << "a window that shows whole rows only hides nothing";
    // Jumps to the end, back to the top, and to the end again, so the scroll to the end is checked
    // both first and after a move away.
    for (const char* name : {"Ende", "Arndt", "Ende"}) {
        SCOPED_TRACE(name);
        f.txtSucheName->setText(QString::fromUtf8(name));
        QApplication::processEvents();
        const int oben = t->rowAt(0);
        // A top row that starts at viewport position 0 is shown whole.
        EXPECT_EQ(t->rowViewportPosition(oben), 0) << "row " << oben + 1 << " is cut at the top";
        // The hit in the last row shows whole too.
        const QRect treffer = t->visualRect(f.Grid1->index(f.Grid1->CurrentRow() - 1, Sp::namevorname - 1));
        EXPECT_GE(treffer.top(), 0);
        EXPECT_LE(treffer.bottom(), t->viewport()->height() - 1);
    }
    // The last search, "Ende", lands on the added last row.
    EXPECT_EQ(f.Grid1->CurrentRow(), letzte + 1);
}
