#include "database/DatenbankÖffnen.h"

#include "database/DatenbankEinlesen.h"
#include "database/DatenbankSpeichern.h"
#include "record/Läuferdatensatz.h"
#include "database/Vereinsliste.h"
#include "frame/BusyScope.h"
#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/ProgramState.h"
#include "frame/Vorgaben.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridView.h"
#include "race/StartnummernTimer.h"
#include "race/Vornamen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>

namespace {

enum Öffnungsart { ArtCsv = 1, ArtVorgaben = 2, ArtVornamen = 3, ArtZarvento = 4 };

const QString Titel = QStringLiteral("Zarvento");

int frage(const QString& text) {
    return MsgBox(text, MsgStyle::YesNo + MsgStyle::Question, Titel);
}

QString dateiname(const QString& pfad) {
    return pfad.mid(pfad.lastIndexOf(QLatin1Char('/')) + 1);
}

// The save offer before a grid with rows is emptied; Yes opens the save dialog, whose outcome
// does not change what follows.
void sichernAnbieten(FormZarvento& f, const QString& frageText) {
    if (frage(frageText) == MsgAnswer::Yes)
        DatenbankSpeichernUnter(f);
}

void zählerZurücksetzen() {
    G().Fehleranzahl = 0;
    G().AnzahlenZurücksetzen();
}

// How a kind of file was taken.
enum class Ausgang {
    Geladen,       // read and taken over
    Nein,          // a question answered No: nothing read
    NichtGeladen,  // refused or unreadable, reported: nothing taken over
};

// The open command's hold on the window: tool bars, data frame and tab strip disabled from
// the start, as one operation of the busy pattern, so that nothing the command runs (the
// reader, the race file it loads, the bib computation) hands them back before the command
// ends. The destructor gives them back on every way out (unless the command runs inside
// another operation, which then does), and runs the closing steps unless the command ended
// before a file was chosen.
class Öffnungsrahmen {
public:
    explicit Öffnungsrahmen(FormZarvento& f)
        : f_(f), panel2Vorher_(f.Statusfeld(2)), vorgang_(ersterTab(f), OperationScope::AllControls) {
        f_.setStatusfeld(2, QStringLiteral("  "));
        pumpEventsNow();
    }
    ~Öffnungsrahmen() {
        if (!abgebrochenOhneDatei_) {
            f_.CheckAutoHinzufuegen->setChecked(false);
            // "geladen" only names a file that is loaded: after a refused file, or a Cancel
            // with no file loaded before, the panel shows again what it showed before.
            if (ausgang_ == Ausgang::NichtGeladen || G().GewählteDatei.isEmpty())
                f_.setStatusfeld(2, panel2Vorher_);
            else if (ausgang_ != Ausgang::Nein)
                f_.setStatusfeld(2, QStringLiteral("Datei ") + dateiname(G().GewählteDatei) + QStringLiteral(" geladen  "));
            // Still inside the operation: the events let run here start no command.
            pumpEventsNow();
        }
        vorgang_.end();
        f_.Grid1View->setFocus();
    }
    Öffnungsrahmen(const Öffnungsrahmen&) = delete;
    Öffnungsrahmen& operator=(const Öffnungsrahmen&) = delete;

    // No file to open (a missing file): only the controls are given back.
    void ohneDatei() { abgebrochenOhneDatei_ = true; }
    // A No leaves status panel 2 blank; a refused file leaves it as before the command.
    void ausgang(Ausgang a) { ausgang_ = a; }

private:
    // The first tab is selected before the tab strip is disabled.
    static FormZarvento& ersterTab(FormZarvento& f) {
        f.sevTabStrip1->setCurrentIndex(0);
        return f;
    }

    FormZarvento& f_;
    const QString panel2Vorher_;
    OperationScope vorgang_;
    bool abgebrochenOhneDatei_ = false;
    Ausgang ausgang_ = Ausgang::Geladen;
};

// The wait frame, hourglass and "Bitte warten!  " while a database is read. The frame goes
// when the outermost operation ends.
class Wartehinweis {
public:
    explicit Wartehinweis(FormZarvento& f) : vorgang_(f, OperationScope::WaitFrame) {
        f.setStatusfeld(2, QStringLiteral("Bitte warten!  "));
        pumpEventsNow();
    }
    Wartehinweis(const Wartehinweis&) = delete;
    Wartehinweis& operator=(const Wartehinweis&) = delete;

private:
    OperationScope vorgang_;
    Sanduhr sanduhr_;
};

// What taking a file over changes, kept so that a failed read can put it back.
struct Dateistand {
    QString gewählteDatei;
    QString datenbankDatei;
    QString geladeneDatenbank;
    bool direktSpeichern = false;
    bool zeitenEingelesen = false;

    static Dateistand jetzt() {
        const ModulGlobalState& g = G();
        return {g.GewählteDatei, g.DatenbankDatei, g.GeladeneDatenbank, g.DatenbankDirektSpeichern,
                g.ZeitenEingelesen};
    }
    void zurück() const {
        ModulGlobalState& g = G();
        g.GewählteDatei = gewählteDatei;
        g.DatenbankDatei = datenbankDatei;
        g.GeladeneDatenbank = geladeneDatenbank;
        g.DatenbankDirektSpeichern = direktSpeichern;
        g.ZeitenEingelesen = zeitenEingelesen;
    }
};

// The chosen file becomes the loaded and the current database file; the first quick save
// afterwards shows the save dialog.
void übernehmen(const QString& pfad) {
    G().GewählteDatei = pfad;
    G().DatenbankDatei = pfad;
    G().DatenbankDirektSpeichern = false;
}

// The club lists describe the database just loaded, as after a reading of a CSV database.
void vereinslistenAusZeilen(FormZarvento& f) {
    VereinslistenLeeren(f);
    const DataGrid& grid = *f.Grid1;
    QStringList vereine;
    vereine.reserve(grid.Rows());
    for (int r = 1; r <= grid.Rows(); ++r)
        vereine << grid.Cell(r, Sp::vereinort);
    RohlisteErgänzen(f, vereine);
    VereinsdatenKomprimieren(f);
    f.setStatusfeld(3, QString());
}

// The sorted-views box as it stood, put back when the new database is not read.
struct Sortieranzeige {
    int index;
    QString text;

    static Sortieranzeige von(const QComboBox& box) { return {box.currentIndex(), box.currentText()}; }
    void zurück(QComboBox& box) const {
        box.setCurrentIndex(index);
        if (index < 0) box.setEditText(text);
    }
};

// Kinds 1 and 4.
Ausgang datenbankLaden(FormZarvento& f, const QString& pfad, int art) {
    DataGrid& grid = *f.Grid1;
    const bool hatteZeilen = grid.Rows() > 0;
    const Sortieranzeige sortierung = Sortieranzeige::von(*f.LaufSortierungNach);
    if (hatteZeilen) {
        if (art == ArtCsv) {
            f.LaufSortierungNach->setCurrentIndex(-1);
            f.LaufSortierungNach->setEditText(QStringLiteral("..."));
        }
        sichernAnbieten(f, QStringLiteral("Soll die vorhandene Datenbank vor dem Löschen gesichert werden?   "));
        if (frage(QStringLiteral("Soll die aktuelle Datenbank wirklich geschlossen werden?   ")) != MsgAnswer::Yes)
            return Ausgang::Nein;
        // The tool bars stay with the open command until it ends: the reading lets events
        // run, and a command started then could save or replace a half-read grid. The counts
        // and panel 5 of the old database are replaced only once the new one is in.
    }

    // The grid is emptied by moving its content aside: a read that fails puts it back whole.
    const Dateistand vorher = Dateistand::jetzt();
    DataGrid bisher;
    grid.swapContents(bisher);
    übernehmen(pfad);
    // The file the grid's rows come from stays protected in the save dialog, whatever the
    // reading loads besides (the race file beside the database).
    G().GeladeneDatenbank = pfad;
    G().ZeitenEingelesen = false;

    bool geladen = false;
    {
        Wartehinweis warten(f);
        if (art == ArtCsv) {
            // The reader reports its own failures.
            geladen = DatenbankEinlesen(f);
        } else {
            DataGrid neu;
            geladen = neu.LoadFromFile(pfad) && HatLäuferspalten(neu);
            if (geladen) {
                grid.swapContents(neu);
                vereinslistenAusZeilen(f);
            }
        }
    }
    if (!geladen) {
        // Grid, file names, counts, status panels and the sorted-views box stay as they were.
        grid.swapContents(bisher);
        vorher.zurück();
        sortierung.zurück(*f.LaufSortierungNach);
        if (art == ArtZarvento)
            MsgBox(QStringLiteral("Während des Lesens der Daten ist ein Fehler aufgetreten."), MsgStyle::OkOnly, Titel);
        return Ausgang::NichtGeladen;
    }
    // The reader has counted the new database itself; a grid file brings no counts, so those
    // of the old one go.
    if (hatteZeilen && art == ArtZarvento) {
        zählerZurücksetzen();
        f.setStatusfeld(5, QString());
    }
    return Ausgang::Geladen;
}

// Kind 2. The question names the file that is replaced: the program settings file.
Ausgang vorgabenLaden(FormZarvento& f, const QString& pfad) {
    if (frage(QStringLiteral("Soll die vorhandene Datei \"") + f.txtOptionen->text()
              + QStringLiteral("\" überschrieben werden?   "))
        != MsgAnswer::Yes)
        return Ausgang::Nein;
    const VorgabenLeseergebnis ergebnis = VorgabenLesen(f, pfad, Vorgabenart::Laufvorgaben);
    if (ergebnis.status != VorgabenLeseergebnis::Gelesen) {
        // A refused file has shown its message already; nothing of it was applied.
        if (ergebnis.status != VorgabenLeseergebnis::Abgelehnt)
            MsgBox(QStringLiteral("Die Datei \"") + pfad + QStringLiteral("\" konnte nicht gelesen werden: ")
                       + ergebnis.fehler,
                   MsgStyle::OkOnly + MsgStyle::Exclamation, Titel);
        return Ausgang::NichtGeladen;
    }
    übernehmen(pfad);
    QString fehler;
    if (!ProgrammvorgabenSpeichern(f, &fehler))
        SpeicherfehlerMelden(fehler);
    TimerPrüfeSnLaufEinschalten(f);
    return Ausgang::Geladen;
}

// Kind 3.
Ausgang vornamenLaden(FormZarvento& f, const QString& pfad) {
    const QString ziel = ProgrammVornamendatei();
    if (frage(QStringLiteral("Soll die vorhandene Datei \"") + ziel + QStringLiteral("\" überschrieben werden?   "))
        != MsgAnswer::Yes)
        return Ausgang::Nein;
    if (!VornamenLaden(f, pfad)) {
        MsgBox(QStringLiteral("Die Datei \"") + pfad
                   + QStringLiteral("\" konnte nicht gelesen werden. Die Vornamenliste bleibt unverändert."),
               MsgStyle::OkOnly + MsgStyle::Exclamation, Titel);
        return Ausgang::NichtGeladen;
    }
    übernehmen(pfad);
    if (!f.sevGridVN->ExportFile(ziel, 1, QString(), 0, 1, 0, QString(), QStringLiteral(";")))
        MsgBox(QStringLiteral("Die Vornamenliste konnte nicht nach \"") + ziel
                   + QStringLiteral("\" geschrieben werden!"),
               MsgStyle::OkOnly + MsgStyle::Exclamation, Titel);
    return Ausgang::Geladen;
}

} // namespace

const QString& DatenbankÖffnenFilter() {
    static const QString filter = QStringLiteral(
        "CSV-Läuferdatei (*.csv)|*.csv|Voreinstellung Zarvento (*.ini)|*.ini|Vornamen Zarvento (*.txt)|*.txt|"
        "Zarvento (*.zvt)|*.zvt|");
    return filter;
}

bool HatLäuferspalten(const DataGrid& grid) {
    if (grid.Cols() != LäuferSpaltenAnzahl)
        return false;
    for (int c = 1; c <= LäuferSpaltenAnzahl; ++c)
        if (grid.Column(c).key.compare(LäuferSpaltenKey(c), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

void DatenbankÖffnen(FormZarvento& f) {
    Öffnungsrahmen rahmen(f);

    CommonDialog& dialog = f.CommonDialogDatei;
    if (!G().DialogDateiVorgabe.isEmpty())
        dialog.InitDir = G().DialogDateiVorgabe;
    G().DialogDateiVorgabe.clear();
    dialog.DialogTitle = QStringLiteral("Datenbank öffnen");
    dialog.FileName.clear();
    dialog.Filter = DatenbankÖffnenFilter();
    dialog.FilterIndex = 1;
    if (!dialog.ShowOpen())
        return;  // Cancel: the closing steps only
    const QString pfad = dialog.FileName;
    dialog.InitDir = pfad;
    if (!DateiVorhanden(pfad)) {
        rahmen.ohneDatei();
        MsgBox(QStringLiteral("Datei \"") + pfad + QStringLiteral("\" nicht gefunden! Abbruch!   "),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Datenbank öffnen"));
        return;
    }
    G().DialogDateiVorgabe = pfad;

    switch (dialog.FilterIndex) {
    case ArtCsv:
    case ArtZarvento:
        rahmen.ausgang(datenbankLaden(f, pfad, dialog.FilterIndex));
        break;
    case ArtVorgaben:
        rahmen.ausgang(vorgabenLaden(f, pfad));
        break;
    case ArtVornamen:
        rahmen.ausgang(vornamenLaden(f, pfad));
        break;
    default:
        break;
    }
}

void DatenbankNeu(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    if (grid.Rows() >= 1) {
        sichernAnbieten(f, QStringLiteral("Soll die vorhandene Datenbank vor dem Löschen gesichert werden?   "));
        if (frage(QStringLiteral("Soll die vorhandene Datenbank wirklich gelöscht werden?   ")) != MsgAnswer::Yes)
            return;
        // The tool bars stay with the command that runs "neu" until it ends.
        zählerZurücksetzen();
        grid.ClearRows(true);
    }
    VereinslistenLeeren(f);
    G().NurSpaltenAnlegen = true;
    DatenbankEinlesen(f);
    G().NurSpaltenAnlegen = false;
    for (int feld : {2, 4, 5})
        f.setStatusfeld(feld, QString());
}
