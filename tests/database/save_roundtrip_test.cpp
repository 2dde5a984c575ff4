// A database already in the reader's normal form and order, read and saved again under the same
// file name in another folder, gives the same bytes and the race settings file beside it.
#include "speichern_testhilfe.h"

#include "database/DatenbankSpeichern.h"
#include "database/DatenbankÖffnen.h"
#include "race/GlobaleAK.h"

#include <QPlainTextEdit>

using namespace dbtest;

namespace {

const QString Fixture = QStringLiteral(ZARVENTO_FIXTURES "/database/normalform");

class RundreiseTest : public DatenbankFixture {
protected:
    void SetUp() override {
        DatenbankFixture::SetUp();
        // The age classes the fixture's rows were made with, and a fixed reference year.
        uhr.set(QDateTime(QDate(2026, 9, 12), QTime(18, 0, 0)));
        G().Bezugsjahr = 2026;
        f.txtDefGlobalAK->setPlainText(QStringLiteral("0-19_J;20-29_20;30-99_30"));
        GlobaleAKSpaltenAnlegen(f);
        GlobaleAKTabelleAufbauen(f);
        ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("ein")));
        ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("aus")));
        for (const char* name : {"Stadtlauf.csv", "Stadtlauf.ini"})
            ASSERT_TRUE(QFile::copy(Fixture + QLatin1Char('/') + QLatin1String(name),
                                    pfad(QStringLiteral("ein/")) + QLatin1String(name)));
    }
    static QByteArray fixture(const QString& name) {
        QFile datei(Fixture + QLatin1Char('/') + name);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(RundreiseTest, ReadingAndSavingANormalFormDatabaseGivesTheSameBytes) {
    dialoge->expectFileDialog(pfad(QStringLiteral("ein/Stadtlauf.csv")), 1);
    DatenbankÖffnen(f);
    ASSERT_EQ(f.Grid1->Rows(), 5);
    // The race settings file the closing line names has been loaded.
    EXPECT_EQ(f.txtVerein->text(), QStringLiteral("TSV Morlingen"));

    dialoge->expectFileDialog(pfad(QStringLiteral("aus/Stadtlauf.csv")), 1);
    ASSERT_TRUE(DatenbankSpeichernUnter(f));
    EXPECT_EQ(dialoge->pending(), 0);
    EXPECT_EQ(lesen(QStringLiteral("aus/Stadtlauf.csv")), fixture(QStringLiteral("Stadtlauf.csv")));
    const QByteArray ini = lesen(QStringLiteral("aus/Stadtlauf.ini"));
    EXPECT_TRUE(ini.startsWith("#Vorgaben Zarvento#aus#Stadtlauf\r\n")) << ini.left(60).toStdString();
    EXPECT_TRUE(ini.contains("\r\ntxtVerein=TSV Morlingen\r\n"));
    EXPECT_TRUE(ini.contains("\r\nDefinition globale AK=0-19_J;20-29_20;30-99_30\r\n"));
    EXPECT_EQ(QDir(pfad(QStringLiteral("aus"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("Stadtlauf.csv"), QStringLiteral("Stadtlauf.ini")}));
}
