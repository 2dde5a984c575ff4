/*
 * Table-driven checks of the number helpers. ZahlWert reads the number at the start of a text,
 * RundenGerade and RundenGeradeZehntel round halves to the even neighbour, and GanzzahlGerade
 * turns a double into a clamped qint32. Each table is a gtest value-parameterised suite; Fallname
 * builds every case name from its index and text, and PrintTo gives readable output on failure.
 */
#include "frame/Numbers.h"

#include <gtest/gtest.h>

#include "support/Fallname.h"

#include <cmath>
#include <limits>

namespace {

struct ZahlFall {
    const char* text;
    double wert;
};

class ZahlWertTabelle : public ::testing::TestWithParam<ZahlFall> {};

TEST_P(ZahlWertTabelle, LiestDieZahlAmAnfang) {
    const ZahlFall& f = GetParam();
    EXPECT_DOUBLE_EQ(ZahlWert(QString::fromUtf8(f.text)), f.wert) << "«" << f.text << "»";
}

void PrintTo(const ZahlFall& f, std::ostream* os) { *os << "«" << f.text << "» = " << f.wert; }

// These cases show the reading rules: leading blanks and inner spaces are skipped ("1 2" gives
// 12), and a sign is taken. A second dot, a comma or an "e" ends the number, and text without
// leading digits gives 0.
INSTANTIATE_TEST_SUITE_P(Faelle, ZahlWertTabelle, ::testing::Values(
    ZahlFall{"12a", 12}, ZahlFall{"", 0}, ZahlFall{"ohne", 0}, ZahlFall{"2026abc", 2026},
    ZahlFall{"06", 6}, ZahlFall{" 42", 42}, ZahlFall{"\t7", 7}, ZahlFall{"1 2", 12},
    ZahlFall{"3.5.1", 3.5}, ZahlFall{"3,5", 3}, ZahlFall{".5", 0.5}, ZahlFall{"12.", 12},
    ZahlFall{"-3", -3}, ZahlFall{"+4", 4}, ZahlFall{"-", 0}, ZahlFall{".", 0},
    ZahlFall{"12.05.1975", 12.05}, ZahlFall{"a12", 0}, ZahlFall{"1e5", 1}, ZahlFall{"9001", 9001},
    ZahlFall{"34.4 ", 34.4}),
    [](const ::testing::TestParamInfo<ZahlFall>& info) { const ZahlFall& f = info.param; return Fallname(info.index, std::string(f.text)); });

struct RundFall {
    double wert;
    double erwartet;
};

class RundenGeradeTabelle : public ::testing::TestWithParam<RundFall> {};

TEST_P(RundenGeradeTabelle, HalbeZurGeradenZahl) {
    EXPECT_EQ(RundenGerade(GetParam().wert), GetParam().erwartet) << GetParam().wert;
}

void PrintTo(const RundFall& f, std::ostream* os) { *os << f.wert << " -> " << f.erwartet; }

// Worked halves: 12.5 goes down to 12 and 13.5 up to 14, and negatives alike (-2.5 to -2, -1.5 to
// -2); the product 0.1*25.0 must still count as a half and give 2.
INSTANTIATE_TEST_SUITE_P(Faelle, RundenGeradeTabelle, ::testing::Values(
    RundFall{12.5, 12}, RundFall{13.5, 14}, RundFall{0.5, 0}, RundFall{1.5, 2}, RundFall{2.5, 2},
    RundFall{-2.5, -2}, RundFall{-1.5, -2}, RundFall{2.4999, 2}, RundFall{2.5001, 3}, RundFall{2.6, 3},
    RundFall{-0.4, 0}, RundFall{1975.0, 1975}, RundFall{0.1 * 25.0, 2},
    // Large whole numbers are no halves.
    RundFall{2147483647.0, 2147483647.0}, RundFall{1000000001.0, 1000000001.0},
    RundFall{1000000000.5, 1000000000.0}, RundFall{1000000001.5, 1000000002.0}),
    [](const ::testing::TestParamInfo<RundFall>& info) { const RundFall& f = info.param; return Fallname(info.index, Zahltext(f.wert)); });

class RundenZehntelTabelle : public ::testing::TestWithParam<RundFall> {};

TEST_P(RundenZehntelTabelle, HalbeZumGeradenZehntel) {
    EXPECT_NEAR(RundenGeradeZehntel(GetParam().wert), GetParam().erwartet, 1e-12) << GetParam().wert;
}

// Tenths round to even: 0.25 gives 0.2, 0.35 gives 0.4 and 59.95 gives 60.0, while
// 34.39999999999998, just below 34.4, gives 34.4; EXPECT_NEAR allows for tenths not being exact in
// binary.
INSTANTIATE_TEST_SUITE_P(Faelle, RundenZehntelTabelle, ::testing::Values(
    RundFall{0.25, 0.2}, RundFall{0.35, 0.4}, RundFall{12.45, 12.4}, RundFall{12.55, 12.6},
    RundFall{3.94, 3.9}, RundFall{3.96, 4.0}, RundFall{59.95, 60.0}, RundFall{59.94, 59.9},
    RundFall{34.39999999999998, 34.4}, RundFall{-0.25, -0.2}),
    [](const ::testing::TestParamInfo<RundFall>& info) { const RundFall& f = info.param; return Fallname(info.index, Zahltext(f.wert)); });

TEST(GanzzahlGerade, RundetUndHaeltDenBereich) {
    // Halves go to the even year: 1975.5 gives 1976 and 2024.5 gives 2024.
    EXPECT_EQ(GanzzahlGerade(1975.5), 1976);
    EXPECT_EQ(GanzzahlGerade(2024.5), 2024);
    EXPECT_EQ(GanzzahlGerade(ZahlWert(QStringLiteral("2026abc"))), 2026);
    // Values outside the qint32 range clamp to its limits, and NaN gives 0.
    EXPECT_EQ(GanzzahlGerade(1e12), std::numeric_limits<qint32>::max());
    EXPECT_EQ(GanzzahlGerade(-1e12), std::numeric_limits<qint32>::min());
    EXPECT_EQ(GanzzahlGerade(std::nan("")), 0);
}

} // namespace
