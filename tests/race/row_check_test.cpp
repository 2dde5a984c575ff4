/*
 * These tests exercise the row check PrüfungLaufdaten on a fresh form's race grid, plus the plain
 * helper rules it uses. Each test appends rows with Anfügen, points both the grid's current row
 * and G().Prüfzeile at the row under check, then runs the check. It then compares the class,
 * error, bib and name cells, the row's fore color and G().Fehleranzahl against expected values.
 * Scripted dialogs answer and record every message box. Each expected box must be scripted before
 * the check runs, because TearDown fails the test if an answer is left unused or a failure was
 * recorded.
 */
#include "record/Läuferdatensatz.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "race/AKZuordnung.h"
#include "race/GlobaleAK.h"
#include "race/Zeilenprüfung.h"
#include "laeuferzeilen_testhilfe.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

using laeuferzeilen::Anfügen;

// Sets only fully checked or unchecked, never the partial state, so the code under test sees a
// plain on/off option.
void haken(QCheckBox* c, bool an) {
    c->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

class Zeilenpruefung : public ::testing::Test {
protected:
    // Program state is reset before the form is built so G() values from an earlier test cannot
    // leak in. The class columns, class table and grid columns are then built on that form, so the
    // form must exist first.
    void SetUp() override {
        ProgrammzustandZurücksetzen();
        setZeitzuordnungAlleAbfrage({});
        f = std::make_unique<FormZarvento>();
        GlobaleAKSpaltenAnlegen(*f);
        GlobaleAKTabelleAufbauen(*f);
        SpaltenAnlegen(grid());
        // The decision table's expected classes follow from this year: 1980 gives M40, 12.05.1975
        // gives W45, and 2021 finds no class.
        G().Bezugsjahr = 2024;
        // Class and gender steps start on and automatic bibs start off; tests that need other
        // settings change the boxes themselves.
        haken(f->CheckPrüfungAK, true);
        haken(f->CheckPrüfungMWzuordnen, true);
        haken(f->CheckAutoStartnummer, false);
        haken(f->CheckAutoHinzufuegen, false);
    }
    // An unused scripted answer or a recorded failure fails the test here. The hook and program
    // state are cleared again so the next test starts from the same base.
    void TearDown() override {
        EXPECT_TRUE(dialoge->failures().isEmpty()) << dialoge->failures().join("; ").toStdString();
        EXPECT_EQ(dialoge->pending(), 0);
        setZeitzuordnungAlleAbfrage({});
        ProgrammzustandZurücksetzen();
    }

    DataGrid& grid() { return *f->Grid1; }
    // Reads a cell by column key; the key is converted from Latin-1, so keys must be plain ASCII.
    QString zelle(int row, const char* key) { return grid().Cell(row, QString::fromLatin1(key)); }

    // Checks the row as the grid's events do: the row under check is the current row.
    void prüfen(int row) {
        grid().setCurrentRow(row);
        // Current row and row under check are kept equal here;
        // DuplicateSearchSkipsTheRowUnderCheckNotTheCurrentRow sets them apart on purpose.
        G().Prüfzeile = row;
        PrüfungLaufdaten(*f);
    }

    // Fills main race k with its course name, fixed range start ("von"), range end ("bis") and
    // next free bib ("frei ab"); the tests use k = 1 and 2.
    void hauptlauf(int k, const QString& strecke, const QString& von, const QString& bis, const QString& freiAb) {
        f->txtHauptlauf[size_t(k)]->setText(strecke);
        f->txtHauptlaufFestVonStartnummer[size_t(k)]->setText(von);
        f->txtHauptlaufBisStartnummer[size_t(k)]->setText(bis);
        f->txtHauptlaufVonStartnummer[size_t(k)]->setText(freiAb);
    }
    // Reads back "frei ab", which an automatically handed-out bib moves on by one.
    QString freiAb(int k) { return f->txtHauptlaufVonStartnummer[size_t(k)]->text(); }

    std::unique_ptr<FormZarvento> f;
    // Installs scripted dialogs for the whole test, so no real message box can block a run.
    ScopedScriptedDialogs dialoge;
};

// ---- the decision table -----------------------------------------------------------------------

struct Fall {
    const char* name;
    // Inputs written to the row: year or birth date, bib, course and time.
    QString jahr, bib, strecke, zeit;
    bool eingelesen = false;  // times imported
    bool klasse = true;       // class step
    bool geschlecht = true;   // gender step
    bool editorLauf = true;   // editor option "Standard: Lauf" (false: the editor is open on "Bike")
    // Class cell before the check, used by the cases with the class step switched off.
    QString akVorher;
    // Expected class and error cells after the check.
    QString ak, fehler;
    // Expected fore color: 0 for an unmarked row, 255 for a marked one.
    int farbe = 0;
    // Expected value of G().Fehleranzahl, which is reset to 0 before each case.
    int marken = 0;
};

TEST_F(Zeilenpruefung, DecisionTable) {
    // Each initializer lists the Fall fields in declaration order, so the first two booleans are
    // import and class step.
    const Fall fälle[] = {
        {"complete row", "1980", "12", "10/m", "0:45:10", false, true, true, true, "", "M40", "", 0, 0},
        {"course without bib", "1980", "", "10/m", "", false, true, true, true, "", "M40", "?Laufdaten", 255, 1},
        {"bib without course", "1980", "12", "", "", false, true, true, true, "", "", "?M/W", 255, 2},
        {"empty row", "", "", "", "", false, true, true, true, "", "", "", 0, 0},
        {"imported, no time", "1980", "12", "10/m", "", true, true, true, true, "", "M40", "?Zeit", 255, 1},
        {"no class for the age: letter alone clears", "2021", "12", "10/w", "0:25:00", false, true, true, true, "",
         "W", "", 0, 1},
        {"year 1900: no class, no letter", "1900", "12", "10/m", "0:25:00", false, true, true, true, "", "", "?AK",
         255, 1},
        {"birth date", "12.05.1975", "12", "10/w", "0:45:10", false, true, true, true, "", "W45", "", 0, 0},
        {"minutes over 59", "1980", "12", "10/m", "0:61:10", false, true, true, true, "", "M40", "?Zeit", 255, 1},
        {"seconds over 59", "1980", "12", "10/m", "0:10:75", false, true, true, true, "", "M40", "?Zeit", 255, 1},
        {"exactly 60 minutes", "1980", "12", "10/m", "0:60:00", false, true, true, true, "", "M40", "?Zeit", 255, 1},
        {"exactly 60 seconds", "1980", "12", "10/m", "0:10:60", false, true, true, true, "", "M40", "?Zeit", 255, 1},
        {"two-digit hours read by fields", "1980", "12", "10/m", "00:75:00", false, true, true, true, "", "M40",
         "?Zeit", 255, 1},
        {"two-digit hours pass", "1980", "12", "10/m", "12:30:15", false, true, true, true, "", "M40", "", 0, 0},
        {"one hour passes", "1980", "12", "10/m", "1:05:30", false, true, true, true, "", "M40", "", 0, 0},
        {"tenths of the last second pass", "1980", "12", "10/m", "0:25:59,9", false, true, true, true, "", "M40", "",
         0, 0},
        {"course without gender, editor closed", "1985", "12", "Duathlon Team/Mix", "", false, true, true, true, "",
         "", "?M/W", 255, 1},
        {"course without gender, editor on Bike", "1985", "12", "Duathlon Team/Mix", "", false, true, true, false, "",
         "35", "", 0, 0},
        {"blank after the gender letter", "1980", "12", "10/m ", "", false, true, true, true, "", "", "?M/W", 255, 1},
        {"steps off, bib without course", "1980", "12", "", "", false, false, false, true, "", "", "?Laufdaten", 255,
         1},
        {"steps off, course without bib", "1980", "", "10/m", "", false, false, false, true, "", "", "?Laufdaten",
         255, 1},
        {"steps off, neither", "1980", "", "", "", false, false, false, true, "", "", "", 0, 0},
        {"steps off, imported, no bib", "1980", "", "10/m", "", true, false, false, true, "", "", "?Zeit", 255, 1},
        {"class off, imported, no time, no year", "", "12", "10/m", "", true, false, true, true, "", "", "?Zeit", 255,
         1},
        {"class off: letter not doubled", "1980", "12", "10/m", "0:45:10", false, false, true, true, "M40", "M40", "",
         0, 0},
        {"class off: letter replaced", "1980", "12", "10/m", "0:45:10", false, false, true, true, "W40", "M40", "", 0,
         0},
        {"class off: bare label gets the letter", "1980", "12", "10/w", "0:45:10", false, false, true, true, "40",
         "W40", "", 0, 0},
        {"negative bib", "1980", "-3", "10/m", "0:45:10", false, true, true, true, "", "M40", "", 0, 0},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        // Each case starts on an empty grid with a zero mark count, so rows and counts cannot
        // carry over between cases.
        grid().ClearRows();
        G().Fehleranzahl = 0;
        G().ZeitenEingelesen = fall.eingelesen;
        haken(f->CheckPrüfungAK, fall.klasse);
        haken(f->CheckPrüfungMWzuordnen, fall.geschlecht);
        const bool editorLauf = fall.editorLauf;
        // An empty function means no hook is set. The hook answering false stands for the editor
        // open on "Bike", which lets "Duathlon Team/Mix" get class 35 without a mark.
        setZeitzuordnungAlleAbfrage(editorLauf ? std::function<bool()>() : [] { return false; });
        // The error cell is prefilled with an old remark, so every case shows the check
        // overwriting or emptying it.
        const int row = Anfügen(grid(), {{"jahr", fall.jahr},
                                         {"startnummer", fall.bib},
                                         {"strecke", fall.strecke},
                                         {"zeit", fall.zeit},
                                         {"ak", fall.akVorher},
                                         {"fehler", "alte Bemerkung"}});
        // The color is set opposite to the expected one (255 when 0 is expected, 0 otherwise), so
        // a case passes only if the check sets the color itself.
        grid().setForeColor(row, fall.farbe == 0 ? 255 : 0);
        prüfen(row);
        EXPECT_EQ(zelle(row, "ak"), fall.ak);
        EXPECT_EQ(zelle(row, "fehler"), fall.fehler);
        EXPECT_EQ(grid().ForeColor(row), fall.farbe);
        EXPECT_EQ(G().Fehleranzahl, fall.marken);
    }
}

// With the class step off, the bare label "40" gets the letter once and "Muster,Max" gets a blank
// after its comma. Three runs prove the result is stable, for example never "MM40" or a second
// blank.
TEST_F(Zeilenpruefung, CheckingAgainChangesNothing) {
    haken(f->CheckPrüfungAK, false);
    const int row = Anfügen(grid(), {{"jahr", "1980"}, {"startnummer", "12"}, {"strecke", "10/m"},
                                     {"zeit", "0:45:10"}, {"ak", "40"}, {"namevorname", "Muster,Max"}});
    for (int i = 0; i < 3; ++i)
        prüfen(row);
    EXPECT_EQ(zelle(row, "ak"), "M40");
    EXPECT_EQ(zelle(row, "namevorname"), "Muster, Max");
}

TEST_F(Zeilenpruefung, BibZeroCourseWithoutGenderNameForm) {
    // Input bib, course and name, followed by the expected bib, course-without-gender and name
    // after one check.
    struct Z {
        QString bib, strecke, name;
        QString bibDanach, nurstrecke, nameDanach;
    };
    // Examples traced: bib "0" and " 0 " are emptied while "7" stays. "Duathlon Team/Mix" gives
    // "Duathlon Team" and "10/m" gives "10", while "Run" and "5-M" stay whole. "a,b,c" becomes "a,
    // b, c", but "Muster, Max,Jr" stays as it is.
    const Z fälle[] = {
        {"0", "Duathlon Team/Mix", "Muster,Max", "", "Duathlon Team", "Muster, Max"},
        {" 0 ", "Run", "Muster, Max,Jr", "", "Run", "Muster, Max,Jr"},
        {"7", "/w", "a,b,c", "7", "/w", "a, b, c"},
        {"", "5-M", "Muster Max", "", "5-M", "Muster Max"},
        {"", "10/m", "", "", "10", ""},
    };
    for (const Z& z : fälle) {
        SCOPED_TRACE(z.strecke.toStdString());
        grid().ClearRows();
        const int row = Anfügen(grid(), {{"startnummer", z.bib}, {"strecke", z.strecke}, {"namevorname", z.name}});
        prüfen(row);
        EXPECT_EQ(zelle(row, "startnummer"), z.bibDanach);
        EXPECT_EQ(zelle(row, "nurstrecke"), z.nurstrecke);
        EXPECT_EQ(zelle(row, "namevorname"), z.nameDanach);
    }
}

TEST_F(Zeilenpruefung, PlainRules) {
    // A year comes from a bare four-digit year or a full dd.mm.yyyy date. A partial date, a
    // trailing extra field or an empty text gives 0.
    EXPECT_EQ(GeburtsjahrAus(u"12.05.1975"), 1975);
    EXPECT_EQ(GeburtsjahrAus(u"05.1975"), 0);
    EXPECT_EQ(GeburtsjahrAus(u"1975.5"), 0);
    EXPECT_EQ(GeburtsjahrAus(u""), 0);
    EXPECT_EQ(GeburtsjahrAus(u"1980"), 1980);

    // The course part before the slash plus "km" must equal the main race name, and the gender
    // letter must be lower case. So "/m" matches "km", while "10/W" and "10km/m" fail, and two
    // empty texts never match.
    EXPECT_TRUE(StreckePasstZuHauptlauf("10/m", "10km"));
    EXPECT_TRUE(StreckePasstZuHauptlauf("10/w", "10km"));
    EXPECT_FALSE(StreckePasstZuHauptlauf("10/W", "10km"));
    EXPECT_FALSE(StreckePasstZuHauptlauf("10km/m", "10km"));
    EXPECT_TRUE(StreckePasstZuHauptlauf("/m", "km"));
    EXPECT_FALSE(StreckePasstZuHauptlauf("", ""));

    // Only minutes and seconds are taken, and a decimal after a comma or a point is dropped.
    // Values over 59 come back unchanged so the row check can mark them. A text without the
    // h:mm:ss fields gives 0 and 0.
    const std::pair<QString, std::pair<int, int>> zeiten[] = {
        {"0:25:13,4", {25, 13}}, {"12:30:15", {30, 15}}, {"0:61:10", {61, 10}},
        {"0:10:75", {10, 75}},   {"ohne", {0, 0}},       {"", {0, 0}},
        {"45", {0, 0}},          {"0:59:59.9", {59, 59}},
        {"0:60:00", {60, 0}},    {"0:00:60", {0, 60}},
    };
    for (const auto& [zeit, mmss] : zeiten) {
        const Zeitfelder z = ZeitfelderAus(zeit);
        EXPECT_EQ(z.minuten, mmss.first) << zeit.toStdString();
        EXPECT_EQ(z.sekunden, mmss.second) << zeit.toStdString();
    }

    EXPECT_EQ(AkMitGeschlecht('M', "M40", false), "M40");
    EXPECT_EQ(AkMitGeschlecht('M', "", false), "M");
    EXPECT_EQ(AkMitGeschlecht('W', "40", true), "W40");
    // Run plus bike: 0:20:10.5 + 0:40:00 = 1:00:10,5, written with a decimal comma; a missing bike
    // time gives an empty end time.
    EXPECT_EQ(DuathlonEndzeit("0:20:10.5", "0:40:00"), "1:00:10,5");
    EXPECT_EQ(DuathlonEndzeit("0:20:10.5", ""), "");
    // Numbers are written without a thousands separator.
    EXPECT_EQ(ZahlAlsText(201), "201");
    EXPECT_EQ(ZahlAlsText(1000000), "1000000");
}

TEST(AkMitGeschlecht, OnlyALetterBeforeADigitOrNothingIsTheGenderLetter) {
    const struct {
        const char* fall;
        char geschlecht;
        const char* ak;
        bool neu;
        const char* erwartet;
    } fälle[] = {
        {"letter alone is replaced", 'W', "M", false, "W"},
        {"letter before the age is replaced", 'W', "M30", false, "W30"},
        {"letter before a range is replaced", 'M', "W12/13", false, "M12/13"},
        {"same letter stays single", 'M', "M40", false, "M40"},
        {"empty class gets the letter", 'M', "", false, "M"},
        {"class name beginning with M keeps it", 'W', "Mini", false, "WMini"},
        {"class name beginning with W keeps it", 'M', "Walker", false, "MWalker"},
        {"letter before a blank is part of the name", 'W', "M 30", false, "WM 30"},
        {"looked-up class always gets the letter", 'W', "40", true, "W40"},
    };
    // The case name is printed on failure because the table holds no trace of its own.
    for (const auto& fall : fälle)
        EXPECT_EQ(AkMitGeschlecht(QLatin1Char(fall.geschlecht), QString::fromUtf8(fall.ak), fall.neu),
                  QString::fromUtf8(fall.erwartet))
            << fall.fall;
}

TEST_F(Zeilenpruefung, MarkCountIsHeldAtItsLargestValue) {
    // At 32767 the mark count stays put: the row (year and bib, no course) is still marked "?M/W"
    // but not counted.
    G().Fehleranzahl = 32767;
    const int row = Anfügen(grid(), {{"jahr", "1980"}, {"startnummer", "12"}});
    prüfen(row);
    EXPECT_EQ(G().Fehleranzahl, 32767);
    EXPECT_EQ(zelle(row, "fehler"), "?M/W");
}

TEST_F(Zeilenpruefung, StatusPanelFiveEmptied) {
    // Any check empties status panel 5, which holds the free-bib text.
    f->setStatusfeld(5, "freie Startnummern: 5km von 18 bis 199");
    prüfen(Anfügen(grid(), {{"strecke", "10/m"}}));
    EXPECT_EQ(f->Statusfeld(5), "");
}

TEST_F(Zeilenpruefung, RowOutsideTheGridDoesNothing) {
    const int row = Anfügen(grid(), {{"strecke", "10/m"}, {"fehler", "x"}});
    // Rows count from 1, so with one row both 5 and 0 lie outside the grid and the row keeps its
    // old error text.
    G().Prüfzeile = 5;
    PrüfungLaufdaten(*f);
    G().Prüfzeile = 0;
    PrüfungLaufdaten(*f);
    EXPECT_EQ(zelle(row, "fehler"), "x");
}

// ---- duathlon end time ---------------------------------------------------------------------------

TEST_F(Zeilenpruefung, DuathlonEndTime) {
    // In duathlon mode the end time is the sum of run and bike; a row with only a run time has its
    // old end time emptied.
    G().Duathlonmodus = true;
    const int beide = Anfügen(grid(), {{"run_time", "0:20:10.5"}, {"bike_time", "0:40:00"}});
    const int nurRun = Anfügen(grid(), {{"run_time", "0:20:10.5"}, {"end_time", "0:50:00,0"}});
    prüfen(beide);
    prüfen(nurRun);
    EXPECT_EQ(zelle(beide, "end_time"), "1:00:10,5");
    EXPECT_EQ(zelle(nurRun, "end_time"), "");

    // With the mode off, the end time is left as it was.
    G().Duathlonmodus = false;
    const int aus = Anfügen(grid(), {{"run_time", "0:20:10.5"}, {"bike_time", "0:40:00"}, {"end_time", "alt"}});
    prüfen(aus);
    EXPECT_EQ(zelle(aus, "end_time"), "alt");
}

// ---- automatic bib ---------------------------------------------------------------------------------

TEST_F(Zeilenpruefung, AutomaticBibFromFreeAb) {
    // Both boxes must be on; AutomaticBibNeedsBothBoxes shows either one alone hands out nothing.
    haken(f->CheckAutoStartnummer, true);
    haken(f->CheckAutoHinzufuegen, true);
    // Race 1 has an empty "frei ab" and its first 5km row gets bib 1. Race 2 starts at 200 and is
    // only touched by the 10km row.
    hauptlauf(1, "5km", "1", "199", "");
    hauptlauf(2, "10km", "200", "499", "200");
    const int erste = Anfügen(grid(), {{"strecke", "5/w"}});
    prüfen(erste);
    EXPECT_EQ(zelle(erste, "startnummer"), "1");
    EXPECT_EQ(freiAb(1), "2");
    const int zweite = Anfügen(grid(), {{"strecke", "5/m"}});
    prüfen(zweite);
    EXPECT_EQ(zelle(zweite, "startnummer"), "2");
    EXPECT_EQ(freiAb(1), "3");
    EXPECT_EQ(freiAb(2), "200");
    const int zehn = Anfügen(grid(), {{"strecke", "10/m"}});
    prüfen(zehn);
    EXPECT_EQ(zelle(zehn, "startnummer"), "200");
    EXPECT_EQ(freiAb(2), "201");

    // No bib for a row that has one, a row without course, a course of no main race.
    const int mitBib = Anfügen(grid(), {{"strecke", "10/m"}, {"startnummer", "57"}});
    const int ohneStrecke = Anfügen(grid(), {{"namevorname", "Muster, Max"}});
    const int fremd = Anfügen(grid(), {{"strecke", "21/m"}});
    for (int r : {mitBib, ohneStrecke, fremd})
        prüfen(r);
    EXPECT_EQ(zelle(mitBib, "startnummer"), "57");
    EXPECT_EQ(zelle(ohneStrecke, "startnummer"), "");
    EXPECT_EQ(zelle(fremd, "startnummer"), "");
    EXPECT_EQ(freiAb(2), "201");
    EXPECT_EQ(dialoge->calls().size(), 0);
}

TEST_F(Zeilenpruefung, AutomaticBibNeedsBothBoxes) {
    hauptlauf(1, "5km", "1", "199", "5");
    // Each half of the pair is tried alone; "frei ab" stays 5 after both runs.
    for (const auto& [auto1, auto2] : {std::pair{true, false}, std::pair{false, true}}) {
        haken(f->CheckAutoStartnummer, auto1);
        haken(f->CheckAutoHinzufuegen, auto2);
        const int row = Anfügen(grid(), {{"strecke", "5/w"}});
        prüfen(row);
        EXPECT_EQ(zelle(row, "startnummer"), "");
    }
    EXPECT_EQ(freiAb(1), "5");
}

TEST_F(Zeilenpruefung, AutomaticBibPastTheRangeAsksAndHandsOutAnyway) {
    haken(f->CheckAutoStartnummer, true);
    haken(f->CheckAutoHinzufuegen, true);
    // "frei ab" 200 lies past "bis" 199, so the check asks first.
    hauptlauf(1, "5km", "1", "199", "200");
    dialoge->expectMsgBox(MsgAnswer::Cancel);
    const int row = Anfügen(grid(), {{"strecke", "5/w"}});
    prüfen(row);
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_EQ(dialoge->lastCall().prompt, "Die Startnummervorgabe mit 199 wurde überschritten!");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkCancel + MsgStyle::Exclamation);
    EXPECT_EQ(dialoge->lastCall().title, "Zarvento");
    // Even after Cancel, bib 200 is handed out and "frei ab" moves on to 201.
    EXPECT_EQ(zelle(row, "startnummer"), "200");
    EXPECT_EQ(freiAb(1), "201");

    // An empty "bis" counts as 0: every automatic bib from "frei ab" 1 on asks.
    hauptlauf(1, "5km", "1", "", "");
    dialoge->expectMsgBox(MsgAnswer::OK);
    const int zweite = Anfügen(grid(), {{"strecke", "5/m"}});
    prüfen(zweite);
    EXPECT_EQ(dialoge->calls().size(), 1);  // "frei ab" was empty: 0 is not past 0
    EXPECT_EQ(zelle(zweite, "startnummer"), "1");
    const int dritte = Anfügen(grid(), {{"strecke", "5/m"}});
    prüfen(dritte);
    EXPECT_EQ(dialoge->calls().size(), 2);
    // The empty "bis" text stands between "mit" and "wurde", which leaves two blanks in the
    // prompt.
    EXPECT_EQ(dialoge->lastCall().prompt, "Die Startnummervorgabe mit  wurde überschritten!");
    EXPECT_EQ(zelle(dritte, "startnummer"), "2");
    EXPECT_EQ(freiAb(1), "3");
}

// ---- duplicate bib -------------------------------------------------------------------------------

TEST_F(Zeilenpruefung, DuplicateBibStopsAndEmptiesTheRowUnderCheck) {
    // Eight rows with bibs 101 to 108 on course 10/m; rows 3 and 7 are then given the same bib 15.
    for (int i = 1; i <= 8; ++i)
        Anfügen(grid(), {{"startnummer", QString::number(100 + i)}, {"strecke", "10/m"}});
    grid().setCell(3, "startnummer", "15");
    grid().setCell(3, "namevorname", "Erster, Max");
    grid().setCell(3, "jahr", "1980");
    grid().setCell(3, "vereinort", "TV Morlingen");
    grid().setCell(7, "startnummer", "15");
    dialoge->expectMsgBox(MsgAnswer::OK);
    // Checking row 7 finds row 3. The box names row 3's course, name, year and club, row 7 loses
    // its bib, and row 3 keeps 15.
    prüfen(7);
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_EQ(dialoge->lastCall().prompt,
              "Startnummer 15 schon vorhanden!\n10/m - Erster, Max - 1980 - TV Morlingen\n"
              "Bitte korrigieren Sie die Daten!");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly + MsgStyle::Critical);
    EXPECT_EQ(dialoge->lastCall().title, "Stopp!");
    EXPECT_EQ(zelle(7, "startnummer"), "");
    EXPECT_EQ(zelle(3, "startnummer"), "15");

    // Checking the earlier row finds no other row now.
    prüfen(3);
    EXPECT_EQ(dialoge->calls().size(), 1);
}

TEST_F(Zeilenpruefung, DuplicateSearchSkipsTheRowUnderCheckNotTheCurrentRow) {
    // The registration window can leave another row current: the row under check must not find
    // itself and lose its bib.
    for (int i = 1; i <= 8; ++i)
        Anfügen(grid(), {{"startnummer", QString::number(100 + i)}, {"strecke", "10/m"}});
    grid().setCell(7, "startnummer", "15");
    // Row 2 is current while row 7 is checked; the search must skip row 7 by G().Prüfzeile, not
    // skip row 2.
    grid().setCurrentRow(2);
    G().Prüfzeile = 7;
    PrüfungLaufdaten(*f);
    EXPECT_EQ(dialoge->calls().size(), 0);
    EXPECT_EQ(zelle(7, "startnummer"), "15");

    // And a real duplicate in the current row is still found.
    grid().setCell(2, "startnummer", "15");
    grid().setCell(2, "namevorname", "Zweiter, Max");
    dialoge->expectMsgBox(MsgAnswer::OK);
    G().Prüfzeile = 7;
    PrüfungLaufdaten(*f);
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_TRUE(dialoge->lastCall().prompt.contains("Zweiter, Max"));
    EXPECT_EQ(zelle(7, "startnummer"), "");
    EXPECT_EQ(zelle(2, "startnummer"), "15");
}

TEST_F(Zeilenpruefung, NoDuplicateQuestionDuringTimeImportOrForOtherTexts) {
    Anfügen(grid(), {{"startnummer", "15"}, {"strecke", "10/m"}});
    const int zweite = Anfügen(grid(), {{"startnummer", "15"}, {"strecke", "10/m"}});
    const int führendeNull = Anfügen(grid(), {{"startnummer", "015"}, {"strecke", "10/m"}});
    const int stern = Anfügen(grid(), {{"startnummer", "1*"}, {"strecke", "10/m"}});
    // The flag is set only around the first check: during time import a duplicate is not asked
    // about.
    G().ZeitimportLäuft = true;
    prüfen(zweite);
    G().ZeitimportLäuft = false;
    // "015" is not equal to "15" as text, so no box appears.
    prüfen(führendeNull);
    prüfen(stern);  // a bib text ending in "*" is compared exactly, not as a prefix of "15"
    EXPECT_EQ(dialoge->calls().size(), 0);
    EXPECT_EQ(zelle(zweite, "startnummer"), "15");
    EXPECT_EQ(zelle(führendeNull, "startnummer"), "015");
    EXPECT_EQ(zelle(stern, "startnummer"), "1*");
}

// A dialog seam that removes a row while its box is open, as a user could do meanwhile.
class ZeileLöschenderDialog : public ScriptedDialogs {
public:
    // Runs after the scripted answer is taken and before MsgBox returns, so the grid changes while
    // the box counts as open.
    std::function<void()> währendDesDialogs;
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        const int antwort = ScriptedDialogs::MsgBox(prompt, style, title);
        if (währendDesDialogs)
            währendDesDialogs();
        return antwort;
    }
};

TEST_F(Zeilenpruefung, RowRemovedWhileTheBoxIsOpenEndsTheCheck) {
    ZeileLöschenderDialog d;
    // The previous dialogs are kept and reinstalled after the check, and the fixture's own script
    // stays unused.
    Dialogs* vorher = Dialogs::install(&d);
    Anfügen(grid(), {{"startnummer", "15"}, {"strecke", "10/m"}, {"namevorname", "Erster"}});
    const int zweite = Anfügen(grid(), {{"startnummer", "15"}, {"strecke", "10/m"}, {"namevorname", "Zweiter"}});
    Anfügen(grid(), {{"startnummer", "16"}, {"strecke", "10/m"}, {"namevorname", "Dritter"}});
    d.expectMsgBox(MsgAnswer::OK);
    // The checked row is deleted while its duplicate box is open.
    d.währendDesDialogs = [&] { grid().DeleteRow(zweite); };
    prüfen(zweite);
    Dialogs::install(vorher);
    EXPECT_EQ(d.calls().size(), 1);
    // Row 3 has moved up to row 2. The check must stop after the box, or it would empty bib 16 of
    // "Dritter" at the old index.
    ASSERT_EQ(grid().Rows(), 2);
    EXPECT_EQ(zelle(1, "startnummer"), "15");
    EXPECT_EQ(zelle(2, "startnummer"), "16");
    EXPECT_EQ(zelle(2, "namevorname"), "Dritter");
}

} // namespace
