// Arrival numbers after a read-back, in the real window: the timing tab is opened by a click on
// its tab, the old capture file is read back, and the next bibs are typed into the entry box
// with Enter. Whatever the file held (a line passed over, a NUL block a crash left, a gap in its
// numbers), no arrival number may be given twice: every new arrival is numbered after the
// highest number the capture holds, in the grid and in the file alike.
#include "zeitnahme_testhilfe.h"

#include "support/Fenstersystem.h"

#include <QApplication>
#include <QTabBar>
#include <QtTest/QTest>

#include <set>

using namespace zeitnahmetest;

namespace {

QByteArray einlauf(int nummer, const QByteArray& bib, int minute) {
    return EinlaufNummerText(nummer).toLatin1() + ';' + bib + ";0:" + QByteArray::number(minute) + ":00,0;;09:00:00";
}

class Einlaufnummern : public ZeitnahmeFensterTest {
protected:
    // The click on the tab "Zeitnahme", coming from the runner tab, as the operator gives it.
    void tabKlicken() {
        {
            const QSignalBlocker sperre(f->sevTabStrip1);
            f->sevTabStrip1->setCurrentIndex(0);
        }
        QTabBar* leiste = f->sevTabStrip1->tabBar();
        // The pointer comes from elsewhere, as the operator's does: without the move, two clicks
        // on the tab faster than any operator's would be taken for a double click.
        QWindow* fenster = fenstersystem::fensterVon(leiste);
        QWindowSystemInterface::handleMouseEvent<fenstersystem::Einreihen>(
            fenster, QPointF(1, 1), QPointF(f->mapToGlobal(QPoint(1, 1))), Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
        fenstersystem::klickEinreihen(leiste, leiste->tabRect(1).center());
        ASSERT_TRUE(fenstersystem::zustellen());
        ASSERT_EQ(f->sevTabStrip1->currentIndex(), 1);
    }
    // A bib typed into whatever has the focus, then Enter.
    void tippen(const QString& bib) {
        uhr.advanceMs(60000);
        ASSERT_EQ(QApplication::focusWidget(), f->ZeiteingabeEingabeStartnummer);
        ASSERT_TRUE(fenstersystem::tippen(f.get(), bib + QLatin1Char('\r')));
    }
    // The arrival numbers the grid shows, in its order: "0001 0003 0004".
    std::string nummern() {
        QStringList werte;
        for (int r = 1; r <= grid().Rows(); ++r) werte << zelle(r, 1);
        return werte.join(QLatin1Char(' ')).toStdString();
    }
};

// The read-back keeps the file's numbers; the next arrivals follow the highest one held, also
// one that only a line passed over named.
TEST_F(Einlaufnummern, NewArrivalsAreNumberedAfterTheHighestNumberTheCaptureHolds) {
    const QByteArray langeBib(2 * 1024 * 1024, '7');
    const QByteArray nulBlock(2 * 1024 * 1024, '\0');
    const struct {
        const char* name;
        QByteArray bytes;
        bool hinweis;               // the read-back says what it found odd
        const char* zurückgelesen;  // the numbers read back
        const char* danach;         // the numbers of the two arrivals typed next
    } fälle[] = {
        {"Startnummer 2 MiB lang",
         dateiMit({einlauf(1, "11", 1), "0002;" + langeBib + ";0:02:00,0;;09:00:00", einlauf(3, "13", 3),
                   einlauf(4, "14", 4)}),
         true, "0001 0003 0004", "0005 0006"},
        // The arrival after the NUL block is read as after a short one.
        {"2 MiB NUL vor dem Einlauf",
         dateiMit({einlauf(1, "11", 1), einlauf(2, "12", 2), nulBlock + einlauf(3, "13", 3), einlauf(4, "14", 4)}), true,
         "0001 0002 0003 0004", "0005 0006"},
        {"Luecke in den Nummern", dateiMit({einlauf(1, "11", 1), einlauf(3, "13", 3), einlauf(4, "14", 4)}), false,
         "0001 0003 0004", "0005 0006"},
        {"Luecke am Anfang", dateiMit({einlauf(7, "11", 1), einlauf(8, "13", 3)}), false, "0007 0008",
         "0009 0010"},
        // The last arrival's line is passed over: its number stays its own.
        {"letzte Zeile zu lang",
         dateiMit({einlauf(1, "11", 1), einlauf(2, "12", 2), "0003;13;0:03:00,0;" + langeBib + ";09:00:00"}), true,
         "0001 0002", "0004 0005"},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        rahmentest::dateiAnlegen(laufErg(), fall.bytes);
        uhr.set(QDateTime(QDate(2026, 6, 13), QTime(9, 20, 0)));
        dialoge->expectMsgBox(MsgAnswer::Yes);  // read the file back
        if (fall.hinweis) dialoge->expectMsgBox(MsgAnswer::OK);
        tabKlicken();
        ASSERT_TRUE(G().ZeitmessungLäuft);
        EXPECT_EQ(nummern(), fall.zurückgelesen);
        const QString nächste = QString::fromLatin1(fall.danach).left(4);
        if (fall.hinweis) {
            // Said where the numbers jump: after a number a line passed over held.
            const QString hinweis = dialoge->lastCall().prompt;
            EXPECT_EQ(hinweis.contains(QStringLiteral("Neue Einläufe werden ab %1 nummeriert").arg(nächste)),
                      nächste.toInt() > grid().Rows() + 1)
                << hinweis.toStdString();
        }

        tippen("16");
        tippen("17");
        EXPECT_EQ(nummern(), std::string(fall.zurückgelesen) + ' ' + fall.danach);
        EXPECT_EQ(zelle(grid().Rows() - 1, 2), "16");
        EXPECT_EQ(zelle(grid().Rows(), 2), "17");
        EXPECT_EQ(f->ZeiteingabeEinlauf->text(), QString::number(nächste.toInt() + 1));
        // The file holds what the grid shows, every number once.
        const QList<Einlaufzeile> datei = imDatei();
        EXPECT_EQ(datei, ZeiteingabeZeilen(grid()));
        std::set<int> gesehen;
        for (const Einlaufzeile& z : datei) EXPECT_TRUE(gesehen.insert(z.Einlauf.toInt()).second) << z.Einlauf.toStdString();

        // Ended without a backup; the file goes to its ".bak" name, the dated copy away.
        dialoge->expectMsgBox(MsgAnswer::Yes);
        dialoge->expectMsgBox(MsgAnswer::No);
        dialoge->expectMsgBox(MsgAnswer::No);
        f->ZeiteingabeEnde->click();
        ASSERT_FALSE(G().ZeitmessungLäuft);
        for (const QString& kopie : QDir(G().Arbeitsordner).entryList({"lauf.erg_*.erg", "lauf.erg.bak"}))
            QFile::remove(G().Arbeitsordner + kopie);
    }
}

// Corrections in the time-entry grid after such a read-back: a number typed into the arrival
// column is one the capture holds; an inserted arrival numbers every row anew, and the next
// arrival follows the last row.
TEST_F(Einlaufnummern, CorrectionsInTheGridLeaveNoNumberTwice) {
    rahmentest::dateiAnlegen(laufErg(), dateiMit({einlauf(1, "11", 1), einlauf(2, "12", 2)}));
    uhr.set(QDateTime(QDate(2026, 6, 13), QTime(9, 20, 0)));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    tabKlicken();
    ASSERT_EQ(nummern(), "0001 0002");

    ASSERT_TRUE(grid().EditCell(1, 1));
    grid().CommitEdit("0003");
    tippen("16");
    EXPECT_EQ(nummern(), "0003 0002 0004");

    grid().MouseUp(2, 1, 1);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    f->GridZeiteingabeDatenbankZeileEinfügen->click();
    EXPECT_EQ(nummern(), "0001 0002 0003 0004");
    tippen("17");
    EXPECT_EQ(nummern(), "0001 0002 0003 0004 0005");
    EXPECT_EQ(imDatei(), ZeiteingabeZeilen(grid()));
}

// Killed and started again: the capture read back from its file goes on after its highest
// number, also when the arrival with the highest number was passed over as a torn last line.
TEST_F(Einlaufnummern, AfterAKillTheNumbersGoOnAfterTheTornLastArrival) {
    rahmentest::dateiAnlegen(laufErg(), dateiMit({einlauf(1, "11", 1), einlauf(2, "9001", 2)}) + "0003;9002;0:03:0");
    uhr.set(QDateTime(QDate(2026, 6, 13), QTime(9, 20, 0)));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    dialoge->expectMsgBox(MsgAnswer::OK);
    tabKlicken();
    ASSERT_EQ(nummern(), "0001 0002");
    // An empty Enter: a provisional bib above the one the torn line gave out.
    tippen("");
    EXPECT_EQ(nummern(), "0001 0002 0004");
    EXPECT_EQ(zelle(3, 2), "9003");

    neustarten();
    f->resize(1200, 800);
    f->show();
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    dialoge->expectMsgBox(MsgAnswer::Yes);
    tabKlicken();
    ASSERT_EQ(nummern(), "0001 0002 0004");
    tippen("18");
    EXPECT_EQ(nummern(), "0001 0002 0004 0005");
    EXPECT_EQ(imDatei(), ZeiteingabeZeilen(grid()));
}

}  // namespace
