// What the race clock counts, with a set clock: elapsed time, countdown, presets, time of day,
// midnight and a changed machine clock.
#include "clock/Rennuhr.h"
#include "clock/GestellteUhr.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 sekunde = 1000;
constexpr qint64 minute = 60 * sekunde;
constexpr qint64 stunde = 60 * minute;

// The text the display shows after an elapsed step: the new text, or the one it had.
QString laufzeit(Rennuhr& uhr, QString& anzeige, bool inMinuten = false) {
    // ZeitAnzeigen returns an empty optional when the text would not change, so the helper keeps
    // the previous text. This lets each check read what the display shows after the step; false as
    // the second argument selects elapsed time rather than time of day.
    if (const auto neu = uhr.ZeitAnzeigen(inMinuten, false))
        anzeige = *neu;
    return anzeige;
}

// CountdownAnzeigen likewise yields nothing when there is no new text, also after the start time
// has passed, so the kept text stays at its last value.
QString countdown(Rennuhr& uhr, QString& anzeige, bool inMinuten = false) {
    if (const auto neu = uhr.CountdownAnzeigen(inMinuten))
        anzeige = *neu;
    return anzeige;
}

TEST(Rennuhr, LaufzeitAbStart) {
    GestellteUhr quelle(QTime(10, 0));
    Rennuhr uhr(quelle);
    QString anzeige = QStringLiteral("0:00:00");
    uhr.Start();
    // Right after Start the elapsed time reads zero.
    EXPECT_EQ(laufzeit(uhr, anzeige), QStringLiteral("0:00:00"));
    quelle.vergehen(59 * sekunde);
    EXPECT_EQ(laufzeit(uhr, anzeige), QStringLiteral("0:00:59"));
    // Taking back the 59 s already passed brings the total to 3660 s, one hour and one minute;
    // TimeSi reports the same total as whole seconds.
    quelle.vergehen(3660 * sekunde - 59 * sekunde);
    EXPECT_EQ(laufzeit(uhr, anzeige), QStringLiteral("1:01:00"));
    EXPECT_EQ(uhr.TimeSi(), 3660);
}

TEST(Rennuhr, LaufzeitInMinuten) {
    GestellteUhr quelle(QTime(8, 0));
    Rennuhr uhr(quelle);
    QString anzeige;
    uhr.Start();
    // 7380 s are 123 minutes; in minute mode no hours field is split off, so the minutes go past
    // 59.
    quelle.vergehen(7380 * sekunde);
    EXPECT_EQ(laufzeit(uhr, anzeige, true), QStringLiteral("123:00"));
}

TEST(Rennuhr, GleicherTextLaesstDieAnzeigeInRuhe) {
    GestellteUhr quelle(QTime(10, 0));
    Rennuhr uhr(quelle);
    uhr.Start();
    quelle.vergehen(2 * sekunde);
    ASSERT_EQ(uhr.ZeitAnzeigen(false, false), std::optional<QString>(QStringLiteral("0:00:02")));
    // Twenty milliseconds later the rounded text is still 0:00:02, so ZeitAnzeigen reports no
    // change.
    quelle.vergehen(20);
    EXPECT_EQ(uhr.ZeitAnzeigen(false, false), std::nullopt);
}

TEST(Rennuhr, StartNimmtDieGanzeSekundeDerUhrzeit) {
    // Started at 10:00:00.4: the reference is 10:00:00, so the display moves on at 10:00:00.5
    // of the machine's clock, half a second later.
    GestellteUhr quelle(QTime(10, 0, 0, 400));
    Rennuhr uhr(quelle);
    QString anzeige;
    uhr.Start();
    // The reference lies 0.4 s before the start, so 100 ms later the elapsed time is exactly 0.5
    // s.
    quelle.vergehen(100);
    EXPECT_EQ(laufzeit(uhr, anzeige), QStringLiteral("0:00:00"));  // exactly half: to the even 0
    // One millisecond more makes 0.501 s, which rounds up to 1.
    quelle.vergehen(1);
    EXPECT_EQ(laufzeit(uhr, anzeige), QStringLiteral("0:00:01"));
}

TEST(Rennuhr, VerstellteRechneruhrAendertDieLaufzeitNicht) {
    GestellteUhr quelle(QTime(10, 0));
    Rennuhr uhr(quelle);
    QString anzeige;
    uhr.Start();
    quelle.vergehen(10 * minute);
    quelle.uhrStellen(QTime(9, 5));  // someone sets the machine's clock back
    quelle.vergehen(5 * sekunde);
    // The elapsed time follows only time that has really passed: 10 min plus 5 s, although the
    // clock now reads 9:05:05.
    EXPECT_EQ(laufzeit(uhr, anzeige), QStringLiteral("0:10:05"));
    quelle.uhrStellen(QTime(15, 0));  // and far ahead
    // Jumping the clock forward with no time passing leaves the elapsed time where it was.
    EXPECT_EQ(laufzeit(uhr, anzeige), QStringLiteral("0:10:05"));
    // The time of day follows the machine's clock.
    EXPECT_EQ(uhr.Uhrzeit(), QStringLiteral("15:00:00"));
}

TEST(Rennuhr, LaufzeitUeberMitternachtZaehltWeiter) {
    GestellteUhr quelle(QTime(23, 0));
    Rennuhr uhr(quelle);
    QString anzeige;
    uhr.Start();
    quelle.vergehen(90 * minute);
    ASSERT_EQ(uhr.Uhrzeit(), QStringLiteral("00:30:00"));
    // The time of day has wrapped to 00:30, but the elapsed count goes on to 1:30:00.
    EXPECT_EQ(laufzeit(uhr, anzeige), QStringLiteral("1:30:00"));
    quelle.vergehen(25 * stunde);
    // Twenty-five more hours give 26:30:00, so hours are not capped at 24.
    EXPECT_EQ(laufzeit(uhr, anzeige), QStringLiteral("26:30:00"));
}

TEST(Rennuhr, CountdownZurStartzeit) {
    GestellteUhr quelle(QTime(9, 55));
    Rennuhr uhr(quelle);
    QString anzeige = QStringLiteral("0:00:00");
    // Countdown takes the start time as typed text and returns true when it accepts it.
    ASSERT_TRUE(uhr.Countdown(QStringLiteral("10:00:00")));
    // From 9:55 to 10:00 five minutes remain, shown at once.
    EXPECT_EQ(countdown(uhr, anzeige), QStringLiteral("0:05:00"));
    quelle.vergehen(sekunde);
    EXPECT_EQ(countdown(uhr, anzeige), QStringLiteral("0:04:59"));
    // Minute mode drops the hours field: 4:59.
    EXPECT_EQ(countdown(uhr, anzeige, true), QStringLiteral("4:59"));
    quelle.vergehen(299 * sekunde);
    // 299 s more reach the start exactly, which shows as 0:00:00.
    EXPECT_EQ(countdown(uhr, anzeige), QStringLiteral("0:00:00"));
    // Once the start time has passed, the display stays at zero.
    quelle.vergehen(sekunde);
    EXPECT_EQ(uhr.CountdownAnzeigen(false), std::nullopt);
    quelle.vergehen(10 * minute);
    EXPECT_EQ(uhr.CountdownAnzeigen(false), std::nullopt);
    // The helper keeps the last text, so the display still reads zero.
    EXPECT_EQ(countdown(uhr, anzeige), QStringLiteral("0:00:00"));
}

TEST(Rennuhr, CountdownZuVergangenerZeitZeigtNichtsNeues) {
    GestellteUhr quelle(QTime(10, 0));
    Rennuhr uhr(quelle);
    // The target of 9:00 is accepted although it lies an hour before now.
    ASSERT_TRUE(uhr.Countdown(QStringLiteral("9:00:00")));
    // At 10:00 this target is not moved to the next day, so no text comes.
    EXPECT_EQ(uhr.CountdownAnzeigen(false), std::nullopt);
}

TEST(Rennuhr, CountdownUeberMitternacht) {
    // At 23:50 the start at 0:10 is the one after midnight, twenty minutes ahead.
    GestellteUhr quelle(QTime(23, 50));
    Rennuhr uhr(quelle);
    QString anzeige;
    ASSERT_TRUE(uhr.Countdown(QStringLiteral("0:10:00")));
    // From 23:50 to 0:10 twenty minutes remain.
    EXPECT_EQ(countdown(uhr, anzeige), QStringLiteral("0:20:00"));
    quelle.vergehen(10 * minute);
    ASSERT_EQ(uhr.Uhrzeit(), QStringLiteral("00:00:00"));
    // After the time of day has wrapped to midnight, the countdown shows the ten minutes still
    // left.
    EXPECT_EQ(countdown(uhr, anzeige), QStringLiteral("0:10:00"));
    quelle.vergehen(10 * minute);
    EXPECT_EQ(countdown(uhr, anzeige), QStringLiteral("0:00:00"));
}

TEST(Rennuhr, CountdownLaeuftTrotzVerstellterRechneruhr) {
    GestellteUhr quelle(QTime(9, 55));
    Rennuhr uhr(quelle);
    QString anzeige;
    ASSERT_TRUE(uhr.Countdown(QStringLiteral("10:00:00")));
    quelle.vergehen(minute);
    quelle.uhrStellen(QTime(11, 0));
    // Only one minute has really passed, so 4:00 remains although the clock was set to 11:00.
    EXPECT_EQ(countdown(uhr, anzeige), QStringLiteral("0:04:00"));
}

// One refused answer: name labels the case in test output, antwort is the text given to Countdown
// or Zeitvorgabe.
struct IgnoriertFall {
    const char* name;
    const char* antwort;
};
// gtest prints the parameter through this overload, so only the case name appears.
void PrintTo(const IgnoriertFall& fall, std::ostream* os) { *os << fall.name; }


class IgnorierteAntwort : public ::testing::TestWithParam<IgnoriertFall> {};

TEST_P(IgnorierteAntwort, CountdownBehaeltSeinZiel) {
    GestellteUhr quelle(QTime(9, 0));
    Rennuhr uhr(quelle);
    QString anzeige;
    ASSERT_TRUE(uhr.Countdown(QStringLiteral("9:10:00")));
    // A refused answer returns false.
    EXPECT_FALSE(uhr.Countdown(QString::fromUtf8(GetParam().antwort)));
    // The earlier target of 9:10 is kept, still ten minutes away.
    EXPECT_EQ(countdown(uhr, anzeige), QStringLiteral("0:10:00"));
}

TEST_P(IgnorierteAntwort, ZeitvorgabeBehaeltDenStart) {
    GestellteUhr quelle(QTime(9, 0));
    Rennuhr uhr(quelle);
    QString anzeige;
    uhr.Start();
    quelle.vergehen(3 * minute);
    // A refused preset returns false.
    EXPECT_FALSE(uhr.Zeitvorgabe(QString::fromUtf8(GetParam().antwort)));
    // The elapsed time from Start runs on untouched: three minutes.
    EXPECT_EQ(laufzeit(uhr, anzeige), QStringLiteral("0:03:00"));
}

// Refused are the empty text, a time of zero, two fields only, no colon, and a field that is not a
// number; zero is refused here although EingabeInSekunden reads it as 0 s.
INSTANTIATE_TEST_SUITE_P(Faelle, IgnorierteAntwort,
                         ::testing::Values(IgnoriertFall{"Abgebrochen", ""}, IgnoriertFall{"Null", "0:00:00"},
                                           IgnoriertFall{"NurMinuten", "5:00"},
                                           IgnoriertFall{"OhneDoppelpunkt", "10"},
                                           IgnoriertFall{"KeineZahl", "zehn:00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rennuhr, CountdownOhneZielLaeuftAufMitternachtZu) {
    // Before any target the reference is the last midnight: passed, so nothing new shows.
    GestellteUhr quelle(QTime(9, 0));
    Rennuhr uhr(quelle);
    // The empty text is refused, so no target is set.
    EXPECT_FALSE(uhr.Countdown(QString()));
    EXPECT_EQ(uhr.CountdownAnzeigen(false), std::nullopt);
}

// antwort is the preset as typed; anzeige is the elapsed text expected right after it.
struct VorgabeFall {
    const char* name;
    const char* antwort;
    const char* anzeige;
};
void PrintTo(const VorgabeFall& fall, std::ostream* os) { *os << fall.name; }


class Zeitvorgabe : public ::testing::TestWithParam<VorgabeFall> {};

// The 5 s already counted since Start are dropped: the display shows the preset alone.
TEST_P(Zeitvorgabe, LaufzeitGehtVonDerVorgabeWeiter) {
    GestellteUhr quelle(QTime(10, 0));
    Rennuhr uhr(quelle);
    QString anzeige;
    uhr.Start();
    quelle.vergehen(5 * sekunde);
    ASSERT_TRUE(uhr.Zeitvorgabe(QString::fromUtf8(GetParam().antwort)));
    EXPECT_EQ(laufzeit(uhr, anzeige), QString::fromUtf8(GetParam().anzeige));
}

// 0:90:00 shows as 1:30:00 because minutes are not limited to 59, and 1,5:00:00 reads a decimal
// comma as 1.5 hours. 11:00:00 is accepted at 10:00, although it is longer than the time since
// midnight.
INSTANTIATE_TEST_SUITE_P(Faelle, Zeitvorgabe,
                         ::testing::Values(VorgabeFall{"Normal", "0:25:00", "0:25:00"},
                                           VorgabeFall{"NeunzigMinuten", "0:90:00", "1:30:00"},
                                           VorgabeFall{"AnderthalbStunden", "1,5:00:00", "1:30:00"},
                                           VorgabeFall{"LaengerAlsSeitMitternacht", "11:00:00", "11:00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rennuhr, ZeitvorgabeZaehltWeiterUndUeberMitternacht) {
    GestellteUhr quelle(QTime(23, 30));
    Rennuhr uhr(quelle);
    QString anzeige;
    // A preset without Start also starts the count: one hour set at 23:30 plus 45 minutes gives
    // 1:45:00 past midnight.
    ASSERT_TRUE(uhr.Zeitvorgabe(QStringLiteral("1:00:00")));
    quelle.vergehen(45 * minute);
    EXPECT_EQ(laufzeit(uhr, anzeige), QStringLiteral("1:45:00"));
}

TEST(Rennuhr, ZeitvorgabeWaehrendDesCountdownsHaeltIhnAn) {
    GestellteUhr quelle(QTime(9, 55));
    Rennuhr uhr(quelle);
    QString anzeige;
    ASSERT_TRUE(uhr.Countdown(QStringLiteral("10:00:00")));
    EXPECT_EQ(countdown(uhr, anzeige), QStringLiteral("0:05:00"));
    // A preset given during the countdown stops it: CountdownAnzeigen brings nothing afterwards.
    ASSERT_TRUE(uhr.Zeitvorgabe(QStringLiteral("0:10:00")));
    quelle.vergehen(sekunde);
    EXPECT_EQ(uhr.CountdownAnzeigen(false), std::nullopt);
}

TEST(Rennuhr, UhrzeitmodusZeigtDieUhrzeit) {
    GestellteUhr quelle(QTime(9, 5, 7));
    Rennuhr uhr(quelle);
    // Time-of-day mode pads hours with a zero.
    EXPECT_EQ(uhr.ZeitAnzeigen(false, true), std::optional<QString>(QStringLiteral("09:05:07")));
    // Written at every tick, also when the text has not changed.
    EXPECT_EQ(uhr.ZeitAnzeigen(false, true), std::optional<QString>(QStringLiteral("09:05:07")));
    // Minute mode drops the seconds, giving 09:05.
    EXPECT_EQ(uhr.ZeitAnzeigen(true, true), std::optional<QString>(QStringLiteral("09:05")));
}

TEST(Rennuhr, NegativeLaufzeitOhneMinuszeichen) {
    // A preset below zero lets the elapsed time start negative; the display shows the digits.
    GestellteUhr quelle(QTime(10, 0));
    Rennuhr uhr(quelle);
    QString anzeige;
    // The preset is minus 1 min minus 5 s, that is -65 s, in the form Zeitfelder writes for -65.
    ASSERT_TRUE(uhr.Zeitvorgabe(QStringLiteral("0:-01:-05")));
    // The display drops the minus signs, while TimeSi keeps -65.
    EXPECT_EQ(laufzeit(uhr, anzeige), QStringLiteral("0:01:05"));
    EXPECT_EQ(uhr.TimeSi(), -65);
}

}  // namespace
