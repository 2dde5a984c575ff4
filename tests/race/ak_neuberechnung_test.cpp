// The age-class recomputation over a runner grid, the reference-year check and question, and
// the locking of the global age-class definition.
#include "record/Läuferdatensatz.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "race/AKZuordnung.h"
#include "race/GlobaleAK.h"
#include "race/GlobaleAKBedienung.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One runner row as the tests feed it. Fields left out of a brace initializer stay empty, and
// textfarbe stays 0.
struct Läufer {
    QString jahr, startnummer, strecke, zeit, ak, fehler;
    int textfarbe = 0;
};

// Appends a row with the given fields and returns its 1-based number. The name is made from that
// number. The three placement cells get non-empty values and the back colour gets 0x80FFFF, so a
// recompute can be seen to empty the placements and reset the colour to -1.
int anfügen(DataGrid& grid, const Läufer& l) {
    const int r = grid.AddRow();
    grid.setCell(r, "jahr", l.jahr);
    grid.setCell(r, "startnummer", l.startnummer);
    grid.setCell(r, "strecke", l.strecke);
    grid.setCell(r, "zeit", l.zeit);
    grid.setCell(r, "ak", l.ak);
    grid.setCell(r, "fehler", l.fehler);
    grid.setCell(r, "namevorname", QStringLiteral("Läufer %1").arg(r));
    grid.setCell(r, "platz", "3");
    grid.setCell(r, "platzmw", "4");
    grid.setCell(r, "platztotal", "5");
    grid.setForeColor(r, l.textfarbe);
    grid.setBackColor(r, 0x80FFFF);
    return r;
}

// A table grid as sevGridGlobalAK holds it, built from a definition.
void tabelleFüllen(DataGrid& tabelle, const QString& definition) {
    // Column 1 holds the age and column 2 the class text, in the order they are added. The later
    // setCell calls address them by these numbers.
    tabelle.AddColumn("AK", "Alter", 600, 2, true, 1, 2);
    tabelle.AddColumn("Text", "AK", 600, 2, true, 1, 2);
    for (const GlobaleAKZeile& z : tabelleAusDefinition(definition)) {
        const int r = tabelle.AddRow();
        tabelle.setCell(r, 1, QString::number(z.alter));
        tabelle.setCell(r, 2, z.text);
    }
}

}  // namespace

// A bare four-digit year or a full date gives the year. Month and year alone, a decimal, empty
// text or letters give 0. A leading blank is accepted and trailing letters after the digits are
// dropped. A two-digit year stays as written: "1.1.80" gives 80, not 1980.
TEST(Geburtsjahr, FromYearOrBirthDate) {
    const std::pair<QString, qint32> faelle[] = {
        {"1975", 1975}, {"12.05.1975", 1975}, {"05.1975", 0}, {"1975.5", 0}, {"", 0}, {"abc", 0},
        {" 1980", 1980}, {"1980a", 1980}, {"1.1.80", 80}, {"2.3.1999x", 1999}};
    for (const auto& [jahr, erwartet] : faelle)
        EXPECT_EQ(GeburtsjahrAus(jahr), erwartet) << jahr.toStdString();
}

// The definition has overlapping ranges (30-34 and 32-40) and a range written with a leading zero.
// Every age from -2 to 160 must get the same class from the lookup as from the table search. An
// age of 2^40, beyond qint32, gives "-1".
TEST(AKNachschlagTest, SameAnswersAsTheTableSearch) {
    FormZarvento f;
    GlobaleAKSpaltenAnlegen(f);
    f.txtDefGlobalAK->setPlainText(QStringLiteral("30-34_30; 32-40_X; 06-09_06/09"));
    GlobaleAKTabelleAufbauen(f);
    const AKNachschlag nachschlag(*f.sevGridGlobalAK);
    for (qint64 alter = -2; alter <= 160; ++alter)
        EXPECT_EQ(nachschlag(alter), GlobaleAKErmitteln(f, qint32(alter))) << alter;
    EXPECT_EQ(nachschlag(qint64(1) << 40), "-1");
}

// With no columns the lookup finds nothing and answers "-1", the same as for an unknown age.
TEST(AKNachschlagTest, TableWithoutColumnsHasNoClass) {
    DataGrid leer;
    EXPECT_EQ(AKNachschlag(leer)(30), "-1");
}

// Reference year 2024, standard definition.
TEST(AlleAKNeuBerechnenTest, RowsAsThePartSays) {
    // In 2024, 1980 gives age 44 and the class "40"; 1975 gives age 49 and "45". A row with a bib
    // gets the upper-cased last character of its course in front of the class. A row without a bib
    // gets the bare class.
    DataGrid tabelle;
    tabelleFüllen(tabelle, FormZarvento::StandardGlobaleAKDefinition());
    DataGrid grid;
    SpaltenAnlegen(grid);
    struct Fall {
        const char* was;
        Läufer ein;
        QString ak, fehler;
        int textfarbe;
    };
    // A mark sets textfarbe 255. A row with no course and no bib gets no new mark. A year of 0 or
    // 1900 gets neither a class nor a gender letter. A row with a gender but no class keeps the
    // letter alone, as "W". A last character that is not m or w gives "?M/W".
    const Fall faelle[] = {
        {"sound row", {"1980", "12", "10/m"}, "M40", "", 0},
        {"row without bib keeps the bare label", {"1980", "", "10/m"}, "40", "", 0},
        {"bib 0 counts as none", {"1980", "0", "10/w"}, "40", "", 0},
        {"birth date", {"12.05.1975", "12", "10/w"}, "W45", "", 0},
        {"capital gender letter", {"1980", "12", "10/W"}, "W40", "", 0},
        {"month and year only: year 0", {"05.1975", "12", "10/m"}, "", "?AK", 255},
        {"no gender letter", {"1980", "12", "10/x"}, "", "?M/W", 255},
        {"no class but a woman", {"2020", "12", "10/w"}, "W", "?AK", 255},
        {"empty course with bib", {"1980", "12", ""}, "", "?M/W", 255},
        {"blank course counts as empty", {"1980", "12", "  "}, "", "?M/W", 255},
        {"nothing at all", {"", "", "", "", "alt", "?Laufdaten", 255}, "", "?Laufdaten", 255},
        {"year 1900 gets no gender step", {"1900", "12", "10/m"}, "", "?AK", 255},
        {"earlier mark stays", {"1980", "12", "10/m", "", "", "?AK", 255}, "M40", "?AK", 255},
        {"ak of before is replaced", {"1980", "12", "10/m", "", "MM40"}, "M40", "", 0},
        {"untrimmed last character counts", {"1980", "12", "10/m "}, "", "?M/W", 255},
    };
    for (const Fall& fall : faelle)
        anfügen(grid, fall.ein);

    // 7 is the number of rows newly marked in this run. The two rows that arrived with a mark keep
    // it unchanged and are not counted.
    const int marken = AlleAKNeuBerechnen(grid, AKNachschlag(tabelle), 2024);
    EXPECT_EQ(marken, 7);
    // Every row loses its old class, its placements and its back colour, whether it was marked or
    // not. Grid rows are 1-based, so case i sits in row i + 1.
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        const int r = i + 1;
        const Fall& fall = faelle[i];
        EXPECT_EQ(grid.Cell(r, "ak"), fall.ak) << fall.was;
        EXPECT_EQ(grid.Cell(r, "fehler"), fall.fehler) << fall.was;
        EXPECT_EQ(grid.ForeColor(r), fall.textfarbe) << fall.was;
        EXPECT_EQ(grid.BackColor(r), -1) << fall.was;
        for (const char* platz : {"platz", "platzmw", "platztotal"})
            EXPECT_EQ(grid.Cell(r, platz), "") << fall.was << " " << platz;
    }
}

// An empty definition has no classes at all, so the row with a course and a gender gets "?AK". The
// row with neither course nor bib stays unmarked.
TEST(AlleAKNeuBerechnenTest, EmptyDefinitionMarksEveryRowWithACourse) {
    DataGrid tabelle;
    tabelleFüllen(tabelle, QString());
    DataGrid grid;
    SpaltenAnlegen(grid);
    anfügen(grid, {"1980", "", "10/m"});
    anfügen(grid, {"1980", "", ""});
    EXPECT_EQ(AlleAKNeuBerechnen(grid, AKNachschlag(tabelle), 2024), 1);
    EXPECT_EQ(grid.Cell(1, "fehler"), "?AK");
    EXPECT_EQ(grid.Cell(2, "fehler"), "");
}

// The callback gets the 1-based row being worked on and the row count as it stands at that moment.
TEST(AlleAKNeuBerechnenTest, EachRowReportedWithTheCurrentCount) {
    DataGrid tabelle;
    tabelleFüllen(tabelle, FormZarvento::StandardGlobaleAKDefinition());
    DataGrid grid;
    SpaltenAnlegen(grid);
    for (int i = 0; i < 4; ++i)
        anfügen(grid, {"1980", "1", "5/m"});
    std::vector<std::pair<int, int>> gemeldet;
    AlleAKNeuBerechnen(grid, AKNachschlag(tabelle), 2024, [&](int z, int n) { gemeldet.push_back({z, n}); });
    EXPECT_EQ(gemeldet, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

// When the callback for row 5 runs, it cuts the grid to 8 rows. Rows 6 to 8 are still computed,
// and the next report already carries the new count.
TEST(AlleAKNeuBerechnenTest, RowsRemovedWhileEventsRunEndTheLoop) {
    DataGrid tabelle;
    tabelleFüllen(tabelle, FormZarvento::StandardGlobaleAKDefinition());
    DataGrid grid;
    SpaltenAnlegen(grid);
    for (int i = 0; i < 20; ++i)
        anfügen(grid, {"1980", "1", "5/m"});
    std::vector<std::pair<int, int>> gemeldet;
    AlleAKNeuBerechnen(grid, AKNachschlag(tabelle), 2024, [&](int z, int n) {
        gemeldet.push_back({z, n});
        if (z == 5)
            while (grid.Rows() > 8)
                grid.DeleteRow(grid.Rows());
    });
    ASSERT_EQ(grid.Rows(), 8);
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(grid.Cell(r, "ak"), "M40") << r;
    // Row 9 was asked for once more with the new count, then the loop ended.
    EXPECT_EQ(gemeldet.back(), std::make_pair(9, 8));
}

// ---- the window ------------------------------------------------------------------------------

class AKNeuberechnungFenster : public ::testing::Test {
protected:
    // Clears the global program state, wires the age-class handlers and builds the class table
    // from the form's definition. Reference year 2000, error count 3 and tab 0 are known starting
    // values, so the tests can see each of them change or stay.
    void SetUp() override {
        ProgrammzustandZurücksetzen();
        f = std::make_unique<FormZarvento>();
        verbindeGlobaleAKHandler(*f);
        GlobaleAKSpaltenAnlegen(*f);
        GlobaleAKTabelleAufbauen(*f);
        SpaltenAnlegen(*f->Grid1);
        G().Bezugsjahr = 2000;
        G().Fehleranzahl = 3;
        f->sevTabStrip1->setCurrentIndex(0);
    }
    void TearDown() override {
        // Each answer scripted by a test must have been used by a dialog.
        EXPECT_EQ(dialoge->pending(), 0);
        f.reset();
        ProgrammzustandZurücksetzen();
    }
    QStringList spalte(const char* key) const {
        QStringList s;
        for (int r = 1; r <= f->Grid1->Rows(); ++r)
            s << f->Grid1->Cell(r, key);
        return s;
    }
    // Four runners: one with a bib, one without a bib, a child born 2021 who has no class, and one
    // whose course ends in "x" and so has no gender letter.
    void läuferAnlegen() {
        anfügen(*f->Grid1, {"1980", "12", "10/m", "0:45:10"});
        anfügen(*f->Grid1, {"1990", "", "10/w", "0:40:00"});
        anfügen(*f->Grid1, {"2021", "13", "5/w", ""});
        anfügen(*f->Grid1, {"1970", "14", "10/x", "0:39:59"});
    }

    ScopedScriptedDialogs dialoge;
    std::unique_ptr<FormZarvento> f;
};

TEST_F(AKNeuberechnungFenster, YesRecomputesSortsByTimeAndReports) {
    läuferAnlegen();
    // The blanks around the year are trimmed before it is read.
    f->txtBezugsjahrAK->setText(QStringLiteral(" 2024 "));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->CmdAKNeuberechnung->click();

    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_EQ(dialoge->lastCall().prompt,
              "Das Bezugsjahr wurde geändert? Alle AK zum Jahr 2024 neu berechnen? Alle Platzierungen werden "
              "gelöscht!");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::YesNo + MsgStyle::Question);
    EXPECT_EQ(dialoge->lastCall().title, "Zarvento");
    // The year is stored as soon as the answer is given.
    EXPECT_EQ(G().Bezugsjahr, 2024);
    // Sorted by time: the empty time last.
    EXPECT_EQ(spalte("zeit"), QStringList({"0:39:59", "0:40:00", "0:45:10", ""}));
    // After sorting by time the rows are: 1970/x with no gender; 1990 without a bib, age 34, bare
    // "30"; 1980 with a bib, "M40"; and 2021, "W" with "?AK".
    EXPECT_EQ(spalte("ak"), QStringList({"", "30", "M40", "W"}));
    EXPECT_EQ(spalte("fehler"), QStringList({"?M/W", "", "", "?AK"}));
    EXPECT_EQ(spalte("platz"), QStringList({"", "", "", ""}));
    // The error count grows by the marks of this run: 3 + 2 = 5.
    EXPECT_EQ(G().Fehleranzahl, 5);  // not reset: two marks added
    EXPECT_EQ(G().SortiertNach, "Zeit");
    EXPECT_EQ(f->Statusfeld(3), "AK: 100% neu berechnet  ");
    EXPECT_EQ(f->Statusfeld(4), "AK neu berechnet  ");
    // Every part of the busy state is undone: the frame is enabled again, grid updates are
    // unlocked and no override cursor is left.
    EXPECT_TRUE(f->sevFrame1->isEnabled());
    EXPECT_FALSE(f->Grid1->UpdatesLocked());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Answering No still stores the year. 2100 is the top of the accepted range. The rows, including
// their back colour and placements, stay as they were.
TEST_F(AKNeuberechnungFenster, NoChangesNoRowButTakesTheYear) {
    läuferAnlegen();
    const QStringList vorher = {f->Grid1->RowText(1), f->Grid1->RowText(2), f->Grid1->RowText(3),
                                f->Grid1->RowText(4)};
    f->txtBezugsjahrAK->setText(QStringLiteral("2100"));
    dialoge->expectMsgBox(MsgAnswer::No);
    CmdAKNeuberechnung_Click(*f);
    EXPECT_EQ(G().Bezugsjahr, 2100);
    EXPECT_EQ(QStringList({f->Grid1->RowText(1), f->Grid1->RowText(2), f->Grid1->RowText(3), f->Grid1->RowText(4)}),
              vorher);
    EXPECT_EQ(f->Grid1->BackColor(1), 0x80FFFF);
    EXPECT_EQ(f->Statusfeld(4), "");
    EXPECT_EQ(G().Fehleranzahl, 3);
    EXPECT_EQ(f->sevTabStrip1->currentIndex(), 0);
}

// 1899 and 2101 lie just outside the range 1900 to 2100. Empty text, letters and a decimal that
// rounds below 1900 count as invalid too. Each one empties the box, switches to tab 2 and keeps
// the old year, and no question is asked.
TEST_F(AKNeuberechnungFenster, YearOutOfRangeAsksNothing) {
    läuferAnlegen();
    for (const char* jahr : {"1899", "2101", "", "abc", "1899.4"}) {
        f->sevTabStrip1->setCurrentIndex(0);
        f->txtBezugsjahrAK->setText(QString::fromLatin1(jahr));
        CmdAKNeuberechnung_Click(*f);
        EXPECT_EQ(f->sevTabStrip1->currentIndex(), 2) << jahr;
        EXPECT_EQ(f->txtBezugsjahrAK->text(), "") << jahr;
        EXPECT_EQ(G().Bezugsjahr, 2000) << jahr;
    }
    EXPECT_EQ(dialoge->calls().size(), 0);
    EXPECT_EQ(f->Grid1->Cell(1, "platz"), "3");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// 2024.5 is a half, so it rounds to the even 2024 and not to 2025.
TEST_F(AKNeuberechnungFenster, YearHalvesRoundToEven) {
    f->txtBezugsjahrAK->setText(QStringLiteral("2024.5"));
    dialoge->expectMsgBox(MsgAnswer::No);
    CmdAKNeuberechnung_Click(*f);
    EXPECT_EQ(G().Bezugsjahr, 2024);
}

// Even with no rows to work on, the question and the final status text still appear.
TEST_F(AKNeuberechnungFenster, EmptyGridStillReports) {
    f->txtBezugsjahrAK->setText(QStringLiteral("2024"));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    CmdAKNeuberechnung_Click(*f);
    EXPECT_EQ(f->Statusfeld(4), "AK neu berechnet  ");
    EXPECT_EQ(f->Grid1->Rows(), 0);
}

// A focus-out by tab asks again every time, here twice for the same year. A focus-out caused by
// window activation or a popup asks nothing.
TEST_F(AKNeuberechnungFenster, LeavingTheYearBoxAsksEachTime) {
    läuferAnlegen();
    f->txtBezugsjahrAK->setText(QStringLiteral("2024"));
    dialoge->expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::No);
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f->txtBezugsjahrAK, &weg);
    QApplication::processEvents();
    QApplication::sendEvent(f->txtBezugsjahrAK, &weg);
    QApplication::processEvents();
    EXPECT_EQ(dialoge->calls().size(), 2);
    // Focus that goes to a message box or another window is no leaving of the box.
    QFocusEvent fenster(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(f->txtBezugsjahrAK, &fenster);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(f->txtBezugsjahrAK, &popup);
    QApplication::processEvents();
    EXPECT_EQ(dialoge->calls().size(), 2);
}

// "19" lies outside the range, so leaving the box empties it and switches to tab 2, the same as
// the button does.
TEST_F(AKNeuberechnungFenster, LeavingAnInvalidYearEmptiesTheBox) {
    f->txtBezugsjahrAK->setText(QStringLiteral("19"));
    QFocusEvent weg(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(f->txtBezugsjahrAK, &weg);
    QApplication::processEvents();
    EXPECT_EQ(f->txtBezugsjahrAK->text(), "");
    EXPECT_EQ(f->sevTabStrip1->currentIndex(), 2);
}

// Destroying the form while the year box has focus must not start the question. A fresh form is
// created afterwards so that TearDown has a form to reset.
TEST_F(AKNeuberechnungFenster, ClosingTheWindowWithFocusInTheYearBoxAsksNothing) {
    f->txtBezugsjahrAK->setText(QStringLiteral("2024"));
    f->show();
    QApplication::setActiveWindow(f.get());
    f->sevTabStrip1->setCurrentIndex(2);
    f->txtBezugsjahrAK->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f->txtBezugsjahrAK->hasFocus());
    f.reset();
    QApplication::processEvents();
    EXPECT_TRUE(dialoge->calls().isEmpty());
    f = std::make_unique<FormZarvento>();
}

// The definition box starts locked. Yes unlocks it. The second click, answered No, locks it again
// without applying the edited text, so the table keeps the 94 rows built in SetUp.
TEST_F(AKNeuberechnungFenster, UnlockQuestionYesAndNo) {
    EXPECT_FALSE(f->txtDefGlobalAK->isEnabled());
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::No);
    f->cmdGlobalAK->click();
    EXPECT_TRUE(f->txtDefGlobalAK->isEnabled());
    EXPECT_EQ(dialoge->lastCall().title, "AK-Definition");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::YesNo + MsgStyle::Question);
    EXPECT_EQ(dialoge->lastCall().prompt,
              "Achtung!\r\nWollen Sie wirklich die AK-Definitionen verändern?   \r\n\r\nÄnderungen der globalen "
              "AK-Definitionen können sich auf die Ergebnisse der Laufsortierungen bzw. Lauferauswertungen "
              "auswirken und zu fehlerhaften Ergebnisse führen!   ");
    // The table is not touched by the question.
    f->txtDefGlobalAK->setPlainText(QStringLiteral("30-31_X"));
    f->cmdGlobalAK->click();
    EXPECT_FALSE(f->txtDefGlobalAK->isEnabled());
    EXPECT_EQ(f->sevGridGlobalAK->Rows(), 94);
}

// Leaving the box locks it, joins the lines with "; " and drops the empty last line, then rebuilds
// the table with one row per age. 06-09 gives 4 rows and 10-11 gives 2, so 6 in all.
TEST_F(AKNeuberechnungFenster, LeavingTheDefinitionLocksAndRebuilds) {
    f->txtDefGlobalAK->setEnabled(true);
    f->txtDefGlobalAK->setPlainText(QStringLiteral("06-09_06/09\n10-11_10/11\n"));
    QFocusEvent weg(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(f->txtDefGlobalAK, &weg);
    QApplication::processEvents();
    EXPECT_FALSE(f->txtDefGlobalAK->isEnabled());
    EXPECT_EQ(f->txtDefGlobalAK->toPlainText(), "06-09_06/09; 10-11_10/11");
    EXPECT_EQ(f->sevGridGlobalAK->Rows(), 6);
    EXPECT_EQ(GlobaleAKErmitteln(*f, 10), "10/11");
}

// The focus-out handler is called directly here. Age 44 in 2024 falls in 40-49, and the bib adds
// the "M" in front.
TEST_F(AKNeuberechnungFenster, NewDefinitionReachesTheRowsOnRecompute) {
    anfügen(*f->Grid1, {"1980", "12", "10/m"});
    f->txtDefGlobalAK->setEnabled(true);
    f->txtDefGlobalAK->setPlainText(QStringLiteral("40-49_Senior"));
    txtDefGlobalAK_LostFocus(*f);
    f->txtBezugsjahrAK->setText(QStringLiteral("2024"));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    CmdAKNeuberechnung_Click(*f);
    EXPECT_EQ(f->Grid1->Cell(1, "ak"), "MSenior");
}

// The count is held at 32767: 32766 plus two marks gives 32767, not 32768.
TEST_F(AKNeuberechnungFenster, ErrorCountHeldAtItsLargestValue) {
    G().Fehleranzahl = 32766;
    anfügen(*f->Grid1, {"1980", "12", "10/x"});
    anfügen(*f->Grid1, {"1980", "12", "10/y"});
    f->txtBezugsjahrAK->setText(QStringLiteral("2024"));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    CmdAKNeuberechnung_Click(*f);
    EXPECT_EQ(G().Fehleranzahl, 32767);
}
