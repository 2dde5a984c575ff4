// A stand-in for the program that a test kills at random moments while it works on a capture
// file it did not write itself:
//   zurücklesen <ordner> <runden>: the timing tab reads the work folder's lauf.erg back again
//     and again (each read-back copies an odd file under a dated name and writes it anew);
//   bearbeiten <ordner> <runden>: the time-file editor opens lauf.erg again and again, merges
//     it behind its marked rows, marks them all and writes a dated copy;
//   notfall <ordner> <bis>: the work folder <ordner>/temp is full (the test put a file there), so
//     the capture goes into the emergency file in <ordner>/stick: the timing tab reads back the
//     emergency file it finds (or starts a capture) and records arrivals with bibs 1, 2, ... up
//     to <bis>, each seventh one's remark edited to "Müde" in the grid.
// Each finished round (each arrival) is acknowledged on standard output.
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "platform/grid/DataGrid.h"
#include "timing/FormZeitDateiBearbeiten.h"
#include "timing/Zeitnahme.h"
#include "timing/Zeitnahmezustand.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

bool bestätigen(int runde) {
    char zeile[32];
    const int länge = std::snprintf(zeile, sizeof zeile, "%d\n", runde);
    return ::write(1, zeile, size_t(länge)) == länge;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) return 1;
    const QString art = QString::fromLocal8Bit(argv[1]);
    const QString ordner = QString::fromLocal8Bit(argv[2]);
    const int runden = atoi(argv[3]);
    qputenv("ZARVENTO_HOME", argv[2]);
    ProgrammzustandZurücksetzen();
    G().Arbeitsordner = ordner + QStringLiteral("/");
    const QString pfad = G().Arbeitsordner + QStringLiteral("lauf.erg");
    ScriptedDialogs dialoge;
    dialoge.setUnexpectedHandler({});  // notices are answered OK
    Dialogs::install(&dialoge);
    FormZarvento f;
    ZeitnahmeVerbinden(f);
    f.txtZeitnahmeLWSicherung->setText(ordner);
    if (!bestätigen(0)) return 3;
    if (art == QStringLiteral("zurücklesen")) {
        for (int runde = 1; runde <= runden; ++runde) {
            f.txtZeitnahmeDatei->setText(pfad);
            G().ZeitmessungLäuft = false;
            ZN().schreiber.Vergessen();
            dialoge.expectMsgBox(MsgAnswer::Yes);
            ZeitmessungVorbereiten(f);
            f.Timer1->stop();
            if (!G().ZeitmessungLäuft) return 2;
            if (!bestätigen(runde)) return 3;
        }
    } else if (art == QStringLiteral("notfall")) {
        G().Arbeitsordner = ordner + QStringLiteral("/temp/");
        f.txtZeitnahmeDatei->setText(G().Arbeitsordner + QStringLiteral("lauf.erg"));
        f.txtZeitnahmeLWSicherung->setText(ordner + QStringLiteral("/stick"));
        if (QFileInfo::exists(ordner + QStringLiteral("/stick/notfall_lauf.erg"))) dialoge.expectMsgBox(MsgAnswer::Yes);
        ZeitmessungVorbereiten(f);
        if (!G().ZeitmessungLäuft) ZeiteingabeUhrzeitStart_Click(f);
        f.Timer1->stop();
        DataGrid& grid = *f.GridZeiteingabeDatenbank;
        if (!G().ZeitmessungLäuft || dialoge.pending() > 0) return 2;
        for (int n = grid.Rows() + 1; n <= runden; ++n) {
            f.ZeiteingabeEingabeStartnummer->setText(QString::number(n));
            ZeiteingabeEingabeStartnummer_Enter(f);
            if (grid.Rows() != n) return 2;
            if (n % 7 == 0) {
                grid.setCell(n, 4, QStringLiteral("Müde"));
                GridZeiteingabeDatenbank_AfterEdit(f);
            }
            if (ZN().notfalldatei.isEmpty() || ZN().nurImGrid > 0) return 2;
            if (!bestätigen(n)) return 3;
        }
    } else {
        ZeitdateiBearbeitenAnzeigen(f);
        FormZeitDateiBearbeiten* editor = ZeitdateiEditorGeladen(f);
        if (!editor) return 2;
        for (int runde = 1; runde <= runden; ++runde) {
            dialoge.expectFileDialog(pfad);
            if (editor->sevZeitdateiBearbeiten->Rows() >= 1) dialoge.expectMsgBox(MsgAnswer::Yes);  // keep the marked rows
            editor->ZeitdateiÖffnen();
            dialoge.expectMsgBox(MsgAnswer::Yes);
            editor->ZeitdateiAlleMarkieren_Click();
            if (!editor->ZeitdateiSpeichern()) return 2;
            if (!bestätigen(runde)) return 3;
        }
    }
    Dialogs::install(nullptr);
    return 0;
}
