#include "frame/TimeUtil.h"

#include "platform/Clock.h"

#include <QLocale>
#include <gtest/gtest.h>

#include "support/Fallname.h"

namespace {

struct ZeitFall {
    const char* text;
    double sekunden;
};

class ZeitInSekundenTabelle : public ::testing::TestWithParam<ZeitFall> {};

TEST_P(ZeitInSekundenTabelle, LiestZeittexte) {
    const ZeitFall& f = GetParam();
    EXPECT_NEAR(ZeitInSekunden(QString::fromUtf8(f.text), QStringLiteral(":")), f.sekunden, 1e-9) << "«" << f.text << "»";
}

void PrintTo(const ZeitFall& f, std::ostream* os) { *os << "«" << f.text << "» = " << f.sekunden << " s"; }

INSTANTIATE_TEST_SUITE_P(Faelle, ZeitInSekundenTabelle, ::testing::Values(
    ZeitFall{"1:02:03,5", 3723.5}, ZeitFall{"0:12:34.4", 754.4}, ZeitFall{"0:45:12,3", 2712.3},
    ZeitFall{"0:20:10.5", 1210.5}, ZeitFall{"01:02:03", 3723},
    // Two fields are hours and minutes; one field stands for all three.
    ZeitFall{"12:34", 45240}, ZeitFall{"5", 18305},
    ZeitFall{"ohne", 0}, ZeitFall{"", 0},
    ZeitFall{" 1 : 02 : 03 ", 3723}, ZeitFall{"1:2:3:4", 3723}, ZeitFall{"12a:30", 45000},
    ZeitFall{"100:00:00,0", 360000}),
    [](const ::testing::TestParamInfo<ZeitFall>& info) { const ZeitFall& f = info.param; return Fallname(info.index, std::string(f.text)); });

struct TextFall {
    double sekunden;
    const char* format;
    const char* text;
};

class SekundenInZeitTabelle : public ::testing::TestWithParam<TextFall> {};

TEST_P(SekundenInZeitTabelle, SchreibtZeittexte) {
    const TextFall& f = GetParam();
    EXPECT_EQ(SekundenInZeit(f.sekunden, QString::fromUtf8(f.format)), QString::fromUtf8(f.text))
        << f.sekunden << " «" << f.format << "»";
}

void PrintTo(const TextFall& f, std::ostream* os) { *os << f.sekunden << " s «" << f.format << "» = «" << f.text << "»"; }

INSTANTIATE_TEST_SUITE_P(Faelle, SekundenInZeitTabelle, ::testing::Values(
    // Whole seconds: truncated, never rounded.
    TextFall{3723.9, "hh:nn:ss", "01:02:03"}, TextFall{45, "hh:nn:ss", "00:00:45"},
    TextFall{59.99, "hh:nn:ss", "00:00:59"}, TextFall{0, "hh:nn:ss", "00:00:00"},
    TextFall{86399.999, "hh:nn:ss", "23:59:59"}, TextFall{360000, "hh:nn:ss", "100:00:00"},
    TextFall{754.4, "hh:nn:ss", "00:12:34"},
    // Tenths with a decimal comma, for every other format text.
    TextFall{3600, "", "1:00:00,0"}, TextFall{3600, "h:nn:ss.s", "1:00:00,0"},
    TextFall{3600, "h:nn:ss.S", "1:00:00,0"}, TextFall{3600, "HH:nn:ss", "1:00:00,0"},
    TextFall{3723.94, "h:nn:ss.s", "1:02:03,9"}, TextFall{754.4, "h:nn:ss.s", "0:12:34,4"},
    TextFall{0, "h:nn:ss.s", "0:00:00,0"}, TextFall{360061.5, "h:nn:ss.s", "100:01:01,5"},
    // Halves of a tenth go to the even tenth.
    TextFall{12.25, "h:nn:ss.s", "0:00:12,2"}, TextFall{12.35, "h:nn:ss.s", "0:00:12,4"},
    // A rest that rounds to 60 seconds carries into the minutes and hours.
    TextFall{59.95, "h:nn:ss.s", "0:01:00,0"}, TextFall{59.94, "h:nn:ss.s", "0:00:59,9"},
    TextFall{3599.96, "h:nn:ss.s", "1:00:00,0"}, TextFall{119.99, "h:nn:ss.s", "0:02:00,0"},
    // A time far beyond any race (20-digit hours from a time file) is held at 10^15 seconds
    // instead of overflowing the whole hours.
    TextFall{3.6e23, "h:nn:ss.s", "277777777777:46:40,0"}, TextFall{-3.6e23, "h:nn:ss.s", "-277777777777:-46:-40,0"},
    TextFall{1e300, "hh:nn:ss", "277777777777:46:40"}),
    [](const ::testing::TestParamInfo<TextFall>& info) { const TextFall& f = info.param; return Fallname(info.index, Zahltext(f.sekunden) + "_" + f.format); });

TEST(SekundenInZeit, SchreibtDasKommaUnabhaengigVomGebietsschema) {
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(SekundenInZeit(3723.94, QString()), QStringLiteral("1:02:03,9"));
    QLocale::setDefault(vorher);
}

TEST(SekundenInZeit, ZehntelUeberstehenDenWegHinUndZurueck) {
    // Every tenth of a long race, written and read back, is the same number of seconds.
    for (int zehntel = 0; zehntel <= 400000; zehntel += 7) {
        const double sekunden = zehntel / 10.0;
        const QString text = SekundenInZeit(sekunden, QStringLiteral("h:nn:ss.s"));
        ASSERT_NEAR(ZeitInSekunden(text, QStringLiteral(":")), sekunden, 1e-6) << text.toStdString();
    }
}

TEST(Zeitstempel, VierzehnZiffernAusDerProgrammuhr) {
    TestClock uhr(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4)));
    ScopedClock aktiv(&uhr);
    EXPECT_EQ(Zeitstempel(), QStringLiteral("07032024090504"));
    uhr.set(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));
    EXPECT_EQ(Zeitstempel(), QStringLiteral("31122023235959"));
    uhr.set(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)));
    EXPECT_EQ(Zeitstempel(), QStringLiteral("01012025000000"));
}

} // namespace
