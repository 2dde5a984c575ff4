// The main window with the runner grid's handlers connected: courses 10km (bibs 1-200) and
// 5km (201-400), the class and gender steps on, no automatic saving and no optional questions,
// and a few helpers to fill and read the grid.
#pragma once

#include "LeseFixture.h"

#include "database/Ansichtsoptionen.h"
#include "database/DatenEntfernen.h"
#include "database/Duathlonansicht.h"
#include "database/Grid1Ereignisse.h"
#include "database/Grid1Kontextmenü.h"
#include "database/Suche.h"
#include "database/Zwischenablage.h"
#include "platform/grid/DataGridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QtTest/QTest>

namespace grid1test {

class Grid1Fixture : public lesetest::LeseFixture {
protected:
    void SetUp() override {
        LeseFixture::SetUp();
        Grid1SpaltenAnlegen(f);
        AnzeigeNachEinlesen(*f.Grid1);
        const char* läufe[][3] = {{"10km", "1", "200"}, {"5km", "201", "400"}};
        for (size_t k = 1; k <= 2; ++k) {
            f.txtHauptlauf[k]->setText(QString::fromLatin1(läufe[k - 1][0]));
            f.txtHauptlaufFestVonStartnummer[k]->setText(QString::fromLatin1(läufe[k - 1][1]));
            f.txtHauptlaufBisStartnummer[k]->setText(QString::fromLatin1(läufe[k - 1][2]));
            f.txtHauptlaufVonStartnummer[k]->setText(QStringLiteral("0"));
        }
        for (size_t k = 3; k <= 4; ++k)
            f.txtHauptlauf[k]->clear();
        f.CheckPrüfungAK->setChecked(true);
        f.CheckPrüfungMWzuordnen->setChecked(true);
        f.CheckAutomSpeichernDatenbank->setChecked(false);
        f.CheckAddNewSpeichern->setChecked(false);
        f.CheckUpdateSpeichern->setChecked(false);
        verbindeGrid1Handler(f);
        verbindeKontextmenü(f);
        verbindeSuche(f);
        verbindeAnsichtsoptionen(f);
        verbindeDuathlonansicht(f);
        verbindeDatenEntfernen(f);
        verbindeZwischenablage(f);
    }

    // Appends a row from "cell=value" pairs by key.
    int zeile(std::initializer_list<std::pair<const char*, const char*>> zellen) {
        const int r = f.Grid1->AddRow();
        for (const auto& [key, text] : zellen)
            f.Grid1->setCell(r, QString::fromLatin1(key), QString::fromUtf8(text));
        return r;
    }
    QString zelle(int r, int spalte) const { return f.Grid1->Cell(r, spalte); }

    // Shows the window as the user sees it, active, so that focus and mouse work.
    void zeigen() {
        f.resize(1400, 950);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QApplication::processEvents();
    }
    QTableView* tabelle() const { return f.Grid1View->table(); }
    QPoint mitte(int r, int spalte) const {
        return tabelle()->visualRect(f.Grid1->index(r - 1, spalte - 1)).center();
    }
    void klick(int r, int spalte, Qt::KeyboardModifiers mod = {}) {
        QTest::mouseClick(tabelle()->viewport(), Qt::LeftButton, mod, mitte(r, spalte));
        QApplication::processEvents();
    }
    void doppelklick(int r, int spalte) {
        QTest::mouseDClick(tabelle()->viewport(), Qt::LeftButton, {}, mitte(r, spalte));
        QApplication::processEvents();
    }
    // Types a text into a widget key by key; letters beyond ASCII come as the keyboard sends them.
    static void tippen(QWidget* w, const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(w, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    QWidget* fokus() const { return QApplication::focusWidget(); }
    // Clicks the new line's editor of a column and types into it.
    void inNeueZeileTippen(int spalte, const QString& text) {
        QWidget* editor = f.Grid1View->newRowEditor(spalte);
        QTest::mouseClick(editor, Qt::LeftButton);
        tippen(editor, text);
    }
};

} // namespace grid1test
