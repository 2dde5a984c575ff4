// After a bike or run import that gave every runner a time, the grid is sorted by that split
// alone: numbering age-class places in that order would give every class run a "1" and a
// highlight, so no places are numbered there; the lap-time import places as before.
#include "timing/zeitimport_testhilfe.h"

using namespace zeitimporttest;

namespace {
class TeilzeitPlatz : public ZeitimportTest {};
} // namespace

TEST_F(TeilzeitPlatz, OnlyTheLapTimeImportPlacesByAgeClass) {
    const struct {
        Zeitziel ziel;
        int platzierungen;
        const char* sortiertNach;
    } fälle[] = {{Zeitziel::Lauf, 1, "Strecke-AK-Zeit"}, {Zeitziel::Bike, 0, "Bike"}, {Zeitziel::Run, 0, "Run"}};
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.sortiertNach);
        grid().ClearRows();
        läuferAnlegen({{"1", "Duathlon Einzel/m", "Arndt, Ole", "1980", "", "M45"},
                       {"2", "Duathlon Einzel/m", "Brandt, Kai", "1990", "", "M35"}});
        int platziert = 0;
        setPlatzAKBerechnenHook([&](FormZarvento&) { ++platziert; });
        setZeitimportOptionenAbfrage([&] { return Zeitimportoptionen{Zeitübernahme::Ergänzen, fall.ziel, false}; });
        importieren(dateiSchreiben("lauf.erg", {"0001;1;0:40:10,0;;10:00:00", "0002;2;0:41:00,0;;10:00:00"}));
        EXPECT_EQ(platziert, fall.platzierungen);
        EXPECT_EQ(G().SortiertNach, QString::fromLatin1(fall.sortiertNach));
        EXPECT_EQ(grid().SelForeColor(), 0) << "every runner has a time";
        EXPECT_TRUE(hinweise().isEmpty()) << hinweise().join(" / ").toStdString();
    }
}
