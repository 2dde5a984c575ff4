// The time import's three modes times its three targets on one fixture of five runners: the
// cells of every runner after the import (time, bike, run, end time, remark, text colour), the
// problem list, the duathlon mode and the final sort.
#include "timing/zeitimport_testhilfe.h"

#include "support/Fallname.h"

#include <QStringList>

using namespace zeitimporttest;

namespace {

// Before the import (startnummer: zeit | bike_time | run_time | end_time | fehler | colour):
//   1: ""        | ""          | "" | "" | ""  | 0      no time yet
//   2: "0:50:00" | "0:30:00,0" | "" | "" | ""  | 0      has a time and a bike split
//   3: "ohne"    | ""          | "" | "" | ""  | 0      "ohne": no time yet
//   4: ""        | ""          | "" | "" | ""  | 0      not in the file
//   (no bib): ""  ...                                   never touched
// The file: bib 1 0:40:10,0, bib 2 0:45:30,0, bib 3 1:05:30,0.
void fünfLäufer(ZeitimportTest& t);

// One cell of the matrix: a mode and a target, together with what every row, the problem list, the
// duathlon flag and the sort name must look like after importing the same three-line file.
struct Fall {
    const char* name;
    // The fields are the mode, the target and a flag. For the Run target, the two "Run" cases show
    // what the flag does to bib 2, whose bike split is 0:30:00,0. With true, the file time
    // 0:45:30,0 becomes the end time and run is 0:45:30,0 − 0:30:00,0 = 0:15:30,0. With false, the
    // file time is the run split and the end time is 0:30:00,0 + 0:45:30,0 = 1:15:30,0.
    Zeitimportoptionen optionen;
    // Per bib 1 to 4 and the row without bib: "zeit|bike|run|end|fehler|colour".
    std::array<const char*, 5> nachher;
    // The exact list in order. The error window must show the same lines, and it is empty when the
    // window stayed closed.
    QStringList hinweise;
    // The test clears Duathlonmodus before importing, so a true value here can only come from the
    // import. Every Bike and Run case expects it.
    bool duathlon;
    // Also checked against status field 4, which shows it after "sortiert nach ".
    const char* sortiertNach;
};

// Short names, so that each row of the table fits on a few lines.
constexpr auto E = Zeitübernahme::Ergänzen;
constexpr auto U = Zeitübernahme::Überschreiben;
constexpr auto L = Zeitübernahme::Löschen;
// The row without a bib keeps every cell empty and colour 0 in every case.
const char* const ohneBib = "|||||0";
// Bib 4 is not in the file, so every case ends with exactly this line.
const QString einerOhneZeit = QStringLiteral("1 Startnummern wurden keine Zeiten zugeordnet!");
// These lines appear only in the overwrite cases for the Bike and Run targets. "ueberschreiben
// Lauf" lists none of them, even though bib 2 had a time there.
const QString vorhanden1 = QStringLiteral("Einlauf: 0001, SNr: 1 schon vorhanden! Neue Zeit: 0:40:10,0");
const QString vorhanden2 = QStringLiteral("Einlauf: 0002, SNr: 2 schon vorhanden! Neue Zeit: 0:45:30,0");

// Case "ergaenzen Lauf": bib 2 keeps 0:50:00, and bib 4 gets "ohne", remark "?" and colour 255. In
// the delete cases, every row with a bib gets "ohne" in its cells other than the target, before
// the file's times are written. Under Bike and Run, bib 1 has no "zeit" and gets "?Zeit" in red,
// while bib 3's "ohne" counts as filled.
const Fall fälle[] = {
    {"ergaenzen Lauf", {E, Zeitziel::Lauf, true},
     {"0:40:10,0|||||0", "0:50:00|0:30:00,0||||0", "1:05:30,0|||||0", "ohne||||?|255", ohneBib},
     {einerOhneZeit}, false, "Strecke-AK-Zeit"},
    {"ueberschreiben Lauf", {U, Zeitziel::Lauf, true},
     {"0:40:10,0|||||0", "0:45:30,0|0:30:00,0||||0", "1:05:30,0|||||0", "ohne||||?|255", ohneBib},
     {einerOhneZeit}, false, "Strecke-AK-Zeit"},
    {"loeschen Lauf", {L, Zeitziel::Lauf, true},
     {"0:40:10,0|ohne|ohne|||0", "0:45:30,0|ohne|ohne|||0", "1:05:30,0|ohne|ohne|||0", "ohne|ohne|ohne||?|255", ohneBib},
     {einerOhneZeit}, false, "Strecke-AK-Zeit"},
    {"ergaenzen Bike", {E, Zeitziel::Bike, true},
     {"|0:40:10,0||0:40:10,0|?Zeit|255", "0:50:00|0:30:00,0||||0", "ohne|1:05:30,0||1:05:30,0||0", "|ohne|||?|255", ohneBib},
     {einerOhneZeit}, true, "Bike"},
    {"ueberschreiben Bike", {U, Zeitziel::Bike, true},
     {"|0:40:10,0||0:40:10,0|?Zeit|255", "0:50:00|0:45:30,0||0:45:30,0||0", "ohne|1:05:30,0||1:05:30,0||0",
      "|ohne|||?|255", ohneBib},
     {vorhanden1, vorhanden2, einerOhneZeit}, true, "Bike"},
    {"loeschen Bike", {L, Zeitziel::Bike, true},
     {"ohne|0:40:10,0|ohne|0:40:10,0||0", "ohne|0:45:30,0|ohne|0:45:30,0||0", "ohne|1:05:30,0|ohne|1:05:30,0||0",
      "ohne|ohne|ohne||?|255", ohneBib},
     {einerOhneZeit}, true, "Bike"},
    {"ergaenzen Run minus Bike", {E, Zeitziel::Run, true},
     {"||0:40:10,0|0:40:10,0|?Zeit|255", "0:50:00|0:30:00,0|0:15:30,0|0:45:30,0||0", "ohne||1:05:30,0|1:05:30,0||0",
      "||ohne||?|255", ohneBib},
     {einerOhneZeit}, true, "Run"},
    {"ergaenzen Run plus Bike", {E, Zeitziel::Run, false},
     {"||0:40:10,0|0:40:10,0|?Zeit|255", "0:50:00|0:30:00,0|0:45:30,0|1:15:30,0||0", "ohne||1:05:30,0|1:05:30,0||0",
      "||ohne||?|255", ohneBib},
     {einerOhneZeit}, true, "Run"},
    {"ueberschreiben Run", {U, Zeitziel::Run, true},
     {"||0:40:10,0|0:40:10,0|?Zeit|255", "0:50:00|0:30:00,0|0:15:30,0|0:45:30,0||0", "ohne||1:05:30,0|1:05:30,0||0",
      "||ohne||?|255", ohneBib},
     {vorhanden1, vorhanden2, einerOhneZeit}, true, "Run"},
    {"loeschen Run", {L, Zeitziel::Run, true},
     {"ohne|ohne|0:40:10,0|0:40:10,0||0", "ohne|ohne|0:45:30,0|0:45:30,0||0", "ohne|ohne|1:05:30,0|1:05:30,0||0",
      "ohne|ohne|ohne||?|255", ohneBib},
     {einerOhneZeit}, true, "Run"},
};

// The fixture from the shared helper, run once for each entry of fälle.
class Matrix : public ZeitimportTest, public ::testing::WithParamInterface<Fall> {};

// Joins the six values in the same order as the nachher strings. The colour is written as a
// number, so 0 and 255 compare as text.
QString zustand(DataGrid& g, int r) {
    return QStringList{g.Cell(r, Sp::zeit),     g.Cell(r, Sp::bike_time), g.Cell(r, Sp::run_time),
                       g.Cell(r, Sp::end_time), g.Cell(r, Sp::fehler),    QString::number(g.ForeColor(r))}
        .join(QLatin1Char('|'));
}

TEST_P(Matrix, CellsColoursAndRemarksAfterTheImport) {
    const Fall& fall = GetParam();
    // Replaces the grid from the fixture with the five rows described above.
    fünfLäufer(*this);
    G().Duathlonmodus = false;
    // Captures by reference. That is sound here because `fall` refers to the parameter held by the
    // framework for the whole test.
    setZeitimportOptionenAbfrage([&] { return fall.optionen; });
    const QString datei = dateiSchreiben(QStringLiteral("lauf.erg"), {QStringLiteral("0001;1;0:40:10,0;;10:00:00"),
                                                                      QStringLiteral("0002;2;0:45:30,0;;10:00:00"),
                                                                      QStringLiteral("0003;3;1:05:30,0;;10:00:00")});
    importieren(datei);
    setZeitimportOptionenAbfrage({});

    // Rows are looked up by bib, because the import sorts the grid and row numbers move.
    const char* const bibs[] = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(zustand(grid(), zeile(QString::fromLatin1(bibs[i]))).toStdString(), fall.nachher[size_t(i)])
            << "Startnummer " << bibs[i];
    // The runner without a bib can only be found by name.
    const int ohneStartnummer = grid().FindRow(QStringLiteral("Eck, Emil"), Sp::namevorname);
    ASSERT_GT(ohneStartnummer, 0);
    EXPECT_EQ(zustand(grid(), ohneStartnummer).toStdString(), fall.nachher[4]);
    // Joined into one string, so that a failing case prints the whole list on one line.
    EXPECT_EQ(hinweise().join(" / ").toStdString(), fall.hinweise.join(" / ").toStdString());
    EXPECT_EQ(fehlerfenster(), fall.hinweise);
    EXPECT_EQ(G().Duathlonmodus, fall.duathlon);
    EXPECT_EQ(G().SortiertNach, QString::fromLatin1(fall.sortiertNach));
    EXPECT_EQ(f->Statusfeld(4), QStringLiteral("sortiert nach ") + QString::fromLatin1(fall.sortiertNach) + "  ");
    EXPECT_EQ(f->Statusfeld(2), "Datei lauf.erg geladen  ");
    // Bib 4 never gets a time, so every case expects the red selection colour.
    EXPECT_EQ(grid().SelForeColor(), 255) << "one runner without a time: no placing";
    EXPECT_TRUE(G().ZeitenEingelesen);
    EXPECT_FALSE(G().ZeitimportLäuft);
    // Whether the import counts as overwriting follows the chosen mode only.
    EXPECT_EQ(G().ZeitimportÜberschreiben, fall.optionen.überschreiben());
    // Exactly the file dialog and the question. Its text is the same in every mode, including the
    // delete modes.
    ASSERT_EQ(dialoge->calls().size(), 2);
    EXPECT_EQ(dialoge->calls().at(1).prompt, ZeitimportFrage());
}

// Each test is named by Fallname from its index and the case name. The names are spelled without
// umlauts.
INSTANTIATE_TEST_SUITE_P(ModusMalZiel, Matrix, ::testing::ValuesIn(fälle),
                         [](const auto& info) { return Fallname(info.index, info.param.name); });

// Builds the five runners with the cells described above the table, and nothing more.
void fünfLäufer(ZeitimportTest& t) {
    // Out of bib order, so the import's own sort shows.
    t.grid().ClearRows();
    // Every row gets the same year and class. Only the bib, course, name, time and bike split
    // differ between runners.
    const auto anlegen = [&t](const char* bib, const char* strecke, const char* name, const char* zeit,
                              const char* bike) {
        const int r = t.grid().AddRow();
        DataGrid& g = t.grid();
        g.setCell(r, Sp::startnummer, QString::fromLatin1(bib));
        g.setCell(r, Sp::strecke, QString::fromLatin1(strecke));
        // The course-only column is derived from the course, just as in läuferAnlegen, so both
        // stay consistent.
        g.setCell(r, Sp::nurstrecke, NurStreckeAus(QString::fromLatin1(strecke)));
        g.setCell(r, Sp::namevorname, QString::fromUtf8(name));
        g.setCell(r, Sp::jahr, QStringLiteral("1980"));
        g.setCell(r, Sp::ak, QStringLiteral("M45"));
        g.setCell(r, Sp::zeit, QString::fromLatin1(zeit));
        g.setCell(r, Sp::bike_time, QString::fromLatin1(bike));
    };
    // The runner without a bib goes first and the bibs follow as 3, 1, 4, 2. After the import,
    // "Strecke-AK-Zeit" must reorder them.
    anlegen("", "5/m", "Eck, Emil", "", "");
    anlegen("3", "5/m", "Castor, Carl", "ohne", "");
    anlegen("1", "10/m", "Adler, Anton", "", "");
    anlegen("4", "5/w", "Dorn, Dora", "", "");
    anlegen("2", "10/w", "Berg, Berta", "0:50:00", "0:30:00,0");
}

}  // namespace
