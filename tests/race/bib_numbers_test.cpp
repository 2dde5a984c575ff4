/*
 * Checks the bib computation over up to four main races. Each race has a course key, a fixed
 * "from" bib and a "to" bib. cmdStartnummerBerechnen_Click matches each runner row to its races by
 * the course part before "/". A bib outside a race's range becomes a problem line in
 * G().Fehlermeldungen and in the error window. Each race's "free from" box gets one above the
 * highest bib found in range, or else its "from" value. PrüfungStartnummernbereiche separately
 * checks the race settings themselves and reports each faulty race.
 */
#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "frame/TextUtil.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "race/FormZeitError.h"
#include "race/Zeilenprüfung.h"
#include "race/Startnummern.h"
#include "race/StartnummernTimer.h"
#include "laeuferzeilen_testhilfe.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using laeuferzeilen::Anfügen;

class Startnummern : public ::testing::Test {
protected:
    // All four races start empty, so each test sets only the races it uses.
    void SetUp() override {
        ProgrammzustandZurücksetzen();
        f = std::make_unique<FormZarvento>();
        SpaltenAnlegen(*f->Grid1);
        for (int k = 1; k <= 4; ++k)
            hauptlauf(k, "", "", "", "");
    }
    void TearDown() override {
        EXPECT_TRUE(dialoge->failures().isEmpty()) << dialoge->failures().join("; ").toStdString();
        EXPECT_EQ(dialoge->pending(), 0);
        ProgrammzustandZurücksetzen();
    }

    // k runs from 1 to 4 and indexes the form's race arrays. von fills the fixed "from" box.
    // freiAb presets the "free from" box, which the computation overwrites.
    void hauptlauf(int k, const QString& strecke, const QString& von, const QString& bis, const QString& freiAb = "") {
        f->txtHauptlaufStrecke[size_t(k)]->setText(strecke);
        f->txtHauptlaufFestVonStartnummer[size_t(k)]->setText(von);
        f->txtHauptlaufBisStartnummer[size_t(k)]->setText(bis);
        f->txtHauptlaufVonStartnummer[size_t(k)]->setText(freiAb);
    }
    QString freiAb(int k) { return f->txtHauptlaufVonStartnummer[size_t(k)]->text(); }
    void läufer(const QString& strecke, const QString& bib, const QString& name = "Muster, Max") {
        Anfügen(*f->Grid1, {{"strecke", strecke}, {"startnummer", bib}, {"namevorname", name}});
    }
    // Returns a marker text when no error window has been loaded, so a missing window fails the
    // comparison instead of crashing.
    QString fensterText() {
        FormZeitError* w = FehlerfensterGeladen(*f);
        return w ? w->txtFehlermanager->toPlainText() : QStringLiteral("<kein Fenster>");
    }

    std::unique_ptr<FormZarvento> f;
    ScopedScriptedDialogs dialoge;
};

// 250 lies outside 1..199 and is listed, replacing the old list. The highest bib in range is 17,
// so race 1 gets 18. Race 2 has no runner and falls back to its "from" value 200, replacing the
// preset 333. Races with no course and no "from" value get an empty box.
TEST_F(Startnummern, OutOfRangeBibListedAndFreeAbAboveTheHighest) {
    hauptlauf(1, "5km", "1", "199", "77");
    hauptlauf(2, "10km", "200", "499", "333");
    läufer("5/m", "3");
    läufer("5/w", "17");
    läufer("5/m", "250", "Weit, Hinaus");
    G().Fehlermeldungen = "alte Liste";

    cmdStartnummerBerechnen_Click(*f);

    EXPECT_EQ(G().Fehlermeldungen, "Strecke: 5/m, SN prüfen: 250, Name: Weit, Hinaus");
    FormZeitError* w = FehlerfensterGeladen(*f);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtFehlermanager->toPlainText(), "Strecke: 5/m, SN prüfen: 250, Name: Weit, Hinaus");
    EXPECT_EQ(freiAb(1), "18");
    EXPECT_EQ(freiAb(2), "200");
    EXPECT_EQ(freiAb(3), "");
    EXPECT_EQ(freiAb(4), "");
    EXPECT_EQ(f->Statusfeld(5),
              "freie Startnummern: 5km von 18 bis 199; 10km von 200 bis 499;  von  bis ;  von  bis ");
    EXPECT_EQ(f->Statusfeld(3), "  ");
    // The busy state is undone.
    EXPECT_TRUE(f->cmdStartnummerBerechnen->isEnabled());
    EXPECT_TRUE(f->xpFrameBitteWarten->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Empty bibs and "0" count as no bib and are not listed. A run without problems empties the list
// and opens no window.
TEST_F(Startnummern, NoProblemShowsNoWindowAndEmptiesTheList) {
    hauptlauf(1, "5km", "1", "199");
    läufer("5/m", "3");
    läufer("5/w", "");
    läufer("5/w", "0");
    G().Fehlermeldungen = "Kopfzeile der Zeitdatei\r\nStartnummer 3 ?";
    cmdStartnummerBerechnen_Click(*f);
    EXPECT_EQ(G().Fehlermeldungen, "");
    EXPECT_EQ(FehlerfensterGeladen(*f), nullptr);
    EXPECT_EQ(freiAb(1), "4");
}

// The stored list separates lines with \r\n, while the window shows \n. -5 is listed, but 0 is
// not. The course " 5 " is trimmed and matches 5km, and the bib "7 " gives race 1 the value 8.
// Race 2 has no "to", so 201 is listed and the race keeps 200.
TEST_F(Startnummern, ProblemLinesInRowOrder) {
    hauptlauf(1, "5km", "1", "199");
    hauptlauf(2, "10km", "200", "");  // no "bis": every bib of the race is listed
    hauptlauf(3, "Duathlon", "", "");  // no "von": its rows take no part
    läufer("5/m", "-5", "Minus, Mia");
    läufer("10/w", "201", "Zehn, Zoe");
    läufer("5/m", "0", "Null, Nina");
    läufer("Duathlon/Team", "999", "Team, Tim");
    läufer("10km/m", "9999", "Falsch, Fritz");  // 10km/m belongs to no race
    läufer("Run/m", "9998", "Lauf, Lars");       // no main race at all
    läufer(" 5 /w", "7 ", "Blank, Berta");        // the course part is trimmed, the texts kept

    cmdStartnummerBerechnen_Click(*f);

    EXPECT_EQ(G().Fehlermeldungen, "Strecke: 5/m, SN prüfen: -5, Name: Minus, Mia\r\n"
                                   "Strecke: 10/w, SN prüfen: 201, Name: Zehn, Zoe");
    EXPECT_EQ(fensterText(), "Strecke: 5/m, SN prüfen: -5, Name: Minus, Mia\n"
                             "Strecke: 10/w, SN prüfen: 201, Name: Zehn, Zoe");
    EXPECT_EQ(freiAb(1), "8");
    EXPECT_EQ(freiAb(2), "200");
    EXPECT_EQ(freiAb(3), "");
}

// The window already open is reused and its text is replaced. The later run without problems
// empties the list but leaves the window text. Its highest bib is 6, so race 1 gets 7.
TEST_F(Startnummern, AnOpenWindowGetsTheNewList) {
    hauptlauf(1, "5km", "1", "199");
    läufer("5/m", "300", "Erster");
    cmdStartnummerBerechnen_Click(*f);
    FormZeitError* erstes = FehlerfensterGeladen(*f);
    ASSERT_NE(erstes, nullptr);

    f->Grid1->setCell(1, "startnummer", "5");
    läufer("5/w", "400", "Zweiter");
    cmdStartnummerBerechnen_Click(*f);
    EXPECT_EQ(FehlerfensterGeladen(*f), erstes);
    EXPECT_EQ(fensterText(), "Strecke: 5/w, SN prüfen: 400, Name: Zweiter");

    // A run without problems leaves the open window as it was.
    f->Grid1->setCell(2, "startnummer", "6");
    cmdStartnummerBerechnen_Click(*f);
    EXPECT_EQ(G().Fehlermeldungen, "");
    EXPECT_EQ(fensterText(), "Strecke: 5/w, SN prüfen: 400, Name: Zweiter");
    EXPECT_EQ(freiAb(1), "7");
}

// The button only runs the computation once verbindeStartnummernHandler has wired it.
TEST_F(Startnummern, ButtonRunsTheComputation) {
    verbindeStartnummernHandler(*f);
    hauptlauf(1, "5km", "1", "199");
    läufer("5/m", "41");
    f->cmdStartnummerBerechnen->click();
    EXPECT_EQ(freiAb(1), "42");
}

// The course part before "/" must equal the race name with "km" removed, and the match is
// case-sensitive. Race "km" has the empty key, so the "/w" row belongs to range 1..99, where 150
// is listed. Race 1 gets no row and answers "1".
TEST_F(Startnummern, PlainComputation) {
    std::array<Startnummernbereich, 4> b{};
    b[0] = {"5km", "1", "199"};
    b[1] = {"km", "1", "99"};  // an unset course: the key is empty
    Startnummernrechnung r(b);
    EXPECT_TRUE(Startnummernrechnung::gehörtZu("5/m", "5km"));
    EXPECT_TRUE(Startnummernrechnung::gehörtZu("5", "5km"));
    EXPECT_FALSE(Startnummernrechnung::gehörtZu("5km/m", "5km"));
    EXPECT_FALSE(Startnummernrechnung::gehörtZu("5/m", "5KM"));
    r.zeile("12", "/m", "Ohne, Strecke");  // belongs to the race with the empty key
    r.zeile("150", "/w", "Zu, Hoch");
    EXPECT_EQ(r.freiAb(1), "1");
    EXPECT_EQ(r.freiAb(2), "13");
    ASSERT_EQ(r.probleme().size(), 1);
    EXPECT_EQ(r.probleme().at(0), "Strecke: /w, SN prüfen: 150, Name: Zu, Hoch");
}

// The fast readings of course part and bib agree with Feld and ZahlWert on every kind of text.
TEST_F(Startnummern, CoursePartAndBibReadAsFeldAndZahlWert) {
    const QStringList strecken{"5/m", "5", " 5 /w", "5 ", "\t5/m", "5\t/m", "5/10/m", "/m", "", "  ", "5km/m",
                               "05/m", "5 /", "50/m", " /w", "ä/m"};
    const QStringList hauptläufe{"5km", "km", "", "5", "50km", "kmk5km", " 5km", "ä"};
    for (const QString& h : hauptläufe)
        for (const QString& s : strecken)
            EXPECT_EQ(Startnummernrechnung::gehörtZu(s, h), Feld(s, 1, "/") == QString(h).remove("km"))
                << s.toStdString() << " | " << h.toStdString();

    // Race 1 takes 1..199; each bib text alone decides "frei ab" or a problem line.
    const QStringList bibs{"7",   "007", "12a", "1 5", " 9", "9 ", "+8",  "-0",  "0.5", "1e5", "19.9", "199",
                           "200", "",    "0",   "x1",  "\t3", "0000000000000000042", "1234567890123456", "٣"};
    for (const QString& bib : bibs) {
        std::array<Startnummernbereich, 4> b{};
        b[0] = {"5km", "1", "199"};
        Startnummernrechnung r(b);
        r.zeile(bib, "5/m", "Muster, Max");
        const double wert = ZahlWert(bib);
        const bool imBereich = wert >= 1 && wert <= 199;
        SCOPED_TRACE(bib.toStdString());
        // A problem line appears only for a non-zero value outside 1..199. A value in range gives
        // "free from" as the value plus one, and anything else leaves "1".
        EXPECT_EQ(r.probleme().size(), wert != 0 && !imBereich ? 1 : 0);
        EXPECT_EQ(r.freiAb(1), imBereich ? ZahlAlsText(wert + 1) : QStringLiteral("1"));
    }
}

// Every race whose key matches checks the row against its own range. 50 lies outside race 1 (1..9)
// and race 3 (100..199), so it is listed twice. 500 lies outside all three ranges, so it is listed
// three times. Race 2 gets 51 and race 3 falls back to 100.
TEST_F(Startnummern, RacesWithTheSameCourseEachListTheBib) {
    hauptlauf(1, "5km", "1", "9");
    hauptlauf(2, "5", "1", "99");   // the same key: a bib may lie in one range and not in the other
    hauptlauf(3, "5km", "100", "199");
    läufer("5/m", "50", "Fünfzig, Fritz");
    läufer("5/w", "500", "Fünfhundert, Frida");
    cmdStartnummerBerechnen_Click(*f);
    EXPECT_EQ(G().Fehlermeldungen, "Strecke: 5/m, SN prüfen: 50, Name: Fünfzig, Fritz\r\n"
                                   "Strecke: 5/m, SN prüfen: 50, Name: Fünfzig, Fritz\r\n"
                                   "Strecke: 5/w, SN prüfen: 500, Name: Fünfhundert, Frida\r\n"
                                   "Strecke: 5/w, SN prüfen: 500, Name: Fünfhundert, Frida\r\n"
                                   "Strecke: 5/w, SN prüfen: 500, Name: Fünfhundert, Frida");
    EXPECT_EQ(freiAb(1), "1");
    EXPECT_EQ(freiAb(2), "51");
    EXPECT_EQ(freiAb(3), "100");
    EXPECT_NE(FehlerfensterGeladen(*f), nullptr);
}

// ---- the range check ---------------------------------------------------------------------------

TEST_F(Startnummern, RangeCheckTable) {
    struct Fall {
        Startnummernbereich b;
        bool fehlerhaft;
    };
    // A range with only one end set is faulty, and so is "from" 0 with a "to". Both ends empty
    // passes for "km", "Duathlon" and the empty course, but fails for the lower-case "duathlon".
    // "0" to "0" passes with an empty course.
    const Fall fälle[] = {
        {{"5km", "1", "199"}, false},  {{"10km", "200", ""}, true}, {{"10km", "", "499"}, true},
        {{"10km", "0", "499"}, true},  {{"km", "", ""}, false},     {{"Duathlon", "", ""}, false},
        {{"duathlon", "", ""}, true},  {{"", "5", ""}, true},       {{"", "", "9"}, true},
        {{"", "", ""}, false},         {{"", "0", "0"}, false},
    };
    for (const Fall& fall : fälle)
        EXPECT_EQ(StartnummernbereichFehlerhaft(fall.b), fall.fehlerhaft)
            << fall.b.strecke.toStdString() << " " << fall.b.von.toStdString() << "-" << fall.b.bis.toStdString();
}

// Races 2 and 4 are faulty and are reported in race order, one OK message each. The check switches
// to tab 2 and sub-tab 0 and leaves the entered values as they were.
TEST_F(Startnummern, RangeCheckMessagesInRaceOrder) {
    hauptlauf(1, "5km", "1", "199");
    hauptlauf(2, "10km", "200", "");
    hauptlauf(3, "km", "", "");
    hauptlauf(4, "", "5", "");
    f->sevTabStrip1->setCurrentIndex(0);
    f->sevTabStrip3->setCurrentIndex(1);
    dialoge->expectMsgBox(MsgAnswer::OK).expectMsgBox(MsgAnswer::OK);

    PrüfungStartnummernbereiche(*f);

    ASSERT_EQ(dialoge->calls().size(), 2);
    EXPECT_EQ(dialoge->calls().at(0).prompt, "Prüfe bitte Startnummer zu Veranstaltung Typ 2 !   ");
    EXPECT_EQ(dialoge->calls().at(1).prompt, "Prüfe bitte Startnummer zu Veranstaltung Typ 4 !   ");
    for (const auto& c : dialoge->calls()) {
        EXPECT_EQ(c.style, MsgStyle::OkOnly + MsgStyle::Exclamation);
        EXPECT_EQ(c.title, "Zarvento");
    }
    EXPECT_EQ(f->sevTabStrip1->currentIndex(), 2);
    EXPECT_EQ(f->sevTabStrip3->currentIndex(), 0);
    // Nothing of the race data changes.
    EXPECT_EQ(f->txtHauptlaufFestVonStartnummer[4]->text(), "5");
    EXPECT_EQ(f->txtHauptlaufBisStartnummer[2]->text(), "");
}

// With no faulty race the check shows no message and leaves the tab where it was.
TEST_F(Startnummern, RangeCheckWithoutFaultStaysQuiet) {
    hauptlauf(1, "5km", "1", "199");
    hauptlauf(2, "Duathlon", "", "");
    f->sevTabStrip1->setCurrentIndex(0);
    PrüfungStartnummernbereiche(*f);
    EXPECT_EQ(dialoge->calls().size(), 0);
    EXPECT_EQ(f->sevTabStrip1->currentIndex(), 0);
}

} // namespace
