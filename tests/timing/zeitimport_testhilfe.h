// The main window with a runner grid of a few runners, a work folder, scripted dialogs and a
// set clock, for the tests of the time import and the time-file editor. The row check's class
// and gender steps and the automatic bib are off, so that a row's remark shows what the
// import and the completeness check did.
#pragma once

#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/ProgramState.h"
#include "frame/rahmen_testhilfe.h"
#include "platform/grid/DataGrid.h"
#include "race/FormZeitError.h"
#include "record/Läuferdatensatz.h"
#include "timing/Einlaufzeile.h"
#include "timing/Zeitdatei.h"
#include "timing/Zeitimport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include <initializer_list>

namespace zeitimporttest {

// One runner: the cells a test sets (the rest stays empty).
struct Läufer {
    QString startnummer, strecke, name, jahr, zeit, ak, bike, run, fehler;
    int farbe = 0;
};

class ZeitimportTest : public rahmentest::RahmenTest {
public:
    void SetUp() override {
        RahmenTest::SetUp();
        QDir().mkpath(G().Arbeitsordner);
        SpaltenAnlegen(*f->Grid1);
        f->CheckPrüfungAK->setChecked(false);
        f->CheckPrüfungMWzuordnen->setChecked(false);
        f->CheckAutoStartnummer->setChecked(false);
        f->CheckAutoHinzufuegen->setChecked(false);
        G().Bezugsjahr = 2026;
        vorherigerPlatzAK = setPlatzAKBerechnenHook({});
    }
    void TearDown() override {
        setZeitimportOptionenAbfrage({});
        setPlatzAKBerechnenHook(vorherigerPlatzAK);
        RahmenTest::TearDown();
    }

    DataGrid& grid() { return *f->Grid1; }

    void läuferAnlegen(std::initializer_list<Läufer> läufer) {
        for (const Läufer& l : läufer) {
            const int r = grid().AddRow();
            grid().setCell(r, Sp::startnummer, l.startnummer);
            grid().setCell(r, Sp::strecke, l.strecke);
            grid().setCell(r, Sp::nurstrecke, NurStreckeAus(l.strecke));
            grid().setCell(r, Sp::namevorname, l.name);
            grid().setCell(r, Sp::jahr, l.jahr);
            grid().setCell(r, Sp::zeit, l.zeit);
            grid().setCell(r, Sp::ak, l.ak);
            grid().setCell(r, Sp::bike_time, l.bike);
            grid().setCell(r, Sp::run_time, l.run);
            grid().setCell(r, Sp::fehler, l.fehler);
            grid().setForeColor(r, l.farbe);
        }
    }

    // The row of a bib, wherever the import sorted it.
    int zeile(const QString& bib) {
        for (int r = 1; r <= grid().Rows(); ++r)
            if (grid().Cell(r, Sp::startnummer) == bib) return r;
        ADD_FAILURE() << "keine Zeile mit Startnummer " << bib.toStdString();
        return 0;
    }
    QString zelle(const QString& bib, int spalte) { return grid().Cell(zeile(bib), spalte); }

    // A capture file in the work folder: the header and the lines as given (CR LF each).
    QString dateiSchreiben(const QString& name, const QStringList& zeilen, bool kopf = true) {
        QByteArray bytes;
        if (kopf) bytes += ZeitdateiKopfzeileText().toLatin1() + "\r\n";
        for (const QString& z : zeilen) bytes += z.toLatin1() + "\r\n";
        return bytesSchreiben(name, bytes);
    }
    QString bytesSchreiben(const QString& name, const QByteArray& bytes) {
        const QString pfad = G().Arbeitsordner + name;
        QFile datei(pfad);
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(bytes);
        return pfad;
    }

    // Runs "laden und zuordnen" on the file with the answer Yes to the question.
    void importieren(const QString& pfad) {
        dialoge->expectFileDialog(pfad).expectMsgBox(MsgAnswer::Yes);
        ZeitdateiLaden_Click(*f);
    }

    // The problem list without its header line.
    QStringList hinweise() const {
        QStringList zeilen = G().Fehlermeldungen.split(QStringLiteral("\r\n"));
        if (!zeilen.isEmpty()) zeilen.removeFirst();
        return zeilen;
    }
    // What the error window shows, line by line without its header; empty when it is not open.
    QStringList fehlerfenster() {
        FormZeitError* w = FehlerfensterGeladen(*f);
        if (!w || !w->isVisible()) return {};
        QStringList zeilen = w->txtFehlermanager->toPlainText().split(QLatin1Char('\n'));
        if (!zeilen.isEmpty()) zeilen.removeFirst();
        return zeilen;
    }

    PlatzAKFunktion vorherigerPlatzAK;
};

}  // namespace zeitimporttest
