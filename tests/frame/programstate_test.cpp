#include "frame/ProgramState.h"

#include <gtest/gtest.h>

namespace {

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

    EXPECT_TRUE(G() == ModulGlobalState{});
    EXPECT_TRUE(G().Arbeitsordner.isEmpty());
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

TEST(Programmzustand, AnzahlenZuruecksetzenBetrifftNurDieZehnZaehler) {
    ProgrammzustandZurücksetzen();
    ModulGlobalState& g = G();
    g.AnzahlTyp1M = 1; g.AnzahlTyp1W = 2; g.AnzahlTyp2M = 3; g.AnzahlTyp2W = 4;
    g.AnzahlTyp3M = 5; g.AnzahlTyp3W = 6; g.AnzahlTyp4M = 7; g.AnzahlTyp4W = 8;
    g.AnzahlLäufer = 36; g.AnzahlWalker = 9;
    g.Fehleranzahl = 2;
    g.AnzahlenZurücksetzen();
    ModulGlobalState erwartet;
    erwartet.Fehleranzahl = 2;
    EXPECT_TRUE(g == erwartet);
    ProgrammzustandZurücksetzen();
}

} // namespace
