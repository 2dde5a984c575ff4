// The time import on files that are no capture file: random bytes, a line of 1 MB, 100,000
// lines of one field, NUL bytes, UTF-16 text, a line over the limit. None may crash or hang;
// the problem list says what was skipped, a file that is no text file is refused, and where
// nothing matched the runner grid stays as it was.
#include "timing/zeitimport_testhilfe.h"

#include "support/Fremddateien.h"

#include <QRandomGenerator>

using namespace zeitimporttest;

namespace {

class Fehlerhaft : public ZeitimportTest {
public:
    void SetUp() override {
        ZeitimportTest::SetUp();
        läuferAnlegen({{"1", "10/m", "Adler, Anton", "1980", "0:30:00", "M45"},
                       {"2", "10/w", "Berg, Berta", "1985", "", "W40"},
                       {"3", "5/m", "Castor, Carl", "1990", "", "M35"}});
        // Every mode that empties times first must find nothing to empty.
        setZeitimportOptionenAbfrage([] { return Zeitimportoptionen{Zeitübernahme::Löschen, Zeitziel::Lauf, true}; });
        vorher = alleZeilen();
    }
    // "laden und zuordnen" on a file that is refused with `meldung`: no time is emptied or
    // written, also in the mode that empties every time first, and the panels stay.
    void abgelehnt(const QString& datei, const QString& meldung) {
        G().Fehlermeldungen.clear();
        const QString panel2 = f->Statusfeld(2);
        dialoge->expectFileDialog(datei).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
        ZeitdateiLaden_Click(*f);
        ASSERT_EQ(dialoge->pending(), 0);
        EXPECT_EQ(dialoge->lastCall().prompt, meldung + QStringLiteral("\nEs wurden keine Zeiten zugeordnet. Abbruch!   "));
        EXPECT_EQ(alleZeilen(), vorher);
        EXPECT_FALSE(G().ZeitenEingelesen);
        EXPECT_TRUE(G().Fehlermeldungen.isEmpty());
        EXPECT_EQ(f->Statusfeld(2), panel2);
        EXPECT_EQ(f->Statusfeld(3), QString());
        EXPECT_TRUE(f->Coolbar1->isEnabled());
    }
    QString alleZeilen() {
        QString text;
        for (int r = 1; r <= grid().Rows(); ++r) text += grid().RowText(r) + QString::number(grid().ForeColor(r)) + "\n";
        return text;
    }
    QString vorher;
};

TEST_F(Fehlerhaft, RandomBytesChangeNothingAndTheListSaysSo) {
    QByteArray bytes(64 * 1024, '\0');
    QRandomGenerator zufall(20261214u);
    // Without NUL bytes, which refuse a file (below).
    for (char& c : bytes) c = char(zufall.bounded(1, 256));
    importieren(bytesSchreiben("zufall.erg", bytes));
    EXPECT_EQ(alleZeilen(), vorher);
    EXPECT_FALSE(G().ZeitenEingelesen);
    ASSERT_FALSE(hinweise().isEmpty());
    EXPECT_EQ(hinweise().last(), "Die Zeitdatei \"zufall.erg\" enthält keine Zeit, die einer Startnummer der "
                                 "Datenbank zugeordnet werden kann. Es wurde nichts geändert.");
    EXPECT_TRUE(hinweise().first().startsWith("Einlauf: ")) << "each skipped line is named";
    EXPECT_FALSE(fehlerfenster().isEmpty());
}

// A NUL byte is no text of a time file (a copy broken off and padded): the file is refused as
// soon as one appears, the message names its line, and no time is emptied or written, also in
// the mode that empties every time first.
TEST_F(Fehlerhaft, ANulByteRefusesTheFileAndNamesItsLine) {
    const QByteArray gültig = ZeitdateiKopfzeileText().toLatin1() + "\r\n0001;1;0:40:00,0;;10:00:00\r\n"
                              "0002;2;0:41:00,0;;10:00:00\r\n";
    const struct {
        const char* fall;
        QByteArray bytes;
        int zeile;
    } fälle[] = {
        {"NUL-Bytes nach den Einläufen", gültig + QByteArray(4 * 1024 * 1024, '\0'), 4},
        {"NUL mitten in Zeile 3", QByteArray(gültig).replace("0:41", QByteArray("0:\0" "41", 5)), 3},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.fall);
        G().Fehlermeldungen.clear();
        const QString datei = bytesSchreiben("nul.erg", fall.bytes);
        dialoge->expectFileDialog(datei).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
        ZeitdateiLaden_Click(*f);
        ASSERT_EQ(dialoge->pending(), 0);
        EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Die Datei \"%1\" enthält in Zeile %2 ein Nullzeichen und ist "
                                                             "keine Textdatei.\nEs wurden keine Zeiten zugeordnet. Abbruch!   ")
                                                  .arg(datei)
                                                  .arg(fall.zeile));
        EXPECT_EQ(alleZeilen(), vorher);
        EXPECT_FALSE(G().ZeitenEingelesen);
        EXPECT_TRUE(G().Fehlermeldungen.isEmpty());
        EXPECT_TRUE(f->Coolbar1->isEnabled());
    }
}

TEST_F(Fehlerhaft, ALineOfAMegabyteIsNamedShortAndTheOtherLinesCount) {
    QByteArray bytes = ZeitdateiKopfzeileText().toLatin1() + "\r\n";
    bytes += QByteArray(1000 * 1000, 'x') + "\r\n";
    bytes += "0002;1;0:40:00,0;;10:00:00\r\n";
    setZeitimportOptionenAbfrage({});
    importieren(bytesSchreiben("lang.erg", bytes));
    EXPECT_EQ(zelle("1", Sp::zeit), "0:30:00") << "complete mode: the time it had stays";
    const QString kurz = "Einlauf: " + QString(60, 'x') + "..., SNr:  ist keine Zahl!";
    EXPECT_EQ(hinweise().mid(0, 2), (QStringList{kurz, kurz}));
    for (const QString& h : hinweise()) EXPECT_LT(h.size(), 200);
}

// A time file a spreadsheet saved as "Unicode text": refused with a message that names UTF-16
// and says how to save it, whichever byte order, with or without the byte-order mark.
TEST_F(Fehlerhaft, AUtf16FileIsRefusedAndTheMessageSaysHowToSaveIt) {
    const QString text = ZeitdateiKopfzeileText() + "\r\n0001;1;0:40:00,0;;10:00:00\r\n0002;2;0:41:00,0;;10:00:00\r\n";
    for (const auto ordnung : {fremd::Utf16::LittleEndian, fremd::Utf16::BigEndian}) {
        for (const bool marke : {true, false}) {
            SCOPED_TRACE(testing::Message() << (ordnung == fremd::Utf16::LittleEndian ? "LE" : "BE") << (marke ? " mit" : " ohne")
                                            << " BOM");
            const QString datei = bytesSchreiben("unicode.erg", fremd::utf16(text, ordnung, marke));
            abgelehnt(datei, QStringLiteral("Die Datei \"%1\" ist als UTF-16 (Unicode-Text) gespeichert und kann so nicht "
                                            "gelesen werden. Bitte speichern Sie sie mit denselben Trennzeichen als Text in "
                                            "UTF-8 (z. B. \"CSV UTF-8\") oder in Windows-1252 (ANSI) und öffnen Sie sie "
                                            "dann erneut.")
                                 .arg(datei));
        }
    }
}

// A line over 1 MiB refuses the file, naming its line, before any time is emptied; a last line
// of 64 MB without an end (a damaged copy) is not held on the way.
TEST_F(Fehlerhaft, ALineOverTheLimitRefusesTheFileWithoutBeingHeld) {
    const QByteArray gültig = ZeitdateiKopfzeileText().toLatin1() + "\r\n0001;1;0:40:00,0;;10:00:00\r\n"
                              "0002;2;0:41:00,0;;10:00:00\r\n";
    const QString meldung = QStringLiteral("Die Datei \"%1\" enthält in Zeile %2 mehr als 1.048.576 Bytes ohne Zeilenende "
                                           "und ist keine Textdatei.");
    const QString riesig = G().Arbeitsordner + "riesig.erg";
    ASSERT_TRUE(fremd::mitLangerLetzterZeile(riesig, gültig, 64 * 1024 * 1024));
    const bool messbar = fremd::spitzenspeicherZurücksetzen() && fremd::spitzenspeicherKiB() >= 0;
    const qint64 vorherKiB = fremd::spitzenspeicherKiB();
    abgelehnt(riesig, meldung.arg(riesig).arg(4));
    if (messbar) EXPECT_LT(fremd::spitzenspeicherKiB() - vorherKiB, 16 * 1024) << "KiB more at the peak";

    const QString mitte = bytesSchreiben("mitte.erg", gültig + QByteArray(1024 * 1024 + 1, '7') + "\r\n" + gültig);
    abgelehnt(mitte, meldung.arg(mitte).arg(4));
}

TEST_F(Fehlerhaft, AHundredThousandLinesOfOneFieldChangeNothing) {
    QByteArray bytes = ZeitdateiKopfzeileText().toLatin1() + "\r\n";
    for (int i = 1; i <= 100000; ++i) bytes += EinlaufNummerText(i).toLatin1() + "\r\n";
    importieren(bytesSchreiben("einfeld.erg", bytes));
    EXPECT_EQ(alleZeilen(), vorher);
    const QStringList h = hinweise();
    ASSERT_GE(h.size(), 100001);
    EXPECT_EQ(h.first(), "Einlauf: 0001, SNr:  ist keine Zahl!");
    EXPECT_TRUE(h.last().endsWith("Es wurde nichts geändert."));
}

}  // namespace
