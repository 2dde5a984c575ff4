// Reading a capture back on the timing tab after what happens on race day: a corrected arrival
// number, an arrival inserted before the first, odd or torn lines, a second start; declining
// the read-back when the old file cannot be moved aside; a capture file that cannot be written
// while arrivals come in (the emergency file, ending and closing); the leftovers of an
// interrupted write. Nothing the operator confirmed may be lost, and every start must be right.
#include "zeitnahme_testhilfe.h"

#include "app/Shutdown.h"

#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QFontMetrics>
#include <QRegularExpression>

using namespace zeitnahmetest;

namespace {

class Zurücklesen : public ZeitnahmeTest {
protected:
    QString datiert() const { return laufErg() + "_13.06.2026_10.00.00.erg"; }
    // The one dated copy of the capture file in the work folder.
    QString datierteKopie() const {
        const QStringList kopien = QDir(G().Arbeitsordner).entryList({"lauf.erg_*.erg"});
        return kopien.size() == 1 ? G().Arbeitsordner + kopien[0] : QString();
    }
    QStringList spalte(int s) {
        QStringList werte;
        for (int r = 1; r <= grid().Rows(); ++r) werte << zelle(r, s);
        return werte;
    }
    // Ends the running capture without a backup and answers the read-back question.
    void beendenUndZurücklesen(bool mitHinweis) {
        dialoge->expectMsgBox(MsgAnswer::Yes);  // end?
        dialoge->expectMsgBox(MsgAnswer::No);   // backup?
        dialoge->expectMsgBox(MsgAnswer::Yes);  // read the file back
        if (mitHinweis) dialoge->expectMsgBox(MsgAnswer::OK);
        f->ZeiteingabeEnde->click();
    }
};

TEST_F(Zurücklesen, AnArrivalWhoseNumberWasEditedComesBackAndTheFileKeepsIt) {
    for (const QString& nummer : {QString(), QStringLiteral("2a")}) {
        starten();
        for (const char* bib : {"11", "12", "13"}) {
            uhr.advanceMs(60000);
            eingeben(bib);
        }
        ASSERT_TRUE(grid().EditCell(2, 1));
        grid().CommitEdit(nummer);
        beendenUndZurücklesen(true);
        const QString hinweis = dialoge->lastCall().prompt;
        // Named as the grid shows it: the second arrival, not the file's third line.
        EXPECT_TRUE(hinweis.contains(QStringLiteral("Einlauf 2: Einlaufnummer \"%1\" nicht lesbar, als 0002 übernommen.")
                                         .arg(nummer)))
            << hinweis.toStdString();
        const QString kopie = datierteKopie();
        ASSERT_FALSE(kopie.isEmpty());
        EXPECT_TRUE(hinweis.contains(kopie)) << hinweis.toStdString();
        EXPECT_EQ(spalte(2), QStringList({"11", "12", "13"})) << nummer.toStdString();
        EXPECT_EQ(spalte(1), QStringList({"0001", "0002", "0003"}));
        EXPECT_EQ(imDatei().size(), 3);
        // The file as it was is kept before it is written again.
        EXPECT_TRUE(dateiBytes(kopie).contains("\r\n" + nummer.toLatin1() + ";12;")) << nummer.toStdString();
        QFile::remove(kopie);
        dialoge->expectMsgBox(MsgAnswer::Yes);
        dialoge->expectMsgBox(MsgAnswer::No);
        dialoge->expectMsgBox(MsgAnswer::No);
        f->ZeiteingabeEnde->click();
        QFile::remove(laufErg() + ".bak");
    }
}

TEST_F(Zurücklesen, OddLinesAreKeptAsArrivalsAndTheOriginalStays) {
    const struct {
        const char* name;
        QByteArray zeile;
    } fälle[] = {
        {"-001", "-001;1;0:10:00,0;;10:00:00"},
        {"NUL", QByteArrayLiteral("\0\0\0\0;1;0:10:00,0;;10:00:00")},
        {";;;;", ";;;;1;0:10:00,0;;10:00:00"},
    };
    for (const auto& fall : fälle) {
        const QByteArray bytes = dateiMit({fall.zeile, "0002;2;0:11:00,0;;10:00:00"});
        rahmentest::dateiAnlegen(laufErg(), bytes);
        dialoge->expectMsgBox(MsgAnswer::Yes);
        dialoge->expectMsgBox(MsgAnswer::OK);
        zeitnahmeÖffnen();
        EXPECT_TRUE(G().ZeitmessungLäuft) << fall.name;
        EXPECT_EQ(grid().Rows(), 2) << fall.name;
        EXPECT_EQ(zelle(1, 1), "0001") << fall.name;
        EXPECT_EQ(dialoge->lastCall().title, "Zeiteingabe");
        EXPECT_EQ(imDatei().size(), 2) << fall.name;
        EXPECT_EQ(dateiBytes(datiert()), bytes) << fall.name;
        QFile::remove(datiert());
        dialoge->expectMsgBox(MsgAnswer::Yes);
        dialoge->expectMsgBox(MsgAnswer::No);
        dialoge->expectMsgBox(MsgAnswer::No);
        f->ZeiteingabeEnde->click();
    }
}

TEST_F(Zurücklesen, ATornLastLineIsLeftOutAndSaidAndKeptInTheCopy) {
    const QByteArray bytes = dateiMit({"0001;5;0:10:00,0;;09:30:00"}) + "0002;6;0:10:01,0;;09:3";
    rahmentest::dateiAnlegen(laufErg(), bytes);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectMsgBox(MsgAnswer::OK);
    zeitnahmeÖffnen();
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_TRUE(dialoge->lastCall().prompt.contains("unvollständig")) << dialoge->lastCall().prompt.toStdString();
    EXPECT_EQ(f->StartUhrzeit->text(), "09:30:00");
    EXPECT_EQ(dateiBytes(datiert()), bytes);
}

// A line megabytes long (the last one without its end, or one in the middle) is no line the
// capture wrote: it is passed over with a notice that names its line in the file, the arrivals
// around it come back, the file as it was stays as the dated copy, and the capture file is
// written anew without it.
TEST_F(Zurücklesen, ALineOverTheLimitIsPassedOverAndKeptInTheDatedCopy) {
    const QByteArray lang(3 * 1024 * 1024, 'x');
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList bibs;
        const char* hinweis;
    } fälle[] = {
        {"letzte Zeile ohne Ende", dateiMit({"0001;5;0:10:00,0;;09:30:00", "0002;6;0:10:01,0;;09:30:00"}) + lang,
         {"5", "6"}, "Zeile 4 ist zu lang (3.145.728 Bytes, höchstens 1.048.576) und wurde übergangen"},
        {"mitten in der Datei",
         dateiMit({"0001;5;0:10:00,0;;09:30:00", "0002;6;0:10:01,0;" + lang + ";09:30:00", "0003;7;0:10:02,0;;09:30:00"}),
         {"5", "7"}, "Zeile 3 ist zu lang (3.145.754 Bytes, höchstens 1.048.576) und wurde übergangen"},
    };
    for (const auto& fall : fälle) {
        rahmentest::dateiAnlegen(laufErg(), fall.bytes);
        dialoge->expectMsgBox(MsgAnswer::Yes);
        dialoge->expectMsgBox(MsgAnswer::OK);
        zeitnahmeÖffnen();
        ASSERT_TRUE(G().ZeitmessungLäuft) << fall.name;
        const QString hinweis = dialoge->lastCall().prompt;
        EXPECT_TRUE(hinweis.contains(QString::fromUtf8(fall.hinweis))) << hinweis.toStdString();
        EXPECT_TRUE(hinweis.contains(datiert())) << hinweis.toStdString();
        EXPECT_LT(hinweis.size(), 1000) << fall.name;
        EXPECT_EQ(spalte(2), fall.bibs) << fall.name;
        EXPECT_EQ(f->StartUhrzeit->text(), "09:30:00") << fall.name;
        EXPECT_TRUE(dateiBytes(datiert()) == fall.bytes) << fall.name << ": the file as it was";
        EXPECT_EQ(imDatei(), ZeiteingabeZeilen(grid())) << fall.name;
        EXPECT_LT(QFileInfo(laufErg()).size(), 1000) << fall.name;
        QFile::remove(datiert());
        dialoge->expectMsgBox(MsgAnswer::Yes);
        dialoge->expectMsgBox(MsgAnswer::No);
        dialoge->expectMsgBox(MsgAnswer::No);
        f->ZeiteingabeEnde->click();
    }
}

// An arrival with fields after its fifth (here the start time followed by 1,000 more) comes
// back with its five fields; the notice names the arrival, and the file as it was stays as the
// dated copy before the capture file is written with five fields.
TEST_F(Zurücklesen, FieldsAfterTheFifthAreSaidAndTheOriginalStays) {
    QByteArray zweite = "0002;2;0:22:02,2;;09:30:00";
    for (int i = 0; i < 1000; ++i) zweite += ";x";
    const QByteArray bytes = dateiMit({"0001;1;0:22:01,0;;09:30:00", zweite});
    rahmentest::dateiAnlegen(laufErg(), bytes);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectMsgBox(MsgAnswer::OK);
    zeitnahmeÖffnen();
    ASSERT_TRUE(G().ZeitmessungLäuft);
    const QString hinweis = dialoge->lastCall().prompt;
    EXPECT_EQ(dialoge->lastCall().title, "Zeiteingabe");
    EXPECT_TRUE(hinweis.contains(QString::fromUtf8("Einlauf 2: 1005 Felder statt 5, was nach dem fünften steht, wurde "
                                                   "nicht übernommen: \";x;x;x")))
        << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains(datiert())) << hinweis.toStdString();
    EXPECT_EQ(dateiBytes(datiert()), bytes);
    EXPECT_EQ(spalte(2), QStringList({"1", "2"}));
    EXPECT_EQ(zelle(2, 5), "09:30:00");
    EXPECT_EQ(dateiBytes(laufErg()), dateiMit({"0001;1;0:22:01,0;;09:30:00", "0002;2;0:22:02,2;;09:30:00"}));
}

TEST_F(Zurücklesen, InsertBeforeTheFirstArrivalKeepsTheStart) {
    starten();
    uhr.advanceMs(10 * 60000);
    eingeben("1");
    uhr.advanceMs(60000);
    eingeben("2");
    grid().MouseUp(1, 1, 1);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->GridZeiteingabeDatenbankZeileEinfügen->click();
    ASSERT_EQ(zelle(1, 5), "");
    beendenUndZurücklesen(false);
    EXPECT_EQ(f->StartUhrzeit->text(), "10:00:00");
    EXPECT_EQ(G().StartSekunde, 36000);
    EXPECT_EQ(grid().Rows(), 3);
    uhr.advanceMs(60000);
    eingeben("3");
    EXPECT_EQ(zelle(4, 3), "0:12:00,0");
}

TEST_F(Zurücklesen, TheFirstStartIsTheFirstValidStartOfTheFirstGroupAndTheSecondComesBack) {
    rahmentest::dateiAnlegen(laufErg(), dateiMit({"0001;7;0:10:00,0;;99:99:99", "0002;250;0:05:00,0;;10:15:00",
                                                  "0003;8;0:11:00,0;2.Startzeit;10:15:00",
                                                  "0004;9;0:21:00,0;;10:00:00"}));
    f->chkZweiteStartUhrzeit->setChecked(true);  // bibs 200 to 401 start second
    dialoge->expectMsgBox(MsgAnswer::Yes);
    zeitnahmeÖffnen();
    EXPECT_EQ(f->StartUhrzeit->text(), "10:00:00");
    EXPECT_EQ(G().StartSekunde, 36000);
    EXPECT_EQ(f->ZweiteStartUhrzeit->text(), "10:15:00");
    EXPECT_EQ(f->ZweiteStartUhrzeitMin->text(), "15");
    uhr.advanceMs(30 * 60000);
    eingeben("10");
    EXPECT_EQ(zelle(5, 3), "0:30:00,0");
    eingeben("300");
    EXPECT_EQ(zelle(6, 3), "0:15:00,0");
}

TEST_F(Zurücklesen, AFirstStartCorrectedDuringTheCaptureIsNoSecondStartAfterTheReadBack) {
    starten();  // 10:00:00
    f->chkZweiteStartUhrzeit->setChecked(true);  // bibs 200 to 401 start second
    f->ZweiteStartUhrzeitH->setText("10");
    f->ZweiteStartUhrzeitMin->setText("15");
    f->ZweiteStartUhrzeitSec->setText("00");
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->ZweiteZeitÜbernehmen->click();
    ASSERT_EQ(f->ZweiteStartUhrzeit->text(), "10:15:00");
    uhr.advanceMs(20 * 60000);
    eingeben("1");
    f->StartUhrzeitMin->setText("01");
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->ErsteZeitÜbernehmen->click();
    uhr.advanceMs(60000);
    eingeben("2");
    eingeben("300");
    ASSERT_EQ(spalte(5), QStringList({"10:00:00", "10:01:00", "10:15:00"}));
    beendenUndZurücklesen(false);
    EXPECT_EQ(f->ZweiteStartUhrzeit->text(), "10:15:00");
    EXPECT_EQ(f->ZweiteStartUhrzeitMin->text(), "15");
    uhr.advanceMs(60000);
    eingeben("301");
    EXPECT_EQ(zelle(4, 3), "0:07:00,0");
}

TEST_F(Zurücklesen, AFileWithoutAValidFirstStartIsRefusedAndKept) {
    const QByteArray bytes = dateiMit({"0001;;0:10:00,0;Einlauf eingefügt;", "0002;3;0:11:00,0;;25:00:00"});
    rahmentest::dateiAnlegen(laufErg(), bytes);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectMsgBox(MsgAnswer::OK);
    zeitnahmeÖffnen();
    EXPECT_TRUE(dialoge->lastCall().prompt.contains("gültige Startzeit")) << dialoge->lastCall().prompt.toStdString();
    EXPECT_FALSE(G().ZeitmessungLäuft);
    EXPECT_EQ(grid().Rows(), 0);
    EXPECT_EQ(f->StartUhrzeit->text(), "00:00:00");
    EXPECT_EQ(dateiBytes(datiert()), bytes);
}

TEST_F(Zurücklesen, DecliningWhenTheOldFileCannotBeMovedKeepsItUnderADatedNameOrRefusesTheStart) {
    const QByteArray bytes = dateiMit({"0001;5;0:10:00,0;;09:30:00"});
    rahmentest::dateiAnlegen(laufErg(), bytes);
    rahmentest::dateiAnlegen(laufErg() + ".bak/darin");  // a folder of that name
    dialoge->expectMsgBox(MsgAnswer::No);
    dialoge->expectMsgBox(MsgAnswer::OK);
    zeitnahmeÖffnen();
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(datiert())) << dialoge->lastCall().prompt.toStdString();
    EXPECT_EQ(dateiBytes(datiert()), bytes);
    f->ZeiteingabeUhrzeitStart->click();
    eingeben("1");
    EXPECT_EQ(imDatei().size(), 1);
    EXPECT_EQ(dateiBytes(datiert()), bytes) << "the new capture leaves the old one alone";

}

TEST_F(Zurücklesen, WhenTheOldFileCannotBeMovedAtAllTheNewCaptureDoesNotStartOverIt) {
    // A name so long that its dated form is longer than a file name may be; its ".bak" name is
    // taken by a folder.
    const QString pfad = imOrdner("usb/" + QString(236, QLatin1Char('x')) + ".erg");
    const QByteArray bytes = dateiMit({"0001;5;0:10:00,0;;09:30:00"});
    rahmentest::dateiAnlegen(pfad, bytes);
    rahmentest::dateiAnlegen(pfad + ".bak/darin");
    zeitnahmeÖffnen();
    dialoge->expectMsgBox(MsgAnswer::Yes);  // "Es werden alle Zeitdaten gelöscht! Wirklich?"
    dialoge->expectFileDialog(pfad);
    dialoge->expectMsgBox(MsgAnswer::No);  // no read-back
    dialoge->expectMsgBox(MsgAnswer::OK);
    f->ZeitmessungForsetzen->click();
    EXPECT_TRUE(dialoge->lastCall().prompt.contains("verschieben")) << dialoge->lastCall().prompt.toStdString();
    dialoge->expectMsgBox(MsgAnswer::OK);
    f->ZeiteingabeUhrzeitStart->click();
    EXPECT_EQ(dialoge->lastCall().title, "Zeitmessung starten");
    EXPECT_FALSE(G().ZeitmessungLäuft);
    EXPECT_FALSE(f->ZeiteingabeEingabeStartnummer->isEnabled());
    EXPECT_EQ(dateiBytes(pfad), bytes);
}

TEST_F(Zurücklesen, ReadingAnotherFileBackNeverReplacesAnOldCaptureInTheWorkFolder) {
    const QString anderer = imOrdner("usb/lauf_alt.erg");
    rahmentest::dateiAnlegen(anderer, dateiMit({"0001;3;0:01:00,0;;08:00:00"}));
    const QByteArray alt = dateiMit({"0001;98;0:01:00,0;;07:00:00"});
    zeitnahmeÖffnen();
    rahmentest::dateiAnlegen(laufErg(), alt);
    rahmentest::dateiAnlegen(laufErg() + ".bak/darin");  // ".bak" cannot be taken: the dated name is
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectFileDialog(anderer);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectMsgBox(MsgAnswer::OK);
    f->ZeitmessungForsetzen->click();
    EXPECT_TRUE(G().ZeitmessungLäuft);
    EXPECT_EQ(dateiBytes(datiert()), alt);
    EXPECT_EQ(imDatei().value(0).StartNr, "3");
}

TEST_F(Zurücklesen, ArrivalsWhileTheFileCannotBeWrittenGoToTheEmergencyFileAndTheEndWaits) {
    starten();
    eingeben("1");
    eingeben("2");
    platteVoll(true);
    eingeben("3");
    eingeben("4");
    EXPECT_EQ(f->ZeiteingabeEingabeStartnummer->text(), "");
    EXPECT_TRUE(meldung().contains(notfall())) << meldung().toStdString();
    EXPECT_TRUE(meldung().contains("kein Ordner")) << "German whatever the locale: " << meldung().toStdString();
    // The emergency file holds the whole capture, and names it.
    const ZeitdateiInhalt gerettet = ZeitdateiLesen(notfall());
    EXPECT_EQ(gerettet.zeilen, ZeiteingabeZeilen(grid()));
    ASSERT_EQ(gerettet.zeilen.size(), 4);
    EXPECT_EQ(NotfallKennung(gerettet.kopfzeile), (Erfassungskennung{QDate(2026, 6, 13), "10:00:00"}));

    // Ending would clear the grid: refused while the file cannot be written.
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectMsgBox(MsgAnswer::OK);
    f->ZeiteingabeEnde->click();
    EXPECT_EQ(dialoge->lastCall().title, "Zeitmessung beenden");
    EXPECT_TRUE(G().ZeitmessungLäuft);
    EXPECT_EQ(grid().Rows(), 4);
    // Closing the window asks.
    bool abbrechen = false;
    dialoge->expectMsgBox(MsgAnswer::No);
    Form_Unload(*f, abbrechen);
    EXPECT_TRUE(abbrechen);

    platteVoll(false);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectMsgBox(MsgAnswer::No);
    dialoge->expectMsgBox(MsgAnswer::No);  // no read-back: the file goes to .bak
    f->ZeiteingabeEnde->click();
    EXPECT_FALSE(G().ZeitmessungLäuft);
    EXPECT_EQ(ZeitdateiLesen(laufErg() + ".bak").zeilen.size(), 4);
    EXPECT_FALSE(QFile::exists(notfall())) << "the capture file holds them all again";
}

TEST_F(Zurücklesen, TheBackupDuringTheCaptureHoldsEveryArrivalWhileTheFileCannotBeWritten) {
    // The disk fills after two arrivals or before the first (no capture file at all); the
    // backup is asked for while it is still full, or after room was made (the file is there
    // again, behind the grid).
    const struct {
        int vorher;
        bool platzGeschaffen;
    } fälle[] = {{2, false}, {0, false}, {2, true}};
    for (const auto& fall : fälle) {
        starten();
        for (int i = 1; i <= fall.vorher; ++i) eingeben(QString::number(i));
        platteVoll(true);
        eingeben("3");
        eingeben("4");
        if (fall.platzGeschaffen) platteVoll(false);
        f->ZeiteingabeSpeichernA->click();
        warteAufSicherung();
        const QList<Einlaufzeile> kopie = ZeitdateiLesen(imOrdner("stick/lauf.erg")).zeilen;
        ASSERT_EQ(kopie.size(), fall.vorher + 2) << fall.vorher << fall.platzGeschaffen;
        EXPECT_EQ(kopie.last().StartNr, "4");
        EXPECT_EQ(kopie, ZeiteingabeZeilen(grid()));
        EXPECT_TRUE(ZN().sicherungsMeldung.isEmpty()) << ZN().sicherungsMeldung.toStdString();
        if (!fall.platzGeschaffen) platteVoll(false);
        dialoge->expectMsgBox(MsgAnswer::Yes);
        dialoge->expectMsgBox(MsgAnswer::No);
        dialoge->expectMsgBox(MsgAnswer::No);
        f->ZeiteingabeEnde->click();
        ASSERT_FALSE(G().ZeitmessungLäuft);
        QFile::remove(laufErg() + ".bak");
        QFile::remove(imOrdner("stick/lauf.erg"));
    }
}

TEST_F(Zurücklesen, AnEmergencyFileThatNamesNoCaptureIsKeptAsideAndNotTaken) {
    // As an earlier version wrote it: only the arrivals after the failure, under the plain header.
    rahmentest::dateiAnlegen(laufErg(), dateiMit({"0001;1;0:10:00,0;;10:00:00"}));
    const QByteArray alt = dateiMit({"0002;2;0:11:00,0;;10:00:00"});
    rahmentest::dateiAnlegen(notfall(), alt);
    dialoge->expectMsgBox(MsgAnswer::OK);
    dialoge->expectMsgBox(MsgAnswer::No);  // the capture file is offered as always
    zeitnahmeÖffnen();
    const QString datiertNotfall = notfall() + "_13.06.2026_10.00.00.erg";
    EXPECT_TRUE(dialoge->calls().value(0).prompt.contains(datiertNotfall)) << dialoge->calls().value(0).prompt.toStdString();
    EXPECT_TRUE(dialoge->calls().value(0).prompt.contains("keine Zeitmessung")) << dialoge->calls().value(0).prompt.toStdString();
    EXPECT_FALSE(QFile::exists(notfall()));
    EXPECT_EQ(dateiBytes(datiertNotfall), alt);
    EXPECT_EQ(ZeitdateiLesen(laufErg() + ".bak").zeilen.size(), 1);
    // A later capture read back does not take the old capture's arrivals.
    f->ZeiteingabeUhrzeitStart->click();
    eingeben("7");
    beendenUndZurücklesen(false);
    EXPECT_EQ(spalte(2), QStringList({"7"}));
}

TEST_F(Zurücklesen, DecliningTheEmergencyFileKeepsItUnderItsDatedNameAndTheCaptureFileAsBak) {
    rahmentest::dateiAnlegen(laufErg(), dateiMit({"0001;1;0:10:00,0;;10:00:00"}));
    const QByteArray alt = notfallMit({QDate(2026, 6, 13), "10:00:00"},
                                      {"0001;1;0:10:00,0;;10:00:00", "0002;2;0:11:00,0;;10:00:00"});
    rahmentest::dateiAnlegen(notfall(), alt);
    rahmentest::dateiAnlegen(notfall() + ".bak/darin");  // an older ".bak" is never replaced
    dialoge->expectMsgBox(MsgAnswer::No);
    zeitnahmeÖffnen();
    EXPECT_EQ(dialoge->calls().size(), 1) << "one question for both files";
    EXPECT_FALSE(QFile::exists(notfall()));
    EXPECT_EQ(dateiBytes(notfall() + "_13.06.2026_10.00.00.erg"), alt);
    EXPECT_EQ(ZeitdateiLesen(laufErg() + ".bak").zeilen.size(), 1);
    f->ZeiteingabeUhrzeitStart->click();
    eingeben("7");
    beendenUndZurücklesen(false);
    EXPECT_EQ(spalte(2), QStringList({"7"}));
}

TEST_F(Zurücklesen, TheEmergencyFileWrittenLastIsReadBackAloneAndTheCaptureFileKept) {
    const QByteArray zeitdatei = dateiMit({"0001;1;0:10:00,0;;10:00:00", "0002;2;0:11:00,0;;10:00:00"});
    rahmentest::dateiAnlegen(laufErg(), zeitdatei);
    // Written later: bib 2 corrected to 22 and two arrivals more while the disk was full.
    rahmentest::dateiAnlegen(notfall(), notfallMit({QDate(2026, 6, 13), "10:00:00"},
                                                   {"0001;1;0:10:00,0;;10:00:00", "0002;22;0:11:00,0;;10:00:00",
                                                    "0003;3;0:12:00,0;;10:00:00", "0004;4;0:13:00,0;;10:00:00"}));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    zeitnahmeÖffnen();
    const QString frage = dialoge->lastCall().prompt;
    for (const QString& teil : {notfall(), QStringLiteral("Zeitmessung vom 13.06.2026, Start 10:00:00"),
                                QStringLiteral("4 Einläufen"), laufErg(), QStringLiteral("2 Einläufen")})
        EXPECT_TRUE(frage.contains(teil)) << teil.toStdString() << " fehlt in: " << frage.toStdString();
    EXPECT_EQ(spalte(2), QStringList({"1", "22", "3", "4"}));
    EXPECT_EQ(spalte(1), QStringList({"0001", "0002", "0003", "0004"}));
    EXPECT_EQ(imDatei(), ZeiteingabeZeilen(grid()));
    EXPECT_EQ(dateiBytes(laufErg() + ".bak"), zeitdatei);
    EXPECT_FALSE(QFile::exists(notfall())) << "the capture file holds all of it again";
}

TEST_F(Zurücklesen, ALongReadBackShowsItsProgressAndLetsNothingStartMeanwhile) {
    QByteArray bytes = "Einlauf;Startnummer;Zeit;Fehler;StartZeit\r\n";
    int n = 0;
    while (bytes.size() < 6 * 1024 * 1024) {
        ++n;
        bytes += EinlaufzeileText({EinlaufNummerText(n), QString::number(n % 9000 + 1), "0:25:13,4", "", "10:00:00"})
                     .toLatin1() +
                 "\r\n";
    }
    rahmentest::dateiAnlegen(laufErg(), bytes);
    // Whatever the event loop sees while the file is read, and after it, while the arrivals
    // read back are checked, written and indexed (the file's start is taken by then, the
    // capture does not run yet).
    QStringList fortschritt;
    int danach = 0;
    bool startBereit = false;
    QTimer beobachter;
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        const QString text = f->Statusfeld(3);
        const bool lesen = text.endsWith("% eingelesen  ");
        const bool nachDemLesen = f->StartUhrzeit->text() == "10:00:00" && !G().ZeitmessungLäuft;
        if (!lesen && !nachDemLesen) return;
        if (lesen && !fortschritt.contains(text)) fortschritt << text;
        if (nachDemLesen) ++danach;
        startBereit = startBereit || f->ZeiteingabeUhrzeitStart->isEnabled() || f->ZeitmessungForsetzen->isEnabled() ||
                      f->sevTabStrip1->tabBar()->isEnabled() || f->Coolbar1->isEnabled();
    });
    beobachter.start(0);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    zeitnahmeÖffnen();
    beobachter.stop();
    EXPECT_FALSE(fortschritt.isEmpty()) << "no progress was shown";
    EXPECT_GT(danach, 0) << "the window did not answer after the file was read";
    EXPECT_FALSE(startBereit) << "the tab's commands were usable during the read-back";
    EXPECT_EQ(grid().Rows(), n);
    EXPECT_EQ(f->Statusfeld(3), "Einlauf: " + QString::number(n) + "  ");
    EXPECT_TRUE(G().ZeitmessungLäuft);
}

TEST_F(Zurücklesen, LeftoversOfAnInterruptedWriteGoAtTheNextPreparation) {
    // The temporary files of whole-file writes: the capture file, its dated copies (read-back,
    // time-file editor, also without an opened file), the emergency file and the backup copy.
    const QString arbeit = G().Arbeitsordner;
    const QString stick = imOrdner("stick/");
    const QStringList reste{arbeit + ".lauf.erg.Ab12Cd", arbeit + ".lauf.erg_13.06.2026_10.00.00.erg.x1Y2z3",
                            arbeit + ".lauf.erg_13.06.2026_10.00.00_2.erg.Qw3rTy", arbeit + "._13.06.2026_10.00.00.erg.Zx9Yw8",
                            stick + ".lauf.erg.Ab12Cd", stick + ".lauf.erg_13.06.2026_10.00.00.erg.Ab12Cd",
                            stick + ".notfall_lauf.erg.Ab12Cd", stick + ".notfall_lauf.erg_13.06.2026_10.00.00.erg.Ab12Cd"};
    // Files of the user's, and copies that are whole.
    const QStringList bleiben{arbeit + "lauf.erg.bak", arbeit + "lauf.erg_13.06.2026_10.00.00.erg",
                              arbeit + ".lauf.erg.Ab12C", arbeit + ".lauf.erg.Ab12Cde", arbeit + ".Ab12Cd",
                              arbeit + ".andere.erg.Ab12Cd", stick + ".config", stick + ".lauf.erg_gestern.erg.Ab12Cd",
                              stick + "notfall_lauf.erg_13.06.2026_10.00.00.erg"};
    for (const QString& pfad : reste + bleiben) rahmentest::dateiAnlegen(pfad, "halb");
    zeitnahmeÖffnen();
    for (const QString& pfad : reste) EXPECT_FALSE(QFile::exists(pfad)) << pfad.toStdString();
    for (const QString& pfad : bleiben) EXPECT_TRUE(QFile::exists(pfad)) << pfad.toStdString();
}

}  // namespace

namespace {

TEST_F(Zurücklesen, TheFailureNoticeIsShownWhole) {
    f->resize(1024, 700);
    f->show();
    starten();
    platteVoll(true);
    eingeben("1");
    QCoreApplication::processEvents();
    QLabel* l = f->lblZeitnahmeMeldung;
    ASSERT_TRUE(l->isVisible());
    EXPECT_GE(l->height(), l->heightForWidth(l->width())) << meldung().toStdString();
    const QRect imFenster(l->mapTo(f.get(), QPoint(0, 0)), l->size());
    EXPECT_TRUE(f->rect().contains(imFenster)) << imFenster.x() << "," << imFenster.y() << " " << imFenster.width()
                                               << "x" << imFenster.height();
    // No word of the notice is wider than the label.
    const QFontMetrics fm(l->font());
    for (const QString& wort : meldung().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        EXPECT_LE(fm.horizontalAdvance(wort), l->contentsRect().width()) << wort.toStdString();
    platteVoll(false);
}

}  // namespace
