// "Öffnen" of the time-file editor takes a time file as the time import will: a file saved as
// UTF-16, one holding a NUL byte and one with a line over the limit are refused with the
// import's message and the rows stay; a large file is read with the window answering, its
// progress shown and the commands that change or save rows disabled; closing the window
// meanwhile waits until the file is in.
#include "timing/zeitdatei_editor_testhilfe.h"

#include "frame/BusyScope.h"
#include "frame/FormZarventoCommandBar.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGridView.h"
#include "support/Fenstersystem.h"
#include "timing/ZeitdateiEditorLesen.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace editortest;

namespace {

class EditorOeffnenTest : public EditorTest {
public:
    // "Öffnen" clicked on the tool bar as the user clicks it.
    void öffnenKlicken() {
        QToolButton* knopf = e->Coolbar2->Button("btnZÖffnen");
        ASSERT_NE(knopf, nullptr);
        ASSERT_TRUE(fenstersystem::klicken(knopf));
    }
};

// The header and three arrivals, as the capture writes them.
QByteArray dreiEinläufeBytes() {
    QByteArray bytes = ZeitdateiKopfzeileText().toLatin1() + "\r\n";
    for (const QString& z : dreiEinläufe) bytes += z.toLatin1() + "\r\n";
    return bytes;
}

// ASCII text as UTF-16 (each byte with a NUL beside it), little- or big-endian.
QByteArray utf16(const QByteArray& text, bool bigEndian) {
    QByteArray bytes;
    for (const char c : text) bytes += bigEndian ? QByteArray(1, '\0') + c : QByteArray(1, c) + '\0';
    return bytes;
}

struct Fall {
    const char* name;
    QByteArray bytes;
    qint64 dünnGröße = 0;  // a file of this size made by growing it (a hole reads as NUL bytes)
    QString ablehnung;     // what the refusal says; empty: the file is loaded
};

TEST_F(EditorOeffnenTest, FilesTheImportRefusesAreRefusedWithItsMessageAndTheRowsStay) {
    const QByteArray text = dreiEinläufeBytes();
    const QByteArray kopf = ZeitdateiKopfzeileText().toLatin1() + "\r\n";
    const QString utf16Text = "ist als UTF-16 (Unicode-Text) gespeichert und kann so nicht gelesen werden.";
    const QString nulZeile1 = QStringLiteral("enthält in Zeile 1 ein Nullzeichen und ist keine Textdatei.");
    const QList<Fall> fälle = {
        {"utf16le_mark.erg", "\xFF\xFE" + utf16(text, false), 0, utf16Text},
        {"utf16be_mark.erg", "\xFE\xFF" + utf16(text, true), 0, utf16Text},
        {"utf16le.erg", utf16(text, false), 0, utf16Text},
        {"nul_anfang.erg", QByteArray(4096, '\0') + text, 0, nulZeile1},
        // A crash's NUL block, with the next arrival written after it on the same line.
        {"nul_mitte.erg",
         kopf + "0001;1;0:40:00,0;;10:00:00\r\n0002;2;0:41:00,0;;10:00:00\r\n" + QByteArray(4096, '\0') +
             "0003;3;0:42:00,0;;10:00:00\r\n",
         0, QStringLiteral("enthält in Zeile 4 ein Nullzeichen und ist keine Textdatei.")},
        {"duenn.erg", QByteArray(), 200 * 1024 * 1024, nulZeile1},
        {"lang.erg",
         kopf + "0001;1;0:40:00,0;;10:00:00\r\n0002;2;0:41:00,0;" + QByteArray(1024 * 1024, 'x') + ";10:00:00\r\n",
         0, QStringLiteral("enthält in Zeile 3 mehr als 1.048.576 Bytes ohne Zeilenende und ist keine Textdatei.")},
        {"normal.erg", text, 0, QString()},
    };
    // The import needs runners before it reads a file.
    läuferAnlegen({{"1", "10/m", "Adler, Anton", "1980", "", "M45"}});
    const QString vorher = dateiSchreiben("vorher.erg", {"0001;7;0:30:00,0;;10:00:00", "0002;8;0:31:00,0;;10:00:00"});
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        // The rows of an earlier file, the first confirmed.
        eg().ClearRows(false);
        öffnen(vorher);
        eg().setCheckState(1, true);
        const QString statusVorher = e->Statuspanel1->text();

        QString pfad = bytesSchreiben(fall.name, fall.bytes);
        if (fall.dünnGröße > 0) {
            QFile datei(pfad);
            ASSERT_TRUE(datei.resize(fall.dünnGröße));
        }
        // No to the merge question would replace every row by the file's.
        dialoge->expectFileDialog(pfad).expectMsgBox(MsgAnswer::No);
        if (!fall.ablehnung.isEmpty()) dialoge->expectMsgBox(MsgAnswer::OK);
        öffnenKlicken();
        if (fall.ablehnung.isEmpty()) {
            EXPECT_EQ(spalte(Startnummer), (QStringList{"1", "2", "3"}));
            EXPECT_EQ(marken(), (QList<bool>{false, false, false}));
            EXPECT_EQ(e->Statuspanel1->text(), "Datei geladen: ..." + pfad.right(55));
            continue;
        }
        const ScriptedDialogs::Call meldung = dialoge->lastCall();
        EXPECT_EQ(meldung.title, "Zeitmessung einlesen");
        EXPECT_EQ(meldung.style, MsgStyle::OkOnly + MsgStyle::Critical);
        EXPECT_TRUE(meldung.prompt.startsWith("Die Datei \"" + pfad + "\" " + fall.ablehnung))
            << meldung.prompt.toStdString();
        const QString schluss = "\nDie Datei wurde nicht geladen, die Zeilen bleiben unverändert. Abbruch!   ";
        EXPECT_TRUE(meldung.prompt.endsWith(schluss)) << meldung.prompt.toStdString();
        EXPECT_EQ(spalte(Startnummer), (QStringList{"7", "8"})) << "the rows stay";
        EXPECT_EQ(marken(), (QList<bool>{true, false})) << "and their marks";
        EXPECT_EQ(e->Statuspanel1->text(), statusVorher);
        EXPECT_TRUE(e->Coolbar2->isEnabled());

        // The import refuses the same file with the same words.
        dialoge->expectFileDialog(pfad).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
        ZeitdateiLaden_Click(*f);
        const QString import = dialoge->lastCall().prompt;
        EXPECT_TRUE(import.endsWith("\nEs wurden keine Zeiten zugeordnet. Abbruch!   ")) << import.toStdString();
        EXPECT_EQ(meldung.prompt.section('\n', 0, 0), import.section('\n', 0, 0));
    }
}

// What the window shows and lets the user do at one turn of the event loop.
struct Blick {
    QString status;
    bool leiste, markierung, übergabe, tabelle, hauptfensterFrei;
};

// A time file of some megabytes: the arrivals (bibs 1, 2, ...), then lines of blanks (read and
// passed over).
QByteArray großeDatei(int einläufe = 3) {
    QByteArray bytes = ZeitdateiKopfzeileText().toLatin1() + "\r\n";
    for (int n = 1; n <= einläufe; ++n)
        bytes += EinlaufNummerText(n).toLatin1() + ';' + QByteArray::number(n) + ";0:40:00,0;;10:00:00\r\n";
    const QByteArray leer = QByteArray(62, ' ') + "\r\n";
    while (bytes.size() < 8 * 1024 * 1024) bytes += leer;
    return bytes;
}

const QRegularExpression fortschrittText(QStringLiteral("^\\d{1,3}% (eingelesen|übernommen)  $"));

TEST_F(EditorOeffnenTest, ALargeFileIsReadWithProgressShownAndTheCommandsOnHold) {
    constexpr int einläufe = 20000;
    const QString pfad = bytesSchreiben("gross.erg", großeDatei(einläufe));
    QList<Blick> blicke;
    QTimer beobachter;
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        blicke.append({e->Statuspanel1->text(), e->Coolbar2->isEnabled(), e->FrameMarkierung->isEnabled(),
                       e->ZeitdatenEinlesenNach->isEnabled(), e->sevZeitdateiBearbeitenView->isEnabled(),
                       !OperationScope::running(*f) && f->Coolbar1->isEnabled()});
    });
    beobachter.start(0);
    dialoge->expectFileDialog(pfad);
    const quint64 vorher = pumpEventsCalls();
    öffnenKlicken();
    const quint64 angeboten = pumpEventsCalls() - vorher;
    beobachter.stop();

    // However fast the machine, the reading offers the event loop a turn after every piece of
    // its three passes over the file, and taking the arrivals into the grid after every one
    // (the loop then runs at most every 50 ms).
    const qint64 größe = QFileInfo(pfad).size();
    EXPECT_GE(angeboten, quint64(3 * (größe / ZeitdateiStückgröße) + einläufe)) << "turns offered to the event loop";
    int währendDesLesens = 0;
    for (const Blick& b : blicke) {
        if (!fortschrittText.match(b.status).hasMatch()) continue;
        ++währendDesLesens;
        EXPECT_FALSE(b.leiste) << "the tool bar (Öffnen, speichern, Ende) was usable at " << b.status.toStdString();
        EXPECT_FALSE(b.markierung) << "insert, delete and the marks were usable at " << b.status.toStdString();
        EXPECT_FALSE(b.übergabe) << "the hand-over was usable at " << b.status.toStdString();
        EXPECT_FALSE(b.tabelle) << "the rows could be edited at " << b.status.toStdString();
        EXPECT_FALSE(b.hauptfensterFrei) << "the main window's commands were usable at " << b.status.toStdString();
    }
    EXPECT_GT(währendDesLesens, 0) << "the event loop never ran with the progress shown while the file was read";
    ASSERT_EQ(eg().Rows(), einläufe);
    EXPECT_EQ(eg().Cell(einläufe, Startnummer), QString::number(einläufe));
    EXPECT_EQ(e->Statuspanel1->text(), "Datei geladen: ..." + pfad.right(55));
    EXPECT_TRUE(e->Coolbar2->isEnabled());
    EXPECT_TRUE(e->FrameMarkierung->isEnabled());
    EXPECT_TRUE(e->ZeitdatenEinlesenNach->isEnabled());
    EXPECT_TRUE(e->sevZeitdateiBearbeitenView->isEnabled());
    EXPECT_FALSE(OperationScope::running(*f));
    EXPECT_TRUE(f->Coolbar1->isEnabled());
}

TEST_F(EditorOeffnenTest, ClosingWhileAFileIsReadInWaitsForItThenAsksAndKeepsEveryArrival) {
    const QString pfad = bytesSchreiben("gross.erg", großeDatei());
    bool geschlossen = false;
    bool nochOffen = false;
    QTimer beobachter;
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        if (geschlossen || !fortschrittText.match(e->Statuspanel1->text()).hasMatch()) return;
        geschlossen = true;
        e->close();
        nochOffen = ZeitdateiEditorGeladen(*f) == e && e->isVisible();
    });
    beobachter.start(0);
    uhr.set(QDateTime(QDate(2026, 6, 13), QTime(11, 0, 0)));
    // The question comes once the file is in, and Yes writes the copy of what it holds.
    dialoge->expectFileDialog(pfad).expectMsgBox(MsgAnswer::Yes);
    öffnenKlicken();
    beobachter.stop();
    ASSERT_TRUE(geschlossen) << "the event loop never ran while the file was read";
    EXPECT_TRUE(nochOffen) << "the window closed while its file was read in";
    EXPECT_EQ(dialoge->lastCall().prompt, "Soll die Zeitbearbeitung wirklich beendet werden?   ");
    EXPECT_EQ(ZeitdateiEditorGeladen(*f), nullptr) << "the request was handled once the file was in";
    const QString kopie = G().Arbeitsordner + "gross.erg_13.06.2026_11.00.00.erg";
    EXPECT_EQ(G().ZeitdateiKopie, kopie);
    QStringList bibs;
    for (const Einlaufzeile& z : ZeitdateiLesen(kopie).zeilen) bibs << z.StartNr;
    EXPECT_EQ(bibs, (QStringList{"1", "2", "3"})) << "the copy holds every arrival of the file";
}

// The reading reports after every piece of its three passes, so the window can answer
// whatever the file's size.
TEST(ZeitdateiEditorLesen, ReportsProgressAfterEveryPieceOfItsThreePasses) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("gross.erg");
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(großeDatei().left(4 * 1024 * 1024 + 123));
    datei.close();
    const qint64 größe = QFileInfo(pfad).size();
    constexpr qint64 stück = 64 * 1024;

    QList<QPair<qint64, qint64>> meldungen;
    ZeitdateiInhalt inhalt;
    QString fehler;
    ASSERT_TRUE(ZeitdateiEditorLesen(
        pfad, inhalt, &fehler, [&](qint64 erledigt, qint64 gesamt) { meldungen.append({erledigt, gesamt}); }, stück))
        << fehler.toStdString();
    EXPECT_EQ(inhalt.zeilen.size(), 3);
    ASSERT_GE(meldungen.size(), 3 * (größe / stück));
    qint64 davor = 0;
    for (const auto& [erledigt, gesamt] : meldungen) {
        EXPECT_EQ(gesamt, 3 * größe);
        EXPECT_GE(erledigt, davor);
        EXPECT_LE(erledigt - davor, stück) << "more than a piece of work between two reports, at " << erledigt;
        davor = erledigt;
    }
    EXPECT_EQ(davor, 3 * größe);
}

}  // namespace
