// The quick save: dialog first, then direct writing of a confirmed ".csv" file in the kind of
// the most recent file dialog.
#include "speichern_testhilfe.h"

#include "database/DatenbankSpeichern.h"

using namespace dbtest;

namespace {

class SchnellSpeichernTest : public DatenbankFixture {
protected:
    QByteArray csv(const QByteArray& basis) const {
        return cp(Meier + QStringLiteral("\r\n") + QString(19, QLatin1Char('\t')) + QStringLiteral("\r\n") + Müller
                  + QStringLiteral("\r\n#")) + basis + ".ini#\r\n";
    }
};

} // namespace

TEST_F(SchnellSpeichernTest, EmptyGridDoesNothing) {
    G().DatenbankDatei = pfad(QStringLiteral("Lauf.csv"));
    G().DatenbankDirektSpeichern = true;
    EXPECT_FALSE(DatenbankSpeichern(f));
    EXPECT_TRUE(dialoge->calls().isEmpty());
    EXPECT_TRUE(dateien().isEmpty());
}

TEST_F(SchnellSpeichernTest, WithoutAFileTheDialogComesFirstThenOnceMoreThenDirect) {
    zeilen();
    // No current file: the dialog, without arming direct saving.
    dialoge->expectFileDialog(pfad(QStringLiteral("Lauf.csv")), 1);
    EXPECT_TRUE(DatenbankSpeichern(f));
    EXPECT_FALSE(G().DatenbankDirektSpeichern);
    EXPECT_EQ(lesen(QStringLiteral("Lauf.csv")), csv("Lauf"));

    // The file is now current but not yet confirmed: the dialog again, this time arming it.
    G().DialogDateiVorgabe = G().DatenbankDatei;
    dialoge->expectFileDialog(pfad(QStringLiteral("Lauf.csv")), 1).expectMsgBox(MsgAnswer::Yes);
    EXPECT_TRUE(DatenbankSpeichern(f));
    EXPECT_TRUE(G().DatenbankDirektSpeichern);
    EXPECT_EQ(dialoge->calls().at(1).file.fileName, pfad(QStringLiteral("Lauf.csv")));

    // From now on without a dialog (automatic saving is on: no question either).
    f.Grid1->setCell(1, QStringLiteral("zeit"), QStringLiteral("0:44:00"));
    dialoge->clear();
    EXPECT_TRUE(DatenbankSpeichern(f));
    EXPECT_TRUE(dialoge->calls().isEmpty());
    EXPECT_TRUE(lesen(QStringLiteral("Lauf.csv")).contains("\t0:44:00\t"));
}

TEST_F(SchnellSpeichernTest, AfterOpeningTheFirstQuickSaveShowsTheDialogPresetWithTheLoadedFile) {
    zeilen();
    const QString geladen = pfad(QStringLiteral("Geladen.csv"));
    schreiben(QStringLiteral("Geladen.csv"), "geladen\r\n");
    G().GewählteDatei = geladen;
    G().DatenbankDatei = geladen;
    G().DialogDateiVorgabe = geladen;
    f.CheckAutomSpeichernDatenbank->setChecked(false);

    // The loaded file is refused; then another file is chosen.
    dialoge->expectFileDialog(geladen, 1).expectMsgBox(MsgAnswer::OK).expectFileDialog(pfad(QStringLiteral("Neu.csv")), 1);
    EXPECT_TRUE(DatenbankSpeichern(f));
    EXPECT_EQ(dialoge->calls().at(0).file.fileName, geladen);
    EXPECT_EQ(dialoge->calls().at(0).file.initialDir, geladen);
    EXPECT_EQ(lesen(QStringLiteral("Geladen.csv")), QByteArray("geladen\r\n"));
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Neu.csv")));
    EXPECT_TRUE(G().DatenbankDirektSpeichern);

    // Direct now; with automatic saving off the writer asks before it replaces the file.
    dialoge->clear();
    dialoge->expectMsgBox(MsgAnswer::No);
    EXPECT_FALSE(DatenbankSpeichern(f));
    EXPECT_EQ(dialoge->lastCall().prompt,
              QStringLiteral("Sollen die Datei ") + pfad(QStringLiteral("Neu.csv")) + QStringLiteral(" überschrieben werden?   "));
    EXPECT_NE(f.Statusfeld(2), QStringLiteral("Datei Neu.csv gespeichert  "));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    EXPECT_TRUE(DatenbankSpeichern(f));
    EXPECT_EQ(f.Statusfeld(2), QStringLiteral("Datei Neu.csv gespeichert  "));
}

TEST_F(SchnellSpeichernTest, DirectSavingWritesInTheKindOfTheLastDialog) {
    zeilen();
    // A save of kind 2 leaves its kind in the dialog: the quick save writes kind 2 into the file.
    dialoge->expectFileDialog(pfad(QStringLiteral("Alt.csv")), 2);
    G().DatenbankDirektSpeichern = false;
    G().DatenbankDatei = pfad(QStringLiteral("x.csv"));
    EXPECT_TRUE(DatenbankSpeichern(f));
    EXPECT_TRUE(G().DatenbankDirektSpeichern);
    f.Grid1->setCell(1, QStringLiteral("startnummer"), QStringLiteral("99"));
    dialoge->expectMsgBox(MsgAnswer::Yes);  // kind 2 always asks before replacing
    EXPECT_TRUE(DatenbankSpeichern(f));
    EXPECT_TRUE(lesen(QStringLiteral("Alt.csv")).startsWith("99;10/m;Meier, Hans;1980;SV Nord\r\n"));

    // Another file dialog puts the index back to 1: the same file in the working format.
    f.CommonDialogDatei.FilterIndex = 1;
    EXPECT_TRUE(DatenbankSpeichern(f));
    EXPECT_TRUE(lesen(QStringLiteral("Alt.csv")).endsWith("#Alt.ini#\r\n"));
}

TEST_F(SchnellSpeichernTest, CancellingKeepsTheFlagAndTheFile) {
    zeilen();
    G().DatenbankDatei = pfad(QStringLiteral("Lauf.csv"));
    dialoge->expectFileCancel();
    EXPECT_FALSE(DatenbankSpeichern(f));
    EXPECT_TRUE(G().DatenbankDirektSpeichern);
    EXPECT_EQ(G().DatenbankDatei, pfad(QStringLiteral("Lauf.csv")));
    EXPECT_TRUE(dateien().isEmpty());
}

TEST_F(SchnellSpeichernTest, AFileOfAnotherKindIsNeverWrittenDirectly) {
    zeilen();
    for (const char* name : {"Lauf.zvt", "Lauf.ini", "Lauf.xls", "Lauf"}) {
        G().DatenbankDatei = pfad(QString::fromUtf8(name));
        G().DatenbankDirektSpeichern = true;
        dialoge->clear();
        dialoge->expectFileCancel();
        EXPECT_FALSE(DatenbankSpeichern(f)) << name;
        EXPECT_EQ(dialoge->calls().size(), 1) << name;
        // Cleared, then set again before the dialog opened.
        EXPECT_TRUE(G().DatenbankDirektSpeichern) << name;
    }
    EXPECT_TRUE(dateien().isEmpty());
}

TEST_F(SchnellSpeichernTest, AFailedDirectSaveIsReportedAndTheFileStays) {
    zeilen();
    schreiben(QStringLiteral("Lauf.csv"), "alt\r\n");
    G().DatenbankDatei = pfad(QStringLiteral("Lauf.csv"));
    G().DatenbankDirektSpeichern = true;
    const QString ziel = G().DatenbankDatei;
    textfile::setWriteFailureHook([ziel](const QString& p) { return p == ziel; });
    dialoge->expectMsgBox(MsgAnswer::OK);
    EXPECT_FALSE(DatenbankSpeichern(f));
    EXPECT_TRUE(dialoge->lastCall().prompt.startsWith(QStringLiteral("Die Datenbank konnte nicht gespeichert werden")));
    EXPECT_EQ(lesen(QStringLiteral("Lauf.csv")), QByteArray("alt\r\n"));
    EXPECT_EQ(f.Statusfeld(2), QStringLiteral("Datei Lauf.csv nicht gespeichert  "));
}
