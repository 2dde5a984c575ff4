// What an odd line of a capture file may hide: the header's captions after a blank line, a NUL
// line or a line passed over are the header, never an arrival; an arrival after a NUL block a
// crash left, of any size, is read as after a short block; and the numbers a line passed over
// gave out are known, so that a capture going on repeats none of them.
#include "timing/Zeitdatei.h"

#include "platform/TextFile.h"
#include "timing/Notfalldatei.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray kopf = "Einlauf;Startnummer;Zeit;Fehler;StartZeit";
const QByteArray a1 = "0001;11;0:01:00,0;;09:30:00";
const QByteArray a2 = "0002;12;0:01:01,0;;09:30:00";
const QByteArray a3 = "0003;13;0:01:02,0;;09:30:00";
const QByteArray a4 = "0004;14;0:01:03,0;;09:30:00";
const Einlaufzeile e1{"0001", "11", "0:01:00,0", "", "09:30:00"};
const Einlaufzeile e2{"0002", "12", "0:01:01,0", "", "09:30:00"};
const Einlaufzeile e3{"0003", "13", "0:01:02,0", "", "09:30:00"};
const Einlaufzeile e4{"0004", "14", "0:01:03,0", "", "09:30:00"};
constexpr qsizetype MiB = 1024 * 1024;

QByteArray zeilen(std::initializer_list<QByteArray> liste) {
    QByteArray b;
    for (const QByteArray& z : liste) b += z + "\r\n";
    return b;
}

class ZeitdateiVerdeckt : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString schreiben(const QByteArray& bytes) {
        const QString pfad = dir.filePath("lauf.erg");
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return pfad;
    }
    // The file read in pieces of `stück` bytes, the arrivals handed over as the read-back takes them.
    ZeitdateiInhalt lesen(const QString& pfad, qint64 stück) {
        QList<Einlaufzeile> gelesen;
        ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad, [&gelesen](Einlaufzeile&& z) { gelesen << z; }, {}, stück);
        inhalt.zeilen = gelesen;
        return inhalt;
    }
    QTemporaryDir dir;
};

const std::initializer_list<qint64> Stückgrößen{7, 4093, ZeitdateiStückgröße};

// A line whose fields are the header's captions is never an arrival: before the first arrival
// it is the header (a blank line, a NUL line or a line passed over may stand before it), after
// an arrival it is passed over as a second header.
TEST_F(ZeitdateiVerdeckt, TheHeadersCaptionsAreNeverAnArrival) {
    const Erfassungskennung kennung{QDate(2026, 6, 13), "09:30:00"};
    const QByteArray notfallKopf = NotfallKopfzeileText(kennung).toLatin1();
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray kopfzeile;
        QList<Einlaufzeile> einläufe;
        QStringList hinweise;  // beginnings
    } fälle[] = {
        {"nach einer Leerzeile", "\r\n" + zeilen({kopf, a1, a2}), kopf, {e1, e2}, {}},
        {"nach Leerzeilen und Blanks", "\r\n   \r\n\r\n" + zeilen({kopf, a1}), kopf, {e1}, {}},
        {"nach einer NUL-Zeile", QByteArray(16, '\0') + "\r\n" + zeilen({kopf, a1, a2}), kopf, {e1, e2},
         {"Zeile 1 enthält nur Steuerzeichen und wurde übergangen."}},
        {"nach Steuerzeichen", "\x01\x02\x1b\x7f\r\n" + zeilen({kopf, a1}), kopf, {e1},
         {"Zeile 1 enthält nur Steuerzeichen und wurde übergangen."}},
        {"nach einer zu langen Zeile", QByteArray(2 * MiB, 'x') + "\r\n" + zeilen({kopf, a1, a2}), kopf, {e1, e2},
         {"Zeile 1 ist zu lang (2.097.152 Bytes, höchstens 1.048.576) und wurde übergangen"}},
        {"4 KiB NUL davor, ohne Zeilenende", QByteArray(4096, '\0') + zeilen({kopf, a1}), kopf, {e1}, {}},
        {"2 MiB NUL davor, ohne Zeilenende", QByteArray(2 * MiB, '\0') + zeilen({kopf, a1}), kopf, {e1}, {}},
        {"andere Schreibweise, Blanks", "\r\n einlauf ; STARTNUMMER;Zeit;Fehler;Startzeit \r\n" + zeilen({a1}),
         " einlauf ; STARTNUMMER;Zeit;Fehler;Startzeit ", {e1}, {}},
        {"Kopf der Notfalldatei nach einer Leerzeile", "\r\n" + zeilen({notfallKopf, a1}), notfallKopf, {e1}, {}},
        {"zweite Kopfzeile nach einem Einlauf", zeilen({kopf, a1, kopf, a2}), kopf, {e1, e2},
         {"Zeile 3 ist eine weitere Kopfzeile und wurde übergangen."}},
        {"Kopfzeile nach dem ersten Einlauf, ohne Kopf davor", zeilen({a1, kopf, a2}), "", {e1, e2},
         {"Zeile 2 ist eine weitere Kopfzeile und wurde übergangen."}},
    };
    for (const auto& f : fälle) {
        const QString pfad = schreiben(f.bytes);
        for (qint64 stück : Stückgrößen) {
            const std::string fall = std::string(f.name) + ", Stücke von " + std::to_string(stück);
            const ZeitdateiInhalt inhalt = lesen(pfad, stück);
            EXPECT_EQ(inhalt.zeilen, f.einläufe) << fall << ": " << inhalt.zeilen.value(0).StartNr.toStdString();
            EXPECT_EQ(inhalt.kopfzeile, QString::fromLatin1(f.kopfzeile)) << fall;
            ASSERT_EQ(inhalt.hinweise.size(), f.hinweise.size()) << fall << ": " << inhalt.hinweise.join('|').toStdString();
            for (qsizetype i = 0; i < f.hinweise.size(); ++i)
                EXPECT_TRUE(inhalt.hinweise[i].startsWith(f.hinweise[i])) << fall << ": " << inhalt.hinweise[i].toStdString();
        }
    }
    // The emergency file's header, found after a blank line, still names its capture.
    EXPECT_EQ(NotfallKennung(ZeitdateiLesen(schreiben("\r\n" + zeilen({notfallKopf, a1}))).kopfzeile), kennung);
}

// A crash can leave a block of NUL bytes (or other control characters) with no line end before
// the next arrival. Whatever its size, beyond the limit of a line too, the arrival is read as
// after a short block, and the notice names it.
TEST_F(ZeitdateiVerdeckt, AnArrivalAfterABlockOfControlCharactersIsReadWhateverItsSize) {
    const qint64 grenze = textfile::MaxLineBytes;
    for (const char füllung : {'\0', '\x01', '\x1f'}) {
        for (qint64 größe : {qint64(1), qint64(4096), grenze - 10, grenze, grenze + 1, 2 * MiB, 3 * MiB + 17}) {
            const QString pfad = schreiben(zeilen({kopf, a1, a2, QByteArray(größe, füllung) + a3, a4}));
            for (qint64 stück : Stückgrößen) {
                const std::string fall = "Byte " + std::to_string(int(füllung)) + ", " + std::to_string(größe) +
                                         " Bytes, Stücke von " + std::to_string(stück);
                const ZeitdateiInhalt inhalt = lesen(pfad, stück);
                EXPECT_EQ(inhalt.zeilen, (QList<Einlaufzeile>{e1, e2, e3, e4})) << fall;
                EXPECT_EQ(inhalt.hinweise, QStringList{"Einlauf 3: Steuerzeichen durch Leerzeichen ersetzt."})
                    << fall << ": " << inhalt.hinweise.join('|').left(300).toStdString();
                EXPECT_TRUE(inhalt.übersprungen.isEmpty()) << fall;
            }
        }
    }
}

// What stays passed over: a line of text over the limit (also after a NUL block), and a block
// of control characters with nothing after it, however long, which holds no arrival.
TEST_F(ZeitdateiVerdeckt, TextOverTheLimitStaysPassedOverAndABlockAloneHoldsNoArrival) {
    const struct {
        const char* name;
        QByteArray bytes;
        QList<Einlaufzeile> einläufe;
        const char* hinweis;
    } fälle[] = {
        {"Text über der Grenze nach NUL", zeilen({kopf, a1, QByteArray(2 * MiB, '\0') + QByteArray(2 * MiB, 'x'), a3}),
         {e1, e3}, "Zeile 3 ist zu lang (2.097.152 Bytes, höchstens 1.048.576) und wurde übergangen: \"xxx"},
        {"NUL-Zeile über der Grenze", zeilen({kopf, a1, QByteArray(3 * MiB, '\0'), a3}), {e1, e3},
         "Zeile 3 enthält nur Steuerzeichen und wurde übergangen."},
        {"NUL-Rest ohne Ende", zeilen({kopf, a1, a3}) + QByteArray(3 * MiB, '\0'), {e1, e3},
         "Zeile 4 enthält nur Steuerzeichen und wurde übergangen."},
    };
    for (const auto& f : fälle) {
        const QString pfad = schreiben(f.bytes);
        for (qint64 stück : Stückgrößen) {
            const std::string fall = std::string(f.name) + ", Stücke von " + std::to_string(stück);
            const ZeitdateiInhalt inhalt = lesen(pfad, stück);
            EXPECT_EQ(inhalt.zeilen, f.einläufe) << fall;
            ASSERT_EQ(inhalt.hinweise.size(), 1) << fall << ": " << inhalt.hinweise.join('|').toStdString();
            EXPECT_TRUE(inhalt.hinweise[0].startsWith(QString::fromUtf8(f.hinweis))) << fall << ": "
                                                                                      << inhalt.hinweise[0].toStdString();
            ASSERT_EQ(inhalt.übersprungen.size(), 1) << fall;
            EXPECT_LE(inhalt.übersprungen[0].size(), 240) << fall;
        }
    }
}

}  // namespace
