// Reading runner databases into the main window's grid.
#include "LeseFixture.h"

#include "frame/Vorgaben.h"
#include "platform/Cp1252.h"
#include "platform/ProgramFolders.h"
#include "support/Fremddateien.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace lesetest;

namespace {

// Four lines in the reader's normal form, 20 TAB-separated fields each and already ordered by
// name, so reading them and writing the grid back must give the same text.
const QStringList FixtureZeilen{
    QStringLiteral("Falsch\t2\t205\t10/m\tBäcker, Jörg\t1986\tTSV Süd\t0:41:07\tM45\t1\t\t1\t10\tFalsch\tFalsch\t\t\t\t\t"),
    QStringLiteral("Wahr\t1\t12\t5/m\tMeier, Hans\t1980\tSV Nord\t0:25:30,5\tM50\t1\t\t1\t5\tWahr\tFalsch\t\t\t\t\t"),
    QStringLiteral("Falsch\t1\t17\t5/w\tMüller, Eva (Walker)\t12.05.1990\tSV Nord\t0:52:10\tW40\t1\t\t2\t5\tFalsch\tWahr\t\t\t\t\t"),
    QStringLiteral("Falsch\t\t230\t10/w\tSchmidt, Anna\t2001\t\t0:48:00\tW30\t\t\t\t10\tFalsch\tFalsch\t\t\t\t\t"),
};

// Latin-1 stores the fixture's umlauts as single bytes that Windows-1252 reads back as the same
// letters; each line ends in CRLF.
QByteArray alsDatei(const QStringList& zeilen) {
    QByteArray bytes;
    for (const QString& z : zeilen)
        bytes += z.toLatin1() + "\r\n";
    return bytes;
}

// Adds to the reading fixture a helper that writes a race settings file and a helper that lists
// the grid's visible column headings.
class Einlesen : public LeseFixture {
protected:
    // A race settings file named raceName at pfad.
    void laufdateiSchreiben(const QString& ziel, const QString& rennname) {
        // The window's race name is swapped only for the save and then put back, so a later load
        // shows whether the file's own name was taken.
        const QString vorher = f.txtNameLauf->text();
        f.txtNameLauf->setText(rennname);
        QString fehler;
        // A failed ASSERT ends only this helper, and the saver's error text is printed with it.
        ASSERT_TRUE(VorgabenSpeichern(f, ziel, QStringLiteral("Test"), QString(), &fehler)) << fehler.toStdString();
        f.txtNameLauf->setText(vorher);
    }
    // Headings in the order the grid shows them; hidden columns are skipped.
    QStringList sichtbareÜberschriften() const {
        QStringList titel;
        for (int nummer : f.Grid1->DisplayOrder())
            if (f.Grid1->Column(nummer).visible)
                titel << f.Grid1->Column(nummer).caption;
        return titel;
    }
};

} // namespace

TEST_F(Einlesen, FixtureInNormalFormReadsUnchanged) {
    const QString datei = fixture(QStringLiteral("Stadtlauf.csv"));
    // Pins the exact bytes of the fixture file, so a changed fixture fails here rather than
    // looking like a reader fault.
    ASSERT_EQ(dateiBytes(datei), alsDatei(FixtureZeilen) + "#Stadtlauf.ini#\r\n");
    // Seeded with "alt" so the test can see that reading clears it.
    G().LaufdateiAusDatenbank = QStringLiteral("alt");

    ASSERT_TRUE(lies(datei));

    EXPECT_EQ(zeilentexte(), FixtureZeilen);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(f.Grid1->ForeColor(r), 0) << r;
    // A sound file opens with no dialog at all.
    EXPECT_EQ(dialoge->calls().size(), 0);
    EXPECT_EQ(G().Fehleranzahl, 0);
    EXPECT_EQ(G().SortiertNach, QStringLiteral("Name"));
    EXPECT_FALSE(G().NurSpaltenAnlegen);
    // No race file beside it or in the program folder: nothing is loaded, nothing pending.
    EXPECT_EQ(G().LaufdateiImDatenbankordner, QFileInfo(datei).absolutePath() + QStringLiteral("/Stadtlauf.ini"));
    EXPECT_EQ(G().LaufdateiAusDatenbank, QString());

    EXPECT_EQ(sichtbareÜberschriften(),
              (QStringList{"", "Strecke", "AK", "Platz AK", "Zeit", "Platz m/w", "Platz total", "Name, Vorname", "Jahr",
                           "Verein, Ort", "Start-Nr", "Fehlerbeschreibung", "gedruckt"}));
    // The course column is at least 800 wide.
    EXPECT_GE(f.Grid1->Column(Sp::strecke).width, 800);
    EXPECT_EQ(f.Grid1->SearchCaption(), QStringLiteral("Suche:"));
    EXPECT_EQ(f.Grid1->CurrentRow(), 1);
    EXPECT_EQ(f.Grid1->SelForeColor(), 0);
    EXPECT_FALSE(f.Grid1->UpdatesLocked());

    // The first club list holds each row's club, the empty one and duplicates included, in sorted
    // order; the second holds each non-empty club once.
    EXPECT_EQ(comboEinträge(f.ComboVereinsdaten[0]), (QStringList{"", "SV Nord", "SV Nord", "TSV Süd"}));
    EXPECT_EQ(comboEinträge(f.ComboVereinsdaten[1]), (QStringList{"SV Nord", "TSV Süd"}));

    EXPECT_EQ(f.Statusfeld(3), QString());
    EXPECT_EQ(f.Statusfeld(4), QStringLiteral("sortiert nach Name  "));
    EXPECT_TRUE(f.Statusfeld(5).startsWith(QStringLiteral("[freie Startnummern: "))) << f.Statusfeld(5).toStdString();
    // Worked counts: 5 km has Meier (m) and Müller (w), 10 km has Bäcker (m) and Schmidt (w), 4 in
    // all, and Müller is the one walker.
    EXPECT_TRUE(f.Statusfeld(5).endsWith(
        QStringLiteral("][Läufer 5km/m=1, w=1; 10km/m=1, w=1; /m=0, w=0; /m=0, w=0; Summe Läufer=4 davon 1 Walker  ]")))
        << f.Statusfeld(5).toStdString();
    // One past the highest bib of each course: 5 km bibs 12 and 17 give 18, 10 km bibs 205 and 230
    // give 231.
    EXPECT_EQ(f.txtHauptlaufVonStartnummer[1]->text(), QStringLiteral("18"));
    EXPECT_EQ(f.txtHauptlaufVonStartnummer[2]->text(), QStringLiteral("231"));
}

TEST_F(Einlesen, ShuffledFileEndsSortedByName) {
    // The fixture lines in a different order must come out in name order again.
    QStringList gemischt{FixtureZeilen[3], FixtureZeilen[1], FixtureZeilen[0], FixtureZeilen[2]};
    ASSERT_TRUE(liesBytes(QStringLiteral("gemischt.csv"), alsDatei(gemischt)));
    EXPECT_EQ(zeilentexte(), FixtureZeilen);
}

TEST_F(Einlesen, RaceFileBesideTheDatabaseIsLoaded) {
    // The database name Stadtlauf.2031.csv differs from the ini name, so the closing line, not the
    // database's name, chooses the file.
    QTemporaryDir ordner;
    laufdateiSchreiben(ordner.filePath(QStringLiteral("Stadtlauf.ini")), QStringLiteral("Stadtlauf am See"));
    const QString datei = ordner.filePath(QStringLiteral("Stadtlauf.2031.csv"));
    QFile::copy(fixture(QStringLiteral("Stadtlauf.csv")), datei);

    ASSERT_TRUE(lies(datei));
    EXPECT_EQ(f.txtNameLauf->text(), QStringLiteral("Stadtlauf am See"));
    EXPECT_EQ(G().AktuelleLaufdatei, ordner.filePath(QStringLiteral("Stadtlauf.ini")));
    // The pending name is empty because the race loading has already used it.
    EXPECT_EQ(G().LaufdateiAusDatenbank, QString());  // taken by the race loading
    EXPECT_EQ(G().LaufdateiImDatenbankordner, ordner.filePath(QStringLiteral("Stadtlauf.ini")));
    EXPECT_EQ(f.Grid1->Rows(), 4);
    EXPECT_EQ(f.Statusfeld(4), QStringLiteral("sortiert nach Name  "));
}

TEST_F(Einlesen, RaceFileOnlyInTheProgramFolderIsLoaded) {
    // The file is written only into the program folder, so it is found there after the database's
    // folder yields nothing.
    laufdateiSchreiben(ProgramFolders::programFolder() + QStringLiteral("/Stadtlauf.ini"), QStringLiteral("Aus dem Programmordner"));
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Stadtlauf.csv"));
    QFile::copy(fixture(QStringLiteral("Stadtlauf.csv")), datei);

    ASSERT_TRUE(lies(datei));
    EXPECT_EQ(f.txtNameLauf->text(), QStringLiteral("Aus dem Programmordner"));
    // The path beside the database is still recorded, even though the file came from the program
    // folder.
    EXPECT_EQ(G().LaufdateiImDatenbankordner, ordner.filePath(QStringLiteral("Stadtlauf.ini")));
}

TEST_F(Einlesen, ClosingLineNamingAnotherPlaceLoadsNothing) {
    // A settings file that the closing line could reach by a path is never taken.
    QTemporaryDir ordner;
    QDir(ordner.path()).mkdir(QStringLiteral("db"));
    laufdateiSchreiben(ordner.filePath(QStringLiteral("fremd.ini")), QStringLiteral("Fremd"));
    const QString vorher = f.txtNameLauf->text();
    // One name leaves the folder by "..", the other does not end in .ini; neither may load the
    // file written above.
    for (const char* schluss : {"#../fremd.ini#", "#fremd.ini.txt#"}) {
        const QString datei = ordner.filePath(QStringLiteral("db/lauf.csv"));
        QFile d(datei);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The closing line comes second, so the third line must never be read.
        d.write(alsDatei({FixtureZeilen[0], QString::fromLatin1(schluss), FixtureZeilen[1]}));
        d.close();
        // Seeded so the test can see that a rejected name clears it.
        G().LaufdateiImDatenbankordner = QStringLiteral("alt");
        ASSERT_TRUE(lies(datei));
        EXPECT_EQ(f.txtNameLauf->text(), vorher) << schluss;
        EXPECT_EQ(G().LaufdateiAusDatenbank, QString()) << schluss;
        EXPECT_EQ(G().LaufdateiImDatenbankordner, QString()) << schluss;
        // The line still ends the reading.
        EXPECT_EQ(f.Grid1->Rows(), 1) << schluss;
    }
}

TEST_F(Einlesen, ClosingLineInTheMiddleEndsTheReading) {
    ASSERT_TRUE(liesBytes(QStringLiteral("mitte.csv"),
                          alsDatei({FixtureZeilen[2], QStringLiteral("#keine.ini#"), FixtureZeilen[0]})));
    EXPECT_EQ(zeilentexte(), QStringList{FixtureZeilen[2]});
}

TEST_F(Einlesen, FileWithoutClosingLineKeepsThePendingNames) {
    G().LaufdateiAusDatenbank = QStringLiteral("/x/a.ini");
    G().LaufdateiImDatenbankordner = QStringLiteral("/x/b.ini");
    // The extra CRLF makes an empty line before the file's end, and that empty line becomes an
    // empty row.
    ASSERT_TRUE(liesBytes(QStringLiteral("ohne.csv"), alsDatei({FixtureZeilen[1]}) + "\r\n"));
    // The final line break adds no row; the empty line before it gives an empty row.
    EXPECT_EQ(f.Grid1->Rows(), 2);
    EXPECT_EQ(G().LaufdateiAusDatenbank, QStringLiteral("/x/a.ini"));
    EXPECT_EQ(G().LaufdateiImDatenbankordner, QStringLiteral("/x/b.ini"));
}

// Three faulty rows among two sound ones: one dialog reports them, and the grid is sorted by fault
// with the faulty rows first.
TEST_F(Einlesen, ThreeFaultyRowsAreReportedAndSortedFirst) {
    const QStringList zeilen{
        FixtureZeilen[0],
        QStringLiteral("Falsch\t\t\t10/m\tZander, Udo\t1970\t\t\t\t\t\t\t\tFalsch\tFalsch\t\t\t\t\t"),        // no bib
        FixtureZeilen[1],
        QStringLiteral("Falsch\t\t31\t5/m\tAdler, Tom\t1975\t\t0:61:10\t\t\t\t\t\tFalsch\tFalsch\t\t\t\t\t"),     // minutes
        QStringLiteral("Falsch\t\t20\t\tKeller, Lea\t\t\t\t\t\t\t\t\tFalsch\tFalsch\t\t\t\t\t"),               // no course
    };
    // Exactly one message box is expected, answered with OK.
    dialoge->expectMsgBox(MsgAnswer::OK);
    ASSERT_TRUE(liesBytes(QStringLiteral("fehler.csv"), alsDatei(zeilen)));

    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_EQ(dialoge->lastCall().prompt,
              QStringLiteral("Beim Einlesen der Daten sind 3 Fehler aufgetreten! Bitte prüfen Sie Ihre Daten!"));
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly + MsgStyle::Exclamation);
    EXPECT_EQ(dialoge->lastCall().title, QStringLiteral("Zarvento"));
    EXPECT_EQ(G().Fehleranzahl, 3);
    EXPECT_EQ(G().SortiertNach, QStringLiteral("Fehler"));
    EXPECT_EQ(f.Statusfeld(4), QStringLiteral("sortiert nach Fehler  "));

    // Sorted by remark, then bib; the sound rows last.
    const QStringList namen{f.Grid1->Cell(1, Sp::namevorname), f.Grid1->Cell(2, Sp::namevorname),
                            f.Grid1->Cell(3, Sp::namevorname)};
    // Both "Daten" rows come first, Keller with bib 20 before Zander with none, then Adler's
    // "Zeit".
    EXPECT_EQ(namen, (QStringList{"Keller, Lea", "Zander, Udo", "Adler, Tom"}));
    EXPECT_EQ(f.Grid1->Cell(1, Sp::fehler), QStringLiteral("Daten"));
    EXPECT_EQ(f.Grid1->Cell(2, Sp::fehler), QStringLiteral("Daten"));
    EXPECT_EQ(f.Grid1->Cell(3, Sp::fehler), QStringLiteral("Zeit"));
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(f.Grid1->ForeColor(r), 255) << r;
    // Rows 4 and 5 are the two fixture rows, with empty remarks and black text.
    for (int r = 4; r <= 5; ++r) {
        EXPECT_EQ(f.Grid1->Cell(r, Sp::fehler), QString()) << r;
        EXPECT_EQ(f.Grid1->ForeColor(r), 0) << r;
    }
    // No "?" in the current row's remark: the selection stays black.
    EXPECT_EQ(f.Grid1->SelForeColor(), 0);
}

TEST_F(Einlesen, NewDatabaseCreatesTheColumnsOnly) {
    // A database is read first so the test can see that the column-only path empties the grid and
    // the club lists.
    ASSERT_TRUE(lies(fixture(QStringLiteral("Stadtlauf.csv"))));
    G().NurSpaltenAnlegen = true;
    // A path that does not exist: with NurSpaltenAnlegen set, the reader opens no file and raises
    // no dialog.
    G().GewählteDatei = QStringLiteral("/gibt/es/nicht.csv");
    ASSERT_TRUE(DatenbankEinlesen(f));
    EXPECT_EQ(f.Grid1->Cols(), 20);
    EXPECT_EQ(f.Grid1->Rows(), 0);
    // The flag is consumed by the reading, so the next reading reads rows again.
    EXPECT_FALSE(G().NurSpaltenAnlegen);
    EXPECT_EQ(G().SortiertNach, QStringLiteral("Name"));
    EXPECT_EQ(dialoge->calls().size(), 0);
    EXPECT_EQ(f.ComboVereinsdaten[0]->count(), 0);
    EXPECT_EQ(f.ComboVereinsdaten[1]->count(), 0);
    EXPECT_TRUE(f.Statusfeld(5).endsWith(QStringLiteral("Summe Läufer=0 davon 0 Walker  ]")));
}

// Reading the same file twice must rebuild the club lists, not append to them.
TEST_F(Einlesen, ReadingAgainDoesNotPileUpClubs) {
    ASSERT_TRUE(lies(fixture(QStringLiteral("Stadtlauf.csv"))));
    ASSERT_TRUE(lies(fixture(QStringLiteral("Stadtlauf.csv"))));
    EXPECT_EQ(comboEinträge(f.ComboVereinsdaten[1]), (QStringList{"SV Nord", "TSV Süd"}));
    EXPECT_EQ(f.ComboVereinsdaten[0]->count(), 4);
    EXPECT_EQ(f.Grid1->Rows(), 4);
    EXPECT_EQ(f.Grid1->Cols(), 20);
}

// Hiding, moving and widening columns after a read must all be undone by the next read.
TEST_F(Einlesen, ReadingRestoresTheDisplayAfterViewChanges) {
    ASSERT_TRUE(lies(fixture(QStringLiteral("Stadtlauf.csv"))));
    f.Grid1->setColumnVisible(Sp::namevorname, false);
    f.Grid1->setColumnPosition(Sp::end_time, 1);
    f.Grid1->setColumnWidth(Sp::namevorname, 5000);
    ASSERT_TRUE(lies(fixture(QStringLiteral("Stadtlauf.csv"))));
    // Index 7 is the eighth visible heading, where "Name, Vorname" stands in the normal layout.
    EXPECT_EQ(sichtbareÜberschriften().value(7), QStringLiteral("Name, Vorname"));
    EXPECT_EQ(f.Grid1->DisplayOrder().front(), int(Sp::checkdruck));
    // 3000 is the width reading sets for the name column, replacing the 5000 set above.
    EXPECT_EQ(f.Grid1->Column(Sp::namevorname).width, 3000);
}

// A folder and an absent file both fail to open, and the grid, club lists and panel 5 keep the
// earlier database.
TEST_F(Einlesen, UnreadableFileLeavesEverythingAsItWas) {
    ASSERT_TRUE(lies(fixture(QStringLiteral("Stadtlauf.csv"))));
    const QStringList vorher = zeilentexte();
    const QStringList vereine = comboEinträge(f.ComboVereinsdaten[1]);
    const QString panel5 = f.Statusfeld(5);
    // A directory named like a database, so opening it fails although the path exists.
    QDir(home.path()).mkdir(QStringLiteral("ordner.csv"));

    for (const QString& ziel : {pfad(QStringLiteral("ordner.csv")), pfad(QStringLiteral("fehlt.csv"))}) {
        dialoge->expectMsgBox(MsgAnswer::OK);
        // Cleared each round, so the check below shows that a failed read does not set it.
        G().NurSpaltenAnlegen = false;
        EXPECT_FALSE(lies(ziel));
        // Zero pending means the expected message box was actually shown.
        ASSERT_EQ(dialoge->pending(), 0);
        const auto& aufruf = dialoge->lastCall();
        EXPECT_TRUE(aufruf.prompt.startsWith(QStringLiteral("Die Datenbank kann nicht eingelesen werden."))) << aufruf.prompt.toStdString();
        EXPECT_TRUE(aufruf.prompt.contains(ziel));
        EXPECT_EQ(aufruf.style, MsgStyle::OkOnly + MsgStyle::Critical);
        EXPECT_EQ(aufruf.title, QStringLiteral("Datenbank öffnen"));
        EXPECT_EQ(zeilentexte(), vorher);
        EXPECT_EQ(comboEinträge(f.ComboVereinsdaten[1]), vereine);
        EXPECT_EQ(f.Statusfeld(5), panel5);
        EXPECT_FALSE(f.Grid1->UpdatesLocked());
        EXPECT_FALSE(G().NurSpaltenAnlegen);
    }
}

// ---- bad input: each opens without crash or hang, and the grid holds what the reader makes of it ----

TEST_F(Einlesen, EmptyFile) {
    // An empty file gives no rows but still the 20 columns, and no message.
    ASSERT_TRUE(liesBytes(QStringLiteral("leer.csv"), QByteArray()));
    EXPECT_EQ(f.Grid1->Rows(), 0);
    EXPECT_EQ(f.Grid1->Cols(), 20);
    EXPECT_EQ(dialoge->calls().size(), 0);
}

TEST_F(Einlesen, RandomBytes) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator zufall(20310315);
    // Each byte is then drawn from 1 to 255, so no NUL byte occurs.
    QByteArray bytes(256 * 1024, Qt::Uninitialized);
    // Without NUL bytes, which refuse a file (above).
    for (char& b : bytes)
        b = char(zufall.bounded(1, 256));
    // What the reader makes of it: one row per line up to a closing line.
    const QString text = cp1252::decode(bytes);
    QStringList zeilen = textfile::splitLines(text);
    int erwartet = 0;
    for (QString z : zeilen) {
        // A CR before the LF stays on the split line here; it is dropped before the closing-line
        // check, as in a CRLF file.
        if (z.endsWith(u'\r'))
            z.chop(1);
        if (IstSchlusszeile(z))
            break;
        ++erwartet;
    }
    // Random rows carry remarks, so the fault message box is expected and answered.
    dialoge->expectMsgBox(MsgAnswer::OK);  // such rows carry remarks
    ASSERT_TRUE(liesBytes(QStringLiteral("zufall.csv"), bytes));
    EXPECT_EQ(f.Grid1->Rows(), erwartet);
    EXPECT_EQ(f.Grid1->Cols(), 20);
    for (int r = 1; r <= f.Grid1->Rows(); ++r) {
        const QString zeile = f.Grid1->RowText(r);
        ASSERT_FALSE(zeile.contains(u'\r') || zeile.contains(u'\n')) << r;
        // Every row ends up with exactly 20 cells and no line break in any of them.
        ASSERT_EQ(zeile.count(u'\t'), 19) << r;
    }
}

// A NUL byte is no text of a database (a disk image, a file padded after a power loss): the
// file is refused as soon as one appears, the message names its line, and the grid, the club
// lists and the panels keep the database read before.
TEST_F(Einlesen, ANulByteRefusesTheFileAndNamesItsLine) {
    // A database is read first so there is earlier data that the refused file must leave
    // untouched.
    ASSERT_TRUE(lies(fixture(QStringLiteral("Stadtlauf.csv"))));
    const QStringList vorher = zeilentexte();
    const QStringList vereine = comboEinträge(f.ComboVereinsdaten[1]);
    const QString panel5 = f.Statusfeld(5);

    QByteArray mitNul = alsDatei({FixtureZeilen[0], FixtureZeilen[1]});
    // Puts one NUL inside "Meier", which appears only in the second line.
    mitNul.replace("Meier", QByteArray("Me\0ier", 6));
    const struct {
        const char* fall;
        QByteArray bytes;
        int zeile;
    } fälle[] = {
        // Four rows, then 4 MB of NUL bytes: the file a broken copy leaves.
        {"NUL-Bytes nach der Datenbank", alsDatei(FixtureZeilen) + QByteArray(4 * 1024 * 1024, '\0'), 5},
        {"NUL mitten in Zeile 2", mitNul, 2},
    };
    for (const auto& fall : fälle) {
        // Tags each failure with the case name, since both cases share the checks below.
        SCOPED_TRACE(fall.fall);
        dialoge->expectMsgBox(MsgAnswer::OK);
        EXPECT_FALSE(liesBytes(QStringLiteral("nul.csv"), fall.bytes));
        ASSERT_EQ(dialoge->pending(), 0);
        EXPECT_EQ(dialoge->lastCall().prompt,
                  QStringLiteral("Die Datenbank kann nicht eingelesen werden.\nDie Datei \"%1\" enthält in Zeile %2 ein "
                                 "Nullzeichen und ist keine Textdatei.\nDie bisherigen Daten bleiben unverändert.")
                      .arg(pfad(QStringLiteral("nul.csv")))
                      .arg(fall.zeile));
        EXPECT_EQ(zeilentexte(), vorher);
        EXPECT_EQ(comboEinträge(f.ComboVereinsdaten[1]), vereine);
        EXPECT_EQ(f.Statusfeld(5), panel5);
        EXPECT_FALSE(f.Grid1->UpdatesLocked());
    }
}

// A refused file leaves the database read before as it was: rows, club list and panel 5.
class Abgelehnt : public Einlesen {
protected:
    // Each test of this fixture starts with the fixture database read and its rows, clubs and
    // panel 5 saved for comparison.
    void SetUp() override {
        Einlesen::SetUp();
        ASSERT_TRUE(lies(fixture(QStringLiteral("Stadtlauf.csv"))));
        vorher = zeilentexte();
        vereine = comboEinträge(f.ComboVereinsdaten[1]);
        panel5 = f.Statusfeld(5);
    }
    // Reads the file, expecting its refusal with the reader's frame around `meldung`.
    void abgelehnt(const QString& pfad, const QString& meldung) {
        // One message box is expected for the refusal, answered with OK.
        dialoge->expectMsgBox(MsgAnswer::OK);
        EXPECT_FALSE(lies(pfad));
        ASSERT_EQ(dialoge->pending(), 0);
        // Every refusal message has the same first and last sentence around the specific reason.
        EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Die Datenbank kann nicht eingelesen werden.\n") + meldung
                                                   + QStringLiteral("\nDie bisherigen Daten bleiben unverändert."));
        EXPECT_EQ(zeilentexte(), vorher);
        EXPECT_EQ(comboEinträge(f.ComboVereinsdaten[1]), vereine);
        EXPECT_EQ(f.Statusfeld(5), panel5);
        EXPECT_FALSE(f.Grid1->UpdatesLocked());
    }
    QStringList vorher, vereine;
    QString panel5;
};

// A database a spreadsheet saved as "Unicode text": refused with a message that names UTF-16
// and says how to save it, whichever byte order, with or without the byte-order mark.
TEST_F(Abgelehnt, AUtf16DatabaseIsRefusedAndTheMessageSaysHowToSaveIt) {
    // Includes the closing line, so the text would be a complete valid database if it were not
    // UTF-16.
    const QString text = QString::fromLatin1(alsDatei(FixtureZeilen)) + QStringLiteral("#Stadtlauf.ini#\r\n");
    // All four forms are covered: little- and big-endian, each with and without a byte-order mark.
    for (const auto ordnung : {fremd::Utf16::LittleEndian, fremd::Utf16::BigEndian}) {
        for (const bool marke : {true, false}) {
            SCOPED_TRACE(testing::Message() << (ordnung == fremd::Utf16::LittleEndian ? "LE" : "BE") << (marke ? " mit" : " ohne")
                                            << " BOM");
            schreiben(QStringLiteral("unicode.csv"), fremd::utf16(text, ordnung, marke));
            abgelehnt(pfad(QStringLiteral("unicode.csv")),
                      QStringLiteral("Die Datei \"%1\" ist als UTF-16 (Unicode-Text) gespeichert und kann so nicht gelesen "
                                     "werden. Bitte speichern Sie sie mit denselben Trennzeichen als Text in UTF-8 (z. B. "
                                     "\"CSV UTF-8\") oder in Windows-1252 (ANSI) und öffnen Sie sie dann erneut.")
                          .arg(pfad(QStringLiteral("unicode.csv"))));
        }
    }
}

// A line of 1 MiB is read whole; a longer one refuses the file, naming its line, before
// anything changes (here the last line, without an end, of 10 MB).
TEST_F(Abgelehnt, ALineOfTheLimitIsReadAndALongerOneRefusesTheFile) {
    // anfang fills fields 1 to 4 and opens the name field; ende adds the year, an empty club and
    // the time.
    const QByteArray anfang = "Falsch\t\t12\t5/m\t", ende = "\t1980\t\t0:30:00";
    // A 10 MB first line is refused before the four good lines after it are read.
    schreiben(QStringLiteral("lang.csv"),
              anfang + QByteArray(10 * 1024 * 1024, 'x') + ende + "\r\n" + alsDatei(FixtureZeilen));
    abgelehnt(pfad(QStringLiteral("lang.csv")),
              QStringLiteral("Die Datei \"%1\" enthält in Zeile 1 mehr als 1.048.576 Bytes ohne Zeilenende und ist keine "
                             "Textdatei.")
                  .arg(pfad(QStringLiteral("lang.csv"))));
    schreiben(QStringLiteral("lang.csv"), alsDatei(FixtureZeilen) + anfang + QByteArray(10 * 1024 * 1024, 'x'));
    abgelehnt(pfad(QStringLiteral("lang.csv")),
              QStringLiteral("Die Datei \"%1\" enthält in Zeile 5 mehr als 1.048.576 Bytes ohne Zeilenende und ist keine "
                             "Textdatei.")
                  .arg(pfad(QStringLiteral("lang.csv"))));

    // Sized so the line without its CRLF is exactly 1,048,576 bytes: 15 bytes of anfang, 14 of
    // ende, and 1,048,547 of name.
    const QByteArray name(1024 * 1024 - anfang.size() - ende.size(), 'x');
    ASSERT_TRUE(liesBytes(QStringLiteral("gerade.csv"), anfang + name + ende + "\r\n" + alsDatei({FixtureZeilen[1]})));
    // The long name of "x" letters sorts after "Meier, Hans", so it is row 2.
    ASSERT_EQ(f.Grid1->Rows(), 2);
    EXPECT_EQ(f.Grid1->Cell(2, Sp::namevorname).size(), name.size());
    // The row at the limit is handled like any other: 5/m and 1980 give M50.
    EXPECT_EQ(f.Grid1->Cell(2, Sp::ak), QStringLiteral("M50"));
}

// A last line of 64 MB without an end (a damaged copy) is refused without being held: the
// reading's peak memory stays far below the line's size.
TEST_F(Abgelehnt, AHugeLastLineIsRefusedWithoutBeingHeld) {
    const QString datei = pfad(QStringLiteral("riesig.csv"));
    // Writes the four fixture lines and then 64 MB with no line end.
    ASSERT_TRUE(fremd::mitLangerLetzterZeile(datei, alsDatei(FixtureZeilen), 64 * 1024 * 1024));
    // Skipped where the peak memory cannot be reset and read, since the check would mean nothing.
    if (!fremd::spitzenspeicherZurücksetzen() || fremd::spitzenspeicherKiB() < 0)
        GTEST_SKIP() << "the system tells no peak memory that a test can start anew";
    const qint64 vorherKiB = fremd::spitzenspeicherKiB();
    abgelehnt(datei, QStringLiteral("Die Datei \"%1\" enthält in Zeile 5 mehr als 1.048.576 Bytes ohne Zeilenende und "
                                    "ist keine Textdatei.")
                         .arg(datei));
    // A peak growth under 16 MiB, against a 64 MB line, shows the line was never held whole.
    EXPECT_LT(fremd::spitzenspeicherKiB() - vorherKiB, 16 * 1024) << "KiB more at the peak";
}

TEST_F(Einlesen, FortyFieldsPerLine) {
    QByteArray bytes;
    for (int z = 0; z < 3; ++z) {
        // Each fixture line has 20 fields, so fields 21 to 40 are the extras.
        QStringList felder = FixtureZeilen[z].split(u'\t');
        for (int i = 21; i <= 40; ++i)
            felder << QStringLiteral("extra%1").arg(i);
        bytes += felder.join(u'\t').toLatin1() + "\r\n";
    }
    ASSERT_TRUE(liesBytes(QStringLiteral("vierzig.csv"), bytes));
    // The reader keeps the first 20 fields, so the lines come back as the fixture lines.
    EXPECT_EQ(zeilentexte(), FixtureZeilen.mid(0, 3));
}

TEST_F(Einlesen, LineFeedsAloneAndOldFiveFieldLines) {
    // LF alone also ends a line; the second line is an old semicolon form with no TAB.
    ASSERT_TRUE(liesBytes(QStringLiteral("lf.csv"),
                          FixtureZeilen[1].toLatin1() + "\n12;5/m;Meier, Hans;1980;SV Nord\n"));
    ASSERT_EQ(f.Grid1->Rows(), 2);
    // Sorted by name: the old line has none and comes last.
    EXPECT_EQ(f.Grid1->RowText(1), FixtureZeilen[1]);
    // With no TAB, the whole old line lands in the first column, checkdruck, and its name column
    // stays empty.
    EXPECT_EQ(f.Grid1->Cell(2, Sp::checkdruck), QStringLiteral("12;5/m;Meier, Hans;1980;SV Nord"));
}
