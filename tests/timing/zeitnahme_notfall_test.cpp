// The finish line on a full disk, through the timing tab: the emergency file in the backup folder
// holds the whole capture while the capture file cannot be written, also after corrections; a
// restart (the program killed) offers it, with the disk still full or after room was made, and
// the capture goes on; an emergency file of another capture is kept aside, never merged.
#include "zeitnahme_testhilfe.h"

#include "platform/TextFile.h"

using namespace zeitnahmetest;

namespace {

// The identification the emergency file's header must carry for a capture the fixture starts: the
// fixture's day and start 10:00:00.
const Erfassungskennung UmZehn{QDate(2026, 6, 13), "10:00:00"};

class Notfall : public ZeitnahmeTest {
protected:
    // Collects column s of every grid row from 1 to Rows(); an empty grid gives an empty list.
    QStringList spalte(int s) {
        QStringList werte;
        for (int r = 1; r <= grid().Rows(); ++r) werte << zelle(r, s);
        return werte;
    }
    // The texts EinlaufNummerText gives for 1 to n. spalte(1) equals this only when every number
    // appears once and in order.
    static QStringList nummern(int n) {
        QStringList werte;
        for (int i = 1; i <= n; ++i) werte << EinlaufNummerText(i);
        return werte;
    }
    // Each arrival comes a minute after the one before, so no two share a running time and none
    // gets a +0.1s mark.
    void ankommen(std::initializer_list<const char*> bibs) {
        for (const char* bib : bibs) {
            uhr.advanceMs(60000);
            eingeben(bib);
        }
    }
    // Restarted after a kill, the tab finds the emergency file and it is read back.
    void neustartenUndNotfallEinlesen(bool platzGeschaffen) {
        neustarten();
        // A minute passes during the restart, so the next arrival's time shows the start was taken
        // from the file and not from the restart.
        uhr.advanceMs(60000);
        // Room is made before the tab opens, so the read-back can write the capture file again.
        if (platzGeschaffen) platteVoll(false);
        dialoge->expectMsgBox(MsgAnswer::Yes);
        zeitnahmeÖffnen();
        EXPECT_EQ(dialoge->lastCall().title, "alte Zeitmessungsdatei vorgefunden");
        EXPECT_TRUE(G().ZeitmessungLäuft);
    }
    // Where the capture is now: the capture file holds the grid and the emergency file is gone,
    // or (disk still full) the emergency file holds the grid and the tab says so.
    void erfassungAufPlatte(bool platzGeschaffen, const std::string& wo) {
        if (platzGeschaffen) {
            // With room, the capture file holds exactly the grid's rows, the emergency file has
            // been removed, and no notice remains.
            EXPECT_EQ(imDatei(), ZeiteingabeZeilen(grid())) << wo;
            EXPECT_FALSE(QFile::exists(notfall())) << wo;
            EXPECT_TRUE(meldung().isEmpty()) << wo << ": " << meldung().toStdString();
        } else {
            // With the disk still full, the emergency file holds exactly the grid's rows, and its
            // header names the running capture.
            const ZeitdateiInhalt inhalt = ZeitdateiLesen(notfall());
            EXPECT_EQ(inhalt.zeilen, ZeiteingabeZeilen(grid())) << wo;
            EXPECT_EQ(NotfallKennung(inhalt.kopfzeile), UmZehn) << wo;
            EXPECT_TRUE(meldung().contains("Alle Einläufe werden in der Notfalldatei \"" + notfall() + "\" gesichert"))
                << wo << ": " << meldung().toStdString();
        }
    }
    void vollAbDemErstenEinlauf(bool platzGeschaffen) {
        starten();  // 10:00:00
        // Full from the start: none of the three arrivals can reach the capture file.
        platteVoll(true);
        ankommen({"101", "102", "103"});
        erfassungAufPlatte(false, "before the kill");

        neustartenUndNotfallEinlesen(platzGeschaffen);
        const QString frage = dialoge->lastCall().prompt;
        // The restart question names the emergency file, the capture's day and start, and its
        // number of arrivals.
        for (const QString& teil : {notfall(), QStringLiteral("Zeitmessung vom 13.06.2026, Start 10:00:00"),
                                    QStringLiteral("3 Einläufen")})
            EXPECT_TRUE(frage.contains(teil)) << teil.toStdString() << " fehlt in: " << frage.toStdString();
        EXPECT_EQ(spalte(2), QStringList({"101", "102", "103"}));
        EXPECT_EQ(f->StartUhrzeit->text(), "10:00:00");
        erfassungAufPlatte(platzGeschaffen, "after the read-back");
        ankommen({"104"});
        EXPECT_EQ(spalte(2), QStringList({"101", "102", "103", "104"}));
        // Start 10:00:00, arrivals at 10:01 to 10:03, a minute for the restart, then one more
        // minute: 10:05, so 0:05:00,0 from the start read back.
        EXPECT_EQ(zelle(4, 3), "0:05:00,0") << "the start read back is the capture's";
        erfassungAufPlatte(platzGeschaffen, "after the next arrival");
        // Leaves the disk writable at the end of both variants.
        if (!platzGeschaffen) platteVoll(false);
    }
    enum class Korrektur { Löschen, Einfügen };
    void korrekturBeiVollerPlatte(Korrektur korrektur, bool platzGeschaffen) {
        starten();
        ankommen({"101", "102", "103", "104", "105", "106", "107", "108", "109", "110"});
        // Ten arrivals reach the capture file first. Only the correction and later arrivals happen
        // on the full disk.
        platteVoll(true);
        // Selects row 3, the row the correction acts on.
        grid().MouseUp(3, 1, 1);
        dialoge->expectMsgBox(MsgAnswer::Yes);
        (korrektur == Korrektur::Löschen ? f->GridZeiteingabeDatenbankZeileLöschen : f->GridZeiteingabeDatenbankZeileEinfügen)
            ->click();
        ankommen({"111"});
        // Expected bibs: deleting row 3 drops "103", and inserting before it adds an empty bib at
        // index 2.
        QStringList erwartet{"101", "102", "103", "104", "105", "106", "107", "108", "109", "110", "111"};
        if (korrektur == Korrektur::Löschen)
            erwartet.removeAt(2);
        else
            erwartet.insert(2, "");
        ASSERT_EQ(spalte(2), erwartet);
        erfassungAufPlatte(false, "before the kill");

        neustartenUndNotfallEinlesen(platzGeschaffen);
        EXPECT_EQ(spalte(2), erwartet);
        // After the read-back, arrival numbers run 1..n with no gap or repeat, whether a row was
        // deleted or inserted.
        EXPECT_EQ(spalte(1), nummern(int(erwartet.size()))) << "every number once";
        if (korrektur == Korrektur::Einfügen) EXPECT_EQ(zelle(3, 4), "Einlauf eingefügt");
        erfassungAufPlatte(platzGeschaffen, "after the read-back");
        // The read-back moves the capture file aside as .bak with the ten lines written before the
        // disk filled.
        if (platzGeschaffen) EXPECT_EQ(ZeitdateiLesen(laufErg() + ".bak").zeilen.size(), 10) << "the capture file as it was";
        if (!platzGeschaffen) platteVoll(false);
    }
};

TEST_F(Notfall, DiskFullFromTheFirstArrivalTheRestartOffersTheEmergencyFileAndGoesOnIntoIt) {
    vollAbDemErstenEinlauf(false);
}

TEST_F(Notfall, DiskFullFromTheFirstArrivalTheRestartAfterRoomWasMadeGoesOnInTheCaptureFile) {
    vollAbDemErstenEinlauf(true);
}

TEST_F(Notfall, AnArrivalDeletedWhileTheDiskIsFullStaysDeletedAfterARestart) {
    korrekturBeiVollerPlatte(Korrektur::Löschen, false);
}

TEST_F(Notfall, AnArrivalInsertedWhileTheDiskIsFullComesBackNumberedOnce) {
    korrekturBeiVollerPlatte(Korrektur::Einfügen, false);
}

TEST_F(Notfall, ACorrectionWhileTheDiskIsFullIsInTheCaptureFileOnceThereIsRoom) {
    korrekturBeiVollerPlatte(Korrektur::Löschen, true);
}

TEST_F(Notfall, AnEditedCellWhileTheDiskIsFullIsInTheEmergencyFile) {
    starten();
    ankommen({"101", "102"});
    platteVoll(true);
    // A bib changed in the grid while the disk is full reaches the emergency file as well.
    ASSERT_TRUE(grid().EditCell(1, 2));
    grid().CommitEdit("110");
    erfassungAufPlatte(false, "after the edit");
    EXPECT_EQ(ZeitdateiLesen(notfall()).zeilen.value(0).StartNr, "110");
    platteVoll(false);
}

TEST_F(Notfall, DecliningTheOldCaptureAfterACrashKeepsItAndTheNewCaptureTakesNothingOfIt) {
    starten();
    platteVoll(true);
    ankommen({"301", "302"});
    const QByteArray alt = dateiBytes(notfall());
    neustarten();
    platteVoll(false);
    // Moved to 11:00 so the dated name of the declined file and the new start both differ from the
    // old capture.
    uhr.set(QDateTime(QDate(2026, 6, 13), QTime(11, 0, 0)));
    dialoge->expectMsgBox(MsgAnswer::No);
    zeitnahmeÖffnen();
    // Declining renames the emergency file with a suffix built from the clock's date and time at
    // opening, and keeps its bytes unchanged.
    const QString datiert = notfall() + "_13.06.2026_11.00.00.erg";
    EXPECT_FALSE(QFile::exists(notfall()));
    EXPECT_EQ(dateiBytes(datiert), alt);

    starten();  // 11:00:00
    ankommen({"401", "402", "403"});
    dialoge->expectMsgBox(MsgAnswer::Yes);  // end?
    dialoge->expectMsgBox(MsgAnswer::No);   // backup?
    // Reading back the ended capture gives only its own three arrivals; the dated old file is left
    // alone.
    dialoge->expectMsgBox(MsgAnswer::Yes);  // read the file back
    f->ZeiteingabeEnde->click();
    EXPECT_EQ(spalte(2), QStringList({"401", "402", "403"}));
    EXPECT_EQ(spalte(1), nummern(3));
    EXPECT_EQ(dateiBytes(datiert), alt);
}

TEST_F(Notfall, AnOlderEmergencyFileOfAnotherCaptureIsKeptAsideWithAMessageNotMerged) {
    rahmentest::dateiAnlegen(laufErg(), dateiMit({"0001;401;0:10:00,0;;10:00:00", "0002;302;0:11:00,0;;10:00:00",
                                                  "0003;303;0:12:00,0;;10:00:00"}));
    const QByteArray alt = notfallMit({QDate(2026, 6, 12), "09:00:00"},
                                      {"0001;301;0:10:00,0;;09:00:00", "0002;402;0:11:00,0;;09:00:00",
                                       "0003;403;0:12:00,0;;09:00:00", "0004;404;0:13:00,0;;09:00:00"});
    rahmentest::dateiAnlegen(notfall(), alt);
    {
        QFile datei(notfall());
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        // The emergency file is made a day older than the capture file. The block closes the file
        // before the tab opens.
        ASSERT_TRUE(datei.setFileTime(QFileInfo(laufErg()).lastModified().addDays(-1), QFileDevice::FileModificationTime));
    }
    // OK acknowledges the notice about the set-aside file, then Yes reads back the capture file.
    dialoge->expectMsgBox(MsgAnswer::OK);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    zeitnahmeÖffnen();
    const QString datiert = notfall() + "_13.06.2026_10.00.00.erg";
    const QString hinweis = dialoge->calls().value(0).prompt;
    EXPECT_TRUE(hinweis.contains(datiert)) << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains("Zeitmessung vom 12.06.2026, Start 09:00:00")) << hinweis.toStdString();
    EXPECT_EQ(dateiBytes(datiert), alt);
    EXPECT_FALSE(QFile::exists(notfall()));
    // Only the capture file's bibs appear. None of the set-aside file's bibs are merged in.
    EXPECT_EQ(spalte(2), QStringList({"401", "302", "303"}));
    EXPECT_EQ(spalte(1), nummern(3));
}

TEST_F(Notfall, AnEmergencyFileOfAnotherCaptureInTheBackupFolderIsKeptNotWrittenOver) {
    starten();
    ankommen({"1"});
    const QByteArray alt = notfallMit({QDate(2026, 6, 12), "09:00:00"}, {"0001;301;0:10:00,0;;09:00:00"});
    rahmentest::dateiAnlegen(notfall(), alt);
    platteVoll(true);
    ankommen({"2"});
    // Start 10:00, arrivals at 10:01 and 10:02. The disk fills before the second, so the other
    // capture's file is set aside under a 10.02.00 name.
    const QString datiert = notfall() + "_13.06.2026_10.02.00.erg";
    EXPECT_EQ(dateiBytes(datiert), alt);
    EXPECT_TRUE(meldung().contains(datiert)) << meldung().toStdString();
    erfassungAufPlatte(false, "the new emergency file");
    ankommen({"3"});
    // The notice naming the set-aside file stays on later arrivals.
    EXPECT_TRUE(meldung().contains(datiert)) << "the notice stays: " << meldung().toStdString();
    platteVoll(false);
}

TEST_F(Notfall, AfterACrashWithTheDiskStillFullANewCaptureStartsIntoTheEmergencyFile) {
    starten();
    platteVoll(true);
    ankommen({"1", "2"});
    neustarten();
    uhr.set(QDateTime(QDate(2026, 6, 13), QTime(11, 0, 0)));
    dialoge->expectMsgBox(MsgAnswer::No);
    zeitnahmeÖffnen();
    // Declining after the crash keeps the two arrivals under a name dated 11.00.00.
    EXPECT_EQ(ZeitdateiLesen(notfall() + "_13.06.2026_11.00.00.erg").zeilen.size(), 2);
    f->ZeiteingabeUhrzeitStart->click();
    ASSERT_TRUE(G().ZeitmessungLäuft);
    ankommen({"7", "8"});
    const ZeitdateiInhalt neu = ZeitdateiLesen(notfall());
    EXPECT_EQ(neu.zeilen, ZeiteingabeZeilen(grid()));
    // The new capture's emergency file carries its own start 11:00:00 in the header, not the
    // crashed capture's.
    EXPECT_EQ(NotfallKennung(neu.kopfzeile), (Erfassungskennung{QDate(2026, 6, 13), "11:00:00"}));
    EXPECT_TRUE(meldung().contains("Alle Einläufe werden in der Notfalldatei")) << meldung().toStdString();
    platteVoll(false);
}

// A real full disk: the capture file can be read, nothing new can be written beside it.
class VollePlatte : public Notfall {
protected:
    void SetUp() override {
        Notfall::SetUp();
        // A crash left a torn line: the file is copied before it is written again.
        rahmentest::dateiAnlegen(laufErg(), dateiMit({"0001;5;0:10:00,0;;10:00:00", "0002;6;0:11:00,0;;10:00:00"}) +
                                                "0003;7;0:1");
        uhr.set(QDateTime(QDate(2026, 6, 13), QTime(10, 20, 0)));
    }
    void voll(const QStringList& ordner) {
        // Every write whose path starts with one of the given folders fails, so files inside their
        // subfolders fail too.
        textfile::setWriteFailureHook([ordner](const QString& pfad) {
            for (const QString& o : ordner)
                if (pfad.startsWith(o)) return true;
            return false;
        });
    }
};

TEST_F(VollePlatte, TheReadBackGoesOnIntoTheEmergencyFileAndKeepsTheOriginalInTheBackupFolder) {
    voll({G().Arbeitsordner});
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectMsgBox(MsgAnswer::OK);
    zeitnahmeÖffnen();
    ASSERT_TRUE(G().ZeitmessungLäuft);
    // With the work folder full, the original is copied, torn line included, to the backup folder
    // under a name dated by the clock's 10:20:00.
    const QString kopie = imOrdner("stick/lauf.erg_13.06.2026_10.20.00.erg");
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(kopie)) << dialoge->lastCall().prompt.toStdString();
    EXPECT_TRUE(dateiBytes(kopie).endsWith("0003;7;0:1"));
    EXPECT_EQ(spalte(2), QStringList({"5", "6"}));
    ankommen({"8"});
    const ZeitdateiInhalt inhalt = ZeitdateiLesen(notfall());
    EXPECT_EQ(inhalt.zeilen, ZeiteingabeZeilen(grid()));
    // The read-back goes on into the emergency file with the start taken from the file, so its
    // header matches UmZehn.
    EXPECT_EQ(NotfallKennung(inhalt.kopfzeile), UmZehn);
    EXPECT_TRUE(meldung().contains(notfall())) << meldung().toStdString();
}

TEST_F(VollePlatte, AReadBackThatCannotKeepTheOriginalIsRefusedPlainly) {
    const QByteArray vorher = dateiBytes(laufErg());
    // Both the work folder and the backup folder are full, so no copy of the original can be kept
    // anywhere.
    voll({G().Arbeitsordner, imOrdner("stick")});
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectMsgBox(MsgAnswer::OK);
    zeitnahmeÖffnen();
    const QString text = dialoge->lastCall().prompt;
    EXPECT_TRUE(text.contains("nicht eingelesen")) << text.toStdString();
    // The refusal carries neither the faulty-file text nor the promise that the start time will be
    // adopted.
    for (const char* nicht : {"Abbruch!", "übernommen"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(nicht))) << nicht << " in: " << text.toStdString();
    EXPECT_FALSE(f->Statusfeld(3).contains("eingelesen")) << f->Statusfeld(3).toStdString();
    EXPECT_FALSE(G().ZeitmessungLäuft);
    // Refused outright: no capture runs, and the capture file keeps its bytes.
    EXPECT_EQ(dateiBytes(laufErg()), vorher);
}

}  // namespace
