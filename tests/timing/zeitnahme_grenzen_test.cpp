// Edges of a capture that ordinary race days reach: provisional bibs after a read-back of high
// bibs, the editor's hand-over while a capture's end stopped half-way, and the repeated-bib
// warning following every change of the time-entry grid.
#include "zeitnahme_testhilfe.h"

#include "timing/FormZeitDateiBearbeiten.h"

#include <QPushButton>
#include <QTabBar>

using namespace zeitnahmetest;

namespace {

class Grenzen : public ZeitnahmeTest {
protected:
    void TearDown() override {
        if (FormZeitDateiBearbeiten* e = ZeitdateiEditorGeladen(*f)) {
            e->sevZeitdateiBearbeiten->ClearRows(false);
            e->close();
        }
        ZeitnahmeTest::TearDown();
    }
    // The arrival number the repeated-bib warning shows for a typed bib, "" when none.
    QString doppeltBei(const QString& eingabe) {
        f->ZeiteingabeEingabeStartnummer->clear();
        f->ZeiteingabeEingabeStartnummer->setText(eingabe);
        EXPECT_EQ(G().StartnummerDoppelt, !f->ZeiteingabeEinlaufDoppelt->text().isEmpty());
        return f->ZeiteingabeEinlaufDoppelt->text();
    }
};

TEST_F(Grenzen, ProvisionalBibsStayUniqueAfterAReadBackOfBibsAbove32767) {
    alteDateiZurücklesen({"0001;12;0:10:00,0;;09:00:00", "0002;32770;0:11:00,0;;09:00:00",
                          "0003;99999999999999999999;0:12:00,0;;09:00:00"});
    ASSERT_TRUE(G().ZeitmessungLäuft);
    for (int i = 0; i < 3; ++i) {
        uhr.advanceMs(1000);
        eingeben("");
    }
    EXPECT_EQ(zelle(4, 2), "32771");
    EXPECT_EQ(zelle(5, 2), "32772");
    EXPECT_EQ(zelle(6, 2), "32773");
    // A repeated bib is announced with the next one.
    EXPECT_EQ(doppeltBei("12"), "0001");
    EXPECT_EQ(f->ZeiteingabeEinlaufDoppeltneu->text(), "32774");
    uhr.advanceMs(1000);
    eingeben("12");
    EXPECT_EQ(zelle(7, 2), "32774");
}

TEST_F(Grenzen, TheEditorsHandOverIsRefusedWhileAHalfEndedCaptureHoldsTheProgram) {
    f->show();
    ZeitdateiBearbeitenAnzeigen(*f);  // opened before the capture locks the tool bars
    FormZeitDateiBearbeiten* e = ZeitdateiEditorGeladen(*f);
    ASSERT_NE(e, nullptr);
    const QString alt = imOrdner("alt.erg");
    rahmentest::dateiAnlegen(alt, dateiMit({"0001;1;0:10:00,0;;09:00:00"}));
    dialoge->expectFileDialog(alt);
    e->ZeitdateiÖffnen();
    e->sevZeitdateiBearbeiten->setCheckState(1, true);

    starten();
    eingeben("7");
    // The end stops half-way: the backup folder cannot be made.
    rahmentest::dateiAnlegen(imOrdner("eineDatei"));
    f->txtZeitnahmeLWSicherung->setText(imOrdner("eineDatei/stick"));
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    f->ZeiteingabeEnde->click();
    ASSERT_FALSE(G().ZeitmessungLäuft);
    ASSERT_TRUE(f->ZeiteingabeEnde->isEnabled());

    dialoge->expectMsgBox(MsgAnswer::OK);
    e->ZeitdatenEinlesenNach->click();
    EXPECT_TRUE(dialoge->lastCall().prompt.startsWith("Zarvento ist noch mit einer anderen Aufgabe beschäftigt"));
    EXPECT_TRUE(G().ZeitdateiKopie.isEmpty()) << "nothing handed over";
    EXPECT_EQ(f->sevTabStrip1->currentIndex(), 1) << "the program stays on the timing tab";
    EXPECT_TRUE(f->ZeiteingabeEnde->isEnabled()) << "where the end can be completed";

    // Completed, the capture lets go and the hand-over goes to the import.
    f->txtZeitnahmeLWSicherung->setText(imOrdner("stick"));
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::No);
    f->ZeiteingabeEnde->click();
    dialoge->expectMsgBox(MsgAnswer::OK);
    e->ZeitdatenEinlesenNach->click();
    EXPECT_TRUE(dialoge->lastCall().prompt.startsWith("Es wurde noch keine Laufveranstaltung eingerichtet!"));
}

TEST_F(Grenzen, TheRepeatedBibWarningFollowsEveryChangeOfTheGrid) {
    starten();
    for (const char* bib : {"11", "12", "13"}) {
        uhr.advanceMs(1000);
        eingeben(bib);
    }
    EXPECT_EQ(doppeltBei("12"), "0002");
    EXPECT_EQ(doppeltBei("012"), "0002") << "compared by number";
    EXPECT_EQ(doppeltBei("14"), "");

    // A bib corrected in the grid.
    grid().setCell(2, 2, "15");
    GridZeiteingabeDatenbank_AfterEdit(*f);
    EXPECT_EQ(doppeltBei("12"), "");
    EXPECT_EQ(doppeltBei("15"), "0002");

    // An arrival inserted before the first: its empty bib is what a text without a number repeats.
    EXPECT_EQ(doppeltBei("abc"), "");
    grid().MouseUp(1, 1, 1);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->GridZeiteingabeDatenbankZeileEinfügen->click();
    EXPECT_EQ(doppeltBei("abc"), "0001");
    EXPECT_EQ(doppeltBei("15"), "0003");

    // Deleted again, and a new arrival behind the others.
    grid().MouseUp(1, 1, 1);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->GridZeiteingabeDatenbankZeileLöschen->click();
    EXPECT_EQ(doppeltBei("abc"), "");
    EXPECT_EQ(doppeltBei("15"), "0002");
    uhr.advanceMs(1000);
    eingeben("12");
    EXPECT_EQ(doppeltBei("12"), "0004");
    uhr.advanceMs(1000);
    eingeben("11");  // a repeat: recorded under a provisional bib
    EXPECT_EQ(zelle(5, 2), "9001");
    EXPECT_EQ(doppeltBei("9001"), "0005");
    EXPECT_EQ(doppeltBei("11"), "0001") << "the first arrival of a bib is named";

    // A new capture starts with an empty grid.
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::No).expectMsgBox(MsgAnswer::No);
    f->ZeiteingabeEnde->click();
    f->ZeiteingabeUhrzeitStart->click();
    EXPECT_EQ(doppeltBei("11"), "");
}

}  // namespace
