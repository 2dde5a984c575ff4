#include "database/DatenbankÖffnen.h"

#include "database/DatenbankEinlesen.h"
#include "database/DatenbankSpeichern.h"
#include "record/Läuferdatensatz.h"
#include "database/Vereinsliste.h"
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

#include <QApplication>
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

void freigeben(FormZarvento& f) {
    f.sevFrame1->setEnabled(true);
    f.Coolbar1->setEnabled(true);
    f.Coolbar2->setEnabled(true);
    f.sevTabStrip1->setEnabled(true);
}

// The open command's hold on the window: tool bars, data frame and tab strip disabled from
// the start; the destructor enables them again on every way out, and runs the closing steps
// unless the command ended before a file was chosen.
class Öffnungsrahmen {
public:
    explicit Öffnungsrahmen(FormZarvento& f) : f_(f) {
        f_.Coolbar1->setEnabled(false);
        f_.Coolbar2->setEnabled(false);
        f_.sevFrame1->setEnabled(false);
        f_.sevTabStrip1->setCurrentIndex(0);
        f_.sevTabStrip1->setEnabled(false);
        f_.setStatusfeld(2, QStringLiteral("  "));
        pumpEventsNow();
    }
    ~Öffnungsrahmen() {
        freigeben(f_);
        if (abgebrochenOhneDatei_) {
            f_.Grid1View->setFocus();
            return;
        }
        f_.CheckAutoHinzufuegen->setChecked(false);
        f_.Grid1View->setFocus();
        if (!nein_)
            f_.setStatusfeld(2, QStringLiteral("Datei ") + dateiname(G().GewählteDatei) + QStringLiteral(" geladen  "));
        pumpEventsNow();
    }
    Öffnungsrahmen(const Öffnungsrahmen&) = delete;
    Öffnungsrahmen& operator=(const Öffnungsrahmen&) = delete;

    // No file to open (a missing file): only the controls are given back.
    void ohneDatei() { abgebrochenOhneDatei_ = true; }
    // A question was answered No: the closing steps leave status panel 2 blank.
    void nein() { nein_ = true; }

private:
    FormZarvento& f_;
    bool abgebrochenOhneDatei_ = false;
    bool nein_ = false;
};

// The wait frame, hourglass and "Bitte warten!  " while a database is read.
class Wartehinweis {
public:
    explicit Wartehinweis(FormZarvento& f) : f_(f) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        f_.setStatusfeld(2, QStringLiteral("Bitte warten!  "));
        f_.xpFrameBitteWarten->show();
        f_.xpFrameBitteWarten->raise();
        pumpEventsNow();
    }
    ~Wartehinweis() {
        f_.xpFrameBitteWarten->hide();
        QApplication::restoreOverrideCursor();
    }
    Wartehinweis(const Wartehinweis&) = delete;
    Wartehinweis& operator=(const Wartehinweis&) = delete;

private:
    FormZarvento& f_;
};

// What taking a file over changes, kept so that a failed read can put it back.
struct Dateistand {
    QString gewählteDatei;
    QString datenbankDatei;
    bool direktSpeichern = false;
    bool zeitenEingelesen = false;

    static Dateistand jetzt() {
        const ModulGlobalState& g = G();
        return {g.GewählteDatei, g.DatenbankDatei, g.DatenbankDirektSpeichern, g.ZeitenEingelesen};
    }
    void zurück() const {
        ModulGlobalState& g = G();
        g.GewählteDatei = gewählteDatei;
        g.DatenbankDatei = datenbankDatei;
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

// Kinds 1 and 4. Returns false when a question was answered No.
bool datenbankLaden(FormZarvento& f, const QString& pfad, int art) {
    DataGrid& grid = *f.Grid1;
    if (grid.Rows() > 0) {
        if (art == ArtCsv) {
            f.LaufSortierungNach->setCurrentIndex(-1);
            f.LaufSortierungNach->setEditText(QStringLiteral("..."));
        }
        sichernAnbieten(f, QStringLiteral("Soll die vorhandene Datenbank vor dem Löschen gesichert werden?   "));
        if (frage(QStringLiteral("Soll die aktuelle Datenbank wirklich geschlossen werden?   ")) != MsgAnswer::Yes)
            return false;
        f.Coolbar1->setEnabled(true);
        f.Coolbar2->setEnabled(true);
        zählerZurücksetzen();
        f.setStatusfeld(5, QString());
    }

    // The grid is emptied by moving its content aside: a read that fails puts it back whole.
    const Dateistand vorher = Dateistand::jetzt();
    DataGrid bisher;
    grid.swapContents(bisher);
    übernehmen(pfad);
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
        grid.swapContents(bisher);
        vorher.zurück();
        if (art == ArtZarvento)
            MsgBox(QStringLiteral("Während des Lesens der Daten ist ein Fehler aufgetreten."), MsgStyle::OkOnly, Titel);
    }
    return true;
}

// Kind 2. The question names the file that is replaced: the program settings file.
bool vorgabenLaden(FormZarvento& f, const QString& pfad) {
    if (frage(QStringLiteral("Soll die vorhandene Datei \"") + f.txtOptionen->text()
              + QStringLiteral("\" überschrieben werden?   "))
        != MsgAnswer::Yes)
        return false;
    const VorgabenLeseergebnis ergebnis = VorgabenLesen(f, pfad, Vorgabenart::Laufvorgaben);
    if (ergebnis.status != VorgabenLeseergebnis::Gelesen) {
        // A refused file has shown its message already; nothing of it was applied.
        if (ergebnis.status != VorgabenLeseergebnis::Abgelehnt)
            MsgBox(QStringLiteral("Die Datei \"") + pfad + QStringLiteral("\" konnte nicht gelesen werden: ")
                       + ergebnis.fehler,
                   MsgStyle::OkOnly + MsgStyle::Exclamation, Titel);
        return true;
    }
    übernehmen(pfad);
    QString fehler;
    if (!ProgrammvorgabenSpeichern(f, &fehler))
        SpeicherfehlerMelden(fehler);
    TimerPrüfeSnLaufEinschalten(f);
    return true;
}

// Kind 3.
bool vornamenLaden(FormZarvento& f, const QString& pfad) {
    const QString ziel = ProgrammVornamendatei();
    if (frage(QStringLiteral("Soll die vorhandene Datei \"") + ziel + QStringLiteral("\" überschrieben werden?   "))
        != MsgAnswer::Yes)
        return false;
    if (!VornamenLaden(f, pfad)) {
        MsgBox(QStringLiteral("Die Datei \"") + pfad
                   + QStringLiteral("\" konnte nicht gelesen werden. Die Vornamenliste bleibt unverändert."),
               MsgStyle::OkOnly + MsgStyle::Exclamation, Titel);
        return true;
    }
    übernehmen(pfad);
    if (!f.sevGridVN->ExportFile(ziel, 1, QString(), 0, 1, 0, QString(), QStringLiteral(";")))
        MsgBox(QStringLiteral("Die Vornamenliste konnte nicht nach \"") + ziel
                   + QStringLiteral("\" geschrieben werden!"),
               MsgStyle::OkOnly + MsgStyle::Exclamation, Titel);
    return true;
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

    bool weiter = true;
    switch (dialog.FilterIndex) {
    case ArtCsv:
    case ArtZarvento:
        weiter = datenbankLaden(f, pfad, dialog.FilterIndex);
        break;
    case ArtVorgaben:
        weiter = vorgabenLaden(f, pfad);
        break;
    case ArtVornamen:
        weiter = vornamenLaden(f, pfad);
        break;
    default:
        break;
    }
    if (!weiter)
        rahmen.nein();
}

void DatenbankNeu(FormZarvento& f) {
    DataGrid& grid = *f.Grid1;
    if (grid.Rows() >= 1) {
        sichernAnbieten(f, QStringLiteral("Soll die vorhandene Datenbank vor dem Löschen gesichert werden?   "));
        if (frage(QStringLiteral("Soll die vorhandene Datenbank wirklich gelöscht werden?   ")) != MsgAnswer::Yes)
            return;
        f.Coolbar1->setEnabled(true);
        f.Coolbar2->setEnabled(true);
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
