/*
 * Checks the two ways of clearing the shared module state that G() returns.
 * ProgrammzustandZurücksetzen brings every field set here back to its default, while
 * AnzahlenZurücksetzen zeroes only the ten participant counters and leaves everything else alone.
 * G() is one object shared by every test in the process, so each test clears it before or after
 * changing it.
 */
#include "frame/ProgramState.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The ASSERT_FALSE first proves the fields really differ from a default-constructed state, so the
// later checks cannot pass on a state that never changed.
TEST(Programmzustand, ZuruecksetzenGibtDieStartwerte) {
    ModulGlobalState& g = G();
    g.Arbeitsordner = QStringLiteral("/tmp/x/");
    g.Bezugsjahr = 2024;
    g.Duathlonmodus = true;
    g.Fehleranzahl = 7;
    g.AnmeldelisteModus = true;
    g.Prüfzeile = 12;
    g.Zeilenzähler = 3;
    g.Zähler = 41;
    g.AnzahlTyp4W = 5;
    g.ZeiteingabeZeile = 2.0;
    g.PrüfNamensteile = {QStringLiteral("Müller"), QStringLiteral("Jörg")};
    g.StartnummerVon[3] = QStringLiteral("300");
    g.LetzteVorläufigeStartnummer = 9004;
    ASSERT_FALSE(g == ModulGlobalState{});

    ProgrammzustandZurücksetzen();

    EXPECT_TRUE(G().Arbeitsordner.isEmpty());
    EXPECT_EQ(G().AnzahlTyp4W, 0);
    EXPECT_EQ(G().Zeilenzähler, 0);
    EXPECT_EQ(G().ZeiteingabeZeile, 0.0);
    EXPECT_EQ(G().Bezugsjahr, 0);
    EXPECT_FALSE(G().Duathlonmodus);
    EXPECT_FALSE(G().AnmeldelisteModus);
    EXPECT_EQ(G().Fehleranzahl, 0);
    EXPECT_EQ(G().Prüfzeile, 0);
    EXPECT_EQ(G().Zähler, 0.0);
    EXPECT_TRUE(G().PrüfNamensteile.isEmpty());
    EXPECT_TRUE(G().StartnummerVon[3].isEmpty());
    EXPECT_EQ(G().LetzteVorläufigeStartnummer, 0);
}

// Clears before and after, since G() is shared with every other test in the process.
TEST(Programmzustand, AnzahlenZuruecksetzenBetrifftNurDieZehnZaehler) {
    ProgrammzustandZurücksetzen();
    ModulGlobalState& g = G();
    g.AnzahlTyp1M = 1; g.AnzahlTyp1W = 2; g.AnzahlTyp2M = 3; g.AnzahlTyp2W = 4;
    g.AnzahlTyp3M = 5; g.AnzahlTyp3W = 6; g.AnzahlTyp4M = 7; g.AnzahlTyp4W = 8;
    g.AnzahlLäufer = 36; g.AnzahlWalker = 9;
    g.Fehleranzahl = 2;
    g.Bezugsjahr = 2026;
    g.Arbeitsordner = QStringLiteral("/daten/temp/");
    g.SortiertNach = QStringLiteral("Zeit");
    g.AnzahlenZurücksetzen();
    // Collecting the ten counters into one array lets a single comparison show which of them kept
    // a value.
    EXPECT_EQ((std::array<int, 10>{int(g.AnzahlTyp1M), int(g.AnzahlTyp1W), int(g.AnzahlTyp2M), int(g.AnzahlTyp2W),
                                   int(g.AnzahlTyp3M), int(g.AnzahlTyp3W), int(g.AnzahlTyp4M), int(g.AnzahlTyp4W),
                                   int(g.AnzahlLäufer), int(g.AnzahlWalker)}),
              (std::array<int, 10>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Everything else stays as it was.
    EXPECT_EQ(g.Fehleranzahl, 2);
    EXPECT_EQ(g.Bezugsjahr, 2026);
    EXPECT_EQ(g.Arbeitsordner, QStringLiteral("/daten/temp/"));
    EXPECT_EQ(g.SortiertNach, QStringLiteral("Zeit"));
    ProgrammzustandZurücksetzen();
}

} // namespace
