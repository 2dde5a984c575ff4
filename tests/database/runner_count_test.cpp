// The runner counts, the walker/runner buttons and the count window.
#include "LeseFixture.h"

#include "database/FormLäuferanzahl.h"
#include "database/Läuferanzahl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace lesetest;

namespace {

// Fixture for the counting tests: each test gets a main form whose grid has its columns laid out
// and no count window loaded, and any window a test opens is deleted again before the base fixture
// tears down.
class Zählen : public LeseFixture {
protected:
    void SetUp() override {
        LeseFixture::SetUp();
        // Unloaded after the base setup so that tests asserting FormLäuferanzahlGeladen is null at
        // the start hold even when an earlier test left a window behind.
        entladen();
        Grid1SpaltenAnlegen(f);
    }
    void TearDown() override {
        entladen();
        LeseFixture::TearDown();
    }
    // Each test starts without a count window (an earlier test may have left one).
    static void entladen() {
        if (FormLäuferanzahl* w = FormLäuferanzahlGeladen())
            delete w;
    }
    // Appends a grid row with bib, course value and name; "5/m" is what Streckenwert makes of
    // course "5km" for men, and the walker mark is read from "(Walker)" in the name.
    void zeile(const char* startnummer, const char* strecke, const char* name) {
        const int r = f.Grid1->AddRow();
        f.Grid1->setCell(r, Sp::startnummer, QString::fromUtf8(startnummer));
        f.Grid1->setCell(r, Sp::strecke, QString::fromUtf8(strecke));
        f.Grid1->setCell(r, Sp::namevorname, QString::fromUtf8(name));
    }
    // Reads the fourteen boxes in a fixed order (eight men/women counts of races 1 to 4, four race
    // sums, walkers, total); zählfenster reads the count window in the same order so one literal
    // checks both.
    QStringList hauptfenster() const {
        return {f.Typ1M->text(),     f.Typ1W->text(),     f.Typ2M->text(),     f.Typ2W->text(),
                f.Typ3M->text(),     f.Typ3W->text(),     f.Typ4M->text(),     f.Typ4W->text(),
                f.SummeTyp1->text(), f.SummeTyp2->text(), f.SummeTyp3->text(), f.SummeTyp4->text(),
                f.LäuferWalker->text(), f.LäuferSumme->text()};
    }
    static QStringList zählfenster(const FormLäuferanzahl& w) {
        return {w.Typ1M->text(),     w.Typ1W->text(),     w.Typ2M->text(),     w.Typ2W->text(),
                w.Typ3M->text(),     w.Typ3W->text(),     w.Typ4M->text(),     w.Typ4W->text(),
                w.SummeTyp1->text(), w.SummeTyp2->text(), w.SummeTyp3->text(), w.SummeTyp4->text(),
                w.LäuferWalker->text(), w.LäuferSumme->text()};
    }
};

} // namespace

// Streckenwert removes every lowercase "km" and appends "/" and the sex: "Halbmarathon 21km km"
// loses both to give "Halbmarathon 21 /w", while "10KM" stays whole. Zählzeile writes the course
// names unchanged.
TEST(Läuferzählung, CourseValueAndCountLine) {
    EXPECT_EQ(Streckenwert(QStringLiteral("10km"), QStringLiteral("m")), QStringLiteral("10/m"));
    EXPECT_EQ(Streckenwert(QStringLiteral("km"), QStringLiteral("w")), QStringLiteral("/w"));
    EXPECT_EQ(Streckenwert(QStringLiteral("10KM"), QStringLiteral("m")), QStringLiteral("10KM/m"));
    EXPECT_EQ(Streckenwert(QStringLiteral("Halbmarathon 21km km"), QStringLiteral("w")), QStringLiteral("Halbmarathon 21 /w"));
    EXPECT_EQ(Zählzeile({"5km", "10km", "km", "km"}, {12, 8, 20, 15, 0, 0, 0, 0}, 55, 3),
              QStringLiteral("Läufer 5km/m=12, w=8; 10km/m=20, w=15; km/m=0, w=0; km/m=0, w=0; Summe Läufer=55 davon 3 Walker  "));
}

// Courses 1 and 2 keep "5km" and "10km"; 3 and 4 become "km", whose course value is a bare "/m" or
// "/w".
TEST_F(Zählen, CountsBoxesWindowAndLine) {
    f.txtHauptlaufStrecke[3]->setText(QStringLiteral("km"));
    f.txtHauptlaufStrecke[4]->setText(QStringLiteral("km"));
    zeile("12", "5/m", "Meier, Hans");
    zeile("13", "5/m", "Kurz, Udo (Walker)");       // walker on a main race
    zeile("14", "5/w", "Lang, Eva");
    zeile("200", "10/w", "Berg, Ida");
    zeile("0", "5/m", "Null, Otto");                 // no bib: not counted
    zeile("", "5/m", "Leer, Otto (Walker)");         // no bib: not even as walker
    zeile("abc", "5/m", "Text, Otto");               // no leading number
    zeile("15", "21/m", "Fremd, Max (Walker)");      // no main race: only the walker
    zeile("16", "/m", "Ohne, Kurs");                 // both main races without course count it
    zeile("17", "5/M", "Groß, Kai");                 // case counts

    ASSERT_EQ(FormLäuferanzahlGeladen(), nullptr);
    // Besides the counts, LäuferAnzahlErmitteln creates the count window, which the assert above
    // shows was absent.
    LäuferAnzahlErmitteln(f);

    // Worked count: bibs 12 and 13 make race 1 men 2, 14 race 1 women 1, 200 race 2 women 1; 16's
    // "/m" matches races 3 and 4 and is counted twice; "5/M" matches nothing. The total 6 is the
    // sum of the eight counts, so bib 15 adds only to the walkers, with 13.
    const Läuferzahlen erwartet{{2, 1, 0, 1, 1, 0, 1, 0}, 6, 2};
    const ModulGlobalState& g = G();
    EXPECT_EQ((std::array<int, 8>{g.AnzahlTyp1M, g.AnzahlTyp1W, g.AnzahlTyp2M, g.AnzahlTyp2W, g.AnzahlTyp3M,
                                  g.AnzahlTyp3W, g.AnzahlTyp4M, g.AnzahlTyp4W}),
              erwartet.typ);
    EXPECT_EQ(g.AnzahlLäufer, 6);
    EXPECT_EQ(g.AnzahlWalker, 2);
    // Each sum is men plus women of its race: 2+1=3, 0+1=1, 1+0=1, 1+0=1.
    EXPECT_EQ(hauptfenster(), (QStringList{"2", "1", "0", "1", "1", "0", "1", "0", "3", "1", "1", "1", "2", "6"}));

    // The window was created unseen and repeats the boxes; its labels show the course names.
    FormLäuferanzahl* w = FormLäuferanzahlGeladen();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(zählfenster(*w), (QStringList{"2", "1", "0", "1", "1", "0", "1", "0", "3", "1", "1", "1", "2", "6"}));
    EXPECT_EQ(w->lblHauptlaufStrecke[1]->text(), QStringLiteral("5km"));
    EXPECT_EQ(w->lblHauptlaufStrecke[2]->text(), QStringLiteral("10km"));
    EXPECT_EQ(w->lblHauptlaufStrecke[4]->text(), QStringLiteral("km"));

    // Status field 5 holds the Zählzeile line for this count; field 3 reports the count as
    // finished.
    EXPECT_EQ(f.Statusfeld(5), QStringLiteral("Läufer 5km/m=2, w=1; 10km/m=0, w=1; km/m=1, w=0; km/m=1, w=0; "
                                              "Summe Läufer=6 davon 2 Walker  "));
    EXPECT_EQ(f.Statusfeld(3), QStringLiteral("100% berechnet  "));
    EXPECT_TRUE(f.cmdLäuferSumme->isEnabled());
    EXPECT_TRUE(f.sevFrame1->isEnabled());
}

TEST_F(Zählen, FillingTheWindowComputesItsSumsAndRepeatsEveryOtherBox) {
    // The main window's boxes as a count left them, with sums of their own that the window
    // must not copy: each of its sums is the race's men plus women read as numbers.
    const char* typen[8] = {"12", "8", "", "7", "3 0", "1", "ohne", "2a"};
    QLineEdit* felder[8] = {f.Typ1M, f.Typ1W, f.Typ2M, f.Typ2W, f.Typ3M, f.Typ3W, f.Typ4M, f.Typ4W};
    for (int t = 0; t < 8; ++t)
        felder[t]->setText(QString::fromLatin1(typen[t]));
    for (QLineEdit* s : {f.SummeTyp1, f.SummeTyp2, f.SummeTyp3, f.SummeTyp4})
        s->setText(QStringLiteral("99"));
    f.LäuferWalker->setText(QStringLiteral("4"));
    f.LäuferSumme->setText(QStringLiteral("61"));
    const char* kurse[4] = {"5km", "10km", "", "Halbmarathon"};
    for (size_t k = 1; k <= 4; ++k)
        f.txtHauptlaufStrecke[k]->setText(QString::fromLatin1(kurse[k - 1]));

    FormLäuferanzahl& w = FormLäuferanzahlLaden();
    LäuferanzahlFensterFüllen(w, f);

    // Worked sums: "12"+"8"=20, ""+"7"=7, "3 0"+"1"=31 with the inner blank skipped,
    // "ohne"+"2a"=0+2=2 since only a leading number is read. Walkers "4" and total "61" are copied
    // as text.
    EXPECT_EQ(zählfenster(w), (QStringList{"12", "8", "", "7", "3 0", "1", "ohne", "2a", "20", "7", "31", "2",
                                           "4", "61"}));
    EXPECT_EQ(w.lblHauptlaufStrecke[1]->text(), QStringLiteral("5km"));
    EXPECT_EQ(w.lblHauptlaufStrecke[2]->text(), QStringLiteral("10km"));
    EXPECT_EQ(w.lblHauptlaufStrecke[3]->text(), QString());
    EXPECT_EQ(w.lblHauptlaufStrecke[4]->text(), QStringLiteral("Halbmarathon"));
}

// With course 3 emptied, label 3 of the window stays empty rather than showing the "km" a fresh
// window has.
TEST_F(Zählen, SumsAreComputedOnlyInTheWindowTheRestIsCopied) {
    f.txtHauptlaufStrecke[3]->setText(QString());
    zeile("12", "5/m", "Meier, Hans");
    LäuferAnzahlErmitteln(f);
    FormLäuferanzahl* w = FormLäuferanzahlGeladen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lblHauptlaufStrecke[3]->text(), QString());
    EXPECT_EQ(w->SummeTyp1->text(), QStringLiteral("1"));
}

TEST_F(Zählen, EmptyGridShowsZeros) {
    // On an empty grid every box of both windows shows "0", the fixture's empty courses 3 and 4
    // appear as bare "/m", and the please-wait notice is hidden afterwards.
    LäuferZählenMitHinweis(f);
    EXPECT_EQ(hauptfenster(), QStringList(14, QStringLiteral("0")));
    EXPECT_EQ(zählfenster(*FormLäuferanzahlGeladen()), QStringList(14, QStringLiteral("0")));
    EXPECT_EQ(f.Statusfeld(5),
              QStringLiteral("Läufer 5km/m=0, w=0; 10km/m=0, w=0; /m=0, w=0; /m=0, w=0; Summe Läufer=0 davon 0 Walker  "));
    EXPECT_FALSE(f.BitteWartenSichtbar());
}

TEST_F(Zählen, WalkerAndRunnerButtons) {
    verbindeLäuferanzahlHandler(f);
    zeile("12", "5/m", "Meier, Hans");
    zeile("", "5/w", "Lang, Eva (Walker)");
    zeile("14", "5/w", "Kurz, Ida(Walker)");
    LäuferAnzahlErmitteln(f);
    // Eva has no bib and is skipped; Ida's "(Walker)" counts even without a blank before it.
    ASSERT_EQ(G().AnzahlWalker, 1);  // only the walker with a bib

    // No current row: nothing changes.
    f.Grid1->setCurrentRow(0);
    f.cmdWalker->click();
    EXPECT_EQ(G().AnzahlWalker, 1);

    f.Grid1->setCurrentRow(1);
    // Marking appends " (Walker)", sets the walker cell to "Wahr" and adds one to the global
    // count, which the status line shows at once.
    f.cmdWalker->click();
    EXPECT_EQ(f.Grid1->Cell(1, Sp::namevorname), QStringLiteral("Meier, Hans (Walker)"));
    EXPECT_EQ(f.Grid1->Cell(1, Sp::walker), QStringLiteral("Wahr"));
    EXPECT_EQ(G().AnzahlWalker, 2);
    EXPECT_TRUE(f.Statusfeld(5).endsWith(QStringLiteral("Summe Läufer=2 davon 2 Walker  ")));
    // The boxes keep the last count.
    EXPECT_EQ(f.LäuferWalker->text(), QStringLiteral("1"));

    // Again on a walker: nothing changes.
    f.cmdWalker->click();
    EXPECT_EQ(f.Grid1->Cell(1, Sp::namevorname), QStringLiteral("Meier, Hans (Walker)"));
    EXPECT_EQ(G().AnzahlWalker, 2);

    f.cmdLäufer->click();
    EXPECT_EQ(f.Grid1->Cell(1, Sp::namevorname), QStringLiteral("Meier, Hans"));
    EXPECT_EQ(f.Grid1->Cell(1, Sp::walker), QStringLiteral("Falsch"));
    EXPECT_EQ(G().AnzahlWalker, 1);

    // A walker without a bib still raises the walker count by one.
    f.Grid1->setCurrentRow(2);
    // On Eva's row cmdLäufer lowers the count to 0 and cmdWalker raises it to 1, though a full
    // count skips her for lacking a bib.
    f.cmdLäufer->click();
    f.cmdWalker->click();
    EXPECT_EQ(G().AnzahlWalker, 1);

    // "(Walker)" without the blank before it: the name stays, the flag and the count change.
    f.Grid1->setCurrentRow(3);
    f.cmdLäufer->click();
    EXPECT_EQ(f.Grid1->Cell(3, Sp::namevorname), QStringLiteral("Kurz, Ida(Walker)"));
    EXPECT_EQ(f.Grid1->Cell(3, Sp::walker), QStringLiteral("Falsch"));
    EXPECT_EQ(G().AnzahlWalker, 0);

    // The recount reads names, not walker cells: Ida's name still holds "(Walker)", so count and
    // box return to 1.
    f.cmdLäuferSumme->click();
    EXPECT_EQ(G().AnzahlWalker, 1);
    EXPECT_EQ(f.LäuferWalker->text(), QStringLiteral("1"));
}

TEST_F(Zählen, CountWindowShowsFreshCountsAfterCloseAndReopen) {
    zeile("12", "5/m", "Meier, Hans");
    btnLäuferanzahl_Click(f);
    FormLäuferanzahl* w = FormLäuferanzahlGeladen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Läuferanzahl"));
    EXPECT_EQ(w->Typ1M->text(), QStringLiteral("1"));
    EXPECT_FALSE(w->Typ1M->isEnabled());
    EXPECT_FALSE(w->isModal());

    // Showing it again while open brings the same window to the front.
    zeile("13", "5/m", "Kurz, Udo");
    btnLäuferanzahl_Click(f);
    EXPECT_EQ(FormLäuferanzahlGeladen(), w);
    EXPECT_EQ(w->Typ1M->text(), QStringLiteral("2"));

    // Closing unloads it; the next command shows a new window with fresh counts.
    w->close();
    EXPECT_EQ(FormLäuferanzahlGeladen(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    zeile("14", "5/w", "Lang, Eva");
    btnLäuferanzahl_Click(f);
    FormLäuferanzahl* neu = FormLäuferanzahlGeladen();
    ASSERT_NE(neu, nullptr);
    EXPECT_TRUE(neu->isVisible());
    EXPECT_EQ(neu->Typ1M->text(), QStringLiteral("2"));
    EXPECT_EQ(neu->Typ1W->text(), QStringLiteral("1"));
    EXPECT_EQ(neu->SummeTyp1->text(), QStringLiteral("3"));
    EXPECT_EQ(neu->LäuferSumme->text(), QStringLiteral("3"));
}

TEST_F(Zählen, ANewWindowStartsEmptyUntilACount) {
    // The first call creates the window and later calls return the same one; until filled its
    // boxes are empty and its course labels read "km".
    FormLäuferanzahl& w = FormLäuferanzahlLaden();
    EXPECT_EQ(w.Typ1M->text(), QString());
    EXPECT_EQ(w.lblHauptlaufStrecke[1]->text(), QStringLiteral("km"));
    EXPECT_EQ(&FormLäuferanzahlLaden(), &w);
}
