// The full data check "Daten prüfen": every problem text on a ten-row fixture, the numbering of
// pairs, the first-name question with its check box, and the closing messages and sorts.
#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "race/DatenPrüfen.h"
#include "race/Vornamen.h"
#include "record/Läuferdatensatz.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

int farbeZurückgesetzt = 0;
void zeilenfarbeZählen(FormZarvento& f) {
    ++farbeZurückgesetzt;
    for (int r = 1; r <= f.Grid1->Rows(); ++r)
        f.Grid1->setBackColor(r, FarbeKeine);
}

class DatenPrüfenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgrammzustandZurücksetzen();
        G().Bezugsjahr = 2024;
        f = std::make_unique<FormZarvento>();
        Grid1SpaltenAnlegen(*f);
        const char* strecken[] = {"", "5km", "10km", "", ""};
        const char* von[] = {"", "1", "200", "", ""};
        const char* bis[] = {"", "199", "499", "", ""};
        for (int k = 1; k <= 4; ++k) {
            f->txtHauptlauf[k]->setText(strecken[k]);
            f->txtHauptlaufStrecke[k]->setText(strecken[k]);
            f->txtHauptlaufFestVonStartnummer[k]->setText(von[k]);
            f->txtHauptlaufBisStartnummer[k]->setText(bis[k]);
        }
        DataGrid& vn = *f->sevGridVN;
        VornamenSpaltenAnlegen(vn);
        for (const char* z : {"m\tAnton", "w\tEva\talt", "m\tKim", "m\tMax", "w\tLena", "m\tOtto"})
            vn.AddRow(z);
        farbeZurückgesetzt = 0;
    }
    int zeile(const QString& name, const QString& bib, const QString& strecke, const QString& jahr,
              const QString& zeit) {
        DataGrid& g = *f->Grid1;
        const int r = g.AddRow();
        g.setCell(r, "namevorname", name);
        g.setCell(r, "startnummer", bib);
        g.setCell(r, "strecke", strecke);
        g.setCell(r, "jahr", jahr);
        g.setCell(r, "zeit", zeit);
        return r;
    }
    void prüfen() { DatenPrüfen(*f, zeilenfarbeZählen); }
    // The error text of the row of that name.
    QString fehlerVon(const QString& name) const {
        return f->Grid1->Cell(f->Grid1->FindRow(name, "namevorname"), "fehler");
    }
    // Every row as "bib: fehler" in grid order.
    QStringList ergebnis() const {
        QStringList zeilen;
        for (int r = 1; r <= f->Grid1->Rows(); ++r)
            zeilen << f->Grid1->Cell(r, "namevorname") + " " + f->Grid1->Cell(r, "startnummer") + ": " +
                          f->Grid1->Cell(r, "fehler");
        return zeilen;
    }

    ScopedScriptedDialogs dialoge;
    std::unique_ptr<FormZarvento> f;
};

TEST_F(DatenPrüfenTest, TenRowsWithEveryProblemText) {
    const int r1 = zeile("Abel, Anton", "12", "5/m", "1980", "0:20:00");
    f->Grid1->setCell(r1, "fehler", "?Zeit");
    f->Grid1->setForeColor(r1, FarbeFehler);
    f->Grid1->setBackColor(r1, FarbeHervorgehoben);
    zeile("Bauer, Eva", "300", "5/w", "1981", "0:21:00");
    zeile("Clausen, Anton", "007", "5/m", "1982", "0:22:00");
    zeile("Dorn, Eva", "7", "5/w", "1983", "0:23:00");
    zeile("Abel, Anton", "13", "5/m", "1984", "0:24:00");
    zeile("Graf,, Max", "14", "5/m", "1985", "0:25:00");
    zeile("Fink, Kim", "201", "10/w", "1986", "0:25:00");
    zeile("Hahn, Lena", "202", "10/w", "1987", "1:75:00");
    zeile("Iske", "203", "10/m", "1988", "ohne");
    zeile("Jung, Otto", "204", "10/m", "2030", "0:50:00");

    dialoge->expectMsgBox(MsgAnswer::OK);
    prüfen();

    EXPECT_EQ(dialoge->lastCall().prompt,
              "Bei der Prüfung der Daten sind 12 Fehler aufgetreten!   \nBitte prüfen Sie Ihre Daten!");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly + MsgStyle::Exclamation);
    EXPECT_EQ(dialoge->lastCall().title, "Zarvento");
    // Sorted by the remarks, then by bib.
    const QStringList erwartet = {
        "Dorn, Eva 7: fehlerhafte Startnummer 0002",
        "Clausen, Anton 7: fehlerhafte Startnummer 0003",
        "Graf, Max 14: identische Zeitangabe 0006",
        "Fink, Kim 201: identische Zeitangabe 0007, Vorname passt nicht zum Geschlecht in Anmeldung 0011",
        "Abel, Anton 13: identischer Name 0004",
        "Abel, Anton 12: identischer Name 0005",
        "Jung, Otto 204: Jahrgang nicht definiert 0008",
        "Iske 203: ohne Zeitangabe 0009 , Name ohne Vorname?0012",
        "Bauer, Eva 300: Startnummer zu Strecke 0001",
        "Hahn, Lena 202: Zeitangabe > 59 min,sec0010",
    };
    EXPECT_EQ(ergebnis(), erwartet);
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(f->Grid1->ForeColor(r), FarbeFehler) << r;
    EXPECT_EQ(farbeZurückgesetzt, 1);
    EXPECT_EQ(f->Grid1->BackColor(6), FarbeKeine);
    EXPECT_EQ(G().Fehleranzahl, 12);
    EXPECT_EQ(G().SortiertNach, "Fehler");
    EXPECT_EQ(f->Statusfeld(4), "sortiert nach Fehler  ");
    EXPECT_EQ(f->Statusfeld(3), "");
    // The first-name list: Kim's mismatch first, Eva's old text gone.
    DataGrid& vn = *f->sevGridVN;
    EXPECT_EQ(vn.Cell(1, "Vorname"), "Kim");
    EXPECT_EQ(vn.Cell(1, "Fehler"), "Vorname passt nicht zum Geschlecht in Anmeldung");
    for (int r = 2; r <= vn.Rows(); ++r)
        EXPECT_EQ(vn.Cell(r, "Fehler"), "") << r;
    EXPECT_EQ(vn.Rows(), 6);
    EXPECT_TRUE(f->Coolbar1->isEnabled());
    EXPECT_TRUE(f->Coolbar2->isEnabled());
    EXPECT_TRUE(f->sevFrame1->isEnabled());
    EXPECT_FALSE(f->BitteWartenSichtbar());
    EXPECT_FALSE(f->Grid1->UpdatesLocked());
    EXPECT_EQ(f->Grid1->CurrentRow(), 1);
}

TEST_F(DatenPrüfenTest, TripleBibNumbersTheMiddleRowTwice) {
    // After the sort by bib the three 12s (N0, N2, N5) stand on rows 5, 6 and 7.
    const char* bibs[] = {"12", "1", "12", "3", "2", "12", "4"};
    for (int i = 0; i < 7; ++i)
        zeile(QString("N%1, Max").arg(i), bibs[i], "21/m", "1980", "");
    dialoge->expectMsgBox(MsgAnswer::OK);
    prüfen();
    QStringList zwölf;
    for (int r = 1; r <= 3; ++r)
        zwölf << f->Grid1->Cell(r, "namevorname") + ": " + f->Grid1->Cell(r, "fehler");
    // Sorted by the remarks at the end: the middle one of the three holds the first and the
    // fourth number.
    EXPECT_EQ(zwölf, QStringList({"N2, Max: fehlerhafte Startnummer 0001, fehlerhafte Startnummer 0004",
                                  "N0, Max: fehlerhafte Startnummer 0002",
                                  "N5, Max: fehlerhafte Startnummer 0003"}));
}

TEST_F(DatenPrüfenTest, BibsBecomePlainNumbersAndZeroIsNeverADuplicate) {
    zeile("A, Max", "0", "21/m", "1980", "0:20:00");
    zeile("B, Max", "", "21/m", "1981", "0:21:00");
    zeile("C, Max", "12a", "21/m", "1982", "0:22:00");
    zeile("D, Max", "0", "21/m", "1983", "0:23:00");
    dialoge->expectMsgBox(MsgAnswer::OK);
    prüfen();
    EXPECT_EQ(dialoge->lastCall().prompt, "Glückwunsch! Es wurden keine Fehler gefunden!");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly + MsgStyle::Exclamation);
    EXPECT_EQ(G().SortiertNach, "Startnummer");
    EXPECT_EQ(f->Statusfeld(4), "sortiert nach Startnummer  ");
    EXPECT_EQ(f->Grid1->Cell(1, "startnummer"), "12");
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(f->Grid1->Cell(r, "startnummer"), "");
}

TEST_F(DatenPrüfenTest, BibRangeRules) {
    f->txtHauptlauf[3]->setText("km");
    f->txtHauptlaufStrecke[3]->setText("km");
    f->txtHauptlaufFestVonStartnummer[3]->setText("500");
    f->txtHauptlaufBisStartnummer[3]->setText("599");
    const struct {
        const char* bib;
        const char* strecke;
        bool gemeldet;
    } fälle[] = {
        {"99", "/w", false},       // gender only: no race to compare with
        {"1000", "21/m", false},   // a distance no main race has
        {"600", "", true},         // empty course: the race whose course is "km" alone
        {"550", "", false},
        {"250", "10/m", false},
        {"150", "10 /m", true},    // the runner's distance part is trimmed
        {"-5", "5/m", false},      // no bib above 0
    };
    for (size_t i = 0; i < std::size(fälle); ++i)
        zeile(QString("R%1, Max").arg(i), fälle[i].bib, fälle[i].strecke, "1980", QString("0:%1:00").arg(10 + i));
    dialoge->expectMsgBox(MsgAnswer::OK);
    prüfen();
    for (size_t i = 0; i < std::size(fälle); ++i) {
        const int r = f->Grid1->FindRow(QString("R%1, Max").arg(i), "namevorname");
        ASSERT_GT(r, 0);
        EXPECT_EQ(f->Grid1->Cell(r, "fehler").contains("Startnummer zu Strecke"), fälle[i].gemeldet) << fälle[i].bib;
    }
}

// A course without a distance leaves its runner out of every placing; the check names the row,
// whatever its bib, so the team sees why that runner has no place. An empty course is not named.
TEST_F(DatenPrüfenTest, ACourseWithoutADistanceIsNamed) {
    const struct {
        const char* strecke;
        bool gemeldet;
    } fälle[] = {{"/w", true}, {"/m", true}, {"5-M", true}, {"10/m", false}, {"", false}, {"5 /w", false}};
    for (size_t i = 0; i < std::size(fälle); ++i)
        zeile(QString("R%1, Max").arg(i), QString::number(10 + i), fälle[i].strecke, "1980", QString("0:%1:00").arg(10 + i));
    dialoge->expectMsgBox(MsgAnswer::OK);
    prüfen();
    for (size_t i = 0; i < std::size(fälle); ++i) {
        const QString fehler = fehlerVon(QString("R%1, Max").arg(i));
        EXPECT_EQ(fehler.contains(QRegularExpression("^ohne Strecke \\d{4}")), fälle[i].gemeldet)
            << fälle[i].strecke << ": " << fehler.toStdString();
    }
}

// Two main races of one distance with different ranges (a 10 km race and a second 10 km start
// group): only the first of them decides, so a bib of the second range is reported.
TEST_F(DatenPrüfenTest, BibRangeIsTheFirstMainRaceOfTheDistance) {
    f->txtHauptlauf[3]->setText("10km");
    f->txtHauptlaufStrecke[3]->setText("10km");
    f->txtHauptlaufFestVonStartnummer[3]->setText("600");
    f->txtHauptlaufBisStartnummer[3]->setText("699");
    // Race 4 has the distance but an empty course box: it takes no part at all.
    f->txtHauptlauf[4]->setText("  ");
    f->txtHauptlaufStrecke[4]->setText("5km");
    f->txtHauptlaufFestVonStartnummer[4]->setText("700");
    f->txtHauptlaufBisStartnummer[4]->setText("799");
    zeile("Erster, Max", "250", "10/m", "1980", "0:40:00");
    zeile("Zweiter, Max", "650", "10/m", "1980", "0:41:00");
    zeile("Fünfer, Max", "750", "5/m", "1980", "0:20:00");
    zeile("Fünfer, Otto", "150", "5/m", "1980", "0:21:00");
    dialoge->expectMsgBox(MsgAnswer::OK);
    prüfen();
    EXPECT_EQ(fehlerVon("Erster, Max"), "");
    EXPECT_TRUE(fehlerVon("Zweiter, Max").startsWith("Startnummer zu Strecke ")) << fehlerVon("Zweiter, Max").toStdString();
    EXPECT_TRUE(fehlerVon("Fünfer, Max").startsWith("Startnummer zu Strecke "));
    EXPECT_EQ(fehlerVon("Fünfer, Otto"), "");
}

// One time written three ways: the sort by time keeps them in their order, as their seconds
// are equal; all three are the same time and each is reported with its neighbour.
TEST_F(DatenPrüfenTest, OneTimeWrittenThreeWaysIsReportedAsIdentical) {
    for (const auto& [name, zeit] : {std::pair{"A, Max", "0:40:00"}, std::pair{"B, Max", "0:40:00,0"},
                                     std::pair{"C, Max", "0:40:00"}, std::pair{"D, Max", "0:40:01"},
                                     std::pair{"E, Max", "00:40:01.0"}})
        zeile(name, "", "10/m", "1980", zeit);
    dialoge->expectMsgBox(MsgAnswer::OK);
    prüfen();
    EXPECT_EQ(fehlerVon("A, Max"), "identische Zeitangabe 0002");
    EXPECT_EQ(fehlerVon("B, Max"), "identische Zeitangabe 0001, identische Zeitangabe 0004");
    EXPECT_EQ(fehlerVon("C, Max"), "identische Zeitangabe 0003");
    EXPECT_EQ(fehlerVon("D, Max"), "identische Zeitangabe 0006");
    EXPECT_EQ(fehlerVon("E, Max"), "identische Zeitangabe 0005");
}

TEST_F(DatenPrüfenTest, TimesYearsAndNames) {
    const struct {
        const char* name;
        const char* zeit;
        const char* jahr;
        const char* fehler;
    } fälle[] = {
        // Sorted by time: D, E, F, G, the two "ohne", then the text that is no time.
        {"A, Max", "ohne", "1980", "ohne Zeitangabe 0003 "},
        {"B, Max", "ohne", "1980", "ohne Zeitangabe 0004 "},  // two "ohne" are no identical times
        {"C, Max", "00:75:00", "1980", "Zeitangabe > 59 min,sec0005"},
        {"D, Max", "0:30:00", "12.05.1975", ""},
        {"E, Max", "0:31:00", "", "Jahrgang nicht definiert 0001"},
        {"F, Max", "0:32:00", "1899", "Jahrgang nicht definiert 0002"},
        {"G, Max", "0:33:00", "2024", ""},
    };
    for (const auto& fall : fälle)
        zeile(fall.name, "", "21/x", fall.jahr, fall.zeit);
    dialoge->expectMsgBox(MsgAnswer::OK);
    prüfen();
    for (const auto& fall : fälle) {
        const int r = f->Grid1->FindRow(fall.name, "namevorname");
        EXPECT_EQ(f->Grid1->Cell(r, "fehler"), fall.fehler) << fall.name;
    }
}

TEST_F(DatenPrüfenTest, EmptyRowGetsYearAndNameTexts) {
    f->Grid1->AddRow();
    dialoge->expectMsgBox(MsgAnswer::OK);
    prüfen();
    EXPECT_EQ(f->Grid1->Cell(1, "fehler"), "Jahrgang nicht definiert 0001, Name ohne Vorname?0002");
}

TEST_F(DatenPrüfenTest, UnknownFirstNamesAreAskedLearntOrSkipped) {
    // Sorted by name: Arndt Paul, Bach Paul, Curie Paul (Walker), Dahl Rosa, Ernst Udo, Funk Vera,
    // Gans Rosa (course without gender letter), Hirt Paul.
    zeile("Arndt, Paul", "1", "5/m", "1980", "0:20:00");
    zeile("Bach, Paul", "2", "5/m", "1980", "0:21:00");
    zeile("Curie, Paul (Walker)", "3", "5/w", "1980", "0:22:00");
    zeile("Dahl, Rosa", "4", "5/w", "1980", "0:23:00");
    zeile("Ernst, Udo", "5", "5/m", "1980", "0:24:00");
    zeile("Funk, Vera", "6", "5/w", "1980", "0:25:00");
    zeile("Gans, Rosa", "7", "Duathlon Team/Mix", "1980", "0:26:00");
    zeile("Hirt, Paul", "8", "5/m", "1980", "0:27:00");
    dialoge->expectMsgBoxWithCheck(MsgAnswer::No, false)   // Paul: No
        .expectMsgBoxWithCheck(MsgAnswer::Yes, false)      // Paul again: Yes, learnt as m
        .expectMsgBoxWithCheck(MsgAnswer::No, true)        // Rosa: No, but the tick learns the rest
        .expectMsgBox(MsgAnswer::OK);
    prüfen();

    const auto& calls = dialoge->calls();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0].kind, ScriptedDialogs::Kind::MsgBoxWithCheck);
    EXPECT_EQ(calls[0].prompt, "AK: m, Vorname: Paul, Name: Arndt, Paul,Zeile: 1 nicht gefunden! Vorname speichern?");
    EXPECT_EQ(calls[0].style, MsgStyle::YesNo + MsgStyle::Question);
    EXPECT_EQ(calls[0].title, "Zuordnung Vornamen");
    EXPECT_EQ(calls[0].checkText, "Meldungen Speichern überspringen?");
    EXPECT_EQ(calls[1].prompt, "AK: m, Vorname: Paul, Name: Bach, Paul,Zeile: 2 nicht gefunden! Vorname speichern?");
    EXPECT_EQ(calls[2].prompt, "AK: w, Vorname: Rosa, Name: Dahl, Rosa,Zeile: 4 nicht gefunden! Vorname speichern?");
    EXPECT_EQ(calls[3].prompt,
              "Bei der Prüfung der Daten sind 1 Fehler aufgetreten!   \nBitte prüfen Sie Ihre Daten!");

    // The walker Paul on a women's course is compared with the Paul learnt as "m".
    EXPECT_EQ(f->Grid1->Cell(1, "namevorname"), "Curie, Paul (Walker)");
    EXPECT_EQ(f->Grid1->Cell(1, "fehler"), "Vorname passt nicht zum Geschlecht in Anmeldung 0001");
    DataGrid& vn = *f->sevGridVN;
    for (const char* name : {"Paul", "Udo", "Vera"})
        EXPECT_GT(vn.FindRow(name, "Vorname"), 0) << name;
    EXPECT_EQ(vn.FindRow("Rosa", "Vorname"), 0);  // answered No; Gans has no gender letter
    EXPECT_EQ(vn.Cell(vn.FindRow("Vera", "Vorname"), "Typ"), "w");
    EXPECT_TRUE(G().VornamenNachfrageAus);

    // The next run asks again.
    dialoge->expectMsgBoxWithCheck(MsgAnswer::No, false).expectMsgBox(MsgAnswer::OK);
    prüfen();
    EXPECT_EQ(dialoge->calls().last().prompt.left(20), "Bei der Prüfung der ");
    EXPECT_EQ(dialoge->pending(), 0);
}

// A check-box message box that cannot be shown.
class OhneAnkreuzfeld : public ScriptedDialogs {
public:
    int MsgBoxWithCheck(const QString&, int, const QString&, const QString&, bool&) override {
        throw std::runtime_error("Meldungsfenster fehlt");
    }
};

TEST_F(DatenPrüfenTest, AFailureEndsTheCheckWithAMessageAndKeepsWhatWasWritten) {
    zeile("Abel, Unbekannt", "500", "5/m", "1800", "0:20:00");
    G().SortiertNach = "Zeit";
    OhneAnkreuzfeld fenster;
    fenster.expectMsgBox(MsgAnswer::OK);
    Dialogs* vorher = Dialogs::install(&fenster);
    prüfen();
    Dialogs::install(vorher);
    ASSERT_EQ(fenster.calls().size(), 1);
    EXPECT_EQ(fenster.lastCall().prompt, "Err Datenprüfung: 0, Meldungsfenster fehlt");
    EXPECT_EQ(fenster.lastCall().style, MsgStyle::OkOnly + MsgStyle::Information);
    EXPECT_EQ(fenster.lastCall().title, "Zarvento-Info");
    EXPECT_EQ(f->Grid1->Cell(1, "fehler"), "Startnummer zu Strecke 0001, Jahrgang nicht definiert 0002");
    EXPECT_EQ(G().SortiertNach, "Zeit");
    EXPECT_EQ(f->Statusfeld(3), "");
    EXPECT_EQ(f->Statusfeld(4), "sortiert nach Zeit  ");
    EXPECT_TRUE(f->Coolbar1->isEnabled());
    EXPECT_TRUE(f->Coolbar2->isEnabled());
    EXPECT_TRUE(f->sevFrame1->isEnabled());
    EXPECT_FALSE(f->BitteWartenSichtbar());
    EXPECT_FALSE(f->Grid1->UpdatesLocked());
}

TEST_F(DatenPrüfenTest, GridWithoutColumnsEndsWithTheCongratulation) {
    FormZarvento leer;
    dialoge->expectMsgBox(MsgAnswer::OK);
    DatenPrüfen(leer, zeilenfarbeZählen);
    EXPECT_EQ(dialoge->lastCall().prompt, "Glückwunsch! Es wurden keine Fehler gefunden!");
    EXPECT_EQ(leer.Statusfeld(4), "sortiert nach Startnummer  ");
}

TEST(FehlernummerTest, AtLeastFourDigits) {
    EXPECT_EQ(Fehlernummer(1), "0001");
    EXPECT_EQ(Fehlernummer(999), "0999");
    EXPECT_EQ(Fehlernummer(10000), "10000");
    EXPECT_EQ(Fehlernummer(40000), "40000");
}

}  // namespace
