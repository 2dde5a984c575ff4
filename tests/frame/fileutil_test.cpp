/*
 * Tests the file and window helpers. They check whether files and folders exist, write text as one
 * byte per character with CR LF added and read it back, load delimited lines into a list widget,
 * tick list entries from truth words, find top-level windows by object name, look up grid columns
 * by key and open documents through a replaceable shell. The Dateien fixture gives each test its
 * own temporary folder and writes or reads raw bytes, so the expected bytes are checked on disk,
 * not through the helpers under test. The shell and write-failure tests swap a global hook and put
 * the old one back before their checks.
 */
#include "frame/ModulGlobal.h"
#include "frame/modDateifunktionen.h"

#include "platform/Shell.h"
#include "support/AufzeichnendeShell.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a fresh QTemporaryDir, which is removed with its contents when the fixture is
// destroyed, so files from one test never reach another.
class Dateien : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Only joins the name to the temporary folder; a name with a subfolder such as "fehlt/x.txt"
    // creates nothing, which the missing-path cases rely on.
    QString pfad(const QString& name) const { return dir.filePath(name); }
    // Writes the exact bytes given, so the tests control the encoding the readers see; the file is
    // closed when f leaves scope, before the code under test opens it.
    void schreibeBytes(const QString& name, const QByteArray& bytes) const {
        QFile f(pfad(name));
        // An ASSERT in a void helper ends only this helper, not the calling test, so a failed open
        // shows up as a failure here and then as missing content later.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Returns an empty array when the file cannot be opened, so a file that was never written
    // compares as empty.
    QByteArray liesBytes(const QString& name) const {
        QFile f(pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// An empty file, a missing file, a missing folder, a folder passed as a file and an empty path
// each give their own answer.
TEST_F(Dateien, DateiUndOrdnerVorhanden) {
    schreibeBytes("leer.txt", QByteArray());
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner"));

    EXPECT_TRUE(DateiVorhanden(pfad("leer.txt")));   // an empty file exists too
    EXPECT_FALSE(DateiVorhanden(pfad("fehlt.txt")));
    EXPECT_FALSE(DateiVorhanden(pfad("fehlt/x.txt")));
    EXPECT_FALSE(DateiVorhanden(pfad("ordner")));
    EXPECT_FALSE(DateiVorhanden(QString()));

    EXPECT_TRUE(OrdnerVorhanden(pfad("ordner")));
    // A trailing slash on an existing folder is still accepted.
    EXPECT_TRUE(OrdnerVorhanden(pfad("ordner") + "/"));
    EXPECT_FALSE(OrdnerVorhanden(pfad("fehlt/")));
    EXPECT_FALSE(OrdnerVorhanden(pfad("leer.txt")));
    EXPECT_FALSE(OrdnerVorhanden(QString()));
}

TEST_F(Dateien, SchreibenUndLesenMitUmlauten) {
    const QString text = QStringLiteral("Jörg Müller;Straße;€ 5\r\nÄÖÜ");
    QString fehler;
    // The error text is handed out through the pointer and printed only if the write fails.
    ASSERT_TRUE(DateiSchreiben(pfad("probe.dat"), text, &fehler)) << fehler.toStdString();
    // One byte per character in Windows-1252, CR LF appended.
    EXPECT_EQ(liesBytes("probe.dat"), QByteArray("J\xF6rg M\xFCller;Stra\xDF" "e;\x80 5\r\n\xC4\xD6\xDC\r\n"));
    // Reading back yields the text plus the CR LF that writing appended, so a write and read round
    // trip is not the identity.
    EXPECT_EQ(DateiLesen(pfad("probe.dat")), text + "\r\n");

    // Replacing a file leaves only the new content.
    ASSERT_TRUE(DateiSchreiben(pfad("probe.dat"), QStringLiteral("kurz")));
    // The shorter second write must not leave the tail of the longer first content behind.
    EXPECT_EQ(DateiLesen(pfad("probe.dat")), QStringLiteral("kurz\r\n"));
}

// Every byte value 0 to 255 must come back as exactly one character, including NUL, CR, LF and the
// high bytes.
TEST_F(Dateien, LesenGibtJedesByteAlsZeichen) {
    QByteArray alle;
    for (int b = 0; b < 256; ++b) alle.append(char(b));
    schreibeBytes("alle.bin", alle);
    const QString text = DateiLesen(pfad("alle.bin"));
    // A size of exactly 256 shows that no byte was dropped, merged as a line break or expanded
    // into two characters.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0xE4), QChar(0x00E4));
    // Byte 0x80 reads back as the euro sign, the character the writing test above stores as that
    // same byte, so reading uses the same table as writing and not a plain Latin-1 mapping.
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
}

// A missing file, a folder and an empty path all give a null QString rather than an error.
TEST_F(Dateien, LesenOhneDateiGibtLeerenText) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner"));
    EXPECT_EQ(DateiLesen(pfad("fehlt.txt")), QString());
    EXPECT_EQ(DateiLesen(pfad("ordner")), QString());
    EXPECT_EQ(DateiLesen(QString()), QString());
}

TEST_F(Dateien, SchreibfehlerWirdGemeldet) {
    // A folder that is a file cannot hold anything, not even for root.
    schreibeBytes("keinordner", "x");
    QString fehler;
    // The parent of the target is a regular file, so the write cannot succeed on any account.
    EXPECT_FALSE(DateiSchreiben(pfad("keinordner/probe.dat"), QStringLiteral("x"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // A failed write leaves no partial file at the target.
    EXPECT_FALSE(DateiVorhanden(pfad("keinordner/probe.dat")));
}

TEST_F(Dateien, FehlgeschlagenesSchreibenLaesstDieAlteDatei) {
    ASSERT_TRUE(DateiSchreiben(pfad("alt.dat"), QStringLiteral("alter Inhalt")));
    const QString ziel = pfad("alt.dat");
    // The hook makes every write to this one path fail; the previous hook is returned and kept so
    // it can be restored.
    auto vorher = textfile::setWriteFailureHook([ziel](const QString& p) { return p == ziel; });
    QString fehler;
    EXPECT_FALSE(DateiSchreiben(ziel, QStringLiteral("neu"), &fehler));
    // Restored before the checks, so a failing expectation below cannot leave later tests with
    // writes that fail.
    textfile::setWriteFailureHook(vorher);
    EXPECT_FALSE(fehler.isEmpty());
    // The old content survives unchanged with its CR LF, so a write that fails must not touch the
    // target before it has succeeded.
    EXPECT_EQ(DateiLesen(ziel), QStringLiteral("alter Inhalt\r\n"));
}

// Collects the item texts in list order, so whole lists compare with a single expectation.
QStringList Eintraege(const QListWidget& liste) {
    QStringList texte;
    for (int i = 0; i < liste.count(); ++i) texte << liste.item(i)->text();
    return texte;
}

// Trace of field 1 with "=": "M20=…" gives "M20", the blank line gives "", tabs around "M30" are
// trimmed, "W 35" keeps its inner space, "ohne" has no delimiter and is taken whole, and the raw
// byte line is expected as "Männer". The earlier "alt" item must be gone.
TEST_F(Dateien, ListeLadenMitLeerzeileUndTabs) {
    schreibeBytes("Altersklassen.ini",
                  "M20=Männer 20\r\n\r\n\tM30\t=x\r\n  W 35 = y\r\nohne\r\nM\xE4nner=z\r\n");
    QListWidget liste;
    liste.addItem(QStringLiteral("alt"));
    // Field numbers start at 1; with the default last argument each loaded item is made checkable.
    ListeLaden(pfad("Altersklassen.ini"), &liste, 1, QStringLiteral("="));
    EXPECT_EQ(Eintraege(liste), (QStringList{"M20", "", "M30", "W 35", "ohne", QStringLiteral("Männer")}));
    // Every item, the empty one included, gets an explicit unchecked state, not just the checkable
    // flag.
    for (int i = 0; i < liste.count(); ++i) {
        EXPECT_TRUE(liste.item(i)->data(Qt::CheckStateRole).isValid());
        EXPECT_EQ(liste.item(i)->checkState(), Qt::Unchecked);
    }
}

// LF-only line ends split the same way as CR LF; the trailing LF adds no extra empty entry, while
// the blank line in the middle does.
TEST_F(Dateien, ListeLadenLiestAuchZeilenMitLfUndAndereFelder) {
    schreibeBytes("lf.txt", "a=1\nb=2\n\nc\n");
    QListWidget liste;
    ListeLaden(pfad("lf.txt"), &liste, 2, QStringLiteral("="), false);
    // Field 2 of a line without the delimiter is the whole line.
    EXPECT_EQ(Eintraege(liste), (QStringList{"1", "2", "", "c"}));
    // Passing false leaves the items with no check state role at all.
    EXPECT_FALSE(liste.item(0)->data(Qt::CheckStateRole).isValid());
}

// A missing file still clears the list, so stale entries never remain.
TEST_F(Dateien, ListeLadenOhneDateiLeertDieListe) {
    QListWidget liste;
    liste.addItem(QStringLiteral("alt"));
    ListeLaden(pfad("fehlt.ini"), &liste, 1, QStringLiteral("="));
    EXPECT_EQ(liste.count(), 0);
}

// Four checkable, unchecked items with "M20" twice, so the tests can show that only the first
// match changes.
class Haekchenliste : public ::testing::Test {
protected:
    QListWidget liste;
    void SetUp() override {
        for (const char* t : {"M20", "M30", "M20", "W30"}) {
            auto* item = new QListWidgetItem(QString::fromUtf8(t));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            liste.addItem(item);
        }
    }
    // Takes a snapshot of every item's check state in order, for before and after comparisons.
    QList<Qt::CheckState> haekchen() const {
        QList<Qt::CheckState> s;
        for (int i = 0; i < liste.count(); ++i) s << liste.item(i)->checkState();
        return s;
    }
};

TEST_F(Haekchenliste, NurDerErsteGleicheEintragAendertSich) {
    // Only index 0 is ticked; the second "M20" at index 2 stays unchecked.
    ListeneintragSetzen(&liste, QStringLiteral("M20"), QStringLiteral("Wahr"));
    EXPECT_EQ(haekchen(), (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Unchecked}));
    ListeneintragSetzen(&liste, QStringLiteral("M20"), QStringLiteral("Falsch"));
    EXPECT_EQ(haekchen()[0], Qt::Unchecked);
}

TEST_F(Haekchenliste, ZahlenUndEnglischeWoerter) {
    // "-1" counts as true and "0" as false, and the English "True" works like "Wahr".
    ListeneintragSetzen(&liste, QStringLiteral("W30"), QStringLiteral("-1"));
    EXPECT_EQ(haekchen()[3], Qt::Checked);
    ListeneintragSetzen(&liste, QStringLiteral("W30"), QStringLiteral("0"));
    EXPECT_EQ(haekchen()[3], Qt::Unchecked);
    ListeneintragSetzen(&liste, QStringLiteral("M30"), QStringLiteral("True"));
    EXPECT_EQ(haekchen()[1], Qt::Checked);
}

TEST_F(Haekchenliste, KeinWahrheitswertOderKeinEintragAendertNichts) {
    // M30 is ticked first, so each ignored call below would show up as the tick being lost.
    ListeneintragSetzen(&liste, QStringLiteral("M30"), QStringLiteral("Wahr"));
    const auto vorher = haekchen();
    // "ja", an empty value, a key that differs only in case and a key that is not there all leave
    // every state as it was.
    ListeneintragSetzen(&liste, QStringLiteral("M30"), QStringLiteral("ja"));
    ListeneintragSetzen(&liste, QStringLiteral("M30"), QString());
    ListeneintragSetzen(&liste, QStringLiteral("m30"), QStringLiteral("Falsch"));  // exact text only
    ListeneintragSetzen(&liste, QStringLiteral("M99"), QStringLiteral("Falsch"));
    EXPECT_EQ(haekchen(), vorher);
}

// Items without a check state are selected instead of ticked; only the matching item becomes
// selected.
TEST(ListeneintragSetzen, OhneHaekchenWirdAusgewaehlt) {
    QListWidget liste;
    liste.setSelectionMode(QAbstractItemView::MultiSelection);
    liste.addItems({"a", "b"});
    ListeneintragSetzen(&liste, QStringLiteral("b"), QStringLiteral("Wahr"));
    EXPECT_FALSE(liste.item(0)->isSelected());
    EXPECT_TRUE(liste.item(1)->isSelected());
}

// FormGeladen looks only at top-level widgets that exist right now, shown or not, and compares
// their object names ignoring case.
TEST(FormGeladen, FindetFensterOhneRuecksichtAufGrossschreibung) {
    EXPECT_FALSE(FormGeladen(QStringLiteral("FormZeitDateiBearbeiten")));
    {
        // The window lives on the stack, so it exists only inside this block.
        QWidget fenster;  // loaded, not shown
        fenster.setObjectName(QStringLiteral("FormZeitDateiBearbeiten"));
        EXPECT_TRUE(FormGeladen(QStringLiteral("FormZeitDateiBearbeiten")));
        EXPECT_TRUE(FormGeladen(QStringLiteral("formzeitdateibearbeiten")));
        EXPECT_FALSE(FormGeladen(QStringLiteral("FormZeitError")));
        EXPECT_FALSE(FormGeladen(QString()));

        // A child widget is no window of its own.
        QWidget kind(&fenster);
        kind.setObjectName(QStringLiteral("FormLäuferanzahl"));
        // The child has a matching name but is not a top-level window, so it is not found.
        EXPECT_FALSE(FormGeladen(QStringLiteral("FormLäuferanzahl")));
    }
    // Once the block has destroyed the window, it is no longer found.
    EXPECT_FALSE(FormGeladen(QStringLiteral("FormZeitDateiBearbeiten")));
}

// Column indexes start at 1; 0 means not found, also for an empty grid and an empty key, and keys
// must match case exactly.
TEST(SpaltenIndex, SchluesselExaktVerglichen) {
    DataGrid grid;
    EXPECT_EQ(SpaltenIndex(grid, QStringLiteral("startnummer")), 0);
    grid.AddColumn(QStringLiteral("startnummer"), QStringLiteral("SNr"));
    grid.AddColumn(QStringLiteral("namevorname"), QStringLiteral("Name"));
    grid.AddColumn(QStringLiteral("Zeit"), QStringLiteral("Zeit"));
    EXPECT_EQ(SpaltenIndex(grid, QStringLiteral("startnummer")), 1);
    EXPECT_EQ(SpaltenIndex(grid, QStringLiteral("namevorname")), 2);
    EXPECT_EQ(SpaltenIndex(grid, QStringLiteral("Zeit")), 3);
    EXPECT_EQ(SpaltenIndex(grid, QStringLiteral("zeit")), 0);
    EXPECT_EQ(SpaltenIndex(grid, QStringLiteral("Startnummer")), 0);
    EXPECT_EQ(SpaltenIndex(grid, QString()), 0);
}

TEST(Shell, DokumentOeffnenUndProgrammFinden) {
    // The recording shell keeps the paths it was asked to open and answers program lookups with
    // gefundenesProgramm.
    AufzeichnendeShell shell;
    // install returns the shell that was active before, which is put back below.
    Shell* vorher = Shell::install(&shell);
    DateiÖffnen(QStringLiteral("/pfad/zarventohilfe.htm"));
    shell.gefundenesProgramm = QStringLiteral("/usr/bin/mousepad");
    const QString editor = ProgrammFinden(QStringLiteral("/pfad/Vorname.txt"));
    // With no program set, the lookup for an unknown file type must give an empty path.
    shell.gefundenesProgramm.clear();
    const QString keiner = ProgrammFinden(QStringLiteral("/pfad/datei.unbekannt"));
    // Restored before the checks, so a failing expectation cannot leave the recording shell
    // installed for other tests.
    Shell::install(vorher);
    EXPECT_EQ(shell.geöffnet, QStringList{QStringLiteral("/pfad/zarventohilfe.htm")});
    EXPECT_EQ(editor, QStringLiteral("/usr/bin/mousepad"));
    EXPECT_EQ(keiner, QString());
}

} // namespace
