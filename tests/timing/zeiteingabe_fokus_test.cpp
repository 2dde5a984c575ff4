// After a correction in the time-entry grid the next runner's bib goes into the entry box: the
// window is driven with keys and clicks as the operator works it, and the next bib is typed
// wherever the focus is.
#include "zeitnahme_testhilfe.h"

#include "platform/grid/DataGridView.h"

#include <QApplication>
#include <QTableView>
#include <QtTest/QTest>

using namespace zeitnahmetest;

namespace {

class Fokus : public ZeitnahmeFensterTest {
protected:
    QWidget* fokus() { return QApplication::focusWidget(); }
    QTableView& tabelle() { return *f->GridZeiteingabeDatenbankView->table(); }

    // Types into whatever has the focus, then Enter, and lets the queued work run.
    void tippen(const QString& text) {
        uhr.advanceMs(60000);
        for (QChar c : text) {
            ASSERT_NE(fokus(), nullptr);
            QTest::keyClick(fokus(), c.toLatin1());
        }
        ASSERT_NE(fokus(), nullptr);
        QTest::keyClick(fokus(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // A click on a cell of the time-entry grid (row and column from 1).
    void zelleKlicken(int zeile, int spalte) {
        const QRect r = tabelle().visualRect(grid().index(zeile - 1, spalte - 1));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(tabelle().viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
    void knopfKlicken(QPushButton* knopf) {
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Three arrivals typed into the entry box: 11, 12, 13.
    void dreiEinläufe() {
        starten();
        ASSERT_EQ(fokus(), f->ZeiteingabeEingabeStartnummer);
        for (const char* bib : {"11", "12", "13"}) tippen(bib);
        ASSERT_EQ(grid().Rows(), 3);
    }
    std::string bibs() {
        QStringList werte;
        for (int r = 1; r <= grid().Rows(); ++r) werte << zelle(r, 2);
        return werte.join(QLatin1Char(' ')).toStdString();
    }
    void dateiGleichGrid() { EXPECT_EQ(imDatei(), ZeiteingabeZeilen(grid())); }
};

TEST_F(Fokus, AfterACorrectedBibTheNextBibIsANewArrival) {
    dreiEinläufe();
    // Row 3's bib corrected: click, F2, the new bib, Enter.
    zelleKlicken(3, 2);
    QTest::keyClick(fokus(), Qt::Key_F2);
    QWidget* editor = fokus();
    ASSERT_NE(editor, f->ZeiteingabeEingabeStartnummer);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "330");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(zelle(3, 2).toStdString(), "330");
    EXPECT_EQ(fokus(), f->ZeiteingabeEingabeStartnummer) << "the committed edit gives the entry box the focus";

    // The next runner's bib, typed wherever the focus is.
    tippen("16");
    EXPECT_EQ(bibs(), "11 12 330 16");
    EXPECT_EQ(zelle(4, 1).toStdString(), "0004");
    EXPECT_EQ(f->ZeiteingabeStartnummer->text().toStdString(), "16");
    dateiGleichGrid();
}

TEST_F(Fokus, EveryCorrectionGivesTheEntryBoxTheFocus) {
    dreiEinläufe();
    f->chkZweiteStartUhrzeit->setChecked(true);
    f->ZweiteStartUhrzeitMin->setText("01");
    f->ZweiteStartUhrzeitH->setText("10");
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->ZweiteZeitÜbernehmen->click();

    struct Fall {
        const char* name;
        QPushButton* knopf;
        bool frage;
    };
    const Fall fälle[] = {
        {"in 2.Startzeit", f->GridZeiteingabeDatenbank2Startzeit, false},
        {"in 1.Startzeit", f->GridZeiteingabeDatenbank1Startzeit, false},
        {"Einlauf einfügen", f->GridZeiteingabeDatenbankZeileEinfügen, true},
        {"Einlauf löschen", f->GridZeiteingabeDatenbankZeileLöschen, true},
    };
    int bib = 20;
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        zelleKlicken(2, 2);
        ASSERT_EQ(G().ZeiteingabeZeile, 2);
        if (fall.frage) dialoge->expectMsgBox(MsgAnswer::Yes);
        knopfKlicken(fall.knopf);
        EXPECT_EQ(fokus(), f->ZeiteingabeEingabeStartnummer);
        dateiGleichGrid();
        const int nachKorrektur = grid().Rows();
        tippen(QString::number(++bib));
        ASSERT_EQ(grid().Rows(), nachKorrektur + 1);
        EXPECT_EQ(zelle(grid().Rows(), 2).toStdString(), std::to_string(bib));
        dateiGleichGrid();
    }
    // The row inserted before arrival 2 was deleted again; every bib typed is an arrival.
    EXPECT_EQ(bibs(), "11 12 13 21 22 23 24");

    // Declined, the question leaves the focus in the entry box too.
    zelleKlicken(1, 2);
    dialoge->expectMsgBox(MsgAnswer::No);
    knopfKlicken(f->GridZeiteingabeDatenbankZeileLöschen);
    EXPECT_EQ(fokus(), f->ZeiteingabeEingabeStartnummer);
}

}  // namespace
