// The life cycle of a capture on the timing tab: preparing with and without an old file,
// reading back (also a broken file), the clock timer, the lock while a capture runs, ending,
// the backup and continuing from a chosen file.
#include "zeitnahme_testhilfe.h"

#include <QFile>
#include <QTabBar>

using namespace zeitnahmetest;

namespace {

class Ablauf : public ZeitnahmeTest {};

TEST_F(Ablauf, OpeningTheTabWithoutAFilePreparesAndRunsTheClock) {
    // Stopped first, so the active timer checked below can only have been started by opening the
    // tab.
    f->Timer1->stop();
    // No capture file exists and no dialog answer is queued, so opening only prepares the tab: no
    // capture runs and bib entry stays off until the start is given.
    zeitnahmeÖffnen();
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 1000);
    EXPECT_FALSE(G().ZeitmessungLäuft);
    EXPECT_EQ(grid().Cols(), 5);
    EXPECT_EQ(grid().Column(2).caption, "Startnummer");
    EXPECT_EQ(grid().SearchCaption(), "Suche:");
    EXPECT_FALSE(f->ZeiteingabeEingabeStartnummer->isEnabled());
    EXPECT_TRUE(f->ZeiteingabeUhrzeitStart->isEnabled());
    // The label joins the work file's path and the backup folder the fixture uses, with the exact
    // quotes and spaces of the shown text.
    EXPECT_EQ(f->labelZeitSpeichernNach->text(),
              "Zeitmessdatei \"" + laufErg() + "\" nach " + imOrdner("stick") + " sichern");
    // Called directly rather than waiting for a tick. Before any start, the running time reads
    // zero while the wall clock shows the fixture clock.
    LaufzeitAnzeigen(*f);
    EXPECT_EQ(f->Uhrzeit->text(), "10:00:00");
    EXPECT_EQ(f->Laufzeit->text(), "00:00:00");
    // The other tabs switch the clock off.
    f->sevTabStrip1->setCurrentIndex(0);
    EXPECT_FALSE(f->Timer1->isActive());
    // Index 1 is the timing tab. Coming back to it starts the clock again, so the timer follows
    // the current tab both ways.
    f->sevTabStrip1->setCurrentIndex(1);
    EXPECT_TRUE(f->Timer1->isActive());
    f->sevTabStrip1->setCurrentIndex(2);
    EXPECT_FALSE(f->Timer1->isActive());
}

TEST_F(Ablauf, StartTakesTheWholeSecond) {
    // Start 700 ms into the second. StartSekunde keeps whole seconds since midnight, 10×3600 =
    // 36000, and drops the 700 ms.
    uhr.set(QDateTime(QDate(2026, 6, 13), QTime(10, 0, 0, 700)));
    starten();
    EXPECT_EQ(G().StartSekunde, 36000);
    uhr.advanceMs(1300);
    eingeben("1");
    // 1300 ms later the clock reads 10:00:02.000. Measured from the whole second 36000 that is 2.0
    // s, where the exact start moment would give 1.3 s.
    EXPECT_EQ(zelle(1, 3), "0:00:02,0");
}

TEST_F(Ablauf, StartLocksTheProgramToTheTabAndTheClockCounts) {
    starten();
    EXPECT_EQ(f->StartUhrzeit->text(), "10:00:00");
    EXPECT_EQ(f->StartUhrzeitMin->text(), "00");
    EXPECT_FALSE(f->Coolbar1->isEnabled());
    EXPECT_FALSE(f->Coolbar2->isEnabled());
    EXPECT_FALSE(f->sevTabStrip1->tabBar()->isEnabled());
    EXPECT_FALSE(f->sevTabStrip1->isTabEnabled(0));
    EXPECT_TRUE(f->sevFrame7->isEnabledTo(f.get()));
    EXPECT_TRUE(f->ZeiteingabeEingabeStartnummer->isEnabledTo(f.get()));
    EXPECT_FALSE(f->ZeiteingabeUhrzeitStart->isEnabled());
    EXPECT_FALSE(f->ErsteZeitÜbernehmen->isEnabled());
    EXPECT_FALSE(f->ZeitmessungForsetzen->isEnabled());
    // 3723000 ms is 1 h 2 min 3 s. Timer1_Timer is called by hand in place of a real tick, giving
    // 01:02:03 running and 10:00:00 + that = 11:02:03 on the wall clock.
    uhr.advanceMs(3723000);
    Timer1_Timer(*f);
    EXPECT_EQ(f->Laufzeit->text(), "01:02:03");
    EXPECT_EQ(f->Uhrzeit->text(), "11:02:03");
}

TEST_F(Ablauf, DecliningTheReadBackKeepsTheOldFileAsBak) {
    rahmentest::dateiAnlegen(laufErg(), dateiMit({"0001;9001;0:10:00,0;SN;09:00:00"}));
    // An older .bak already exists, so the test shows it is replaced: afterwards the .bak parses
    // to the one arrival of the declined capture file.
    rahmentest::dateiAnlegen(laufErg() + ".bak", "ältere Sicherung");
    // Queued before opening, because the question is asked inside zeitnahmeÖffnen. The prompt
    // checked below includes its trailing spaces.
    dialoge->expectMsgBox(MsgAnswer::No);
    zeitnahmeÖffnen();
    EXPECT_EQ(dialoge->lastCall().title, "alte Zeitmessungsdatei vorgefunden");
    EXPECT_EQ(dialoge->lastCall().prompt, "Eine Zeitmessungsdatei \"" + laufErg() +
                                              "\" wurde vorgefunden!\nDatei einlesen? Ihre Startzeit wird dann als "
                                              "Referenzzeit übernommen!             ");
    EXPECT_FALSE(QFile::exists(laufErg()));
    EXPECT_EQ(ZeitdateiLesen(laufErg() + ".bak").zeilen.size(), 1);
    f->ZeiteingabeUhrzeitStart->click();
    eingeben("");
    // The declined file also held 9001, and the new capture hands out 9001 again, so provisional
    // numbering takes nothing from the declined file.
    EXPECT_EQ(zelle(1, 2), "9001");
    EXPECT_EQ(imDatei().size(), 1);
}

TEST_F(Ablauf, ReadBackContinuesNumberingProvisionalBibsAndTheStart) {
    alteDateiZurücklesen({"0001;9001;0:10:00,0;SN;09:00:00", "0002;17;0:11:00,0;;09:00:00",
                          "0003;9004;0:12:00,0;SN;09:00:00"});
    // A read-back starts the capture at once and locks the program as a start does, without the
    // start button.
    EXPECT_TRUE(G().ZeitmessungLäuft);
    EXPECT_EQ(grid().Rows(), 3);
    EXPECT_EQ(f->StartUhrzeit->text(), "09:00:00");
    EXPECT_EQ(f->StartUhrzeitH->text(), "09");
    // StartSekunde comes from the StartZeit column of the lines read back: 09:00:00 gives 9×3600 =
    // 32400.
    EXPECT_EQ(G().StartSekunde, 9 * 3600);
    EXPECT_EQ(f->Statusfeld(3), "Einlauf: 3  ");
    EXPECT_EQ(f->Statusfeld(2), "Datei lauf.erg eingelesen  ");
    EXPECT_FALSE(f->ZeiteingabeUhrzeitStart->isEnabled());
    EXPECT_TRUE(f->ZeiteingabeEnde->isEnabled());
    EXPECT_FALSE(f->Coolbar2->isEnabled());

    // An empty entry gets the next provisional bib after the highest one read back (9004 → 9005),
    // and arrival numbering goes on at 0004.
    eingeben("");
    eingeben("17");  // a repeat: provisional
    EXPECT_EQ(zelle(4, 1), "0004");
    EXPECT_EQ(zelle(4, 2), "9005");
    EXPECT_EQ(zelle(4, 3), "0:20:00,0");  // from the start read back, by the wall clock
    EXPECT_EQ(zelle(5, 2), "9006");
    // Same clock instant as row 4, so this arrival is moved a tenth later and marked. SN goes with
    // provisional bibs, as in the lines read back.
    EXPECT_EQ(zelle(5, 4), "+0.1s SN");
    const QList<Einlaufzeile> datei = imDatei();
    ASSERT_EQ(datei.size(), 5);
    EXPECT_EQ(datei[0].StartNr, "9001");
    EXPECT_EQ(datei[4].StartNr, "9006");
}

TEST_F(Ablauf, ReadBackComparesTheNextArrivalWithTheLastOneReadBack) {
    alteDateiZurücklesen({"0001;5;0:20:00,0;;09:00:00"});
    eingeben("6");
    // The line read back ends at 0:20:00,0, the running time the unchanged clock also gives. The
    // new arrival is compared with it and moved to 0:20:00,1 with the +0.1s mark.
    EXPECT_EQ(zelle(2, 3), "0:20:00,1");
    EXPECT_EQ(zelle(2, 4), "+0.1s");
}

TEST_F(Ablauf, AFileFromAnotherFolderIsContinuedInTheWorkFolder) {
    const QString anderer = imOrdner("usb/lauf_alt.erg");
    rahmentest::dateiAnlegen(anderer, dateiMit({"0001;3;0:01:00,0;;08:00:00"}));
    zeitnahmeÖffnen();
    // Answers are queued in the order the click asks: confirm clearing, the file dialog's choice,
    // then yes to reading it back.
    dialoge->expectMsgBox(MsgAnswer::Yes);  // "Es werden alle Zeitdaten gelöscht! Wirklich?"
    dialoge->expectFileDialog(anderer);
    dialoge->expectMsgBox(MsgAnswer::Yes);  // read it back
    // Written only after the tab opened, so it is not offered at opening. It holds the work
    // folder's own earlier capture, which must end up in the .bak.
    rahmentest::dateiAnlegen(laufErg(), dateiMit({"0001;98;0:01:00,0;;07:00:00"}));
    f->ZeitmessungForsetzen->click();
    // The work file path stays the capture target, and the start time comes from the chosen file.
    EXPECT_EQ(f->txtZeitnahmeDatei->text(), laufErg());
    EXPECT_EQ(f->StartUhrzeit->text(), "08:00:00");
    // The work folder's earlier capture is kept; the work file now holds what was read back.
    EXPECT_EQ(ZeitdateiLesen(laufErg() + ".bak").zeilen.value(0).StartNr, "98");
    EXPECT_EQ(imDatei().value(0).StartNr, "3");
    EXPECT_EQ(ZeitdateiLesen(anderer).zeilen.size(), 1);
    eingeben("4");
    EXPECT_EQ(imDatei().size(), 2);
    // New arrivals go to the work file only; the chosen file keeps its single line.
    EXPECT_EQ(ZeitdateiLesen(anderer).zeilen.size(), 1) << "the file read is left as it was";
}

TEST_F(Ablauf, DecliningTheReadBackOfAChosenFileStartsANewCaptureThere) {
    const QString anderer = imOrdner("usb/lauf_alt.erg");
    rahmentest::dateiAnlegen(anderer, dateiMit({"0001;3;0:01:00,0;;08:00:00"}));
    zeitnahmeÖffnen();
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectFileDialog(anderer);
    dialoge->expectMsgBox(MsgAnswer::No);
    f->ZeitmessungForsetzen->click();
    // Calls are recorded in order: index 0 is the confirmation message box, index 1 the file
    // dialog.
    EXPECT_EQ(dialoge->calls()[1].file.title, "Zeitdatei öffnen");
    EXPECT_EQ(dialoge->calls()[0].title, "Zeitmessung neinlesen");
    // Declining keeps the chosen file's content as its .bak beside it.
    EXPECT_EQ(ZeitdateiLesen(anderer + ".bak").zeilen.size(), 1);
    EXPECT_FALSE(G().ZeitmessungLäuft);
    f->ZeiteingabeUhrzeitStart->click();
    eingeben("");
    // The new capture is written at the chosen path, and its first arrival gets provisional bib
    // 9001.
    EXPECT_EQ(ZeitdateiLesen(anderer).zeilen.value(0).StartNr, "9001");
    EXPECT_FALSE(QFile::exists(laufErg()));
}

TEST_F(Ablauf, ABrokenOrHeaderOnlyFileGivesAMessageAndTheProgramStaysUsable) {
    const struct {
        const char* name;
        QByteArray inhalt;
    } fälle[] = {
        {"nur Kopfzeile", "Einlauf;Startnummer;Zeit;Fehler;StartZeit\r\n"},
        {"Zufallsbytes", QByteArray("\x01\xff;;\x00\x7f\r\nabc", 11)},
    };
    for (const auto& fall : fälle) {
        rahmentest::dateiAnlegen(laufErg(), fall.inhalt);
        // Yes to reading the file back, then OK to acknowledge the error message that follows.
        dialoge->expectMsgBox(MsgAnswer::Yes);
        dialoge->expectMsgBox(MsgAnswer::OK);
        zeitnahmeÖffnen();
        const auto& meldung = dialoge->lastCall();
        EXPECT_EQ(meldung.title, "Zeiteingabe") << fall.name;
        EXPECT_TRUE(meldung.prompt.startsWith("Bitte überprüfen Sie Ihre Eingabedatei!\nEventuelle Vorgaben wurden "
                                              "nicht eingehalten!\nAbbruch!"))
            << fall.name;
        // A failed read-back leaves no capture running, an empty grid and every lock released,
        // with the clock still on.
        EXPECT_FALSE(G().ZeitmessungLäuft) << fall.name;
        EXPECT_EQ(grid().Rows(), 0) << fall.name;
        EXPECT_TRUE(f->ZeiteingabeUhrzeitStart->isEnabled()) << fall.name;
        EXPECT_TRUE(f->Coolbar1->isEnabled()) << fall.name;
        EXPECT_TRUE(f->Timer1->isActive()) << fall.name;
        // The file is kept under a dated name before a new capture can replace it.
        EXPECT_TRUE(dialoge->lastCall().prompt.contains("lauf.erg_13.06.2026_10.00.00.erg")) << fall.name;
        // The faulty file is gone from its place, and exactly one dated copy with the same bytes
        // sits in the work folder.
        EXPECT_FALSE(QFile::exists(laufErg())) << fall.name;
        const QStringList kopien = QDir(G().Arbeitsordner).entryList({"lauf.erg_*.erg"});
        ASSERT_EQ(kopien.size(), 1) << fall.name;
        EXPECT_EQ(dateiBytes(G().Arbeitsordner + kopien[0]), fall.inhalt) << fall.name;
        // Removed so the next case again finds exactly one dated copy.
        QFile::remove(G().Arbeitsordner + kopien[0]);
        // Opening the tab again offers nothing.
        zeitnahmeÖffnen();
    }
    // After both faulty cases, a normal capture can still start and write its first arrival.
    f->ZeiteingabeUhrzeitStart->click();
    eingeben("1");
    EXPECT_EQ(imDatei().size(), 1);
}

TEST_F(Ablauf, EndingWithBackupUnlocksAndPreparesAgain) {
    starten();
    uhr.advanceMs(5000);
    eingeben("1");
    // Three answers for the three questions the end asks: end, backup, and reading back the file
    // of the ended capture.
    dialoge->expectMsgBox(MsgAnswer::Yes);  // end?
    dialoge->expectMsgBox(MsgAnswer::Yes);  // backup?
    dialoge->expectMsgBox(MsgAnswer::No);   // read the file of the ended capture back? No: .bak
    f->ZeiteingabeEnde->click();
    // Taken from the end of the prompt list, because earlier dialogs of the test are recorded too.
    const QStringList fragen = dialoge->prompts();
    EXPECT_EQ(fragen.value(fragen.size() - 3), "Soll die Zeitnahme beendet werden?                 ");
    EXPECT_EQ(fragen.value(fragen.size() - 2),
              "Zeitmessdatei auf Laufwerk " + imOrdner("stick") + " sichern?                 ");
    // The backup folder gets a copy, and declining the read-back leaves the work file as .bak.
    EXPECT_EQ(ZeitdateiLesen(imOrdner("stick/lauf.erg")).zeilen.size(), 1);
    EXPECT_EQ(ZeitdateiLesen(laufErg() + ".bak").zeilen.size(), 1);
    EXPECT_FALSE(G().ZeitmessungLäuft);
    EXPECT_TRUE(f->Coolbar1->isEnabled());
    EXPECT_TRUE(f->sevTabStrip1->tabBar()->isEnabled());
    EXPECT_TRUE(f->sevTabStrip1->isTabEnabled(0));
    EXPECT_TRUE(f->ZeiteingabeUhrzeitStart->isEnabled());
    EXPECT_FALSE(f->ZeiteingabeEnde->isEnabled());
    EXPECT_EQ(grid().Rows(), 0);
    EXPECT_EQ(f->Laufzeit->text(), "00:00:00");
    EXPECT_EQ(f->StartUhrzeit->text(), "00:00:00");
    // The next capture compares its first arrival with nothing of the ended one.
    f->ZeiteingabeUhrzeitStart->click();
    uhr.advanceMs(5000);
    eingeben("2");
    // Column 4 stays empty: the first arrival is not compared with the ended capture's last
    // arrival.
    EXPECT_EQ(zelle(1, 4), "");
}

TEST_F(Ablauf, EndingWhenTheBackupFailsReportsAndASecondEndCompletes) {
    starten();
    eingeben("1");
    // A plain file holds the name the backup folder path runs through, so creating eineDatei/stick
    // fails.
    rahmentest::dateiAnlegen(imOrdner("eineDatei"));
    f->txtZeitnahmeLWSicherung->setText(imOrdner("eineDatei/stick"));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectMsgBox(MsgAnswer::OK);
    f->ZeiteingabeEnde->click();
    EXPECT_EQ(dialoge->lastCall().title, "Fehler");
    EXPECT_TRUE(dialoge->lastCall().prompt.startsWith("Fehler: ")) << dialoge->lastCall().prompt.toStdString();
    // The end stops half-way: the capture is over, but Ende stays enabled and the tool bars stay
    // locked until a second end completes.
    EXPECT_FALSE(G().ZeitmessungLäuft);
    EXPECT_TRUE(f->ZeiteingabeEnde->isEnabled());
    EXPECT_FALSE(f->Coolbar1->isEnabled());
    f->txtZeitnahmeLWSicherung->setText(imOrdner("stick"));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectMsgBox(MsgAnswer::No);  // no backup this time
    dialoge->expectMsgBox(MsgAnswer::No);  // no read-back
    f->ZeiteingabeEnde->click();
    EXPECT_TRUE(f->Coolbar1->isEnabled());
}

TEST_F(Ablauf, BackupDuringTheCaptureIsReportedWithoutStoppingIt) {
    starten();
    eingeben("1");
    rahmentest::dateiAnlegen(imOrdner("eineDatei"));
    const QString ordner[] = {imOrdner("gibtsnicht"), imOrdner("eineDatei/stick")};
    for (const QString& o : ordner) {
        // Setting the drive field also updates txtZeitnahmeLWSicherung.
        f->ZeiteingabeLaufwerk->setText(o);
        EXPECT_EQ(f->txtZeitnahmeLWSicherung->text(), o);
        f->ZeiteingabeSpeichernA->click();
        // Entered while the copy runs; the backup does not block bib entry.
        eingeben("2");  // the entry goes on while the copy is made
        // Waits for the background copy before its result is read from meldung.
        warteAufSicherung();
        EXPECT_TRUE(meldung().startsWith("Fehler: ")) << o.toStdString();
        EXPECT_TRUE(f->ZeiteingabeEingabeStartnummer->isEnabled());
    }
    // One arrival before the loop plus one per failed backup.
    EXPECT_EQ(imDatei().size(), 3);
    f->ZeiteingabeLaufwerk->setText(imOrdner("stick"));
    EXPECT_TRUE(f->labelZeitSpeichernNach->text().endsWith(imOrdner("stick") + " sichern"));
    f->ZeiteingabeSpeichernA->click();
    warteAufSicherung();
    EXPECT_EQ(meldung(), "");
    // A successful backup leaves no message and copies the capture file byte for byte.
    EXPECT_EQ(dateiBytes(imOrdner("stick/lauf.erg")), dateiBytes(laufErg()));
}

}  // namespace
