// The main window with the timing tab wired, a work folder in a temporary program folder, a
// set clock and scripted dialogs: a capture can be prepared, started and fed bibs as the
// operator would.
#pragma once

#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/ProgramState.h"
#include "frame/Tabwechsel.h"
#include "frame/Vorgaben.h"
#include "frame/rahmen_testhilfe.h"
#include "platform/grid/DataGrid.h"
#include "timing/Notfalldatei.h"
#include "timing/Zeitdatei.h"
#include "timing/Zeitnahme.h"
#include "timing/Zeitnahmezustand.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

namespace zeitnahmetest {

// A capture file: the header, then the lines, CR LF after each.
inline QByteArray dateiMit(std::initializer_list<QByteArray> zeilen) {
    QByteArray b = ZeitdateiKopfzeileText().toLatin1() + "\r\n";
    for (const QByteArray& z : zeilen) b += z + "\r\n";
    return b;
}

// An emergency file as the program writes it: the header naming its capture, then the lines.
inline QByteArray notfallMit(const Erfassungskennung& kennung, std::initializer_list<QByteArray> zeilen) {
    QByteArray b = NotfallKopfzeileText(kennung).toLatin1() + "\r\n";
    for (const QByteArray& z : zeilen) b += z + "\r\n";
    return b;
}

// What a new process of the program knows of the timing tab: nothing.
inline void ZeitnahmeVergessen() {
    ZN().schreiber.Vergessen();
    ZN().notfallSchreiber.Vergessen();
    ZN().bezugGesetzt = false;
    ZN().zeitdateiMeldung.clear();
    ZN().sicherungsMeldung.clear();
    ZN().dateiRückstand = false;
    ZN().nurImGrid = 0;
    ZN().kennung = {};
    ZN().notfalldatei.clear();
    ZN().notfallHinweis.clear();
}

class ZeitnahmeTest : public rahmentest::RahmenTest {
protected:
    void SetUp() override {
        RahmenTest::SetUp();
        QDir().mkpath(G().Arbeitsordner);
        fensterEinrichten();
        uhr.set(QDateTime(QDate(2026, 6, 13), QTime(10, 0, 0)));
    }
    void fensterEinrichten() {
        f->txtOptionen->setText(imOrdner("Zarvento.ini"));
        setProgrammvorgabenGeladen(*f, true);
        setVornamenlisteGeladen(*f, true);
        gültigePfade(laufErg());
        QDir().mkpath(imOrdner("stick"));
        f->txtZeitnahmeLWSicherung->setText(imOrdner("stick"));
        verbindeTabwechsel(*f);
        ZeitnahmeVerbinden(*f);
    }
    void TearDown() override {
        warteAufSicherung();
        zustandVergessen();
        RahmenTest::TearDown();
    }
    void zustandVergessen() { ZeitnahmeVergessen(); }
    // The program is killed (nothing of it runs on, nothing is written at its end) and started
    // again with the same folders and settings.
    void neustarten() {
        f.reset();
        zustandVergessen();
        ProgrammzustandZurücksetzen();
        G().Arbeitsordner = home.path() + QStringLiteral("/temp/");
        f = std::make_unique<FormZarvento>();
        fensterEinrichten();
    }
    // The capture file's folder becomes unwritable (a file where the folder was), or writable
    // again: a full disk as far as the capture file is concerned.
    void platteVoll(bool voll) {
        const QString ordner = G().Arbeitsordner.chopped(1);
        if (voll) {
            ASSERT_TRUE(QDir().rename(ordner, ordner + "_weg"));
            rahmentest::dateiAnlegen(ordner);
        } else {
            ASSERT_TRUE(QFile::remove(ordner));
            ASSERT_TRUE(QDir().rename(ordner + "_weg", ordner));
        }
    }
    QString notfall() const { return imOrdner("stick/notfall_lauf.erg"); }

    QString laufErg() const { return G().Arbeitsordner + QStringLiteral("lauf.erg"); }

    // Opens the timing tab (coming from the runner tab).
    void zeitnahmeÖffnen() {
        if (f->sevTabStrip1->currentIndex() == 1) {
            const QSignalBlocker sperre(f->sevTabStrip1);
            f->sevTabStrip1->setCurrentIndex(0);
        }
        f->sevTabStrip1->setCurrentIndex(1);
    }
    void starten() {
        zeitnahmeÖffnen();
        f->ZeiteingabeUhrzeitStart->click();
        ASSERT_TRUE(G().ZeitmessungLäuft);
    }
    // The file of an earlier capture with these arrivals is found at 9:20 when the tab opens,
    // and read back.
    void alteDateiZurücklesen(std::initializer_list<QByteArray> zeilen) {
        rahmentest::dateiAnlegen(laufErg(), dateiMit(zeilen));
        uhr.set(QDateTime(QDate(2026, 6, 13), QTime(9, 20, 0)));
        dialoge->expectMsgBox(MsgAnswer::Yes);
        zeitnahmeÖffnen();
    }
    // Types a bib and presses Enter.
    void eingeben(const QString& bib) {
        f->ZeiteingabeEingabeStartnummer->setText(bib);
        emit f->ZeiteingabeEingabeStartnummer->returnPressed();
    }
    DataGrid& grid() { return *f->GridZeiteingabeDatenbank; }
    QString zelle(int zeile, int spalte) { return grid().Cell(zeile, spalte); }
    QList<Einlaufzeile> imDatei() { return ZeitdateiLesen(laufErg()).zeilen; }
    QString meldung() const { return f->lblZeitnahmeMeldung->text(); }

    void warteAufSicherung() {
        QElapsedTimer t;
        t.start();
        while (ZN().sicherungenLaufend > 0 && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

// The main window shown and active, for tests that type and click through the window system.
class ZeitnahmeFensterTest : public ZeitnahmeTest {
protected:
    void SetUp() override {
        ZeitnahmeTest::SetUp();
        f->resize(1200, 800);
        f->show();
        QApplication::setActiveWindow(f.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
};

}  // namespace zeitnahmetest
