// The time-file editor opened beside the main window of the time import's tests, with its
// grid's columns read as lists, for the tests of the editor.
#pragma once

#include "timing/zeitimport_testhilfe.h"

#include "platform/grid/DataGrid.h"
#include "timing/FormZeitDateiBearbeiten.h"

namespace editortest {

using namespace zeitimporttest;

// Opens the time-file editor beside the import test's main window for each test and reads its grid
// back as lists. SetUp shows the window, opens the editor and fails the test when no editor is
// loaded; TearDown clears the grid and closes the editor if one is still open. Spalte numbers the
// grid columns that spalte reads, and rows count from 1.
enum Spalte { IO = 1, Einlauf = 2, Startnummer = 3, Zeit = 4, Fehler = 5, Startzeit = 6 };

class EditorTest : public ZeitimportTest {
public:
    void SetUp() override {
        ZeitimportTest::SetUp();
        f->show();
        ZeitdateiBearbeitenAnzeigen(*f);
        e = ZeitdateiEditorGeladen(*f);
        ASSERT_NE(e, nullptr);
    }
    void TearDown() override {
        if (FormZeitDateiBearbeiten* offen = ZeitdateiEditorGeladen(*f)) {
            offen->sevZeitdateiBearbeiten->ClearRows(false);
            offen->close();
        }
        ZeitimportTest::TearDown();
    }
    DataGrid& eg() { return *e->sevZeitdateiBearbeiten; }
    QStringList spalte(int s) {
        QStringList werte;
        // Rows count from 1, so r runs up to and including Rows().
        for (int r = 1; r <= eg().Rows(); ++r) werte << eg().Cell(r, s);
        return werte;
    }
    QList<bool> marken() {
        QList<bool> m;
        for (int r = 1; r <= eg().Rows(); ++r) m << eg().CheckState(r);
        return m;
    }
    // Both expectations are queued before ZeitdateiÖffnen is called; a negative frage queues no
    // message box.
    void öffnen(const QString& pfad, int frage = -1) {
        dialoge->expectFileDialog(pfad);
        if (frage >= 0) dialoge->expectMsgBox(frage);
        e->ZeitdateiÖffnen();
    }
    FormZeitDateiBearbeiten* e = nullptr;
};

// Arrivals 0001 to 0003 with bibs 1 to 3, times 0:40:00 to 0:42:00 and start time 10:00:00.
const QStringList dreiEinläufe = {"0001;1;0:40:00,0;;10:00:00", "0002;2;0:41:00,0;;10:00:00",
                                  "0003;3;0:42:00,0;;10:00:00"};

}  // namespace editortest
