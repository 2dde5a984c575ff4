// The clock of a capture: net times and the elapsed time count the time a closed laptop slept,
// and while a capture runs "now" is its start plus the monotonic time since it, whatever the
// machine's clock was set to meanwhile.
#include "zeitnahme_testhilfe.h"

using namespace zeitnahmetest;

namespace {

class Uhr : public ZeitnahmeTest {};

constexpr qint64 minute = 60000;

TEST_F(Uhr, TenMinutesOfSuspendBetweenTwoArrivalsAreCounted) {
    starten();  // 10:00:00
    uhr.advanceMs(5 * minute);
    eingeben("1");
    uhr.suspendMs(10 * minute);  // the lid is closed, and opened again
    Timer1_Timer(*f);
    EXPECT_EQ(f->Laufzeit->text(), "00:15:00");
    uhr.advanceMs(minute);
    eingeben("2");
    EXPECT_EQ(zelle(1, 3), "0:05:00,0");
    EXPECT_EQ(zelle(2, 3), "0:16:00,0");
    const QList<Einlaufzeile> datei = imDatei();
    ASSERT_EQ(datei.size(), 2);
    EXPECT_EQ(datei[1].Zeit, "0:16:00,0");
    Timer1_Timer(*f);
    EXPECT_EQ(f->Laufzeit->text(), "00:16:00");
    EXPECT_EQ(f->Uhrzeit->text(), "10:16:00");
}

TEST_F(Uhr, VonZeitTakesTheCapturesNowAfterTheMachinesClockWasSetBack) {
    starten();  // 10:00:00
    uhr.set(uhr.Now().addSecs(-3600));  // the machine's clock is set back an hour
    uhr.advanceMs(15 * minute);          // 10:15 of the race, 09:15 on the machine
    f->chkZweiteStartUhrzeit->setChecked(true);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->ZweiteZeitVonUhrzeit->click();
    EXPECT_EQ(f->ZweiteStartUhrzeit->text(), "10:15:00");
    EXPECT_EQ(f->ZweiteStartUhrzeitH->text(), "10");
    EXPECT_EQ(f->ZweiteStartUhrzeitMin->text(), "15");
    uhr.advanceMs(10 * minute);
    eingeben("250");
    eingeben("5");
    EXPECT_EQ(zelle(1, 3), "0:10:00,0");
    EXPECT_EQ(zelle(1, 5), "10:15:00");
    EXPECT_EQ(zelle(2, 3), "0:25:00,0");
    // The tab's clock shows the capture's time of day, the one "von Zeit" took.
    Timer1_Timer(*f);
    EXPECT_EQ(f->Uhrzeit->text(), "10:25:00");
}

TEST_F(Uhr, AFirstStartTypedDuringTheCaptureMovesLaterTimesByTheCorrectionOnly) {
    starten();  // 10:00:00
    uhr.set(uhr.Now().addSecs(-3600));
    uhr.advanceMs(2 * minute);
    f->StartUhrzeitMin->setText("01");
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->ErsteZeitÜbernehmen->click();
    EXPECT_EQ(f->StartUhrzeit->text(), "10:01:00");
    uhr.advanceMs(10000);
    eingeben("1");
    EXPECT_EQ(zelle(1, 3), "0:01:10,0");
}

TEST_F(Uhr, BeforeACaptureVonZeitReadsTheMachinesClock) {
    zeitnahmeÖffnen();
    uhr.set(QDateTime(QDate(2026, 6, 13), QTime(11, 22, 33, 900)));
    f->chkZweiteStartUhrzeit->setChecked(true);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->ZweiteZeitVonUhrzeit->click();
    EXPECT_EQ(f->ZweiteStartUhrzeit->text(), "11:22:33");
    // An earlier capture's start does not count once a new one is prepared.
    starten();
    uhr.advanceMs(minute);
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::No);  // end, without a backup
    f->ZeiteingabeEnde->click();
    ASSERT_FALSE(G().ZeitmessungLäuft);
    uhr.set(QDateTime(QDate(2026, 6, 13), QTime(12, 0, 0)));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->ZweiteZeitVonUhrzeit->click();
    EXPECT_EQ(f->ZweiteStartUhrzeit->text(), "12:00:00");
}

}  // namespace
