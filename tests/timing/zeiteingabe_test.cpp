// The finish-line entry through the timing tab: provisional bibs after a repeated bib, runner
// lookup, start groups, the clock (jumps, midnight), every arrival on disk before the box is
// free, failures shown without stopping the entry, and the finish-line certificate's call.
#include "timing/Sofortdruck.h"
#include "zeitnahme_testhilfe.h"

#include "platform/WinColour.h"
#include "record/Läuferdatensatz.h"

using namespace zeitnahmetest;

namespace {

// Shares the running capture, clock, dialogs and grid helpers of ZeitnahmeTest; each test starts
// from that fixture's state.
class Zeiteingabe : public ZeitnahmeTest {};

// Row 1 holds bib 12, so typing "012" already counts as a repeat while the text is being typed,
// before Enter is pressed.
TEST_F(Zeiteingabe, RepeatedBibTurnsBoxesRedAndEnterGivesProvisionalBib) {
    starten();
    uhr.advanceMs(60000);
    eingeben("12");
    f->ZeiteingabeEingabeStartnummer->setText("012");
    EXPECT_TRUE(G().StartnummerDoppelt);
    EXPECT_EQ(f->ZeiteingabeEinlaufDoppelt->palette().color(QPalette::Base), wincolour::toQColor(255));
    EXPECT_EQ(f->ZeiteingabeEinlaufDoppeltneu->palette().color(QPalette::Text), wincolour::toQColor(0xFFFFFF));
    // The warning names the earlier arrival's number, 0001, and offers the first provisional bib,
    // 9001.
    EXPECT_EQ(f->ZeiteingabeEinlaufDoppelt->text(), "0001");
    EXPECT_EQ(f->ZeiteingabeEinlaufDoppeltneu->text(), "9001");

    // One second after bib 12, so the provisional arrival is stored at 0:01:01,0 with "SN" in the
    // error column.
    uhr.advanceMs(1000);
    emit f->ZeiteingabeEingabeStartnummer->returnPressed();
    EXPECT_EQ(zelle(2, 2), "9001");
    EXPECT_EQ(zelle(2, 4), "SN");
    EXPECT_EQ(f->ZeiteingabeEinlaufDoppelt->text(), "");
    // After the entry the warning box is emptied and its background goes back to this colour
    // value.
    EXPECT_EQ(f->ZeiteingabeEinlaufDoppelt->palette().color(QPalette::Base),
              wincolour::toQColor(static_cast<int>(0x8000000Bu)));
    EXPECT_EQ(f->ZeiteingabeEingabeStartnummer->text(), "");
    EXPECT_EQ(f->Statusfeld(3), "Einlauf: 2  ");
    const QList<Einlaufzeile> datei = imDatei();
    ASSERT_EQ(datei.size(), 2);
    EXPECT_EQ(datei[0], (Einlaufzeile{"0001", "12", "0:01:00,0", "", "10:00:00"}));
    EXPECT_EQ(datei[1], (Einlaufzeile{"0002", "9001", "0:01:01,0", "SN", "10:00:00"}));

    // A typed prefix warns only while it repeats a bib.
    f->ZeiteingabeEingabeStartnummer->setText("1");
    EXPECT_FALSE(G().StartnummerDoppelt);
    f->ZeiteingabeEingabeStartnummer->setText("9001");
    EXPECT_TRUE(G().StartnummerDoppelt);
    EXPECT_EQ(f->ZeiteingabeEinlaufDoppeltneu->text(), "9002");
}

TEST_F(Zeiteingabe, EmptyEnterCountsProvisionalBibsAndLooksUpRunners) {
    // The runner list needs these column keys to be searched, and each AddRow fills the five
    // columns in order, separated by tabs.
    f->Grid1->AddColumn("checkdruck", "x");
    f->Grid1->AddColumn("platz", "x");
    f->Grid1->AddColumn("startnummer", "Startnummer");
    f->Grid1->AddColumn("strecke", "x");
    f->Grid1->AddColumn("namevorname", "Name");
    f->Grid1->AddRow("\t\t12\t10/m\tMuster, Max");
    f->Grid1->AddRow("\t\t120\t10/m\tLang, Lena");
    // 9000 is the last real bib: a runner may wear it.
    f->Grid1->AddRow("\t\t9000\t10/m\tNeun, Tausend");
    starten();
    // Each case adds one row, so the row index follows the loop. An empty entry takes the next
    // provisional bib (9001, then 9002). " 12 " is trimmed. Bibs above 9000, such as 9500, are
    // reported as already arrived.
    const struct {
        const char* eingabe;
        const char* startNr;
        const char* läufer;
    } fälle[] = {
        {"", "9001", "Läufer schon eingelaufen!"},
        {" 12 ", "12", "Muster, Max"},
        {"", "9002", "Läufer schon eingelaufen!"},
        {"77", "77", "Läufer in Datenbank nicht gefunden!"},
        {"1*", "1*", "Läufer in Datenbank nicht gefunden!"},
        {"abc", "abc", "Läufer in Datenbank nicht gefunden!"},
        {"9500", "9500", "Läufer schon eingelaufen!"},
        {"9000", "9000", "Neun, Tausend"},
    };
    int zeile = 0;
    for (const auto& fall : fälle) {
        uhr.advanceMs(1000);
        eingeben(QString::fromUtf8(fall.eingabe));
        ++zeile;
        EXPECT_EQ(zelle(zeile, 2), QString::fromUtf8(fall.startNr)) << fall.eingabe;
        EXPECT_EQ(f->txtLäuferdaten->text(), QString::fromUtf8(fall.läufer)) << fall.eingabe;
        // "SN" is in the error column exactly when the runner line says "Läufer schon
        // eingelaufen!".
        EXPECT_EQ(zelle(zeile, 4).contains(QStringLiteral("SN")), fall.läufer == std::string("Läufer schon eingelaufen!"))
            << fall.eingabe;
    }
    EXPECT_EQ(imDatei().size(), zeile);
}

TEST_F(Zeiteingabe, SecondStartGroupCountsFromItsOwnStart) {
    starten();  // 10:00:00
    f->chkZweiteStartUhrzeit->setChecked(true);
    // Ticking the box fills the second group's range, starting at 200.
    EXPECT_EQ(f->ZweiteStartUhrzeitSNvon->text(), "200");
    f->ZweiteStartUhrzeitH->setText("10");
    f->ZweiteStartUhrzeitMin->setText("15");
    f->ZweiteStartUhrzeitSec->setText("00");
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->ZweiteZeitÜbernehmen->click();
    EXPECT_EQ(f->ZweiteStartUhrzeit->text(), "10:15:00");
    uhr.advanceMs(30 * 60000);  // 10:30:00.4
    eingeben("12");
    eingeben("250");
    eingeben("500");
    // Bib 12 counts from 10:00:00. Bib 250 is in the second range and counts from 10:15:00, giving
    // 0:15:00. Bib 500 lies outside that range and counts from the first start.
    EXPECT_EQ(zelle(1, 3), "0:30:00,0");
    EXPECT_EQ(zelle(2, 3), "0:15:00,0");
    EXPECT_EQ(zelle(2, 5), "10:15:00");
    EXPECT_EQ(zelle(2, 4), "");
    EXPECT_EQ(zelle(3, 3), "0:30:00,0");
    EXPECT_EQ(zelle(3, 5), "10:00:00");
    // Unticked: ranges emptied, everybody counts from the first start.
    f->chkZweiteStartUhrzeit->setChecked(false);
    EXPECT_EQ(f->ZweiteStartUhrzeitSNvon->text(), "");
    eingeben("250");
    EXPECT_EQ(zelle(4, 5), "10:00:00");
}

TEST_F(Zeiteingabe, SecondGroupWithoutASecondStartCountsFromMidnight) {
    starten();
    // The box is ticked but no second start was accepted. Bib 300, in the second range, then
    // counts from 00:00:00, so its net time equals the time of day.
    f->chkZweiteStartUhrzeit->setChecked(true);
    uhr.advanceMs(5000);
    eingeben("300");
    EXPECT_EQ(zelle(1, 3), "10:00:05,0");
    EXPECT_EQ(zelle(1, 5), "00:00:00");
}

// Net times follow the elapsed time, not the wall clock. The jump of one hour back and two hours
// forward is ignored: 60 s, plus 30 s gives 1:30, plus 30 s gives 2:00.
TEST_F(Zeiteingabe, ClockJumpingBackAnHourChangesNoLaterNetTime) {
    starten();
    uhr.advanceMs(60000);
    eingeben("1");
    uhr.set(uhr.Now().addSecs(-3600));  // the machine's clock is set back
    uhr.advanceMs(30000);
    eingeben("2");
    uhr.set(uhr.Now().addSecs(7200));   // and forward
    uhr.advanceMs(30000);
    eingeben("3");
    EXPECT_EQ(zelle(1, 3), "0:01:00,0");
    EXPECT_EQ(zelle(2, 3), "0:01:30,0");
    EXPECT_EQ(zelle(3, 3), "0:02:00,0");
    // The elapsed-time display counts the same way.
    LaufzeitAnzeigen(*f);
    EXPECT_EQ(f->Laufzeit->text(), "00:02:00");
}

TEST_F(Zeiteingabe, TimesCountOnAcrossMidnight) {
    // The first start is 23:59:30 and the second is taken from the clock at 23:59:50. At 00:00:50,
    // bib 7 shows 80 s (1:20) and bib 300 shows 60 s (1:00), so times go on past midnight.
    uhr.set(QDateTime(QDate(2026, 6, 13), QTime(23, 59, 30)));
    starten();
    f->chkZweiteStartUhrzeit->setChecked(true);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    uhr.advanceMs(20000);  // 23:59:50
    f->ZweiteZeitVonUhrzeit->click();
    EXPECT_EQ(f->ZweiteStartUhrzeit->text(), "23:59:50");
    uhr.advanceMs(60000);  // 00:00:50 the next day
    eingeben("7");
    eingeben("300");
    EXPECT_EQ(zelle(1, 3), "0:01:20,0");
    EXPECT_EQ(zelle(2, 3), "0:01:00,0");
}

TEST_F(Zeiteingabe, ManualFirstStartChangesLaterArrivalsOnly) {
    starten();  // 10:00:00
    uhr.advanceMs(120000);
    eingeben("1");
    f->StartUhrzeitH->setText("10");
    f->StartUhrzeitMin->setText("01");
    f->StartUhrzeitSec->setText("00");
    EXPECT_TRUE(f->ErsteZeitÜbernehmen->isEnabled());
    dialoge->expectMsgBox(MsgAnswer::Yes);
    // Once the new start is taken, the button is disabled. Row 1 keeps 0:02:00, and the arrival at
    // 10:02:10 counts from 10:01:00, giving 0:01:10.
    f->ErsteZeitÜbernehmen->click();
    EXPECT_TRUE(dialoge->lastCall().prompt.startsWith("Startzeit ändern? ACHTUNG!"));
    EXPECT_EQ(f->StartUhrzeit->text(), "10:01:00");
    EXPECT_FALSE(f->ErsteZeitÜbernehmen->isEnabled());
    uhr.advanceMs(10000);
    eingeben("2");
    EXPECT_EQ(zelle(1, 3), "0:02:00,0");
    EXPECT_EQ(zelle(2, 3), "0:01:10,0");
    EXPECT_EQ(zelle(2, 5), "10:01:00");
}

TEST_F(Zeiteingabe, FailedWriteIsShownAndTheEntryGoesOn) {
    starten();
    // A plain file stands where the capture file's folder should be, so the write fails. The
    // arrival still reaches the grid, and the box is emptied.
    rahmentest::dateiAnlegen(imOrdner("eineDatei"));
    f->txtZeitnahmeDatei->setText(imOrdner("eineDatei/lauf.erg"));
    eingeben("1");
    EXPECT_TRUE(f->lblZeitnahmeMeldung->isVisibleTo(f.get()));
    EXPECT_TRUE(meldung().contains("eineDatei/lauf.erg")) << meldung().toStdString();
    EXPECT_EQ(f->ZeiteingabeEingabeStartnummer->text(), "");
    EXPECT_EQ(grid().Rows(), 1);
    // The next arrival to a good file writes all of them and clears the message.
    f->txtZeitnahmeDatei->setText(laufErg());
    eingeben("2");
    EXPECT_EQ(imDatei().size(), 2);
    EXPECT_EQ(meldung(), "");
    EXPECT_FALSE(f->lblZeitnahmeMeldung->isVisibleTo(f.get()));
}

TEST_F(Zeiteingabe, EveryArrivalIsInTheFileWhenTheBoxIsFree) {
    starten();
    int geprüft = 0;
    // Reacts to every text change but checks only when the box is empty, that is, when it is free
    // for the next runner. At that moment the file must already hold every grid row.
    QObject::connect(f->ZeiteingabeEingabeStartnummer, &QLineEdit::textChanged, f.get(), [&](const QString& text) {
        if (!text.isEmpty()) return;
        // The box has just been emptied for the next runner.
        EXPECT_EQ(imDatei().size(), grid().Rows());
        ++geprüft;
    });
    for (int i = 1; i <= 5; ++i) {
        uhr.advanceMs(700);
        eingeben(QString::number(i));
    }
    EXPECT_GE(geprüft, 5);
}

TEST_F(Zeiteingabe, FinishLineCertificateIsCalledAfterTheEntryHasFinished) {
    struct Aufruf {
        QString bib, zeit, nummer;
    };
    QList<Aufruf> aufrufe;
    // Replaces the print call with a recorder; the previous hook is put back at the end.
    const UrkundeSofortDruckenFunktion vorher = setUrkundeSofortDruckenHook(
        [&](FormZarvento&, const QString& b, const QString& z, const QString& n) { aufrufe.append({b, z, n}); });
    starten();
    f->chkZeitnahmeSofortdruckInUrkunde->setChecked(true);
    uhr.advanceMs(5000);
    eingeben("12");
    // The calls are queued and only run when the event loop processes them.
    EXPECT_TRUE(aufrufe.isEmpty()) << "printing must not run inside the entry";
    eingeben("13");
    QCoreApplication::processEvents();
    ASSERT_EQ(aufrufe.size(), 2);
    EXPECT_EQ(aufrufe[0].bib, "12");
    EXPECT_EQ(aufrufe[0].zeit, "0:00:05,0");
    EXPECT_EQ(aufrufe[0].nummer, "1");
    // Bib 13 arrives at the same instant, so it gets one tenth more. The number column is the
    // arrival number without leading zeros.
    EXPECT_EQ(aufrufe[1].zeit, "0:00:05,1");
    EXPECT_EQ(aufrufe[1].nummer, "2");
    EXPECT_EQ(G().SofortdruckStartnummer, "13");
    f->chkZeitnahmeSofortdruckInUrkunde->setChecked(false);
    eingeben("14");
    QCoreApplication::processEvents();
    EXPECT_EQ(aufrufe.size(), 2);
    setUrkundeSofortDruckenHook(vorher);
}

TEST_F(Zeiteingabe, WholeSecondModeAndEqualTimeRuleOff) {
    f->ZeitmessungSekunde->setChecked(true);
    // With the equal-time rule off, both arrivals at 12.5 s show 00:00:12, and the second is
    // marked "Zeit" instead of being shifted.
    f->CheckZeitPlus1Einheit->setChecked(false);
    starten();
    uhr.advanceMs(12500);
    eingeben("1");
    eingeben("2");
    EXPECT_EQ(zelle(1, 3), "00:00:12");
    EXPECT_EQ(zelle(2, 3), "00:00:12");
    EXPECT_EQ(zelle(2, 4), "Zeit");
}

}  // namespace
