// The race clock's texts and numbers: time fields, field splitting, typed times, font sizes.
#include "clock/Zeitfelder.h"

#include <gtest/gtest.h>

namespace {

// One Zeitfelder case: a whole-second count, the minute mode flag and the expected text.
struct FeldFall {
    const char* name;
    qint64 sekunden;
    bool inMinuten;
    const char* text;
};
void PrintTo(const FeldFall& fall, std::ostream* os) { *os << fall.name; }


class Zeitfelder_ : public ::testing::TestWithParam<FeldFall> {};

TEST_P(Zeitfelder_, ZeigtStundenMinutenSekundenOderMinutenSekunden) {
    const FeldFall& f = GetParam();
    EXPECT_EQ(Zeitfelder(f.sekunden, f.inMinuten), QString::fromUtf8(f.text));
}

// 36000 + 3540 + 59 = 39599 s give 10:59:59. 90061 s are 25 h 1 min 1 s, with hours kept past 24.
// -65 s put a minus before both minutes and seconds. Minute mode gives 3661 s as 61:01 and -65 s
// as -1:-05.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zeitfelder_,
    ::testing::Values(FeldFall{"Null", 0, false, "0:00:00"}, FeldFall{"NeunundfuenfzigSekunden", 59, false, "0:00:59"},
                      FeldFall{"EineStundeEineMinute", 3660, false, "1:01:00"},
                      FeldFall{"ZehnStundenUndMehr", 36000 + 59 * 60 + 59, false, "10:59:59"},
                      FeldFall{"UeberEinenTag", 90061, false, "25:01:01"},
                      FeldFall{"NegativMitMinuszeichen", -65, false, "0:-01:-05"},
                      FeldFall{"MinutenNull", 0, true, "0:00"},
                      FeldFall{"MinutenUeberHundert", 7380, true, "123:00"},
                      FeldFall{"MinutenMitSekunden", 3661, true, "61:01"},
                      FeldFall{"MinutenNegativ", -65, true, "-1:-05"}),
    [](const auto& info) { return std::string(info.param.name); });

// SplitVari returns field n, counted from 1, after removing tabs everywhere and trimming spaces at
// the field's ends.
TEST(SplitVari, EntferntTabsUndTrimmtDasFeld) {
    EXPECT_EQ(SplitVari(QStringLiteral(" 1 : 2\t: 3 "), 1, QStringLiteral(":")), QStringLiteral("1"));
    EXPECT_EQ(SplitVari(QStringLiteral(" 1 : 2\t: 3 "), 2, QStringLiteral(":")), QStringLiteral("2"));
    // A tab inside a field is removed, not split on: 1 and 2 join to 12.
    EXPECT_EQ(SplitVari(QStringLiteral("1\t2:3"), 1, QStringLiteral(":")), QStringLiteral("12"));
    EXPECT_EQ(SplitVari(QStringLiteral("10:30:00"), 3, QStringLiteral(":")), QStringLiteral("00"));
}

TEST(SplitVari, FehlendesFeldIstLeer) {
    // A field past the end, an empty text and index 0 all give an empty string.
    EXPECT_EQ(SplitVari(QStringLiteral("5:00"), 3, QStringLiteral(":")), QString());
    EXPECT_EQ(SplitVari(QString(), 1, QStringLiteral(":")), QString());
    EXPECT_EQ(SplitVari(QStringLiteral("5:00"), 0, QStringLiteral(":")), QString());
}

// An empty sekunden means the answer must be refused.
struct EingabeFall {
    const char* name;
    const char* antwort;
    std::optional<double> sekunden;
};
void PrintTo(const EingabeFall& fall, std::ostream* os) { *os << fall.name; }


class Eingabe : public ::testing::TestWithParam<EingabeFall> {};

TEST_P(Eingabe, WirdInSekundenGelesenOderVerworfen) {
    const EingabeFall& f = GetParam();
    const auto ergebnis = EingabeInSekunden(QString::fromUtf8(f.antwort));
    // Acceptance is compared first; the value is checked only when one is expected.
    ASSERT_EQ(ergebnis.has_value(), f.sekunden.has_value());
    if (f.sekunden) {
        EXPECT_DOUBLE_EQ(*ergebnis, *f.sekunden);
    }
}

// Accepted are three fields H:M:S with minutes not limited to 59, a decimal comma or point in any
// field, and blanks or tabs around fields. Fields past the third are ignored. Refused are fewer
// than three fields, an empty text or field, letters, a number with trailing characters, and
// 999999 hours (3,599,996,400 s).
INSTANTIATE_TEST_SUITE_P(
    Faelle, Eingabe,
    ::testing::Values(EingabeFall{"Normal", "1:02:03", 3723}, EingabeFall{"Null", "0:00:00", 0},
                      EingabeFall{"MinutenOhnePruefung", "0:90:00", 5400},
                      EingabeFall{"DezimalkommaAnderthalbStunden", "1,5:00:00", 5400},
                      EingabeFall{"DezimalpunktAnderthalbStunden", "1.5:00:00", 5400},
                      EingabeFall{"ZehntelSekunden", "0:00:02,5", 2.5},
                      EingabeFall{"LeerzeichenUndTabs", " 1 :\t02 : 03 ", 3723},
                      EingabeFall{"WeitereFelderZaehlenNicht", "1:02:03:99", 3723},
                      EingabeFall{"NurMinutenUndSekunden", "5:00", std::nullopt},
                      EingabeFall{"Leer", "", std::nullopt}, EingabeFall{"OhneDoppelpunkt", "500", std::nullopt},
                      EingabeFall{"LeeresFeld", "1::00", std::nullopt},
                      EingabeFall{"Buchstaben", "a:00:00", std::nullopt},
                      EingabeFall{"ZahlMitRest", "1x:00:00", std::nullopt},
                      EingabeFall{"ZuGrossFuerEineSekundenzahl", "999999:00:00", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Exact halves go to the even neighbour (12.5 to 12, 13.5 to 14, -1.5 to -2); anything past the
// half rounds normally, so 0.501 gives 1.
TEST(RundeGerade, HalbeZurGeradenZahl) {
    EXPECT_EQ(RundeGerade(12.5), 12);
    EXPECT_EQ(RundeGerade(13.5), 14);
    EXPECT_EQ(RundeGerade(0.5), 0);
    EXPECT_EQ(RundeGerade(0.501), 1);
    EXPECT_EQ(RundeGerade(-0.5), 0);
    EXPECT_EQ(RundeGerade(-1.5), -2);
    EXPECT_EQ(RundeGerade(-1.4), -1);
    EXPECT_EQ(RundeGerade(3599.49), 3599);
}

// The mode pair given to FaktorBeimAnpassen and the factor expected from it.
struct FaktorFall {
    const char* name;
    bool inMinuten;
    bool uhrzeitModus;
    int faktor;
};
void PrintTo(const FaktorFall& fall, std::ostream* os) { *os << fall.name; }


class Faktor : public ::testing::TestWithParam<FaktorFall> {};

TEST_P(Faktor, PasstDenTextDesModusInDieBreite) {
    const FaktorFall& f = GetParam();
    EXPECT_EQ(FaktorBeimAnpassen(f.inMinuten, f.uhrzeitModus), f.faktor);
}

// Minute mode with time of day takes 250 and hour mode with time of day takes 175; elapsed time
// takes 200 in both formats.
INSTANTIATE_TEST_SUITE_P(Tabelle, Faktor,
                         ::testing::Values(FaktorFall{"MinutenUhrzeit", true, true, 250},
                                           FaktorFall{"MinutenLaufzeit", true, false, 200},
                                           FaktorFall{"StundenUhrzeit", false, true, 175},
                                           FaktorFall{"StundenLaufzeit", false, false, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Schriftgroesse, BreiteMalFaktorDurchZwoelftausend) {
    // Width times factor over 12000: 11505 * 200 / 12000 = 191.75.
    EXPECT_DOUBLE_EQ(Schriftgröße(11505, 200), 191.75);
    EXPECT_DOUBLE_EQ(Schriftgröße(12000, 175), 175);
    EXPECT_DOUBLE_EQ(Schriftgröße(6000, 250), 125);
    // Halves of the rounded size go to the even number.
    EXPECT_EQ(RundeGerade(Schriftgröße(750, 200)), 12);
    // 810 * 200 / 12000 = 13.5, which rounds up to the even 14.
    EXPECT_EQ(RundeGerade(Schriftgröße(810, 200)), 14);
}

}  // namespace
