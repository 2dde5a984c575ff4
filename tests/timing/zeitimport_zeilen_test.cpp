// The time import's line pass: every kind of problem line with its exact text in the problem
// list and the error window; the age-class places only when every runner with a bib got a
// time; the guards before anything changes.
#include "timing/zeitimport_testhilfe.h"

#include "frame/BusyScope.h"
#include "platform/TextFile.h"
#include "support/Fallname.h"

#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>

using namespace zeitimporttest;

namespace {

// Three runners without times, on courses 10/m, 10/w and 5/m. Sorted by course, class and time,
// they come out as bibs 1, 2, 3.
void dreiLäufer(ZeitimportTest& t) {
    t.läuferAnlegen({{"1", "10/m", "Adler, Anton", "1980", "", "M45"},
                     {"2", "10/w", "Berg, Berta", "1985", "", "W40"},
                     {"3", "5/m", "Castor, Carl", "1990", "", "M35"}});
}

// One problem line scenario. Every case imports with the Lauf target and the flag set to true.
struct Zeilenfall {
    const char* name;
    QStringList zeilen;          // the file after its header
    // Complete, overwrite or delete. The duplicate-bib cases compare all three: complete keeps bib
    // 1's first time with no remark, while the other two take 0:43:00,0 and report it.
    Zeitübernahme übernahme;
    QStringList hinweise;        // the problem list without its header
    const char* zeitBib1;        // zeit of bib 1 afterwards
};

// Valid arrivals for bibs 2 and 3 at start time 10:00:00. They keep the count of runners without a
// time at zero, so only the line under test adds to the list.
const QString alle2 = QStringLiteral("0002;2;0:41:00,0;;10:00:00");
const QString alle3 = QStringLiteral("0003;3;0:42:00,0;;10:00:00");

// "leere Zeile" and the line with neither number give the same text twice. Bib 1's time is still
// written when it breaks a limit. One case writes "99999999999:00:00", while 99:59:59,9 passes
// silently. "0:41:00,0 kleiner/gleich 0:41:30,0" is reported only for the same start time: with
// start 10:15:00 nothing is reported. Blanks around fields are removed before the line is read.
const Zeilenfall zeilenfälle[] = {
    {"leere Zeile", {"0001;1;0:40:10,0;;10:00:00", "", alle2, alle3}, Zeitübernahme::Ergänzen,
     {"Einlauf: , SNr:  ist keine Zahl!", "Einlauf: , SNr:  ist keine Zahl!"}, "0:40:10,0"},
    {"Minuten ueber 59", {"0001;1;0:40:10,0;;10:00:00", alle2, "0003;3;0:61:10;;10:00:00"}, Zeitübernahme::Ergänzen,
     {"Einlauf: 0003, SNr: 3, Zeitmessung min/sek > 60 0:61:10 falsch!"}, "0:40:10,0"},
    {"Zeit nicht groesser in einer Startgruppe", {"0001;1;0:41:30,0;;10:00:00", alle2, alle3}, Zeitübernahme::Ergänzen,
     {"Einlauf: 0002, SNr: 2, Zeit: 0:41:00,0 kleiner/gleich vorherige Zeit 0:41:30,0!"}, "0:41:30,0"},
    {"gleiche Zeit in einer Startgruppe", {"0001;1;0:41:00,0;;10:00:00", alle2, alle3}, Zeitübernahme::Ergänzen,
     {"Einlauf: 0002, SNr: 2, Zeit: 0:41:00,0 kleiner/gleich vorherige Zeit 0:41:00,0!"}, "0:41:00,0"},
    {"kleinere Zeit in der zweiten Startgruppe", {"0001;1;0:41:30,0;;10:00:00", "0002;2;0:41:00,0;;10:15:00", alle3},
     Zeitübernahme::Ergänzen, {}, "0:41:30,0"},
    {"Startnummer nicht in der Datenbank", {"0001;1;0:40:10,0;;10:00:00", "0002;77;0:40:30,0;;10:00:00", alle2, alle3},
     Zeitübernahme::Ergänzen, {"Einlauf: 0002, SNr: 77, Zeit: 0:40:30,0 fehlt in der Anmeldung!"}, "0:40:10,0"},
    {"vorlaeufige Startnummer", {"0001;1;0:40:10,0;;10:00:00", alle2, alle3, "0004;9001;0:43:00,0;SN;10:00:00"},
     Zeitübernahme::Ergänzen, {"Einlauf: 0004, SNr: 9001, Zeit: 0:43:00,0 fehlt in der Anmeldung!"}, "0:40:10,0"},
    {"doppelte Startnummer ergaenzen", {"0001;1;0:40:10,0;;10:00:00", alle2, alle3, "0004;1;0:43:00,0;;10:00:00"},
     Zeitübernahme::Ergänzen, {}, "0:40:10,0"},
    {"doppelte Startnummer ueberschreiben", {"0001;1;0:40:10,0;;10:00:00", alle2, alle3, "0004;1;0:43:00,0;;10:00:00"},
     Zeitübernahme::Überschreiben, {"Einlauf: 0004, SNr: 1 schon vorhanden! Neue Zeit: 0:43:00,0"}, "0:43:00,0"},
    {"doppelte Startnummer loeschen", {"0001;1;0:40:10,0;;10:00:00", alle2, alle3, "0004;1;0:43:00,0;;10:00:00"},
     Zeitübernahme::Löschen, {"Einlauf: 0004, SNr: 1 schon vorhanden! Neue Zeit: 0:43:00,0"}, "0:43:00,0"},
    {"Einlauf und Startnummer keine Zahl", {"0001;1;0:40:10,0;;10:00:00", alle2, alle3, "x;abc;0:44:00,0;;10:00:00"},
     Zeitübernahme::Ergänzen, {"Einlauf: x, SNr: abc ist keine Zahl!", "Einlauf: x, SNr: abc ist keine Zahl!"},
     "0:40:10,0"},
    {"Zeit keine Zeit", {"0001;1;abc;;10:00:00", alle2, alle3}, Zeitübernahme::Ergänzen,
     {"Einlauf: 0001, SNr: 1, Zeit: abc ist keine Zeit und wurde nicht zugeordnet!",
      "1 Startnummern wurden keine Zeiten zugeordnet!"}, "ohne"},
    {"negative Startnummer", {"0001;1;0:40:10,0;;10:00:00", alle2, alle3, "0004;-1;0:43:00,0;;10:00:00"},
     Zeitübernahme::Ergänzen, {"Einlauf: 0004, SNr: -1, Zeit: 0:43:00,0 fehlt in der Anmeldung!"}, "0:40:10,0"},
    {"Stunden ueber 99", {"0001;1;99999999999:00:00;;10:00:00", "0002;2;100:00:00,0;;10:15:00", alle3},
     Zeitübernahme::Ergänzen,
     {"Einlauf: 0001, SNr: 1, Zeitmessung Stunden > 99 99999999999:00:00 falsch!",
      "Einlauf: 0002, SNr: 2, Zeitmessung Stunden > 99 100:00:00,0 falsch!"},
     "99999999999:00:00"},
    {"99 Stunden sind eine Zeit", {"0001;1;0:40:10,0;;10:00:00", alle2, "0003;3;99:59:59,9;;10:00:00"},
     Zeitübernahme::Ergänzen, {}, "0:40:10,0"},
    // Runner 3 gets no time: a second line of bib 1 must not count bib 1 once more among those without.
    {"Startnummer zweimal, ein Laeufer ohne Zeit", {"0001;1;0:40:10,0;;10:00:00", alle2, "0003;1;0:42:00,0;;10:00:00"},
     Zeitübernahme::Ergänzen, {"1 Startnummern wurden keine Zeiten zugeordnet!"}, "0:40:10,0"},
    {"Startnummer zweimal ueberschrieben, ein Laeufer ohne Zeit",
     {"0001;1;0:40:10,0;;10:00:00", alle2, "0003;1;0:42:00,0;;10:00:00"}, Zeitübernahme::Überschreiben,
     {"Einlauf: 0003, SNr: 1 schon vorhanden! Neue Zeit: 0:42:00,0", "1 Startnummern wurden keine Zeiten zugeordnet!"},
     "0:42:00,0"},
    {"Blanks werden entfernt", {" 0001 ; 1 ; 0:40:10,0 ;; 10:00:00", alle2, alle3}, Zeitübernahme::Ergänzen, {},
     "0:40:10,0"},
};

// Fixture that runs the test once for each entry of zeilenfälle.
class Zeilen : public ZeitimportTest, public ::testing::WithParamInterface<Zeilenfall> {};

TEST_P(Zeilen, EveryProblemLineWithItsTextInTheListAndTheWindow) {
    const Zeilenfall& fall = GetParam();
    dreiLäufer(*this);
    // An installed placing hook that does nothing. Without it, a case where every bib matched
    // would add the "places not computed" line (see below) to the expected list.
    setPlatzAKBerechnenHook([](FormZarvento&) {});
    setZeitimportOptionenAbfrage([&] { return Zeitimportoptionen{fall.übernahme, Zeitziel::Lauf, true}; });
    // dateiSchreiben writes the header line first, so each case's lines start right after it.
    importieren(dateiSchreiben(QStringLiteral("lauf.erg"), fall.zeilen));
    setZeitimportOptionenAbfrage({});

    EXPECT_EQ(hinweise().join(" / ").toStdString(), fall.hinweise.join(" / ").toStdString());
    // An empty expected list also compares equal to a closed window, because fehlerfenster returns
    // nothing then.
    EXPECT_EQ(fehlerfenster(), fall.hinweise) << "the window shows the list when a line was added";
    EXPECT_EQ(zelle("1", Sp::zeit), QString::fromLatin1(fall.zeitBib1));
}

INSTANTIATE_TEST_SUITE_P(Problemzeilen, Zeilen, ::testing::ValuesIn(zeilenfälle),
                         [](const auto& info) { return Fallname(info.index, info.param.name); });

// No options are set, so the import runs with the question hook the fixture leaves empty. 0:61:10
// is reported as a problem line but still lands in the cell. Then the row check gives it "?Zeit"
// and colour 255.
TEST_F(ZeitimportTest, AnOutOfRangeTimeIsStillWrittenAndTheRowCheckMarksIt) {
    dreiLäufer(*this);
    importieren(dateiSchreiben("lauf.erg", {"0001;1;0:40:10,0;;10:00:00", "0002;2;0:41:00,0;;10:00:00",
                                            "0003;3;0:61:10;;10:00:00"}));
    EXPECT_EQ(zelle("3", Sp::zeit), "0:61:10");
    EXPECT_EQ(zelle("3", Sp::fehler), "?Zeit");
    EXPECT_EQ(grid().ForeColor(zeile("3")), 255);
}

// ImportierteZeit takes three fields and drops leading zeros of the hours. One-digit minutes are
// padded to two, so "01:5:07" becomes "1:05:07". A fraction after "." or "," is kept. Fewer or
// more fields, or a non-number, give an empty text.
TEST_F(ZeitimportTest, TheImportedTimeLosesLeadingZerosOfItsHoursAndKeepsItsSeconds) {
    const struct {
        const char* zeit;
        const char* geschrieben;
    } fälle[] = {
        {"00:23:45", "0:23:45"}, {"0:23:45.6", "0:23:45.6"}, {"0:23:45,6", "0:23:45,6"},
        {"01:5:07", "1:05:07"},  {"25:03:10,0", "25:03:10,0"}, {"000:00:00", "0:00:00"},
        {"abc", ""},             {"1:2", ""},                {"1:2:3:4", ""}, {"", ""}, {"1:a:3", ""},
    };
    for (const auto& fall : fälle)
        EXPECT_EQ(ImportierteZeit(QString::fromLatin1(fall.zeit)), QString::fromLatin1(fall.geschrieben)) << fall.zeit;
}

// No header is written, and the first line is a title text. The import treats it as a header and
// also consumes the following line, so bib 1 ends with "ohne" and is counted.
TEST_F(ZeitimportTest, AHeaderWithTheOldProgramsNameTakesTheNextLineWithIt) {
    dreiLäufer(*this);
    const QString datei = dateiSchreiben("lauf.erg", {"Zeitnahme Morlinger Parklauf", "0001;1;0:40:10,0;;10:00:00",
                                                      "0002;2;0:41:00,0;;10:00:00", "0003;3;0:42:00,0;;10:00:00"},
                                         false);
    importieren(datei);
    EXPECT_EQ(zelle("1", Sp::zeit), "ohne") << "the line after that header is dropped";
    EXPECT_EQ(zelle("2", Sp::zeit), "0:41:00,0");
    EXPECT_EQ(hinweise(), QStringList{"1 Startnummern wurden keine Zeiten zugeordnet!"});
}

// Without any header line, the first arrival is read as data.
TEST_F(ZeitimportTest, AFileWithoutHeaderLosesNoArrival) {
    dreiLäufer(*this);
    importieren(dateiSchreiben("lauf.erg", {"0001;1;0:40:10,0;;10:00:00", "0002;2;0:41:00,0;;10:00:00",
                                            "0003;3;0:42:00,0;;10:00:00"},
                               false));
    EXPECT_EQ(zelle("1", Sp::zeit), "0:40:10,0");
}

// ---- placing -------------------------------------------------------------------------------------

TEST_F(ZeitimportTest, EveryBibMatchedPlacesByAgeClassInTheSortedGrid) {
    // The hook records the bib order at the moment placing runs. This shows that the import sorts
    // before it places.
    dreiLäufer(*this);
    QStringList reihenfolge;
    setPlatzAKBerechnenHook([&](FormZarvento& fenster) {
        for (int r = 1; r <= fenster.Grid1->Rows(); ++r) reihenfolge << fenster.Grid1->Cell(r, Sp::startnummer);
    });
    importieren(dateiSchreiben("lauf.erg", {"0001;1;0:40:10,0;;10:00:00", "0002;2;0:41:00,0;;10:00:00",
                                            "0003;3;0:42:00,0;;10:00:00"}));
    EXPECT_EQ(reihenfolge, (QStringList{"1", "2", "3"})) << "placing runs once, on the grid sorted by course, class, time";
    EXPECT_TRUE(hinweise().isEmpty());
    EXPECT_TRUE(fehlerfenster().isEmpty()) << "no problem: the window stays closed";
    EXPECT_EQ(grid().SelForeColor(), 0);
}

// Only bibs 1 and 2 arrive, so placing is skipped. Bib 3 gets "ohne", remark "?" and the red
// selection.
TEST_F(ZeitimportTest, OneBibMissingGivesTheCountAndNoPlaces) {
    dreiLäufer(*this);
    int platziert = 0;
    setPlatzAKBerechnenHook([&](FormZarvento&) { ++platziert; });
    importieren(dateiSchreiben("lauf.erg", {"0001;1;0:40:10,0;;10:00:00", "0002;2;0:41:00,0;;10:00:00"}));
    EXPECT_EQ(platziert, 0);
    EXPECT_EQ(hinweise(), QStringList{"1 Startnummern wurden keine Zeiten zugeordnet!"});
    // The list header carries the clock time the fixture set.
    EXPECT_TRUE(G().Fehlermeldungen.startsWith("--- Fehler/Hinweise von 09:30:05---\r\n"));
    EXPECT_EQ(zelle("3", Sp::zeit), "ohne");
    EXPECT_EQ(zelle("3", Sp::fehler), "?");
    EXPECT_EQ(grid().SelForeColor(), 255);
}

// SetUp installs an empty placing hook, so even a complete import produces only the "places not
// computed" line. Because a line was added, the window opens.
TEST_F(ZeitimportTest, WithoutPlacingInstalledTheImportSaysThatNoPlacesAreComputed) {
    dreiLäufer(*this);
    importieren(dateiSchreiben("lauf.erg", {"0001;1;0:40:10,0;;10:00:00", "0002;2;0:41:00,0;;10:00:00",
                                            "0003;3;0:42:00,0;;10:00:00"}));
    EXPECT_EQ(hinweise(), QStringList{PlätzeNichtBerechnetText()});
    EXPECT_EQ(fehlerfenster(), QStringList{PlätzeNichtBerechnetText()});
}

// A bike split is not a result, so neither placing nor the "not computed" line occurs, even though
// every runner got a time.
TEST_F(ZeitimportTest, ABikeImportDoesNotPlaceBySplit) {
    dreiLäufer(*this);
    int platziert = 0;
    setPlatzAKBerechnenHook([&](FormZarvento&) { ++platziert; });
    setZeitimportOptionenAbfrage([] { return Zeitimportoptionen{Zeitübernahme::Ergänzen, Zeitziel::Bike, true}; });
    importieren(dateiSchreiben("lauf.erg", {"0001;1;0:40:10,0;;10:00:00", "0002;2;0:41:00,0;;10:00:00",
                                            "0003;3;0:42:00,0;;10:00:00"}));
    setZeitimportOptionenAbfrage({});
    EXPECT_EQ(platziert, 0);
    EXPECT_EQ(grid().SelForeColor(), 0) << "every runner has a bike time";
    EXPECT_FALSE(hinweise().contains(PlätzeNichtBerechnetText()));
}

// ---- guards --------------------------------------------------------------------------------------

TEST_F(ZeitimportTest, AnEmptyGridIsRefusedBeforeTheFileDialog) {
    // With no rows, the import stops at a critical message before any file dialog is shown. That
    // is why exactly one dialog call is expected.
    dialoge->expectMsgBox(MsgAnswer::OK);
    ZeitdateiLaden_Click(*f);
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_EQ(dialoge->lastCall().prompt,
              "Es wurde noch keine Laufveranstaltung eingerichtet! Die Laufzeiten können nicht zugeordnet werden!   ");
    EXPECT_EQ(dialoge->lastCall().title, "Zarvento!");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly + MsgStyle::Critical);
}

// Three ways out that change nothing: cancelling the file dialog, a file that does not exist, and
// answering No to the question.
TEST_F(ZeitimportTest, CancelMissingFileAndNoChangeNothing) {
    dreiLäufer(*this);
    grid().setCell(1, Sp::zeit, "0:30:00");
    const QString vorher = grid().RowText(1) + grid().RowText(2) + grid().RowText(3);

    dialoge->expectFileCancel();
    ZeitdateiLaden_Click(*f);
    EXPECT_EQ(dialoge->lastCall().file.title, "Zeitdatei öffnen");
    EXPECT_EQ(dialoge->lastCall().file.filter, "Zeitdatei (*.erg)|*.erg|");

    // The missing-file message uses the file dialog's title, not the program name.
    const QString fehlt = G().Arbeitsordner + "fehlt.erg";
    dialoge->expectFileDialog(fehlt).expectMsgBox(MsgAnswer::OK);
    ZeitdateiLaden_Click(*f);
    EXPECT_EQ(dialoge->lastCall().prompt, "Zeitdatei \"" + fehlt + "\" nicht gefunden! Abbruch!   ");
    EXPECT_EQ(dialoge->lastCall().title, "Zeitdatei öffnen");

    // Overwrite mode is chosen, yet the question still says that existing times are not
    // overwritten (see next test).
    setZeitimportOptionenAbfrage([] { return Zeitimportoptionen{Zeitübernahme::Überschreiben, Zeitziel::Lauf, true}; });
    dialoge->expectFileDialog(dateiSchreiben("lauf.erg", {"0001;1;0:40:10,0;;10:00:00"})).expectMsgBox(MsgAnswer::No);
    ZeitdateiLaden_Click(*f);
    setZeitimportOptionenAbfrage({});
    EXPECT_EQ(dialoge->lastCall().prompt, "Sollen die Laufzeiten wirklich eingelesen und zugeordnet werden? "
                                          "Vorhandenen Zeiten werden nicht überschrieben!   ");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::YesNo + MsgStyle::Question);

    EXPECT_EQ(grid().RowText(1) + grid().RowText(2) + grid().RowText(3), vorher);
    EXPECT_FALSE(G().ZeitenEingelesen);
}

TEST_F(ZeitimportTest, TheQuestionIsTheSameInEveryMode) {
    EXPECT_EQ(ZeitimportFrage(),
              "Sollen die Laufzeiten wirklich eingelesen und zugeordnet werden? Vorhandenen Zeiten werden nicht "
              "überschrieben!   ");
}

// A folder is taken for a missing file, and a file that fails on reading is refused after the
// question. Even with overwrite chosen, neither empties a time.
TEST_F(ZeitimportTest, AFileThatCannotBeReadChangesNothingInTheOverwriteModes) {
    dreiLäufer(*this);
    grid().setCell(1, Sp::zeit, "0:30:00");
    const QString vorher = grid().RowText(1) + grid().RowText(2) + grid().RowText(3);
    // A folder with the file's name exists but cannot be read as a file.
    const QString ordner = G().Arbeitsordner + "ordner.erg";
    QDir().mkpath(ordner);
    QFile unlesbar(G().Arbeitsordner + "unlesbar.erg");
    ASSERT_TRUE(unlesbar.open(QIODevice::WriteOnly));
    unlesbar.write("0001;1;0:40:10,0;;10:00:00\r\n");
    unlesbar.close();
    ASSERT_TRUE(unlesbar.setPermissions(QFileDevice::Permissions()));
    // Root reads a file without permissions; then a file that opens but fails on reading for
    // everybody stands in for it.
    const QString unlesbarerPfad = QFile(unlesbar.fileName()).open(QIODevice::ReadOnly)
                                       ? QStringLiteral("/proc/self/mem")
                                       : unlesbar.fileName();
    QByteArray gelesen;
    // Makes sure the chosen path really fails to read in this environment. Without this check, the
    // refusal below could pass for another reason.
    ASSERT_FALSE(textfile::readBytes(unlesbarerPfad, gelesen)) << unlesbarerPfad.toStdString();

    setZeitimportOptionenAbfrage([] { return Zeitimportoptionen{Zeitübernahme::Überschreiben, Zeitziel::Lauf, true}; });
    // A folder is no file: refused as missing.
    dialoge->expectFileDialog(ordner).expectMsgBox(MsgAnswer::OK);
    ZeitdateiLaden_Click(*f);
    // Yes to the question, then OK to the refusal: the file is read only after the user has
    // agreed.
    dialoge->expectFileDialog(unlesbarerPfad).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    ZeitdateiLaden_Click(*f);
    EXPECT_EQ(dialoge->pending(), 0);
    EXPECT_TRUE(dialoge->lastCall().prompt.contains("Es wurden keine Zeiten zugeordnet. Abbruch!"));
    setZeitimportOptionenAbfrage({});
    EXPECT_EQ(grid().RowText(1) + grid().RowText(2) + grid().RowText(3), vorher);
}

// During the import the operation scope is held, both tool bars and the frame are disabled, and
// the wait sign shows. Afterwards all of these are given back and the cursor is on row 1.
TEST_F(ZeitimportTest, TheImportOwnsTheToolBarsAndGivesThemBack) {
    dreiLäufer(*this);
    bool liefLeistenAus = false;
    // This runs inside the import, at the placing step, which is the only point the test can
    // observe while the import is running.
    setPlatzAKBerechnenHook([&](FormZarvento& fenster) {
        liefLeistenAus = OperationScope::running(fenster) && !fenster.Coolbar1->isEnabled()
                         && !fenster.Coolbar2->isEnabled() && !fenster.sevFrame1->isEnabled()
                         && fenster.BitteWartenSichtbar();
    });
    importieren(dateiSchreiben("lauf.erg", {"0001;1;0:40:10,0;;10:00:00", "0002;2;0:41:00,0;;10:00:00",
                                            "0003;3;0:42:00,0;;10:00:00"}));
    EXPECT_TRUE(liefLeistenAus);
    EXPECT_FALSE(OperationScope::running(*f));
    EXPECT_TRUE(f->Coolbar1->isEnabled());
    EXPECT_TRUE(f->sevFrame1->isEnabled());
    EXPECT_FALSE(f->BitteWartenSichtbar());
    EXPECT_EQ(grid().CurrentRow(), 1);
}

}  // namespace

// The Bike target makes the end time the sum of the bike time and an empty run split, so the huge
// hour count is carried into it.
TEST_F(ZeitimportTest, ATimeFarBeyondAnyRaceGivesAnEndTimeHeldAtTheLimit) {
    // Twenty digits of hours are a time to the import; the end time computed from it must not
    // overflow into a negative or garbled text.
    dreiLäufer(*this);
    setZeitimportOptionenAbfrage([] { return Zeitimportoptionen{Zeitübernahme::Ergänzen, Zeitziel::Bike, true}; });
    importieren(dateiSchreiben("lauf.erg", {"0001;1;99999999999999999999:00:00;;10:00:00", "0002;2;0:41:00,0;;10:00:00",
                                            "0003;3;0:42:00,0;;10:00:00"}));
    // The split cell keeps the twenty-digit text as written.
    EXPECT_EQ(zelle("1", Sp::bike_time), "99999999999999999999:00:00");
    // The end time is capped: 277,777,777,777 h × 3600 s + 46 min 40 s = 10^15 seconds.
    EXPECT_EQ(zelle("1", Sp::end_time), "277777777777:46:40,0");
    // A normal time passes through unchanged, so the cap touches only the first runner.
    EXPECT_EQ(zelle("2", Sp::end_time), "0:41:00,0");
}
