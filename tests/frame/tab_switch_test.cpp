// The change of the main tab: settings written on every change, counts emptied, the reference
// year taken over into Bezugsjahr and the grid's title, the timing tab reset, a disabled strip
// ignored, and the change the year check causes handled once.
#include "frame/Tabwechsel.h"
#include "platform/WinColour.h"
#include "platform/grid/DataGrid.h"
#include "rahmen_testhilfe.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <array>

using namespace rahmentest;

namespace {

class TabSwitchTest : public RahmenTest {
protected:
    void SetUp() override {
        RahmenTest::SetUp();
        ini = imOrdner("Zarvento.ini");
        // The settings file that each change writes goes to the path in this box.
        f->txtOptionen->setText(ini);
        setProgrammvorgabenGeladen(*f, true);
        setVornamenlisteGeladen(*f, true);
        // Paths that pass the check, so that no message interrupts the change.
        gültigePfade(imOrdner("lauf.erg"));
        // The 2025 title lets the tests see whether a change replaced the year.
        f->Grid1->setCaption("Zarvento Stadtlauf - Bezugsjahr AK 2025");
        // Connected last, so the setup steps above cause no tab handling.
        verbindeTabwechsel(*f);
    }

    // The fourteen count boxes that every change must empty.
    std::array<QLineEdit*, 14> anzahlFelder() const {
        return {f->Typ1M, f->Typ1W, f->Typ2M, f->Typ2W, f->Typ3M, f->Typ3W, f->Typ4M, f->Typ4W, f->LäuferWalker,
                f->LäuferSumme, f->SummeTyp1, f->SummeTyp2, f->SummeTyp3, f->SummeTyp4};
    }
    void anzahlenFüllen() {
        for (QLineEdit* e : anzahlFelder()) e->setText("7");
    }
    bool anzahlenLeer() const {
        for (QLineEdit* e : anzahlFelder())
            if (!e->text().isEmpty()) return false;
        return true;
    }

    QString ini;
};

TEST(TitelMitBezugsjahr, YearPartIsReplacedOrAppended) {
    const struct {
        const char* titel;
        const char* jahr;
        const char* erwartet;
    } fälle[] = {
        {"Zarvento Stadtlauf - Bezugsjahr AK 2019", "2026", "Zarvento Stadtlauf - Bezugsjahr AK 2026"},
        {"Zarvento Stadtlauf", "2026", "Zarvento Stadtlauf - Bezugsjahr AK 2026"},
        {"Zarvento Stadtlauf - Bezugsjahr AK 2019", "  2026 ", "Zarvento Stadtlauf - Bezugsjahr AK 2026"},
        {"Zarvento Stadtlauf - Bezugsjahr AK 2019", "", "Zarvento Stadtlauf - Bezugsjahr AK "},
        // At the very start the label is not cut off: the year is appended to the whole title.
        {" - Bezugsjahr AK 2019", "2026", " - Bezugsjahr AK 2019 - Bezugsjahr AK 2026"},
        {"", "2026", " - Bezugsjahr AK 2026"},
        // Only the first label counts; what follows it goes.
        {"A - Bezugsjahr AK 1 - Bezugsjahr AK 2", "3", "A - Bezugsjahr AK 3"},
    };
    for (const auto& fall : fälle)
        EXPECT_EQ(TitelMitBezugsjahr(QString::fromUtf8(fall.titel), QString::fromUtf8(fall.jahr)),
                  QString::fromUtf8(fall.erwartet))
            << fall.titel << " / " << fall.jahr;
}

TEST_F(TabSwitchTest, EveryChangeWritesTheSettingsEmptiesTheCountsAndTakesTheYear) {
    anzahlenFüllen();
    // 1999 differs from the year expected after the change, so the takeover can be seen.
    G().Bezugsjahr = 1999;
    f->Timer1->start(1000);
    f->sevTabStrip1->setCurrentIndex(2);
    EXPECT_TRUE(dialoge->calls().isEmpty());
    EXPECT_TRUE(dateiBytes(ini).startsWith("#Vorgaben Zarvento#aus#"));
    EXPECT_TRUE(anzahlenLeer());
    EXPECT_EQ(G().Bezugsjahr, 2026);
    EXPECT_EQ(f->Grid1->Caption(), "Zarvento Stadtlauf - Bezugsjahr AK 2026");
    EXPECT_FALSE(f->Timer1->isActive());

    // Back again: the whole sequence once more.
    ASSERT_TRUE(QFile::remove(ini));
    anzahlenFüllen();
    f->txtNameLauf->setText("Herbstlauf");
    f->Timer1->start(1000);
    f->sevTabStrip1->setCurrentIndex(0);
    // The settings file is written with CR LF line ends.
    EXPECT_TRUE(dateiBytes(ini).contains("txtNameLauf=Herbstlauf\r\n"));
    EXPECT_TRUE(anzahlenLeer());
    EXPECT_FALSE(f->Timer1->isActive());
}

TEST_F(TabSwitchTest, YearIsTheLeadingNumberRoundedHalfToEven) {
    // Without the path check the year box is taken as it is, even when out of range.
    f->chkPrüfePfadNamen->setChecked(false);
    const struct {
        const char* text;
        qint32 jahr;
    } fälle[] = {{"2026", 2026}, {" 2026 ", 2026}, {"2026.5", 2026}, {"2027.5", 2028},
                 {"2026abc", 2026}, {"", 0}, {"abc", 0}};
    int tab = 0;
    for (const auto& fall : fälle) {
        f->txtBezugsjahrAK->setText(QString::fromUtf8(fall.text));
        // Cycles through 1, 2, 0, so each case is a real change of tab and the change signal
        // fires.
        tab = (tab + 1) % 3;
        f->sevTabStrip1->setCurrentIndex(tab);
        EXPECT_EQ(G().Bezugsjahr, fall.jahr) << fall.text;
    }
    f->txtBezugsjahrAK->clear();
    f->sevTabStrip1->setCurrentIndex((tab + 1) % 3);
    // With an empty year box, the title keeps the label and has no year after it.
    EXPECT_EQ(f->Grid1->Caption(), "Zarvento Stadtlauf - Bezugsjahr AK ");
}

TEST_F(TabSwitchTest, TimingTabForcesTheWorkFoldersCaptureFileAndResetsItsBoxes) {
    f->txtZeitnahmeDatei->setText("/daten/anderswo/zeiten.erg");
    f->StartUhrzeit->setText("10:15:00");
    f->StartUhrzeitH->setText("10");
    f->ZeiteingabeLaufwerk->setText("alt");
    G().ZeiteingabeZeile = 5;
    f->sevTabStrip1->setCurrentIndex(1);

    EXPECT_TRUE(dialoge->calls().isEmpty());
    // The previous path is replaced by the work folder's capture file.
    EXPECT_EQ(f->txtZeitnahmeDatei->text(), G().Arbeitsordner + "lauf.erg");
    EXPECT_EQ(f->StartUhrzeit->text(), "00:00:00");
    EXPECT_EQ(f->StartUhrzeitH->text(), "00");
    EXPECT_EQ(f->StartUhrzeitMin->text(), "00");
    EXPECT_EQ(f->StartUhrzeitSec->text(), "00");
    // The boxes' change handlers enabled the button; the tab disables it after them.
    EXPECT_FALSE(f->ErsteZeitÜbernehmen->isEnabled());
    EXPECT_EQ(f->ZeiteingabeLaufwerk->text(), home.path());
    // The input row is reset from 5 to 0.
    EXPECT_EQ(G().ZeiteingabeZeile, 0.0);
    for (QLineEdit* e : {f->ZeiteingabeEinlaufDoppelt, f->ZeiteingabeEinlaufDoppeltneu}) {
        EXPECT_EQ(e->palette().color(QPalette::Base), wincolour::toQColor(static_cast<int>(0x8000000Bu)));
        EXPECT_EQ(e->palette().color(QPalette::Text), QColor(Qt::black));
    }
    EXPECT_TRUE(dateiBytes(ini).startsWith("#Vorgaben Zarvento#aus#"));
}

TEST_F(TabSwitchTest, StartTimeBoxesEnableTheTakeOverButton) {
    // Each of the three boxes must enable the button on its own, so the button is disabled again
    // before each edit.
    for (QLineEdit* e : {f->StartUhrzeitH, f->StartUhrzeitMin, f->StartUhrzeitSec}) {
        f->ErsteZeitÜbernehmen->setEnabled(false);
        e->setText(e->text() + "1");
        EXPECT_TRUE(f->ErsteZeitÜbernehmen->isEnabled()) << e->objectName().toStdString();
    }
}

TEST_F(TabSwitchTest, DisabledStripChangesNothing) {
    anzahlenFüllen();
    G().Bezugsjahr = 1999;
    f->txtZeitnahmeDatei->setText("/daten/zeiten.erg");
    // With the strip disabled, the checks below expect no write, no emptied counts, no new year,
    // no new path and no new title.
    f->sevTabStrip1->setEnabled(false);
    f->sevTabStrip1->setCurrentIndex(1);
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_FALSE(anzahlenLeer());
    EXPECT_EQ(G().Bezugsjahr, 1999);
    EXPECT_EQ(f->txtZeitnahmeDatei->text(), "/daten/zeiten.erg");
    EXPECT_EQ(f->Grid1->Caption(), "Zarvento Stadtlauf - Bezugsjahr AK 2025");
}

TEST_F(TabSwitchTest, YearOutOfRangeOnTheTimingTabEndsOnTheSettingsTabWithTheTimingTabPrepared) {
    int schreibversuche = 0;
    // The hook only counts writes to the settings file and fails none of them.
    textfile::setWriteFailureHook([&](const QString& pfad) {
        if (pfad == ini) ++schreibversuche;
        return false;
    });
    f->txtZeitnahmeDatei->setText("/daten/zeiten.erg");
    f->txtBezugsjahrAK->setText("1899");
    G().ZeiteingabeZeile = 5;
    f->sevTabStrip1->setCurrentIndex(1);

    // Only one write: the change back to the settings tab, caused by the year check, does not run
    // the handling again.
    EXPECT_EQ(schreibversuche, 1);
    // 1899 is refused, so the settings tab (index 2) ends up shown and the year box is emptied.
    EXPECT_EQ(f->sevTabStrip1->currentIndex(), 2);
    EXPECT_TRUE(f->txtBezugsjahrAK->text().isEmpty());
    EXPECT_EQ(G().Bezugsjahr, 1899);  // taken over before the check refused it
    // The timing tab chosen is still prepared in full, although the settings tab is shown.
    EXPECT_EQ(f->txtZeitnahmeDatei->text(), G().Arbeitsordner + "lauf.erg");
    EXPECT_EQ(f->StartUhrzeit->text(), "00:00:00");
    EXPECT_EQ(f->StartUhrzeitMin->text(), "00");
    EXPECT_FALSE(f->ErsteZeitÜbernehmen->isEnabled());
    EXPECT_EQ(G().ZeiteingabeZeile, 0.0);
    EXPECT_TRUE(dialoge->calls().isEmpty());
}

TEST_F(TabSwitchTest, FailedSettingsWriteIsReported) {
    // Only writes to the settings file fail; the single message expected must name its path.
    textfile::setWriteFailureHook([&](const QString& pfad) { return pfad == ini; });
    dialoge->expectMsgBox(MsgAnswer::OK);
    f->sevTabStrip1->setCurrentIndex(2);
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(ini));
    EXPECT_FALSE(QFile::exists(ini));
}

}  // namespace
