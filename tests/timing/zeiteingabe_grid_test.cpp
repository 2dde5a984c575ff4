// The time-entry grid's corrections: moving between start groups by the row's own start,
// inserting and deleting with renumbering, editing a cell, the search line; each correction is
// in the capture file at once.
#include "zeitnahme_testhilfe.h"

using namespace zeitnahmetest;

namespace {

class Korrekturen : public ZeitnahmeTest {
protected:
    // A running capture started at 10:00:00 with five arrivals, one a minute.
    void fünfEinläufe() {
        starten();
        for (int i = 1; i <= 5; ++i) {
            uhr.advanceMs(60000);
            eingeben(QString::number(10 + i));
        }
    }
    void klicken(int zeile) { grid().MouseUp(zeile, 1, 1); }
    QStringList spalte(int s) {
        QStringList werte;
        for (int r = 1; r <= grid().Rows(); ++r) werte << zelle(r, s);
        return werte;
    }
    // Second start 10:15:00 (first 10:00:00); bib 250 of the second group arrives at 10:35:00.
    void bib250UmZehnUhrFünfunddreißig() {
        f->chkZweiteStartUhrzeit->setChecked(true);
        f->ZweiteStartUhrzeitMin->setText("15");
        f->ZweiteStartUhrzeitH->setText("10");
        dialoge->expectMsgBox(MsgAnswer::Yes);
        f->ZweiteZeitÜbernehmen->click();
        uhr.advanceMs(35 * 60000);
        eingeben("250");
    }
    void dateiGleichGrid() {
        EXPECT_EQ(imDatei(), ZeiteingabeZeilen(grid()));
    }
};

TEST_F(Korrekturen, InsertBeforeThreeOfFiveRenumbersAndFollowsTheClickedRow) {
    fünfEinläufe();
    klicken(3);
    EXPECT_EQ(G().ZeiteingabeZeile, 3);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->GridZeiteingabeDatenbankZeileEinfügen->click();
    EXPECT_EQ(dialoge->lastCall().prompt, "Soll vor dem 3.Einlauf eine Zeile eingefügt werden?   ");
    EXPECT_EQ(spalte(1), QStringList({"0001", "0002", "0003", "0004", "0005", "0006"}));
    EXPECT_EQ(spalte(2), QStringList({"11", "12", "", "13", "14", "15"}));
    EXPECT_EQ(zelle(3, 3), zelle(2, 3));
    EXPECT_EQ(zelle(3, 4), "Einlauf eingefügt");
    EXPECT_EQ(zelle(3, 5), "10:00:00");
    EXPECT_EQ(G().ZeiteingabeZeile, 4);
    dateiGleichGrid();

    // Before the first: empty time and start.
    klicken(1);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->GridZeiteingabeDatenbankZeileEinfügen->click();
    EXPECT_EQ(zelle(1, 3), "");
    EXPECT_EQ(zelle(1, 5), "");
    dateiGleichGrid();
    // The next arrival is numbered after the inserted rows.
    eingeben("99");
    EXPECT_EQ(zelle(8, 1), "0008");
    dateiGleichGrid();
}

TEST_F(Korrekturen, DeleteRenumbersAndNoChangesNothing) {
    fünfEinläufe();
    klicken(2);
    dialoge->expectMsgBox(MsgAnswer::No);
    f->GridZeiteingabeDatenbankZeileLöschen->click();
    EXPECT_EQ(grid().Rows(), 5);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->GridZeiteingabeDatenbankZeileLöschen->click();
    EXPECT_EQ(dialoge->lastCall().prompt, "Soll der 2.Einlauf gelöscht werden?   ");
    EXPECT_EQ(spalte(1), QStringList({"0001", "0002", "0003", "0004"}));
    EXPECT_EQ(spalte(2), QStringList({"11", "13", "14", "15"}));
    EXPECT_EQ(G().ZeiteingabeZeile, 2);
    dateiGleichGrid();
    QStringList nummern, bibs;
    for (const Einlaufzeile& z : imDatei()) {
        nummern << z.Einlauf;
        bibs << z.StartNr;
    }
    EXPECT_EQ(nummern, QStringList({"0001", "0002", "0003", "0004"}));
    EXPECT_EQ(bibs, QStringList({"11", "13", "14", "15"}));
    // Nothing clicked, or a row beyond the last: nothing happens and nothing is asked.
    G().ZeiteingabeZeile = 0;
    f->GridZeiteingabeDatenbankZeileLöschen->click();
    G().ZeiteingabeZeile = 9;
    f->GridZeiteingabeDatenbankZeileEinfügen->click();
    EXPECT_EQ(grid().Rows(), 4);
}

TEST_F(Korrekturen, MovingBetweenStartGroupsKeepsTheTimeOfDay) {
    starten();  // 10:00:00
    bib250UmZehnUhrFünfunddreißig();
    EXPECT_EQ(zelle(1, 3), "0:20:00,0");
    klicken(1);
    f->GridZeiteingabeDatenbank1Startzeit->click();
    EXPECT_EQ(zelle(1, 3), "0:35:00,0");
    EXPECT_EQ(zelle(1, 4), "1.Startzeit");
    EXPECT_EQ(zelle(1, 5), "10:00:00");
    dateiGleichGrid();
    EXPECT_EQ(imDatei(), (QList<Einlaufzeile>{{"0001", "250", "0:35:00,0", "1.Startzeit", "10:00:00"}}));
    // Pressed again: the row already carries the first start.
    f->GridZeiteingabeDatenbank1Startzeit->click();
    EXPECT_EQ(zelle(1, 3), "0:35:00,0");
    f->GridZeiteingabeDatenbank2Startzeit->click();
    EXPECT_EQ(zelle(1, 3), "0:20:00,0");
    EXPECT_EQ(zelle(1, 4), "2.Startzeit");
    dateiGleichGrid();

    // The second start is corrected afterwards: a move uses the start the row carries, so the
    // arrival keeps its time of day (10:35:00).
    f->ZweiteStartUhrzeitMin->setText("20");
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->ZweiteZeitÜbernehmen->click();
    f->GridZeiteingabeDatenbank2Startzeit->click();
    EXPECT_EQ(zelle(1, 3), "0:15:00,0");
    EXPECT_EQ(zelle(1, 5), "10:20:00");
    f->GridZeiteingabeDatenbank1Startzeit->click();
    EXPECT_EQ(zelle(1, 3), "0:35:00,0");
}

TEST_F(Korrekturen, AnArrivalBeforeTheSecondStartCannotBeMovedToIt) {
    starten();  // 10:00:00
    f->chkZweiteStartUhrzeit->setChecked(true);
    f->ZweiteStartUhrzeitMin->setText("15");
    f->ZweiteStartUhrzeitH->setText("10");
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->ZweiteZeitÜbernehmen->click();
    uhr.advanceMs(5 * 60000);  // 10:05, ten minutes before the second start
    eingeben("5");
    klicken(1);
    dialoge->expectMsgBox(MsgAnswer::OK);
    f->GridZeiteingabeDatenbank2Startzeit->click();
    EXPECT_EQ(dialoge->lastCall().prompt,
              "Der 1.Einlauf liegt vor der Startzeit 10:15:00 und kann ihr nicht zugeordnet werden!   ");
    EXPECT_EQ(dialoge->lastCall().style, MsgStyle::OkOnly + MsgStyle::Exclamation);
    EXPECT_EQ(imDatei(), (QList<Einlaufzeile>{{"0001", "5", "0:05:00,0", "", "10:00:00"}}));
    dateiGleichGrid();
    // At the second start itself the move is taken.
    uhr.advanceMs(10 * 60000);
    eingeben("6");
    klicken(2);
    f->GridZeiteingabeDatenbank2Startzeit->click();
    EXPECT_EQ(zelle(2, 3), "0:00:00,0");
    EXPECT_EQ(zelle(2, 5), "10:15:00");
}

TEST_F(Korrekturen, WholeSecondTimeGetsTheTenthsFormWhenMoved) {
    f->ZeitmessungSekunde->setChecked(true);
    starten();
    bib250UmZehnUhrFünfunddreißig();
    EXPECT_EQ(zelle(1, 3), "00:20:00");
    klicken(1);
    f->GridZeiteingabeDatenbank1Startzeit->click();
    EXPECT_EQ(zelle(1, 3), "0:35:00,0");
}

TEST_F(Korrekturen, EditedCellIsWrittenAndASemicolonCannotShiftFields) {
    fünfEinläufe();
    ASSERT_TRUE(grid().EditCell(2, 4));
    grid().CommitEdit("verletzt; Sani");
    EXPECT_EQ(zelle(2, 4), "verletzt, Sani");
    const QList<Einlaufzeile> datei = imDatei();
    ASSERT_EQ(datei.size(), 5);
    EXPECT_EQ(datei[1].Fehler, "verletzt, Sani");
    EXPECT_EQ(datei[1].StartZeit, "10:00:00");
    EXPECT_TRUE(dateiBytes(laufErg()).contains("0002;12;0:02:00,0;verletzt, Sani;10:00:00\r\n"));
}

TEST_F(Korrekturen, SearchLineSelectsTheFirstEqualRow) {
    fünfEinläufe();
    grid().setSearchColumn(2);
    grid().setSearchText("14");
    EXPECT_EQ(grid().CurrentRow(), 4);
    grid().setSearchText("1*");
    EXPECT_EQ(grid().CurrentRow(), 4);
    grid().setSearchText("77");
    EXPECT_EQ(grid().CurrentRow(), 4);
}

}  // namespace
