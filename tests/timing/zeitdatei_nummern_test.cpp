// The numbers a capture file gave out, as its reader tells them: the highest arrival number and
// the provisional-bib counter, over the arrivals read and the lines passed over as far as they
// can be read. A capture going on after a read-back numbers its arrivals and provisional bibs
// above them.
#include "timing/Zeitdatei.h"

#include "platform/grid/DataGrid.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr qsizetype MiB = 1024 * 1024;

QByteArray datei(std::initializer_list<QByteArray> liste) {
    QByteArray b = ZeitdateiKopfzeileText().toLatin1() + "\r\n";
    for (const QByteArray& z : liste) b += z + "\r\n";
    return b;
}

TEST(Einlaufnummer, ValueOfAField) {
    const struct {
        const char* feld;
        qint64 wert;
    } fälle[] = {
        {"0001", 1}, {" 0012 ", 12}, {"10000", 10000}, {"", 0}, {"2a", 0}, {"-3", 0}, {"1.5", 0},
        {"1000000000000000", 1000000000000000}, {"1000000000000001", 0}, {"99999999999999999999999", 0},
    };
    for (const auto& f : fälle) EXPECT_EQ(EinlaufNummerWert(QString::fromLatin1(f.feld)), f.wert) << f.feld;
    EXPECT_EQ(EinlaufNummerText(1234567890123), "1234567890123");
}

TEST(Einlaufnummer, HighestOfAGridColumn) {
    DataGrid grid;
    grid.AddColumn("Einlauf", "Einlauf");
    EXPECT_EQ(HöchsteEinlaufnummer(grid, 1), 0);
    for (const char* nummer : {"0001", "0042", "abc", "", "0007"}) grid.AddRow(QString::fromLatin1(nummer));
    EXPECT_EQ(HöchsteEinlaufnummer(grid, 1), 42);
}

TEST(Einlaufnummer, TheReaderTellsTheNumbersTheFileGaveOut) {
    QTemporaryDir dir;
    const QByteArray lang(2 * MiB, 'x');
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList nummern;  // the arrival numbers read
        qint64 höchste;
        qint64 vorläufige;
    } fälle[] = {
        {"ohne Luecke", datei({"0001;11;0:01:00,0;;09:30:00", "0002;9001;0:01:01,0;SN;09:30:00"}), {"0001", "0002"}, 2, 9001},
        {"mit Luecke", datei({"0001;11;0:01:00,0;;09:30:00", "0005;12;0:01:01,0;;09:30:00"}), {"0001", "0005"}, 5, 9000},
        {"zu lange Zeile mit Nummer und vorlaeufiger Startnummer",
         datei({"0001;11;0:01:00,0;;09:30:00", "0002;9004;0:01:01,0;" + lang + ";09:30:00", "0003;13;0:01:02,0;;09:30:00"}),
         {"0001", "0003"}, 3, 9004},
        {"zu lange letzte Zeile", datei({"0001;11;0:01:00,0;;09:30:00", "0007;9002;" + lang}), {"0001"}, 7, 9002},
        // A field the beginning of the line cuts off is not read: its number is not known.
        {"zu lange Nummer", datei({"0001;11;0:01:00,0;;09:30:00", QByteArray(2 * MiB, '7')}), {"0001"}, 1, 9000},
        {"zu lange Startnummer", datei({"0001;11;0:01:00,0;;09:30:00", "0002;9" + lang}), {"0001"}, 2, 9000},
        {"abgerissene letzte Zeile", datei({"0001;11;0:01:00,0;;09:30:00"}) + "0002;9005;0:0", {"0001"}, 2, 9005},
        // An unreadable number becomes the one after every number named before it.
        {"unlesbare Nummer nach einer zu langen Zeile",
         datei({"0001;11;0:01:00,0;;09:30:00", "0002;12;" + lang, "x;13;0:01:02,0;;09:30:00"}), {"0001", "0003"}, 3, 9000},
        {"Nummer jenseits jeder Zaehlung", datei({"0001;11;0:01:00,0;;09:30:00", "99999999999999999;12;0:01:01,0;;09:30:00"}),
         {"0001", "99999999999999999"}, 1, 9000},
    };
    for (const auto& f : fälle) {
        const QString pfad = dir.filePath("lauf.erg");
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(f.bytes);
        datei.close();
        const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad);
        QStringList nummern;
        for (const Einlaufzeile& z : inhalt.zeilen) nummern << z.Einlauf;
        EXPECT_EQ(nummern, f.nummern) << f.name;
        EXPECT_EQ(inhalt.höchsteEinlaufnummer, f.höchste) << f.name;
        EXPECT_EQ(inhalt.letzteVorläufigeStartnummer, f.vorläufige) << f.name;
    }
}

}  // namespace
