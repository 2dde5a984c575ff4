// The rules of the finish line without a window: the equal-time rule with rounding and
// provisional bibs, start groups, clock arithmetic across midnight, start times typed by hand
// and moving an arrival between start groups.
#include "timing/Zeitregeln.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One arrival: netto is the net time in seconds, eingabe the bib as typed (empty or blank means
// none), start the group's start time, defaulting to "10:00:00" when a case gives only two fields.
struct Ankunft {
    double netto;
    const char* eingabe;
    const char* start = "10:00:00";
};

// zehntel picks the time format: true gives tenths such as "0:25:13,4", false whole seconds such
// as "00:01:40". plusEinheit picks what an equal time gets: true adds one unit ("+0.1s" or "+1s"),
// false keeps the time and writes "Zeit".
struct Fall {
    const char* name;
    bool zehntel;
    bool plusEinheit;
    std::vector<Ankunft> ankünfte;
    // Expected per arrival: time text, bib, remark.
    std::vector<std::array<const char*, 3>> erwartet;
};

class GleicheZeitRegel : public ::testing::TestWithParam<Fall> {};

TEST_P(GleicheZeitRegel, GivesTimeBibAndRemark) {
    const Fall& fall = GetParam();
    // One memory per case, shared by all its arrivals, so equal-time checks see only earlier
    // arrivals of the same case and provisional bibs start again at 9001.
    EinlaufGedächtnis g;
    // ASSERT rather than EXPECT, because the loop indexes erwartet with the same i.
    ASSERT_EQ(fall.ankünfte.size(), fall.erwartet.size());
    for (size_t i = 0; i < fall.ankünfte.size(); ++i) {
        const Ankunft& a = fall.ankünfte[i];
        const EinlaufErgebnis r = EinlaufBewerten(
            {a.netto, fall.zehntel, fall.plusEinheit, QString::fromUtf8(a.eingabe), QString::fromUtf8(a.start)}, g);
        EXPECT_EQ(r.zeitText, QString::fromUtf8(fall.erwartet[i][0])) << "Einlauf " << i + 1;
        EXPECT_EQ(r.startNr, QString::fromUtf8(fall.erwartet[i][1])) << "Einlauf " << i + 1;
        EXPECT_EQ(r.bemerkung, QString::fromUtf8(fall.erwartet[i][2])) << "Einlauf " << i + 1;
    }
}

// First case traced: 1513.42 and 1513.38 both round to 13,4, so the second becomes 13,5 with
// "+0.1s". In the next case a third at 13,4 is not bumped again: it keeps 13,4 and gets "ZeitDiff
// 0,1s". The halves cases show rounding to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
// Equal times in different start groups count as equal only within a group, so 250 in the second
// group has no remark.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, GleicheZeitRegel,
    ::testing::Values(
        Fall{"ZehntelZweiterGleicherPlusEinZehntel", true, true, {{1513.42, "12"}, {1513.38, "13"}},
             {{{"0:25:13,4", "12", ""}}, {{"0:25:13,5", "13", "+0.1s"}}}},
        Fall{"DritterInEinemZehntelBehaeltEigeneZeit", true, true,
             {{1513.4, "12"}, {1513.4, "13"}, {1513.4, "14"}},
             {{{"0:25:13,4", "12", ""}}, {{"0:25:13,5", "13", "+0.1s"}}, {{"0:25:13,4", "14", "ZeitDiff 0,1s"}}}},
        Fall{"RegelAusGleicheZeitHeisstZeit", true, false, {{1513.4, "12"}, {1513.4, "13"}},
             {{{"0:25:13,4", "12", ""}}, {{"0:25:13,4", "13", "Zeit"}}}},
        Fall{"SekundenHalbeZurGeradenZahl", false, true, {{12.5, "1"}, {13.5, "2"}},
             {{{"00:00:12", "1", ""}}, {{"00:00:14", "2", ""}}}},
        Fall{"SekundenZweiterGleicherPlusEins", false, true, {{100.2, "1"}, {99.6, "2"}, {100.4, "3"}},
             {{{"00:01:40", "1", ""}}, {{"00:01:41", "2", "+1s"}}, {{"00:01:40", "3", "ZeitDiff 1s"}}}},
        Fall{"ZehntelHalbeZurGeradenZiffer", true, true, {{2.25, "1"}, {2.35, "2"}},
             {{{"0:00:02,2", "1", ""}}, {{"0:00:02,4", "2", ""}}}},
        Fall{"ZweiteGruppeNachErsterOhneBemerkung", true, true,
             {{1800.0, "12", "10:00:00"}, {600.0, "250", "10:20:00"}, {600.0, "", "10:20:00"}},
             {{{"0:30:00,0", "12", ""}}, {{"0:10:00,0", "250", ""}}, {{"0:10:00,1", "9001", "+0.1s SN"}}}},
        Fall{"ZweiteGruppeVorlaeufigOhneZeitDiff", true, true, {{1800.0, "12", "10:00:00"}, {600.0, "", "10:20:00"}},
             {{{"0:30:00,0", "12", ""}}, {{"0:10:00,0", "9001", ""}}}},
        Fall{"GleicheZeitMitVorlaeufigerNummer", true, true, {{50.0, ""}, {50.0, ""}},
             {{{"0:00:50,0", "9001", "SN"}}, {{"0:00:50,1", "9002", "+0.1s SN"}}}},
        Fall{"GleicheZeitRegelAusVorlaeufig", true, false, {{50.0, "7"}, {50.0, "  "}},
             {{{"0:00:50,0", "7", ""}}, {{"0:00:50,0", "9001", "Zeit SN"}}}},
        Fall{"GetippteNummerUeber9000ZaehltNichtWeiter", true, true, {{10.0, "9500"}, {20.0, ""}},
             {{{"0:00:10,0", "9500", "SN"}}, {{"0:00:20,0", "9001", "SN"}}}},
        // 9000 is the last real bib, 9001 the first provisional one.
        Fall{"LetzteEchteNummerOhneSNErsteVorlaeufigeMitSN", true, true, {{10.0, "9000"}, {20.0, "9001"}},
             {{{"0:00:10,0", "9000", ""}}, {{"0:00:20,0", "9001", "SN"}}}},
        Fall{"NegativeZeitAlsBetragGeschrieben", true, true, {{-5.04, "3"}}, {{{"0:00:05,0", "3", ""}}}},
        Fall{"UeberVierundzwanzigStundenZaehltWeiter", true, true, {{90190.0, "3"}}, {{{"25:03:10,0", "3", ""}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The difference is written with a comma and no trailing ",0". 12.25 gives "12,2", the same even
// rounding as the times.
TEST(GleicheZeitRegel, ZeitDiffTextIsAPlainNumberWithComma) {
    EXPECT_EQ(ZeitDiffText(0.1), "ZeitDiff 0,1s");
    EXPECT_EQ(ZeitDiffText(1.0), "ZeitDiff 1s");
    EXPECT_EQ(ZeitDiffText(2.5), "ZeitDiff 2,5s");
    EXPECT_EQ(ZeitDiffText(12.25), "ZeitDiff 12,2s");
}

TEST(Startgruppen, TableOfRanges) {
    const struct {
        const char* name;
        bool an;
        const char *von2, *bis2, *eingabe;
        int gruppe;
    } fälle[] = {
        {"im zweiten Bereich", true, "200", "401", "250", 2},
        {"ausserhalb beider", true, "200", "401", "500", 1},
        {"erster Bereich", true, "200", "401", "12", 1},
        {"Ueberlappung gewinnt die zweite", true, "150", "401", "180", 2},
        {"Grenze unten", true, "200", "401", "200", 2},
        {"Grenze oben", true, "200", "401", "401", 2},
        {"leere Eingabe", true, "200", "401", "", 1},
        {"nicht angehakt", false, "200", "401", "250", 1},
        {"Nummer mit Text", true, "200", "401", "250a", 2},
        {"zweiter Bereich leer", true, "", "", "0", 2},
    };
    for (const auto& f : fälle) {
        // The first range is fixed at 1 to 199. Both bounds are inclusive, and where the ranges
        // overlap the second wins (180 with 150–401 gives 2). With the box unticked every bib is
        // group 1, and "250a" is read as 250.
        const Startgruppen g{f.an, "1", "199", QString::fromUtf8(f.von2), QString::fromUtf8(f.bis2)};
        EXPECT_EQ(StartgruppeFür(QString::fromUtf8(f.eingabe), g), f.gruppe) << f.name;
    }
}

// Arguments are the arrival and then the start, in seconds of the day. 600 after a start of 85800
// counts on across midnight: 600 − 85800 + 86400 = 1200. A start 5 s after the arrival stays −5
// and is not read as a day later.
TEST(Tagesdifferenz, CountsOnAcrossMidnight) {
    EXPECT_DOUBLE_EQ(Tagesdifferenz(36000, 34200), 1800);
    EXPECT_DOUBLE_EQ(Tagesdifferenz(600, 85800), 1200);     // 23:50 → 00:10
    EXPECT_DOUBLE_EQ(Tagesdifferenz(34195, 34200), -5);     // start set a little in the future
}

TEST(StartzeitAusFeldern, RangeRuleAndTwoDigits) {
    const struct {
        const char *h, *m, *s, *caption, *hNeu, *mNeu, *sNeu;
    } fälle[] = {
        {"25", "10", "00", "00:10:00", "0", "10", "00"},
        {"9", "5", "7", "09:05:07", "9", "5", "7"},
        {"24", "60", "61", "24:00:00", "24", "0", "0"},
        {"ab", "3", "", "00:03:00", "ab", "3", ""},
        {"-1", "3", "4", "00:03:04", "0", "3", "4"},
    };
    for (const auto& f : fälle) {
        // Copies are needed because the function corrects the fields in place, and the three
        // checks below read them back.
        QString h = f.h, m = f.m, s = f.s;
        // The caption is padded to two digits even where the field keeps "9". Hour 25 and negative
        // values become 0, while 24 is kept. Minute 60 and second 61 become 0. "ab" shows as 00
        // but stays in its field, and an empty field shows as 00.
        EXPECT_EQ(StartzeitAusFeldern(h, m, s), QString::fromUtf8(f.caption)) << f.h << ":" << f.m << ":" << f.s;
        EXPECT_EQ(h, QString::fromUtf8(f.hNeu));
        EXPECT_EQ(m, QString::fromUtf8(f.mNeu));
        EXPECT_EQ(s, QString::fromUtf8(f.sNeu));
    }
}

// Arguments are the time, its own start and the target start. The time of day is kept: 10:15 +
// 0:20 = 10:35, and 10:35 − 10:00 gives "0:35:00,0".
TEST(ZeitFürAndereStartzeit, KeepsTheTimeOfDay) {
    EXPECT_EQ(ZeitFürAndereStartzeit("0:20:00,0", "10:15:00", "10:00:00"), "0:35:00,0");
    EXPECT_EQ(ZeitFürAndereStartzeit("0:35:00,0", "10:00:00", "10:15:00"), "0:20:00,0");
    // Whole-second times come back in the tenths form.
    EXPECT_EQ(ZeitFürAndereStartzeit("00:20:00", "10:15:00", "10:00:00"), "0:35:00,0");
    // A start before midnight and one after it.
    EXPECT_EQ(ZeitFürAndereStartzeit("0:30:00,0", "23:50:00", "00:05:00"), "0:15:00,0");
    // An arrival before the target start has no time from it; one at the start itself has 0.
    EXPECT_EQ(ZeitFürAndereStartzeit("0:05:00,0", "10:00:00", "10:15:00"), "");
    // The arrival at 10:14:59,9 lies one tenth before the target start, so the result is empty.
    EXPECT_EQ(ZeitFürAndereStartzeit("0:14:59,9", "10:00:00", "10:15:00"), "");
    EXPECT_EQ(ZeitFürAndereStartzeit("0:15:00,0", "10:00:00", "10:15:00"), "0:00:00,0");
}

}  // namespace
