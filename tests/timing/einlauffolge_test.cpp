// The two grids of arrivals keep the order in which the runners came in: a click on a column
// header sorts neither, so an insert after it numbers and copies by arrival, and a merge after
// it starts behind the latest confirmed arrival.
#include "kopfklick.h"
#include "zeitnahme_testhilfe.h"

#include "timing/FormZeitDateiBearbeiten.h"

#include <QHeaderView>

using namespace zeitnahmetest;

namespace {

// Fixture that sizes and shows the main window before each test, because kopfKlicken asserts that
// the header it clicks is visible.
class Einlauffolge : public ZeitnahmeTest {
protected:
    void SetUp() override {
        ZeitnahmeTest::SetUp();
        f->resize(1200, 800);
        f->show();
    }
    void TearDown() override {
        // Closes an editor that a test left loaded, after emptying its grid, before the base
        // fixture tears down.
        if (FormZeitDateiBearbeiten* e = ZeitdateiEditorGeladen(*f)) {
            e->sevZeitdateiBearbeiten->ClearRows(false);
            e->close();
        }
        ZeitnahmeTest::TearDown();
    }
    // Values of column s from row 1 down, so comparing lists checks the order the grid shows.
    QStringList spalte(const DataGrid& g, int s) {
        QStringList werte;
        for (int r = 1; r <= g.Rows(); ++r) werte << g.Cell(r, s);
        return werte;
    }
    // Writes a capture file into the work folder (header line, then each line, Latin-1 with CRLF
    // endings) and returns its path; the second test writes it again under the same name to stand
    // for a capture that went on.
    QString erg(const QString& name, const QStringList& zeilen) {
        QByteArray bytes = ZeitdateiKopfzeileText().toLatin1() + "\r\n";
        for (const QString& z : zeilen) bytes += z.toLatin1() + "\r\n";
        const QString pfad = G().Arbeitsordner + name;
        rahmentest::dateiAnlegen(pfad, bytes);
        return pfad;
    }
};

TEST_F(Einlauffolge, AHeaderClickInTheTimeEntryGridThenAnInsertKeepsArrivalOrder) {
    starten();  // 10:00:00
    // Bibs 30, 10, 20 arrive one minute apart, at 0:01:00, 0:02:00 and 0:03:00, so arrival order
    // differs from bib order.
    for (const char* bib : {"30", "10", "20"}) {
        uhr.advanceMs(60000);
        eingeben(bib);
    }
    kopfKlicken(*f->GridZeiteingabeDatenbankView, 2);  // "Startnummer"
    EXPECT_EQ(spalte(grid(), 2), QStringList({"30", "10", "20"})) << "the click sorts nothing";

    // Selecting row 3 (bib 20) makes the insert go before it; the Yes answers the insert's
    // confirmation.
    grid().MouseUp(3, 1, 1);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->GridZeiteingabeDatenbankZeileEinfügen->click();
    EXPECT_EQ(spalte(grid(), 1), QStringList({"0001", "0002", "0003", "0004"}));
    EXPECT_EQ(spalte(grid(), 2), QStringList({"30", "10", "", "20"}));
    // Row 3 takes row 2's time, 0:02:00,0, while bib 20 moves to row 4 as 0004 and keeps
    // 0:03:00,0.
    EXPECT_EQ(zelle(3, 3), "0:02:00,0") << "the inserted arrival copies the one before it in time";
    const QList<Einlaufzeile> datei = imDatei();
    ASSERT_EQ(datei.size(), 4);
    EXPECT_EQ(datei[0], (Einlaufzeile{"0001", "30", "0:01:00,0", "", "10:00:00"}));
    EXPECT_EQ(datei[3], (Einlaufzeile{"0004", "20", "0:03:00,0", "", "10:00:00"}));
}

TEST_F(Einlauffolge, AHeaderClickInTheEditorThenAMergeAddsEveryArrivalOnce) {
    ZeitdateiBearbeitenAnzeigen(*f);
    FormZeitDateiBearbeiten* e = ZeitdateiEditorGeladen(*f);
    ASSERT_NE(e, nullptr);
    DataGrid& eg = *e->sevZeitdateiBearbeiten;
    const QString pfad = erg("lauf.erg", {"0001;30;0:10:00,0;;10:00:00", "0002;10;0:11:00,0;;10:00:00",
                                          "0003;20;0:12:00,0;;10:00:00"});
    dialoge->expectFileDialog(pfad);
    e->ZeitdateiÖffnen();
    // The Yes confirms marking every row; these marked rows are what the later merge appends
    // behind.
    dialoge->expectMsgBox(MsgAnswer::Yes);
    e->ZeitdateiAlleMarkieren->click();

    // In the editor, column 2 holds the arrival number and column 3 the bib.
    kopfKlicken(*e->sevZeitdateiBearbeitenView, 3);  // "Startnummer"
    EXPECT_EQ(spalte(eg, 3), QStringList({"30", "10", "20"})) << "the click sorts nothing";

    // The capture went on; the file is opened again and merged behind the confirmed arrivals.
    erg("lauf.erg", {"0001;30;0:10:00,0;;10:00:00", "0002;10;0:11:00,0;;10:00:00", "0003;20;0:12:00,0;;10:00:00",
                     "0004;40;0:13:00,0;;10:00:00"});
    // The Yes keeps the marked rows, so of the four lines only 0004 with bib 40 is added, behind
    // 0003.
    dialoge->expectFileDialog(pfad).expectMsgBox(MsgAnswer::Yes);
    e->ZeitdateiÖffnen();
    EXPECT_EQ(spalte(eg, 3), QStringList({"30", "10", "20", "40"}));
    EXPECT_EQ(spalte(eg, 2), QStringList({"0001", "0002", "0003", "0004"}));
}

}  // namespace
