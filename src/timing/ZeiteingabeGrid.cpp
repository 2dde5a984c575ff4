// The time-entry grid: its columns, the rewrite after an edit, the clicked row, the search
// line, and the four corrections of the clicked arrival. Every correction is written into the
// capture file at once and gives the entry box the focus back.
#include "timing/Zeitnahme.h"

#include "frame/BusyScope.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "timing/Zeitnahmezustand.h"
#include "timing/Zeitregeln.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

enum Spalte { Einlauf = 1, StartNr = 2, Zeit = 3, Fehler = 4, StartZeit = 5 };

int geklickteZeile() { return int(std::trunc(G().ZeiteingabeZeile)); }

// While a capture runs the operator's next key is the next runner's bib: after a cell edit or
// a correction, however it ended, the entry box has the focus again, as after an arrival. The
// focus moves at once (also from inside an editor's commit, so that the closing editor does not
// hand it back to the grid), before the handler returns.
class EingabeFokusZurück {
public:
    explicit EingabeFokusZurück(FormZarvento& f) : f_(f) {}
    ~EingabeFokusZurück() {
        QLineEdit* box = f_.ZeiteingabeEingabeStartnummer;
        if (G().ZeitmessungLäuft && box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
    }
    EingabeFokusZurück(const EingabeFokusZurück&) = delete;
    EingabeFokusZurück& operator=(const EingabeFokusZurück&) = delete;

private:
    FormZarvento& f_;
};

// Moves the clicked arrival to the start with the caption `ziel`: its time of day stays, its
// time now counts from that start.
void inStartgruppe(FormZarvento& f, const QString& ziel, const QString& bemerkung) {
    const EingabeFokusZurück fokus(f);
    DataGrid& grid = *f.GridZeiteingabeDatenbank;
    const int zeile = geklickteZeile();
    if (zeile < 1 || zeile > grid.Rows()) return;
    const QString eigene = grid.Cell(zeile, StartZeit);
    if (eigene == ziel) return;
    const QString zeit = ZeitFürAndereStartzeit(grid.Cell(zeile, Zeit), eigene, ziel);
    if (zeit.isEmpty()) {
        // A negative net time has no text a reader could take ("0:-10:00,0").
        MsgBox(QStringLiteral("Der %1.Einlauf liegt vor der Startzeit %2 und kann ihr nicht zugeordnet werden!   ")
                   .arg(zeile)
                   .arg(ziel),
               MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zarvento"));
        return;
    }
    grid.setCell(zeile, Fehler, bemerkung);
    grid.setCell(zeile, Zeit, zeit);
    grid.setCell(zeile, StartZeit, ziel);
    grid.Refresh();
    ZeitdateiNeuSchreiben(f);
}

// An inserted or deleted arrival numbers every arrival anew by its row; the next one follows
// the last row.
void nummernNeuSetzen(DataGrid& grid) {
    EinlaufNummernSetzen(grid, Einlauf);
    ZN().höchsteEinlaufnummer = grid.Rows();
}

// The rows as the writer asks for them. Inside a long operation (the read-back of a large
// capture) the window answers meanwhile; an arrival or a correction lets no event run while
// the file is written.
std::function<Einlaufzeile(qsizetype)> zeilenZumSchreiben(FormZarvento& f) {
    auto zeile = ZeiteingabeZeile(*f.GridZeiteingabeDatenbank);
    if (!OperationScope::running(f)) return zeile;
    return [zeile](qsizetype i) {
        pumpEvents();
        return zeile(i);
    };
}

}  // namespace

QList<Einlaufzeile> ZeiteingabeZeilen(const DataGrid& grid) { return EinlaufzeilenAusGrid(grid, Einlauf); }

std::function<Einlaufzeile(qsizetype)> ZeiteingabeZeile(const DataGrid& grid) {
    return [&grid](qsizetype i) { return EinlaufzeileAusGrid(grid, int(i) + 1, Einlauf); };
}

bool ZeitdateiNeuSchreiben(FormZarvento& f) {
    const DataGrid& grid = *f.GridZeiteingabeDatenbank;
    QString fehler;
    // Row by row from the grid: a large capture needs no second copy of its arrivals.
    if (ZN().schreiber.GanzSchreiben(f.txtZeitnahmeDatei->text(), grid.Rows(), zeilenZumSchreiben(f), &fehler)) {
        ZeitdateiGeschrieben(f);
        return true;
    }
    ZeitdateiNichtGeschrieben(f, fehler, nullptr);
    return false;
}

void ZeiteingabeGridEinrichten(FormZarvento& f) {
    DataGrid& grid = *f.GridZeiteingabeDatenbank;
    grid.LockUpdate(true);
    grid.ClearRows(true);
    const int mitte = 2;
    grid.AddColumn(QStringLiteral("Einlauf"), QStringLiteral("Einlauf"), 1200, mitte, true, GridColumn::Text, mitte);
    grid.AddColumn(QStringLiteral("StartNr"), QStringLiteral("Startnummer"), 1200, mitte, true, GridColumn::Text, mitte);
    grid.AddColumn(QStringLiteral("Zeit"), QStringLiteral("Zeit"), 1200, mitte, true, GridColumn::Text, mitte);
    grid.AddColumn(QStringLiteral("Fehler"), QStringLiteral("Fehler"), 1010, mitte, true, GridColumn::Text, mitte);
    grid.AddColumn(QStringLiteral("StartZeit"), QStringLiteral("StartZeit"), 1010, mitte, true, GridColumn::Text, mitte);
    grid.setSearchCaption(QStringLiteral("Suche:"));
    grid.LockUpdate(false);
    grid.Refresh();
}

void GridZeiteingabeDatenbank_AfterEdit(FormZarvento& f) {
    // A ";" typed into a cell would shift the fields of its line: the cell keeps the text as
    // the file holds it.
    const EingabeFokusZurück fokus(f);
    DataGrid& grid = *f.GridZeiteingabeDatenbank;
    for (int r = 1; r <= grid.Rows(); ++r)
        for (int c = Einlauf; c <= StartZeit; ++c) {
            const QString text = grid.Cell(r, c);
            if (text.contains(ZeitdateiTrenner)) grid.setCell(r, c, ZeitdateiFeld(text));
        }
    // A number typed into the arrival column is one the capture holds: no new arrival gets it.
    ZN().höchsteEinlaufnummer = std::max(ZN().höchsteEinlaufnummer, HöchsteEinlaufnummer(grid, Einlauf));
    ZeitdateiNeuSchreiben(f);
}

void GridZeiteingabeDatenbank_MouseUp(FormZarvento&, int zeile) { G().ZeiteingabeZeile = zeile; }

void GridZeiteingabeDatenbank_SearchChange(FormZarvento& f, int spalte) {
    DataGrid& grid = *f.GridZeiteingabeDatenbank;
    const QString text = grid.SearchText();
    if (text.isEmpty() || spalte < 1) return;
    // The search line finds equal cells only; a "*" typed into it is no pattern.
    if (text.endsWith(QLatin1Char('*'))) return;
    const int zeile = grid.FindRow(text, spalte);
    if (zeile > 0) grid.setCurrentRow(zeile);
}

void GridZeiteingabeDatenbank1Startzeit_Click(FormZarvento& f) {
    inStartgruppe(f, f.StartUhrzeit->text(), QStringLiteral("1.Startzeit"));
}

void GridZeiteingabeDatenbank2Startzeit_Click(FormZarvento& f) {
    inStartgruppe(f, f.ZweiteStartUhrzeit->text(), QStringLiteral("2.Startzeit"));
}

void GridZeiteingabeDatenbankZeileEinfügen_Click(FormZarvento& f) {
    const EingabeFokusZurück fokus(f);
    DataGrid& grid = *f.GridZeiteingabeDatenbank;
    const int n = geklickteZeile();
    if (n < 1 || n > grid.Rows()) return;
    if (MsgBox(QStringLiteral("Soll vor dem %1.Einlauf eine Zeile eingefügt werden?   ").arg(n),
               MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Zarvento")) != MsgAnswer::Yes)
        return;
    grid.Refresh();
    grid.LockUpdate(true);
    const QString zeit = n > 1 ? grid.Cell(n - 1, Zeit) : QString();
    const QString start = n > 1 ? grid.Cell(n - 1, StartZeit) : QString();
    grid.AddRow(EinlaufGridText({QString(), QString(), zeit, QStringLiteral("Einlauf eingefügt"), start}), n);
    nummernNeuSetzen(grid);
    grid.LockUpdate(false);
    grid.Refresh();
    G().ZeiteingabeZeile = G().ZeiteingabeZeile + 1;
    ZeitdateiNeuSchreiben(f);
}

void GridZeiteingabeDatenbankZeileLöschen_Click(FormZarvento& f) {
    const EingabeFokusZurück fokus(f);
    DataGrid& grid = *f.GridZeiteingabeDatenbank;
    const int n = geklickteZeile();
    if (n < 1 || n > grid.Rows()) return;
    if (MsgBox(QStringLiteral("Soll der %1.Einlauf gelöscht werden?   ").arg(n), MsgStyle::YesNo + MsgStyle::Question,
               QStringLiteral("Zarvento")) != MsgAnswer::Yes)
        return;
    grid.Refresh();
    grid.LockUpdate(true);
    grid.DeleteRow(n);
    nummernNeuSetzen(grid);
    grid.LockUpdate(false);
    grid.Refresh();
    ZeitdateiNeuSchreiben(f);
}
