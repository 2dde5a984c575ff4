// A database save replaces the file whole: the old file is never opened for writing, so other
// names of it (a hard link, a backup made by linking) keep its old bytes, and a write that
// fails after the new file was opened leaves the old one as it was.
#include "speichern_testhilfe.h"

#include "database/DatenbankSpeichern.h"
#include "frame/ProgramState.h"
#include "platform/TextFile.h"

#include <QCheckBox>
#include <QFile>

#include <unistd.h>

using namespace dbtest;

namespace {

class SpeichernErsetzt : public DatenbankFixture {
protected:
    void SetUp() override {
        DatenbankFixture::SetUp();
        zeilen();
        G().DatenbankDatei = pfad(QStringLiteral("Lauf"));
        f.CommonDialogDatei.FilterIndex = 1;
        f.CheckAutomSpeichernDatenbank->setChecked(true);
    }
    void verknüpfen(const QString& name, const QString& link) const {
        ASSERT_EQ(::link(QFile::encodeName(pfad(name)).constData(), QFile::encodeName(pfad(link)).constData()), 0);
    }
};

} // namespace

TEST_F(SpeichernErsetzt, AHardLinkToTheOldFilesKeepsTheirOldBytes) {
    schreiben(QStringLiteral("Lauf.csv"), "alt\r\n");
    schreiben(QStringLiteral("Lauf.ini"), "alte Vorgaben\r\n");
    verknüpfen(QStringLiteral("Lauf.csv"), QStringLiteral("Verweis.csv"));
    verknüpfen(QStringLiteral("Lauf.ini"), QStringLiteral("Verweis.ini"));

    ASSERT_TRUE(DatenbankDateiSchreiben(f));

    EXPECT_TRUE(lesen(QStringLiteral("Lauf.csv")).startsWith(cp(Meier) + "\r\n"));
    EXPECT_TRUE(lesen(QStringLiteral("Lauf.ini")).startsWith("#Vorgaben Zarvento#"));
    EXPECT_EQ(lesen(QStringLiteral("Verweis.csv")), QByteArray("alt\r\n"));
    EXPECT_EQ(lesen(QStringLiteral("Verweis.ini")), QByteArray("alte Vorgaben\r\n"));
}

TEST_F(SpeichernErsetzt, AWriteFailingAfterTheNewFileWasOpenedLeavesTheOldOneWhole) {
    schreiben(QStringLiteral("Lauf.csv"), "alt\r\n");
    const QString datei = pfad(QStringLiteral("Lauf.csv"));
    textfile::setWriteFailureHook([datei](const QString& p) { return p == datei; });
    dialoge->expectMsgBox(MsgAnswer::OK);
    EXPECT_FALSE(DatenbankDateiSchreiben(f));
    textfile::setWriteFailureHook({});
    EXPECT_EQ(lesen(QStringLiteral("Lauf.csv")), QByteArray("alt\r\n"));
    // No temporary file is left beside it.
    EXPECT_EQ(dateien().filter(QStringLiteral("Lauf")), QStringList{QStringLiteral("Lauf.csv")});
}
