// Status panel 2 never calls a file loaded that was not: a runner database refused by "Daten
// laden" (NUL bytes, UTF-16, unreadable, a line over the limit), the race file a database
// names refused, a time file refused by "laden und zuordnen", a race file refused by "Lauf
// laden", and a Cancel while no file was loaded. Every command is started by its button.
#include "frame/FormZarventoCommandBar.h"
#include "frame/Vorgaben.h"
#include "frame/rahmen_testhilfe.h"
#include "platform/grid/DataGrid.h"
#include "support/Fremddateien.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

using namespace rahmentest;

namespace {

// Rows without bib and course: the reader finds nothing to remark on them.
const QByteArray Zwei = "Falsch\t\t\t\tAlt, Anna\t1970\tSV Ost\t\t\t\t\t\t\tFalsch\tFalsch\t\t\t\t\t\r\n"
                        "Falsch\t\t\t\tBaum, Bert\t1980\tTV West\t\t\t\t\t\t\tFalsch\tFalsch\t\t\t\t\t\r\n";
const QString Geladen = QStringLiteral("Datei Vorher.csv geladen  ");

class AbgelehnteDatei : public RahmenTest {
public:
    void SetUp() override {
        RahmenTest::SetUp();
        f->txtOptionen->setText(imOrdner("Zarvento.ini"));
        setProgrammvorgabenGeladen(*f, true);
        setVornamenlisteGeladen(*f, true);
    }
    QString datei(const QString& name, const QByteArray& bytes) {
        dateiAnlegen(imOrdner(name), bytes);
        return imOrdner(name);
    }
    // "Daten laden" on an empty grid: the dialog only.
    void datenLaden(const QString& pfad) {
        dialoge->expectFileDialog(pfad, 1);
        f->Coolbar2->Button("btnDbÖffnen")->click();
    }
    // A database the user has loaded: panel 2 names it.
    void vorherGeladen() {
        datenLaden(datei("Vorher.csv", Zwei));
        ASSERT_EQ(f->Grid1->Rows(), 2);
        ASSERT_EQ(f->Statusfeld(2), Geladen);
    }
    void abbrechen() {
        dialoge->expectFileCancel();
        f->Coolbar2->Button("btnDbÖffnen")->click();
    }
};

struct Fall {
    const char* name;
    std::function<QString(AbgelehnteDatei&)> datei;  // empty when this machine has no such file
};

class AbgelehnteDatenbank : public AbgelehnteDatei, public testing::WithParamInterface<Fall> {};

// Refused on an empty window and over a loaded database: panel 2 shows what it showed before
// (nothing, or the database still loaded), never "Datei  geladen  ".
TEST_P(AbgelehnteDatenbank, LeavesStatusPanelTwoAsItWas) {
    const QString pfad = GetParam().datei(*this);
    if (pfad.isEmpty()) GTEST_SKIP() << "no such file here";

    dialoge->expectFileDialog(pfad, 1).expectMsgBox(MsgAnswer::OK);
    f->Coolbar2->Button("btnDbÖffnen")->click();
    EXPECT_TRUE(dialoge->lastCall().prompt.startsWith(QStringLiteral("Die Datenbank kann nicht eingelesen werden.")));
    EXPECT_EQ(f->Statusfeld(2), QString());
    EXPECT_TRUE(G().GewählteDatei.isEmpty());
    EXPECT_EQ(f->Grid1->Rows(), 0);

    vorherGeladen();
    dialoge->expectFileDialog(pfad, 1).expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    f->Coolbar2->Button("btnDbÖffnen")->click();
    EXPECT_TRUE(dialoge->lastCall().prompt.startsWith(QStringLiteral("Die Datenbank kann nicht eingelesen werden.")));
    EXPECT_EQ(f->Statusfeld(2), Geladen);
    EXPECT_EQ(f->Grid1->Rows(), 2);
    EXPECT_TRUE(f->Coolbar2->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Fälle, AbgelehnteDatenbank,
    testing::Values(
        Fall{"NulBytes", [](AbgelehnteDatei& t) { return t.datei("Nul.csv", Zwei + QByteArray(2 * 1024 * 1024, '\0')); }},
        Fall{"Utf16", [](AbgelehnteDatei& t) { return t.datei("Unicode.csv", fremd::utf16(QString::fromLatin1(Zwei), fremd::Utf16::LittleEndian, true)); }},
        Fall{"ZeileUeberDerGrenze", [](AbgelehnteDatei& t) { return t.datei("Lang.csv", Zwei + QByteArray(2 * 1024 * 1024, 'x')); }},
        // Opens, fails on reading, even for root.
        Fall{"Unlesbar", [](AbgelehnteDatei&) { return QFileInfo(QStringLiteral("/proc/self/mem")).isFile() ? QStringLiteral("/proc/self/mem") : QString(); }}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

// The panel before the refusal is one a refusal taken for a load could not write back: the
// database saved under a new name, which the open command would then call loaded.
TEST_F(AbgelehnteDatei, ARefusedDatabaseLeavesTheSavedMessageOfAnotherFile) {
    vorherGeladen();
    // The saved file counts as the loaded one from now on.
    f->CheckDateiGeladenÜberschreiben->click();
    ASSERT_TRUE(f->CheckDateiGeladenÜberschreiben->isChecked());
    dialoge->expectFileDialog(imOrdner("Neu.csv"), 1);
    f->Coolbar2->Button("btnDbSpeichernUnter")->click();
    ASSERT_TRUE(QFileInfo::exists(imOrdner("Neu.csv")));
    const QString gespeichert = QStringLiteral("Datei Neu.csv gespeichert  ");
    ASSERT_EQ(f->Statusfeld(2), gespeichert);

    const QString nul = datei("Nul.csv", Zwei + QByteArray("\0", 1) + Zwei);
    dialoge->expectFileDialog(nul, 1).expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    f->Coolbar2->Button("btnDbÖffnen")->click();
    EXPECT_TRUE(dialoge->lastCall().prompt.startsWith(QStringLiteral("Die Datenbank kann nicht eingelesen werden.")))
        << dialoge->lastCall().prompt.toStdString();
    EXPECT_EQ(f->Statusfeld(2).toStdString(), gespeichert.toStdString());
    EXPECT_EQ(f->Grid1->Rows(), 2);
}

// "Lauf laden" of a race file that is not there loads nothing: a later Cancel of "Daten laden"
// names the database loaded before, not the missing file.
TEST_F(AbgelehnteDatei, AMissingRaceFileIsNotNamedByALaterCancel) {
    vorherGeladen();
    const QString fehlt = imOrdner("fehlt.ini");
    dialoge->expectFileDialog(fehlt).expectMsgBox(MsgAnswer::OK);
    f->Coolbar2->Button("btnLaufÖffnen")->click();
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Datei \"") + fehlt + QStringLiteral("\" nicht gefunden! Abbruch!   "));
    EXPECT_EQ(f->Statusfeld(2).toStdString(), Geladen.toStdString());
    abbrechen();
    EXPECT_EQ(f->Statusfeld(2).toStdString(), Geladen.toStdString());
}

// Cancel names the file loaded before, as it always did; with none, the panel stays as it was.
TEST_F(AbgelehnteDatei, ACancelNamesNoFileWhenNoneWasLoaded) {
    abbrechen();
    EXPECT_EQ(f->Statusfeld(2), QString());
    vorherGeladen();
    abbrechen();
    EXPECT_EQ(f->Statusfeld(2), Geladen);
}

// The database is loaded, the race file it names refused: the panel names the database.
TEST_F(AbgelehnteDatei, ARefusedRaceFileOfTheDatabaseIsNotCalledLoaded) {
    datei("Lauf.ini", "[Anderes Programm]\r\nx=1\r\n");
    dialoge->expectFileDialog(datei("Lauf.csv", Zwei + "#Lauf.ini#\r\n"), 1).expectMsgBox(MsgAnswer::OK);
    f->Coolbar2->Button("btnDbÖffnen")->click();
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Die Datei ") + imOrdner("Lauf.ini") + QStringLiteral(" ist beschädigt!   "));
    EXPECT_EQ(f->Grid1->Rows(), 2);
    EXPECT_EQ(f->Statusfeld(2), QStringLiteral("Datei Lauf.csv geladen  "));
}

// A time file refused by "laden und zuordnen" and a race file refused by "Lauf laden" leave the
// panel alone, and are not the file a later Cancel of "Daten laden" names.
TEST_F(AbgelehnteDatei, AFileRefusedByAnotherCommandIsNotNamedLaterEither) {
    vorherGeladen();

    const QString zeiten = datei("Unicode.erg", fremd::utf16(QStringLiteral("Einlauf;Startnummer;Zeit\r\n0001;1;0:40:00,0\r\n"),
                                                             fremd::Utf16::LittleEndian, true));
    dialoge->expectFileDialog(zeiten).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    f->Coolbar1->MenuItem("btnZeitdatei", "btnZtZuordnen")->trigger();
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("UTF-16"))) << dialoge->lastCall().prompt.toStdString();
    EXPECT_EQ(f->Statusfeld(2), Geladen);
    abbrechen();
    EXPECT_EQ(f->Statusfeld(2), Geladen);

    const QString lauf = datei("Fremd.ini", "[Anderes Programm]\r\nx=1\r\n");
    dialoge->expectFileDialog(lauf).expectMsgBox(MsgAnswer::OK);
    f->Coolbar2->Button("btnLaufÖffnen")->click();
    EXPECT_TRUE(dialoge->lastCall().prompt.endsWith(QStringLiteral(" ist beschädigt!   ")));
    EXPECT_EQ(f->Statusfeld(2), Geladen);
    abbrechen();
    EXPECT_EQ(f->Statusfeld(2), Geladen);
}

}  // namespace
