// The capture file: its lines, the reader's rules, the writer that appends and rewrites, the
// ".bak" and dated names, and the checked backup copy.
#include "timing/Zeitdatei.h"

#include "database/DatenbankSpeichern.h"
#include "platform/TextFile.h"
#include "timing/Notfalldatei.h"

#include "support/Dateien.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

Einlaufzeile zeile(int n, const QString& bib, const QString& zeit = "0:25:13,4", const QString& fehler = QString()) {
    return {EinlaufNummerText(n), bib, zeit, fehler, "09:30:00"};
}

TEST(Einlaufzeile, LineTexts) {
    EXPECT_EQ(EinlaufNummerText(1), "0001");
    EXPECT_EQ(EinlaufNummerText(10000), "10000");
    EXPECT_EQ(EinlaufzeileText(zeile(2, "9001", "0:25:13,5", "+0.1s SN")), "0002;9001;0:25:13,5;+0.1s SN;09:30:00");
    // A ";" typed into a remark cannot shift the fields; line breaks cannot split the line.
    EXPECT_EQ(EinlaufzeileText(zeile(3, "12", "0:01:00,0", "a;b\tc\nd")), "0003;12;0:01:00,0;a,b c d;09:30:00");
    EXPECT_TRUE(ZeitdateiKopfzeileText().contains("Einlauf"));
    EXPECT_FALSE(IstEinlaufzeile(ZeitdateiKopfzeileText()));
    EXPECT_TRUE(IstEinlaufzeile("0001;12;0:01:00,0;;09:30:00"));
    EXPECT_TRUE(IstEinlaufzeile(" 12 ;x"));
    EXPECT_FALSE(IstEinlaufzeile(";12;0:01:00,0"));
    EXPECT_FALSE(IstEinlaufzeile("12a;x"));
    // An inserted arrival carries the word "Einlauf" in its remark and still is an arrival.
    EXPECT_TRUE(IstEinlaufzeile("0003;;0:01:00,0;Einlauf eingefügt;09:30:00"));
}

TEST(Einlaufzeile, FieldsByPositionTolerateMoreAndFewer) {
    EXPECT_EQ(EinlaufzeileAusText("0001; 12 ;0:01:00.5;x;09:30:00;"), (Einlaufzeile{"0001", "12", "0:01:00.5", "x", "09:30:00"}));
    EXPECT_EQ(EinlaufzeileAusText("0001;12"), (Einlaufzeile{"0001", "12", "", "", ""}));
}

TEST(Einlaufzeile, CopyNames) {
    EXPECT_EQ(ZeitdateiBakName("/w/lauf.erg"), "/w/lauf.erg.bak");
    EXPECT_EQ(DatierteKopieName("/w/lauf.erg", QDateTime(QDate(2025, 6, 14), QTime(10, 42, 17))),
              "/w/lauf.erg_14.06.2025_10.42.17.erg");
}

class ZeitdateiTest : public ::testing::Test {
protected:
    QString pfad(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(ZeitdateiTest, ReaderTableOfFiles) {
    const struct {
        const char* name;
        QByteArray bytes;
        int einläufe;
        int übersprungen;
        bool kopf;
        int hinweise = 0;
    } fälle[] = {
        {"Kopf und zwei", "Einlauf;Startnummer;Zeit;Fehler;StartZeit\r\n0001;12;0:01:00,0;;09:30:00\r\n0002;13;0:01:01,0;;09:30:00\r\n", 2, 0, true},
        {"nur LF", "Einlauf;x\n0001;12;0:01:00,0;;09:30:00\n", 1, 0, true},
        {"nur CR", "Einlauf;x\r0001;12;0:01:00,0;;09:30:00\r", 1, 0, true},
        {"ohne Kopf", "0001;12;0:01:00,0;;09:30:00\r\n", 1, 0, false},
        {"eingefuegter Einlauf bleibt", "Einlauf\r\n0001;;0:01:00,0;Einlauf eingefügt;09:30:00\r\n", 1, 0, true},
        {"Leerzeilen", "Einlauf\r\n\r\n0001;12;0:01:00,0;;09:30:00\r\n\r\n", 1, 0, true},
        // After the header every line with content is an arrival: nothing is dropped unseen.
        {"Textzeile mitten drin", "Einlauf\r\n0001;12;0:01:00,0;;09:30:00\r\nMüll\r\n", 2, 0, true, 1},
        {"Nummer -001", "Einlauf\r\n-001;1;0:10:00,0;;10:00:00\r\n0002;2;0:11:00,0;;10:00:00\r\n", 2, 0, true, 1},
        {"Nummer leer", "Einlauf\r\n0001;11;0:10:00,0;;10:00:00\r\n;12;0:11:00,0;;10:00:00\r\n", 2, 0, true, 1},
        {"Nummer 2a", "Einlauf\r\n0001;11;0:10:00,0;;10:00:00\r\n2a;12;0:11:00,0;;10:00:00\r\n", 2, 0, true, 1},
        {"NUL in der Nummer", QByteArrayLiteral("Einlauf\r\n\0\0\0\0;1;0:10:00,0;;10:00:00\r\n"), 1, 0, true, 1},
        {"nur Trenner", "Einlauf\r\n;;;;\r\n0002;1;0:10:00,0;;10:00:00\r\n", 2, 0, true, 1},
        {"nur NUL-Bytes", QByteArrayLiteral("Einlauf\r\n0001;1;0:10:00,0;;10:00:00\r\n\0\0\0\0\r\n"), 1, 1, true, 1},
        {"abgerissene letzte Zeile", "Einlauf\r\n0001;12;0:01:00,0;;09:30:00\r\n0002;1", 1, 1, true, 1},
        {"abgerissen in der Startzeit", "Einlauf\r\n0001;12;0:01:00,0;;09:30:00\r\n0002;13;0:01:02,0;;09:3", 1, 1, true, 1},
        {"letzte Zeile ganz ohne Zeilenende", "Einlauf\r\n0001;12;0:01:00,0;;09:30:00", 1, 0, true},
        {"Kopfzeile ohne Spaltennamen", "x;1;0:10:00,0;;10:00:00\r\n0002;2;0:11:00,0;;10:00:00\r\n", 1, 1, true, 1},
        {"nur Kopf", "Einlauf;Startnummer;Zeit;Fehler;StartZeit\r\n", 0, 0, true},
        {"leer", "", 0, 0, false},
    };
    for (const auto& f : fälle) {
        schreiben(pfad("lauf.erg"), f.bytes);
        const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad("lauf.erg"));
        EXPECT_TRUE(inhalt.gelesen) << f.name;
        EXPECT_EQ(inhalt.zeilen.size(), f.einläufe) << f.name;
        EXPECT_EQ(inhalt.übersprungen.size(), f.übersprungen) << f.name;
        EXPECT_EQ(inhalt.hinweise.size(), f.hinweise) << f.name << ": " << inhalt.hinweise.join('|').toStdString();
        EXPECT_EQ(!inhalt.kopfzeile.isEmpty(), f.kopf) << f.name;
        EXPECT_EQ(inhalt.hatEinläufe(), f.einläufe > 0) << f.name;
        if (f.einläufe == 0) {
            EXPECT_FALSE(inhalt.fehler.isEmpty()) << f.name;
        }
        // An arrival number that could not be read is replaced by a number.
        for (qsizetype i = 0; i < inhalt.zeilen.size(); ++i) {
            EXPECT_TRUE(IstEinlaufzeile(inhalt.zeilen[i].Einlauf)) << f.name;
            for (const QString& feld : {inhalt.zeilen[i].Einlauf, inhalt.zeilen[i].StartNr, inhalt.zeilen[i].Zeit})
                EXPECT_FALSE(feld.contains(QChar(0))) << f.name;
        }
    }
    schreiben(pfad("lauf.erg"), "Einlauf\r\n0001;11;0:10:00,0;;10:00:00\r\n;12;0:11:00,0;;10:00:00\r\n0003;13;0:12:00,0;;10:00:00\r\n");
    const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad("lauf.erg"));
    ASSERT_EQ(inhalt.zeilen.size(), 3);
    EXPECT_EQ(inhalt.zeilen[1], (Einlaufzeile{"0002", "12", "0:11:00,0", "", "10:00:00"}));
}

TEST_F(ZeitdateiTest, NoticesNameAnArrivalByItsPlaceNotByTheFileLine) {
    // The operator finds the arrival in the grid by its place: the header line is no arrival.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* hinweis;
    } fälle[] = {
        {"mit Kopf", "Einlauf\r\n0001;11;0:10:00,0;;10:00:00\r\n2a;12;0:11:00,0;;10:00:00\r\n",
         "Einlauf 2: Einlaufnummer \"2a\" nicht lesbar, als 0002 übernommen."},
        {"ohne Kopf", "0001;11;0:10:00,0;;10:00:00\r\n2a;12;0:11:00,0;;10:00:00\r\n",
         "Einlauf 2: Einlaufnummer \"2a\" nicht lesbar, als 0002 übernommen."},
        {"Leerzeile davor", "Einlauf\r\n\r\n0001;11;0:10:00,0;;10:00:00\r\n0002;1\x01;0:11:00,0;;10:00:00\r\n",
         "Einlauf 2: Steuerzeichen durch Leerzeichen ersetzt."},
    };
    for (const auto& f : fälle) {
        schreiben(pfad("lauf.erg"), f.bytes);
        const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad("lauf.erg"));
        EXPECT_EQ(inhalt.hinweise, QStringList{QString::fromUtf8(f.hinweis)}) << f.name;
        ASSERT_EQ(inhalt.zeilen.size(), 2) << f.name;
        EXPECT_EQ(inhalt.zeilen[1].Einlauf, "0002") << f.name;
    }
}

TEST_F(ZeitdateiTest, ReaderTakesLinesLongerThanItsPiecesAndLineEndsAcrossThem) {
    // Line ends at every place of the reader's pieces (256 KiB, so a MiB ends one too): CR LF
    // split between two pieces gives no empty arrival and loses none.
    QByteArray bytes = "Einlauf;Startnummer;Zeit;Fehler;StartZeit\r\n";
    int n = 0;
    const qsizetype stück = 1024 * 1024;
    while (bytes.size() < 3 * stück + 100) {
        ++n;
        int länge = n % 97;
        // The first piece ends between the CR and the LF of a line.
        const qsizetype ohne = EinlaufzeileText(zeile(n, QString::number(n), "0:25:13,4")).size();
        if (bytes.size() < stück && bytes.size() + ohne + 200 > stück) länge = int(stück - 1 - bytes.size() - ohne);
        bytes += EinlaufzeileText(zeile(n, QString::number(n), "0:25:13,4", QString(länge, QLatin1Char('x')))).toLatin1() + "\r\n";
    }
    ASSERT_EQ(bytes.mid(stück - 1, 2), "\r\n");
    schreiben(pfad("gross.erg"), bytes);
    qint64 zuletzt = 0;
    int meldungen = 0;
    int gezählt = 0;
    const ZeitdateiInhalt inhalt = ZeitdateiLesen(
        pfad("gross.erg"), [&](Einlaufzeile&& z) { EXPECT_EQ(z.Einlauf, EinlaufNummerText(++gezählt)); },
        [&](qint64 gelesen, qint64 gesamt) {
            EXPECT_GE(gelesen, zuletzt);
            EXPECT_EQ(gesamt, bytes.size());
            zuletzt = gelesen;
            ++meldungen;
        });
    EXPECT_EQ(inhalt.anzahl, n);
    EXPECT_EQ(gezählt, n);
    EXPECT_TRUE(inhalt.zeilen.isEmpty()) << "handed over, not kept";
    EXPECT_FALSE(inhalt.auffällig());
    EXPECT_GE(meldungen, 3);
    EXPECT_EQ(zuletzt, bytes.size());
}

// What the reader gives must not depend on where its pieces end: a line end on the first or
// the last byte of a piece, CR LF split between two pieces, a UTF-8 sequence cut. Every line
// end style, read in pieces from one byte up, gives the arrivals, header and notices of the file.
TEST_F(ZeitdateiTest, GivesTheSameArrivalsWhateverThePieceSize) {
    QList<Einlaufzeile> einläufe;
    for (int n = 1; n <= 12; ++n)
        einläufe << zeile(n, QString::number(n * 7), QStringLiteral("0:25:1%1,4").arg(n % 10),
                          n == 5 ? QString::fromUtf8("Müde") : QString(n % 4, QLatin1Char('x')));
    const QString kopf = ZeitdateiKopfzeileText();
    for (const char* ende : {"\r\n", "\n", "\r"}) {
        const QByteArray e(ende);
        QByteArray bytes = kopf.toLatin1() + e;
        for (const Einlaufzeile& z : einläufe) {
            bytes += EinlaufzeileText(z).toUtf8() + e;
            // A blank line and a line of blanks are no arrivals and no notice.
            if (z.Einlauf == "0003") bytes += e + "  " + e;
        }
        // Torn by a crash: the last line lacks its end and its start time.
        bytes += "0013;91;0:26:0";
        schreiben(pfad("lauf.erg"), bytes);
        for (qint64 stück : std::initializer_list<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 16, 31, 64, 97, 4093, ZeitdateiStückgröße}) {
            const std::string fall = "Zeilenende " + QByteArray(ende).toHex().toStdString() + ", Stücke von " +
                                     std::to_string(stück);
            QList<Einlaufzeile> gelesen;
            qint64 zuletzt = 0;
            const ZeitdateiInhalt inhalt = ZeitdateiLesen(
                pfad("lauf.erg"), [&gelesen](Einlaufzeile&& z) { gelesen << z; },
                [&](qint64 bytesGelesen, qint64) {
                    EXPECT_GE(bytesGelesen, zuletzt) << fall;
                    zuletzt = bytesGelesen;
                },
                stück);
            EXPECT_EQ(gelesen, einläufe) << fall;
            EXPECT_EQ(inhalt.anzahl, einläufe.size()) << fall;
            EXPECT_EQ(inhalt.kopfzeile, kopf) << fall;
            EXPECT_EQ(inhalt.übersprungen, QStringList{"0013;91;0:26:0"}) << fall;
            ASSERT_EQ(inhalt.hinweise.size(), 1) << fall << ": " << inhalt.hinweise.join('|').toStdString();
            EXPECT_TRUE(inhalt.hinweise[0].contains("unvollständig")) << fall;
            EXPECT_EQ(zuletzt, bytes.size()) << fall;
        }
    }
}

TEST_F(ZeitdateiTest, ReaderTakesWindows1252AndUtf8) {
    schreiben(pfad("a.erg"), "Einlauf\r\n0001;12;0:01:00,0;M\xfc" "de;09:30:00\r\n");
    EXPECT_EQ(ZeitdateiLesen(pfad("a.erg")).zeilen.value(0).Fehler, QString::fromUtf8("Müde"));
    schreiben(pfad("b.erg"), "\xEF\xBB\xBF" "Einlauf\r\n0001;12;0:01:00,0;M\xc3\xbc" "de;09:30:00\r\n");
    EXPECT_EQ(ZeitdateiLesen(pfad("b.erg")).zeilen.value(0).Fehler, QString::fromUtf8("Müde"));
}

TEST_F(ZeitdateiTest, ANulTailWithoutLineEndLeavesTheArrivalsBeforeIt) {
    // After a power loss the file may end in NUL blocks without any line end, longer than the
    // reader's pieces (256 KiB); the arrivals before them keep their UTF-8 remark.
    const QByteArray vorn = "Einlauf\r\n0001;11;0:01:00,0;;09:30:00\r\n0002;12;0:01:01,0;M\xc3\xbc" "de;09:30:00\r\n";
    const QByteArray nul(3 * 256 * 1024 + 17, '\0');
    const struct {
        const char* name;
        QByteArray bytes;
        const char* hinweis;
    } fälle[] = {
        {"nur NUL", vorn + nul, "Zeile 4 enthält nur Steuerzeichen und wurde übergangen."},
        {"abgerissene Zeile, dann NUL", vorn + "0003;13;0:01" + nul, "Die letzte Zeile ist unvollständig"},
    };
    for (const auto& f : fälle) {
        schreiben(pfad("lauf.erg"), f.bytes);
        const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad("lauf.erg"));
        EXPECT_EQ(inhalt.zeilen, (QList<Einlaufzeile>{{"0001", "11", "0:01:00,0", "", "09:30:00"},
                                                     {"0002", "12", "0:01:01,0", QString::fromUtf8("Müde"), "09:30:00"}}))
            << f.name;
        EXPECT_EQ(inhalt.übersprungen.size(), 1) << f.name;
        ASSERT_EQ(inhalt.hinweise.size(), 1) << f.name;
        EXPECT_TRUE(inhalt.hinweise[0].startsWith(QString::fromUtf8(f.hinweis))) << inhalt.hinweise[0].toStdString();
        EXPECT_LT(inhalt.hinweise[0].size(), 200) << f.name;
    }
}

// No line the program writes is longer than a few hundred bytes. A line over the limit (a
// damaged or foreign file, megabytes without a line end) is passed over with a notice naming its
// line in the file, never held whole; the arrivals around it are read. A line exactly at the
// limit is still a line.
struct LangeZeile {
    const char* name;
    QByteArray bytes;
    QList<Einlaufzeile> einläufe;
    QStringList hinweise;  // beginnings of the notices
};

QList<LangeZeile> langeZeilen() {
    constexpr qint64 grenze = textfile::MaxLineBytes;
    const QByteArray kopf = "Einlauf;Startnummer;Zeit;Fehler;StartZeit\r\n";
    const QByteArray a1 = "0001;11;0:01:00,0;;09:30:00";
    const QByteArray a3 = "0003;13;0:01:02,0;;09:30:00";
    const Einlaufzeile e1{"0001", "11", "0:01:00,0", "", "09:30:00"};
    const Einlaufzeile e3{"0003", "13", "0:01:02,0", "", "09:30:00"};
    const QByteArray lang2 = "0002;12;0:01:01,0;";  // an arrival whose remark runs on and on
    const auto bemerkung = [&](qint64 zeilenlänge) {
        return lang2 + QByteArray(zeilenlänge - lang2.size() - 9, 'x') + ";09:30:00";
    };
    const QByteArray genau = bemerkung(grenze);
    const QString genauBemerkung(grenze - lang2.size() - 9, QLatin1Char('x'));
    return {
        {"genau an der Grenze", kopf + a1 + "\r\n" + genau + "\r\n" + a3 + "\r\n",
         {e1, {"0002", "12", "0:01:01,0", genauBemerkung, "09:30:00"}, e3},
         {}},
        {"ein Byte zu lang, CR LF", kopf + a1 + "\r\n" + bemerkung(grenze + 1) + "\r\n" + a3 + "\r\n", {e1, e3},
         {"Zeile 3 ist zu lang (1.048.577 Bytes, höchstens 1.048.576) und wurde übergangen: \"0002;12;0:01:01,0;xxx"}},
        {"3 MB, nur LF", kopf + a1 + "\n" + bemerkung(3 * grenze + 5) + "\n" + a3 + "\n", {e1, e3},
         {"Zeile 3 ist zu lang (3.145.733 Bytes"}},
        {"3 MB, nur CR", kopf + a1 + "\r" + bemerkung(3 * grenze + 5) + "\r" + a3 + "\r", {e1, e3},
         {"Zeile 3 ist zu lang (3.145.733 Bytes"}},
        {"letzte Zeile ohne Ende, 3 MB", kopf + a1 + "\r\n" + a3 + "\r\n" + QByteArray(3 * grenze, 'x'),
         {e1, e3},
         {"Zeile 4 ist zu lang (3.145.728 Bytes, höchstens 1.048.576) und wurde übergangen: \"xxx"}},
        // Control characters that begin a line are dropped as they are read: a NUL tail of any
        // size is told as a short one is.
        {"NUL-Rest ohne Ende, 3 MB", kopf + a1 + "\r\n" + a3 + "\r\n" + QByteArray(3 * grenze, '\0'),
         {e1, e3},
         {"Zeile 4 enthält nur Steuerzeichen und wurde übergangen."}},
    };
}

void langeZeilePrüfen(const LangeZeile& f, const ZeitdateiInhalt& inhalt, const std::string& fall) {
    EXPECT_TRUE(inhalt.gelesen) << fall;
    EXPECT_TRUE(inhalt.zeilen == f.einläufe) << fall << ": " << inhalt.zeilen.size() << " Einläufe";
    ASSERT_EQ(inhalt.hinweise.size(), f.hinweise.size()) << fall << ": " << inhalt.hinweise.join('|').left(500).toStdString();
    for (qsizetype i = 0; i < f.hinweise.size(); ++i) {
        EXPECT_TRUE(inhalt.hinweise[i].startsWith(f.hinweise[i])) << fall << ": " << inhalt.hinweise[i].toStdString();
        EXPECT_LT(inhalt.hinweise[i].size(), 200) << fall;
    }
    EXPECT_EQ(inhalt.übersprungen.size(), f.hinweise.size()) << fall;
    // Of the long line only its beginning is kept.
    for (const QString& zeile : inhalt.übersprungen) EXPECT_LE(zeile.size(), 240) << fall;
}

TEST_F(ZeitdateiTest, ALineOverTheLimitIsPassedOverAndNamedByItsLine) {
    for (const LangeZeile& f : langeZeilen()) {
        schreiben(pfad("lauf.erg"), f.bytes);
        langeZeilePrüfen(f, ZeitdateiLesen(pfad("lauf.erg")), f.name);
    }
}

TEST_F(ZeitdateiTest, ALineOverTheLimitIsPassedOverWhateverThePieceSize) {
    for (const LangeZeile& f : langeZeilen()) {
        schreiben(pfad("lauf.erg"), f.bytes);
        // Pieces that put the limit, and the line ends around it, at every kind of place.
        for (qint64 stück : std::initializer_list<qint64>{7, 4093, textfile::MaxLineBytes - 1, textfile::MaxLineBytes,
                                                          textfile::MaxLineBytes + 1}) {
            const std::string fall = std::string(f.name) + ", Stücke von " + std::to_string(stück);
            QList<Einlaufzeile> gelesen;
            ZeitdateiInhalt inhalt = ZeitdateiLesen(
                pfad("lauf.erg"), [&gelesen](Einlaufzeile&& z) { gelesen << z; }, {}, stück);
            inhalt.zeilen = gelesen;
            langeZeilePrüfen(f, inhalt, fall);
        }
    }
}

// The writer ends an arrival after its start time. Whatever stands after a fifth ";" (a remark
// with ";" from another program, a damaged line) would be lost when the file is written again:
// the arrival is read with its five fields and the rest is named in a notice.
TEST_F(ZeitdateiTest, FieldsAfterTheFifthAreNamedByTheirArrival) {
    QByteArray tausend;
    for (int i = 0; i < 1000; ++i) tausend += ";x";
    const struct {
        const char* name;
        QByteArray zeile;
        const char* hinweis;
    } fälle[] = {
        {"1000 Felder mehr", "0002;2;0:22:02,2;;09:30:00" + tausend,
         "Einlauf 2: 1005 Felder statt 5, was nach dem fünften steht, wurde nicht übernommen: \";x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;x;...\""},
        {"zwei leere Felder", "0002;2;0:22:02,2;;09:30:00;;",
         "Einlauf 2: 7 Felder statt 5, was nach dem fünften steht, wurde nicht übernommen: \";;\""},
        {"Bemerkung mit Semikolon", "0002;2;0:22:02,2;a;b;09:30:00",
         "Einlauf 2: 6 Felder statt 5, was nach dem fünften steht, wurde nicht übernommen: \";09:30:00\""},
        {"ohne Zeilenende", "0002;2;0:22:02,2;;09:30:00;x",
         "Einlauf 2: 6 Felder statt 5, was nach dem fünften steht, wurde nicht übernommen: \";x\""},
    };
    for (const auto& f : fälle) {
        const bool mitEnde = std::string(f.name) != "ohne Zeilenende";
        schreiben(pfad("lauf.erg"), "Einlauf;Startnummer;Zeit;Fehler;StartZeit\r\n0001;1;0:22:01,0;;09:30:00\r\n" + f.zeile +
                                        (mitEnde ? "\r\n" : ""));
        const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad("lauf.erg"));
        ASSERT_EQ(inhalt.zeilen.size(), 2) << f.name;
        EXPECT_EQ(inhalt.zeilen[1].Einlauf, "0002") << f.name;
        EXPECT_EQ(inhalt.zeilen[1].StartNr, "2") << f.name;
        EXPECT_EQ(inhalt.hinweise.join('|').toStdString(), f.hinweis) << f.name;
        EXPECT_TRUE(inhalt.auffällig()) << f.name << ": a copy must be kept before the file is written again";
    }
    // A record ended by its separator (an empty sixth field) loses nothing: no notice, no copy.
    schreiben(pfad("lauf.erg"), "Einlauf;Startnummer;Zeit;Fehler;StartZeit\r\n0001;1;0:22:01,0;;09:30:00;\r\n"
                                "0002;2;0:22:02,2;;09:30:00;\r\n");
    const ZeitdateiInhalt leer = ZeitdateiLesen(pfad("lauf.erg"));
    ASSERT_EQ(leer.zeilen.size(), 2);
    EXPECT_EQ(leer.zeilen[1].StartZeit, "09:30:00");
    EXPECT_FALSE(leer.auffällig()) << leer.hinweise.join('|').toStdString();
    // The emergency file's header has a sixth field: a header is no arrival.
    schreiben(pfad("notfall.erg"), NotfallKopfzeileText({QDate(2026, 6, 13), "10:00:00"}).toLatin1() +
                                       "\r\n0001;1;0:22:01,0;;09:30:00\r\n");
    const ZeitdateiInhalt notfall = ZeitdateiLesen(pfad("notfall.erg"));
    EXPECT_EQ(notfall.zeilen.size(), 1);
    EXPECT_FALSE(notfall.auffällig()) << notfall.hinweise.join('|').toStdString();
}

TEST_F(ZeitdateiTest, ReaderDecidesTheEncodingOverLinesLongerThanItsPieces) {
    // A remark of 300,000 "ü" spans two of the reader's pieces, one of its UTF-8 sequences cut
    // between them; a single Windows-1252 byte anywhere makes the whole file Windows-1252.
    const QString ü(300000, QChar(0xFC));
    const QByteArray kopf = "Einlauf\r\n0001;12;0:01:00,0;";
    const QByteArray fuß = ";09:30:00\r\n";
    const QByteArray späterCp1252 = "0002;13;0:01:01,0;\xfc;09:30:00\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        QString bemerkung;
    } fälle[] = {
        {"UTF-8", kopf + ü.toUtf8() + fuß, ü},
        {"Windows-1252", kopf + QByteArray(300000, '\xfc') + fuß, ü},
        {"UTF-8, dann ein Windows-1252-Byte", kopf + ü.toUtf8() + fuß + späterCp1252,
         QString::fromUtf8("Ã¼").repeated(300000)},
        {"UTF-8 ohne Zeilenende", kopf + ü.toUtf8() + fuß.chopped(2), ü},
    };
    for (const auto& f : fälle) {
        schreiben(pfad("lauf.erg"), f.bytes);
        const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad("lauf.erg"));
        ASSERT_FALSE(inhalt.zeilen.isEmpty()) << f.name;
        EXPECT_TRUE(inhalt.zeilen[0].Fehler == f.bemerkung) << f.name;
        EXPECT_EQ(inhalt.zeilen[0].StartZeit, "09:30:00") << f.name;
    }
}

TEST_F(ZeitdateiTest, MissingFileIsNotRead) {
    const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad("fehlt.erg"));
    EXPECT_FALSE(inhalt.gelesen);
    EXPECT_FALSE(inhalt.fehler.isEmpty());
    EXPECT_FALSE(ZeitdateiLesen(dir.path()).gelesen);
}

TEST_F(ZeitdateiTest, WriterAppendsAndFileReadsBackWhole) {
    ZeitdateiSchreiber s;
    QList<Einlaufzeile> alle;
    QString fehler;
    for (int i = 1; i <= 5; ++i) {
        alle << zeile(i, QString::number(10 + i), QString::fromUtf8("0:01:0%1,0").arg(i), i == 3 ? "Müde" : "");
        ASSERT_TRUE(s.Anhängen(pfad("lauf.erg"), alle.last(), i - 1, [&](qsizetype i) { return alle[i]; }, &fehler)) << fehler.toStdString();
    }
    EXPECT_EQ(dateiBytes(pfad("lauf.erg")), ZeitdateiBytes(alle));
    EXPECT_TRUE(dateiBytes(pfad("lauf.erg")).contains("M\xfc" "de"));
    EXPECT_EQ(ZeitdateiLesen(pfad("lauf.erg")).zeilen, alle);
}

TEST_F(ZeitdateiTest, WriterRewritesWholeWhenTheFileIsNotWhatItWrote) {
    ZeitdateiSchreiber s;
    QList<Einlaufzeile> alle{zeile(1, "1"), zeile(2, "2")};
    QString fehler;
    ASSERT_TRUE(s.GanzSchreiben(pfad("lauf.erg"), alle.size(), [&](qsizetype i) { return alle[i]; }, &fehler));
    const struct {
        const char* name;
        std::function<void()> störung;
    } fälle[] = {
        {"von aussen ueberschrieben", [&] { schreiben(pfad("lauf.erg"), "Einlauf\r\n0001;99;x;;y\r\n"); }},
        {"weggelegt", [&] { QFile::rename(pfad("lauf.erg"), pfad("lauf.erg.bak")); }},
        {"geloescht", [&] { QFile::remove(pfad("lauf.erg")); }},
        {"angehaengt von aussen", [&] {
             QFile f(pfad("lauf.erg"));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("0099;1;");
         }},
    };
    for (const auto& f : fälle) {
        f.störung();
        alle << zeile(int(alle.size()) + 1, "7");
        ASSERT_TRUE(s.Anhängen(pfad("lauf.erg"), alle.last(), int(alle.size()) - 1, [&](qsizetype i) { return alle[i]; }, &fehler)) << f.name;
        EXPECT_EQ(dateiBytes(pfad("lauf.erg")), ZeitdateiBytes(alle)) << f.name;
    }
    // A count that does not match what the writer wrote also writes the whole file.
    alle.removeFirst();
    alle << zeile(9, "9");
    ASSERT_TRUE(s.Anhängen(pfad("lauf.erg"), alle.last(), int(alle.size()) - 1, [&](qsizetype i) { return alle[i]; }, &fehler));
    EXPECT_EQ(dateiBytes(pfad("lauf.erg")), ZeitdateiBytes(alle));
}

TEST_F(ZeitdateiTest, WriteIntoAFolderThatIsAFileFailsWithAMessageAndRecovers) {
    schreiben(pfad("keinordner"), "x");
    ZeitdateiSchreiber s;
    QList<Einlaufzeile> alle{zeile(1, "1")};
    QString fehler;
    EXPECT_FALSE(s.Anhängen(pfad("keinordner/lauf.erg"), alle.last(), 0, [&](qsizetype i) { return alle[i]; }, &fehler));
    EXPECT_TRUE(fehler.contains("keinordner/lauf.erg")) << fehler.toStdString();
    // The next arrival to a good path writes everything.
    alle << zeile(2, "2");
    EXPECT_TRUE(s.Anhängen(pfad("lauf.erg"), alle.last(), 1, [&](qsizetype i) { return alle[i]; }, &fehler));
    EXPECT_EQ(ZeitdateiLesen(pfad("lauf.erg")).zeilen, alle);
    EXPECT_TRUE(QDir(dir.path()).entryList(QStringList{".lauf.erg.*"}, QDir::Hidden | QDir::Files).isEmpty())
        << "no temporary file is left behind";
}

TEST_F(ZeitdateiTest, BakReplacesAnOlderBak) {
    schreiben(pfad("lauf.erg"), "neu");
    schreiben(pfad("lauf.erg.bak"), "alt");
    QString fehler;
    ASSERT_TRUE(ZeitdateiBeiseiteLegen(pfad("lauf.erg"), &fehler));
    EXPECT_FALSE(QFile::exists(pfad("lauf.erg")));
    EXPECT_EQ(dateiBytes(pfad("lauf.erg.bak")), "neu");
}

TEST_F(ZeitdateiTest, BackupIsACheckedCopyAndFailuresAreReported) {
    schreiben(pfad("lauf.erg"), ZeitdateiBytes({zeile(1, "1")}));
    QDir(dir.path()).mkdir("stick");
    schreiben(pfad("datei"), "x");
    QString ziel, fehler;
    ASSERT_TRUE(ZeitdateiSichern(pfad("lauf.erg"), pfad("stick"), &ziel, &fehler)) << fehler.toStdString();
    EXPECT_EQ(ziel, pfad("stick/lauf.erg"));
    EXPECT_EQ(dateiBytes(ziel), dateiBytes(pfad("lauf.erg")));

    const struct {
        const char* name;
        QString ordner;
    } fälle[] = {
        {"fehlender Ordner", pfad("gibtsnicht")},
        {"Ordner ist eine Datei", pfad("datei")},
        {"nicht beschreibbar (Elternordner ist eine Datei)", pfad("datei/unter")},
        {"leer", QString()},
        {"der Ordner der Zeitdatei selbst", dir.path()},
    };
    for (const auto& f : fälle) {
        fehler.clear();
        EXPECT_FALSE(ZeitdateiSichern(pfad("lauf.erg"), f.ordner, &ziel, &fehler)) << f.name;
        EXPECT_FALSE(fehler.isEmpty()) << f.name;
    }
    EXPECT_EQ(ZeitdateiLesen(pfad("lauf.erg")).zeilen.size(), 1) << "the capture file is untouched";
}

}  // namespace
