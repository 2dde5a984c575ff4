// The commands of the time-file editor: open and merge, insert and delete arrivals, the mark
// commands, dated copies, closing with "Ende" and the hand-over to the time import.
#include "timing/FormZeitDateiBearbeiten.h"

#include "database/DatenbankSpeichern.h"
#include "frame/BusyScope.h"
#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/Progress.h"
#include "frame/TimeUtil.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "timing/Zeitdatei.h"
#include "timing/ZeitdateiEditorLesen.h"
#include "timing/Zeitnahme.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString Titel = QStringLiteral("Zeitmessung bearbeiten");
const QString Eingefügt = QStringLiteral("Einlauf eingefügt");

enum Spalte { IO = 1, Einlauf = 2, Startnummer = 3, Zeit = 4, Fehler = 5, Startzeit = 6 };

double sekunden(const QString& zeit) { return ZeitInSekunden(zeit, QStringLiteral(":")); }

// Column 1 holds the mark, so the row text starts with an empty field.
QString zeilentext(const Einlaufzeile& z) { return QLatin1Char('\t') + EinlaufGridText(z); }

// The last 55 characters of a path, as the status panel shows it.
QString pfadEnde(const QString& pfad) { return QStringLiteral("...") + pfad.right(55); }

int frage(const QString& text, const QString& titel = Titel) {
    return MsgBox(text, MsgStyle::YesNo + MsgStyle::Question, titel);
}

// Row by row from the grid: a large file needs no second copy of its rows in memory.
bool dateiSchreiben(const DataGrid& grid, const QString& pfad, QString* fehler) {
    return ZeitdateiSicherErsetzen(
        pfad, grid.Rows(), [&grid](qsizetype i) { return EinlaufzeileAusGrid(grid, int(i) + 1, Einlauf); }, fehler);
}

// The progress of a long step in the status panel, written at whole tens of a percent; every
// report lets events run (at most every 50 ms). Shows 0 % at once and lets the window show it.
class Fortschrittsanzeige {
public:
    Fortschrittsanzeige(QLabel& panel, const QString& verb) : panel_(panel), verb_(verb) {
        zeigen(0, 1);
        pumpEventsNow();
    }
    void operator()(qint64 erledigt, qint64 gesamt) {
        zeigen(erledigt, gesamt);
        pumpEvents();
    }

private:
    void zeigen(qint64 erledigt, qint64 gesamt) {
        if (const auto p = Progress::wholeTen(erledigt, gesamt); p && *p != gezeigt_) {
            gezeigt_ = *p;
            panel_.setText(Progress::text(*p, verb_));
        }
    }
    QLabel& panel_;
    QString verb_;
    int gezeigt_ = -1;
};

void schreibfehlerMelden(const QString& fehler) {
    MsgBox(fehler + QStringLiteral("\nDie Zeilen des Fensters sind nicht gesichert!   "),
           MsgStyle::OkOnly + MsgStyle::Critical, Titel);
}

}  // namespace

QString ZeitdateiKopieName(const QString& bearbeiteteDatei, const QDateTime& zeitpunkt) {
    // Without an opened file the copy goes into the work folder, never the current folder.
    const QString basis = bearbeiteteDatei.isEmpty() ? G().Arbeitsordner : bearbeiteteDatei;
    const QString stamm = basis + QLatin1Char('_') + SicherungsZeitstempelText(zeitpunkt);
    const QString endung = QStringLiteral(".erg");
    QString name = stamm + endung;
    for (int n = 2; QFileInfo::exists(name); ++n) name = stamm + QLatin1Char('_') + QString::number(n) + endung;
    return name;
}

void ZeitdateiZusammenführen(DataGrid& grid, const QList<Einlaufzeile>& arrivals, bool behalten,
                             const std::function<void(qsizetype, qsizetype)>& fortschritt) {
    double bezug = 0;
    if (!behalten) {
        grid.ClearRows(false);
    } else {
        std::vector<int> unmarkiert;
        for (int r = 1; r <= grid.Rows(); ++r)
            if (!grid.CheckState(r)) unmarkiert.push_back(r);
        if (!unmarkiert.empty()) {
            grid.setSelection(unmarkiert);
            grid.DeleteRows();
        }
        // After the removal the last row is marked: its time is where the new arrivals begin.
        if (grid.Rows() >= 1) bezug = sekunden(grid.Cell(grid.Rows(), Zeit));
    }
    for (qsizetype i = 0; i < arrivals.size(); ++i) {
        const Einlaufzeile& z = arrivals[i];
        if (!behalten || sekunden(z.Zeit) > bezug) grid.AddRow(zeilentext(z));
        if (fortschritt) fortschritt(i + 1, arrivals.size());
    }
}

bool FormZeitDateiBearbeiten::kopieSchreiben(const QString& pfad) {
    QString fehler;
    if (dateiSchreiben(*sevZeitdateiBearbeiten, pfad, &fehler)) return true;
    schreibfehlerMelden(fehler);
    return false;
}

void FormZeitDateiBearbeiten::ZeitdateiÖffnen() {
    if (lädt_) return;
    dateiÖffnen();
    // A close request that came while the file was read in is handled now, as usual.
    if (std::exchange(schließenNachDemLaden_, false)) close();
}

void FormZeitDateiBearbeiten::dateiÖffnen() {
    // A cancelled dialog changes nothing: the file opened before stays the base of the copies.
    const QString pfad = ZeitdateiWählen(CommonDialogDatei);
    if (pfad.isEmpty()) return;
    G().BearbeiteteZeitdatei = pfad;
    CommonDialogDatei.InitDir = QFileInfo(pfad).absolutePath();
    if (!DateiVorhanden(pfad)) {
        MsgBox(QStringLiteral("Zeitdatei \"") + pfad + QStringLiteral("\" nicht gefunden! Abbruch!   "),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zeitmessung einlesen"));
        return;
    }
    DataGrid& g = *sevZeitdateiBearbeiten;
    bool behalten = false;
    if (g.Rows() >= 1)
        behalten = frage(QStringLiteral("Sollen die markiert gesperrten Zeiten ergänzt werden?   \n"
                                        "Ansonsten werden alle Zeiten überschrieben!   \nStandard: [Ja]"))
                   != MsgAnswer::No;
    // The file is read whole before a row changes, as the import reads it (the editor hands
    // its rows to the import): one the import refuses, or that cannot be read, leaves the rows.
    // Until its arrivals are in, the window answers and shows how far it is; what could change
    // or save the rows waits.
    ladenSperren(true);
    const auto freigeben = qScopeGuard([this] { ladenSperren(false); });
    // The main window's commands wait as well: none may start inside this reading.
    std::optional<OperationScope> vorgang;
    if (hauptfenster_) vorgang.emplace(*hauptfenster_, OperationScope::Toolbars | OperationScope::DataFrame);
    const QString statusVorher = Statuspanel1->text();
    ZeitdateiInhalt inhalt;
    QString fehler;
    bool gelesen = false;
    {
        Sanduhr sanduhr;
        Fortschrittsanzeige anzeige(*Statuspanel1, QStringLiteral("eingelesen"));
        gelesen = ZeitdateiEditorLesen(pfad, inhalt, &fehler, std::ref(anzeige));
    }
    if (!gelesen) {
        Statuspanel1->setText(statusVorher);
        MsgBox(fehler + QStringLiteral("\nDie Datei wurde nicht geladen, die Zeilen bleiben unverändert. Abbruch!   "),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zeitmessung einlesen"));
        return;
    }
    // The same reader as the read-back: every arrival is kept, and what was odd is said.
    if (!inhalt.hinweise.isEmpty())
        MsgBox(QStringLiteral("Die Zeitdatei \"%1\" wurde gelesen. Dabei fiel auf:\n").arg(pfad) +
                   inhalt.hinweise.join(QLatin1Char('\n')) + QStringLiteral("   "),
               MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zeitmessung einlesen"));
    {
        Sanduhr sanduhr;
        Fortschrittsanzeige anzeige(*Statuspanel1, QStringLiteral("übernommen"));
        g.LockUpdate(true);
        ZeitdateiZusammenführen(g, inhalt.zeilen, behalten, std::ref(anzeige));
        g.LockUpdate(false);
        g.Refresh();
        g.setTopRow(g.SelCount() == 1 ? g.SelRow(0) : 1);
        g.setHighlightColor(0xC0E0FF);
    }
    Statuspanel1->setText(QStringLiteral("Datei geladen: ") + pfadEnde(pfad));
    Timer1->start();
}

bool FormZeitDateiBearbeiten::ZeitdateiSpeichern() {
    const QString pfad = ZeitdateiKopieName(G().BearbeiteteZeitdatei, Clock::instance().Now());
    G().ZeitdateiKopie = pfad;
    QString fehler;
    bool ok = false;
    {
        Sanduhr sanduhr;
        ok = dateiSchreiben(*sevZeitdateiBearbeiten, pfad, &fehler);
    }
    if (!ok) {
        Statuspanel1->setText(QStringLiteral("Datei nicht gespeichert: ") + pfadEnde(pfad));
        schreibfehlerMelden(fehler);
        return false;
    }
    Statuspanel1->setText(QStringLiteral("Datei gespeichert: ") + pfadEnde(pfad));
    return true;
}

void FormZeitDateiBearbeiten::ZeitdateiBearbeitenBeenden() {
    if (sevZeitdateiBearbeiten->Rows() >= 1) ZeitdateiSpeichern();
    close();
}

void FormZeitDateiBearbeiten::neuNummerieren() {
    DataGrid& g = *sevZeitdateiBearbeiten;
    g.Refresh();
    g.LockUpdate(true);
    EinlaufNummernSetzen(g, Einlauf);
    g.LockUpdate(false);
    g.Refresh();
}

void FormZeitDateiBearbeiten::einfügen(bool mitFrage) {
    DataGrid& g = *sevZeitdateiBearbeiten;
    if (!mitFrage || frage(QStringLiteral("Einlauf einfügen ?")) == MsgAnswer::Yes) {
        const int aktuell = g.CurrentRow();
        if (aktuell > 1) {
            // The new arrival takes number, time and start of the arrival above it.
            const Einlaufzeile neu{g.Cell(aktuell - 1, Einlauf), QString(), g.Cell(aktuell - 1, Zeit), Eingefügt,
                                   g.Cell(aktuell - 1, Startzeit)};
            g.AddRow(zeilentext(neu), aktuell);
            // The current row stays on its arrival, so the row above it is the new one; the
            // button marks it, so that it can be edited at once.
            const int danach = g.CurrentRow();
            if (mitFrage && danach > 1) g.setCheckState(danach - 1, true);
        } else {
            g.AddRow(zeilentext({QString(), QString(), QString(), Eingefügt, QString()}), aktuell);
        }
    }
    neuNummerieren();
}

void FormZeitDateiBearbeiten::löschen() {
    DataGrid& g = *sevZeitdateiBearbeiten;
    const int aktuell = g.CurrentRow();
    if (frage(QString::number(aktuell) + QStringLiteral(".Einlauf löschen ?")) == MsgAnswer::Yes && aktuell >= 1) {
        g.DeleteRow(aktuell);
        g.Refresh();
    }
    neuNummerieren();
}

void FormZeitDateiBearbeiten::GridZeitdateiBearbeiten_Click(int index) {
    if (index == 0)
        einfügen(true);
    else if (index == 1)
        löschen();
}

void FormZeitDateiBearbeiten::mnuPopUp_Click(int index) {
    if (index == 0)
        einfügen(false);
    else if (index == 1)
        löschen();
}

namespace {

// Marks rows 1 to `bis` and unmarks the rest, with the hourglass and the redraw locked.
void markieren(DataGrid& g, int bis) {
    Sanduhr sanduhr;
    g.LockUpdate(true);
    for (int r = 1; r <= g.Rows(); ++r) g.setCheckState(r, r <= bis);
    g.LockUpdate(false);
    g.Refresh();
}

}  // namespace

void FormZeitDateiBearbeiten::ZeitdateiAlleMarkieren_Click() {
    if (frage(QStringLiteral("Sollen alle Zeilen markiert werden?   ")) == MsgAnswer::No) return;
    markieren(*sevZeitdateiBearbeiten, sevZeitdateiBearbeiten->Rows());
}

void FormZeitDateiBearbeiten::ZeitdatenDeMarkieren_Click() {
    if (frage(QStringLiteral("Sollen alle Markierungen entfernt werden?   ")) == MsgAnswer::No) return;
    markieren(*sevZeitdateiBearbeiten, 0);
}

void FormZeitDateiBearbeiten::ZeitdatenBisMarkieren_Click() {
    const DataGrid& g = *sevZeitdateiBearbeiten;
    markieren(*sevZeitdateiBearbeiten, g.SelCount() >= 1 ? g.SelRow(0) : 0);
}

void FormZeitDateiBearbeiten::ZeitdatenEinlesenNach_Click() {
    const DataGrid& g = *sevZeitdateiBearbeiten;
    bool markiert = false;
    for (int r = 1; r <= g.Rows() && !markiert; ++r) markiert = g.CheckState(r);
    if (!markiert) {
        MsgBox(QStringLiteral("Keine Daten ausgewählt! Abbruch!   "), MsgStyle::OkOnly + MsgStyle::Exclamation, Titel);
        return;
    }
    FormZarvento* haupt = hauptfenster_.data();
    if (!haupt || !haupt->isVisible()) {
        MsgBox(QStringLiteral("Zarvento schon beendet! Abbruch!   "), MsgStyle::OkOnly + MsgStyle::Exclamation, Titel);
        return;
    }
    // The main window runs something that lets events run (a reading, a capture): the import
    // must not change the grid under it. A capture whose end stopped half-way still holds the
    // program on the timing tab: the import would take the window to the runner tab, where
    // the locked tab bar leaves no way back to finish the end.
    if (OperationScope::running(*haupt) || ZeitnahmeHältProgramm(*haupt)) {
        MsgBox(QStringLiteral("Zarvento ist noch mit einer anderen Aufgabe beschäftigt (Zeitmessung oder Verarbeitung)! "
                              "Die Zeiten können jetzt nicht zugeordnet werden. Abbruch!   "),
               MsgStyle::OkOnly + MsgStyle::Exclamation, Titel);
        return;
    }
    const QString kopie = ZeitdateiKopieName(G().BearbeiteteZeitdatei, Clock::instance().Now());
    G().ZeitdateiKopie = kopie;
    // Every row goes over, marked or not.
    if (!kopieSchreiben(kopie)) return;
    haupt->raise();
    haupt->activateWindow();
    ZeitdateiÜbernehmen(*haupt, kopie);
}
