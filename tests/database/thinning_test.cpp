// Thinning: only runners registered for a course stay, written to "<base>_asw.csv", read back
// and made the current database; a failure changes nothing.
#include "speichern_testhilfe.h"

#include "database/Ausdünnen.h"

using namespace dbtest;

namespace {

// Builds 20 fields: "Falsch" at 0, 13 and 14, start number "5" at 2, the name at 4 and the course
// at 12. All other fields stay empty.
QString zeile(const QString& name, const QString& nurstrecke) {
    QStringList z(20);
    z[0] = QStringLiteral("Falsch");
    z[2] = QStringLiteral("5");
    z[4] = name;
    z[12] = nurstrecke;
    z[13] = QStringLiteral("Falsch");
    z[14] = QStringLiteral("Falsch");
    return z.join(QLatin1Char('\t'));
}

class AusdünnenTest : public DatenbankFixture {
protected:
    void SetUp() override {
        DatenbankFixture::SetUp();
        for (const QString& z : alle) f.Grid1->AddRow(z);
        // Row 1 gets a fore colour so the tests can tell whether the grid was reloaded.
        f.Grid1->setForeColor(1, 255);
        // The thinned file's name is derived from this database file.
        G().DatenbankDatei = pfad(QStringLiteral("Stadtlauf.csv"));
    }
    // No save offer, then Yes to thinning, then the closing message.
    void bestätigen() {
        dialoge->expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    }

    // The courses "10" and "5" are kept; a course of only spaces counts as none, just like an
    // empty one.
    const QStringList alle{zeile(QStringLiteral("Ärger, Anna"), QStringLiteral("10")),
                           zeile(QStringLiteral("Blank, Ben"), QStringLiteral("   ")),
                           zeile(QStringLiteral("Leer, Lea"), QString()),
                           zeile(QStringLiteral("Zeh, Zora"), QStringLiteral("5"))};
    const QStringList behalten{alle[0], alle[3]};
};

} // namespace

// The result is the base name up to its first dot plus "_asw.csv", in the same folder. A base
// already ending in lower-case "_asw" is not extended again, and an empty path falls back to the
// given work folder.
TEST(Ausdünnen, NameOfTheThinnedFile) {
    const struct {
        const char* datei;
        const char* ergebnis;
    } fälle[] = {{"/d/Lauf/Stadtlauf.csv", "/d/Lauf/Stadtlauf_asw.csv"},
                 {"/d/Lauf/Stadtlauf_asw.csv", "/d/Lauf/Stadtlauf_asw.csv"},
                 {"/d/Lauf.2019/Stadtlauf.csv", "/d/Lauf.2019/Stadtlauf_asw.csv"},
                 {"/d/Stadtlauf.2019.csv", "/d/Stadtlauf_asw.csv"},
                 {"/d/Stadtlauf_ASW.csv", "/d/Stadtlauf_ASW_asw.csv"},
                 {"/d/Stadtlauf", "/d/Stadtlauf_asw.csv"},
                 {"", "/arbeit/_asw.csv"}};
    for (const auto& fall : fälle)
        EXPECT_EQ(AusgedünnterDateiname(QString::fromUtf8(fall.datei), QStringLiteral("/arbeit/")),
                  QString::fromUtf8(fall.ergebnis))
            << fall.datei;
}

TEST_F(AusdünnenTest, KeepsOnlyRowsWithACourseAndReloadsThemVerbatim) {
    bestätigen();
    DatenbankAusdünnen(f);

    const QString ziel = pfad(QStringLiteral("Stadtlauf_asw.csv"));
    // Save offer, thinning question and closing message, in this order.
    ASSERT_EQ(dialoge->calls().size(), 3);
    EXPECT_EQ(dialoge->calls().at(0).prompt,
              QStringLiteral("Soll die vorhandene Datenbank vor dem Ausdünnen gesichert werden?   "));
    EXPECT_EQ(dialoge->calls().at(1).prompt, QStringLiteral("Soll die vorhandene Datenbank wirklich ausgedünnt werden?   "));
    const auto& meldung = dialoge->calls().at(2);
    // The message counts the rows read back: 2 of the 4.
    EXPECT_EQ(meldung.prompt, ziel + QStringLiteral(" geladen! \n2 Zeilen für Bearbeitung neu eingelesen!  "));
    EXPECT_EQ(meldung.style, MsgStyle::OkOnly + MsgStyle::Information);
    EXPECT_EQ(meldung.title, QStringLiteral("Auswertung"));

    // Only the kept rows, each ending in CRLF, in the program's single-byte encoding, with no
    // closing line.
    EXPECT_EQ(lesen(QStringLiteral("Stadtlauf_asw.csv")), cp(behalten.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    EXPECT_EQ(zeilenTexte(), behalten);
    // The columns stay while the rows are replaced.
    EXPECT_EQ(f.Grid1->Cols(), 20);
    EXPECT_EQ(f.Grid1->ForeColor(1), 0);  // no colours come back
    EXPECT_EQ(G().DatenbankDatei, ziel);
    // No closing line, no race settings file.
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("Stadtlauf_asw.csv")});

    // Thinning the thinned database writes the same file again, without a copy.
    bestätigen();
    // The target is now the current database file itself, so it is replaced without a dated copy.
    DatenbankAusdünnen(f);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("Stadtlauf_asw.csv")});
    EXPECT_EQ(zeilenTexte(), behalten);
}

TEST_F(AusdünnenTest, NoRowKeptGivesAnEmptyFileAnEmptyGridAndNoNumber) {
    f.Grid1->ClearRows(false);
    f.Grid1->AddRow(alle[1]);
    f.Grid1->AddRow(alle[2]);
    bestätigen();
    DatenbankAusdünnen(f);
    // With no row kept the count is left out, which leaves a space before "Zeilen".
    EXPECT_EQ(dialoge->lastCall().prompt,
              pfad(QStringLiteral("Stadtlauf_asw.csv")) + QStringLiteral(" geladen! \n Zeilen für Bearbeitung neu eingelesen!  "));
    EXPECT_TRUE(vorhanden(QStringLiteral("Stadtlauf_asw.csv")));
    // The file is created even when no row is kept.
    EXPECT_EQ(lesen(QStringLiteral("Stadtlauf_asw.csv")), QByteArray());
    EXPECT_EQ(f.Grid1->Rows(), 0);
    EXPECT_EQ(f.Grid1->Cols(), 20);
}

TEST_F(AusdünnenTest, DecliningChangesNothingAndAnEmptyGridAsksNothing) {
    // No to the save offer, then No to thinning.
    dialoge->expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::No);
    DatenbankAusdünnen(f);
    EXPECT_EQ(zeilenTexte(), alle);
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Stadtlauf.csv")));
    EXPECT_TRUE(dateien().isEmpty());

    f.Grid1->ClearRows(false);
    dialoge->clear();
    // An empty grid returns before any question.
    DatenbankAusdünnen(f);
    EXPECT_TRUE(dialoge->calls().isEmpty());
}

TEST_F(AusdünnenTest, AFailedWriteKeepsTheGridAndTheDatabaseFile) {
    const QString ziel = pfad(QStringLiteral("Stadtlauf_asw.csv"));
    // Only writes to the thinned file fail.
    textfile::setWriteFailureHook([ziel](const QString& p) { return p == ziel; });
    bestätigen();
    DatenbankAusdünnen(f);
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("konnte nicht geschrieben werden")))
        << dialoge->lastCall().prompt.toStdString();
    EXPECT_TRUE(dialoge->lastCall().prompt.endsWith(QStringLiteral("Die Datenbank bleibt unverändert.")));
    EXPECT_EQ(zeilenTexte(), alle);
    // The colour is still there, so the grid was not reloaded.
    EXPECT_EQ(f.Grid1->ForeColor(1), 255);
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Stadtlauf.csv")));
    // No partial file is left behind.
    EXPECT_FALSE(vorhanden(QStringLiteral("Stadtlauf_asw.csv")));
}

TEST_F(AusdünnenTest, AFolderThatIsAFileKeepsTheGrid) {
    // A file named "lauf" sits where the database folder should be, so the target cannot be
    // created.
    schreiben(QStringLiteral("lauf"), "eine Datei");
    G().DatenbankDatei = pfad(QStringLiteral("lauf/Stadtlauf.csv"));
    bestätigen();
    DatenbankAusdünnen(f);
    EXPECT_EQ(zeilenTexte(), alle);
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("lauf/Stadtlauf.csv")));
}

TEST_F(AusdünnenTest, AThinnedFileOfAnotherDatabaseIsKeptInADatedCopy) {
    uhr.set(QDateTime(QDate(2026, 12, 13), QTime(20, 25, 48)));
    // An older file already has the target name while the current database is Stadtlauf.csv.
    schreiben(QStringLiteral("Stadtlauf_asw.csv"), "vom Vorjahr\r\n");
    bestätigen();
    DatenbankAusdünnen(f);
    EXPECT_EQ(lesen(QStringLiteral("Stadtlauf_asw.csv_13.12.2026_20.25.48.csv")), QByteArray("vom Vorjahr\r\n"));
    EXPECT_EQ(zeilenTexte(), behalten);
}

TEST_F(AusdünnenTest, YesToTheSaveOfferSavesFirst) {
    // Yes to the save offer opens the save dialog. The next Yes answers the thinning question,
    // because Gesichert.csv is new and brings no overwrite question.
    dialoge->expectMsgBox(MsgAnswer::Yes)
        .expectFileDialog(pfad(QStringLiteral("Gesichert.csv")), 1)
        .expectMsgBox(MsgAnswer::Yes)
        .expectMsgBox(MsgAnswer::OK);
    DatenbankAusdünnen(f);
    EXPECT_EQ(lesen(QStringLiteral("Gesichert.csv")).count("\r\n"), 5);  // all four rows and the closing line
    // The thinned file follows the file just saved.
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Gesichert_asw.csv")));
    EXPECT_EQ(zeilenTexte(), behalten);
}
