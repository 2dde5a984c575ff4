// The finish-line entry: Enter records an arrival, typing warns of a bib that has arrived.
#include "timing/Zeitnahme.h"

#include "frame/FormZarvento.h"
#include "frame/Numbers.h"
#include "frame/ProgramState.h"
#include "frame/TextUtil.h"
#include "frame/TimeUtil.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/WinColour.h"
#include "platform/grid/DataGrid.h"
#include "record/Läuferdatensatz.h"
#include "timing/Sofortdruck.h"
#include "timing/Startnummernindex.h"
#include "timing/Zeitnahmezustand.h"
#include "timing/Zeitregeln.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

void doppeltFarben(FormZarvento& f, int hinten, int vorn) {
    for (QLineEdit* feld : {f.ZeiteingabeEinlaufDoppelt, f.ZeiteingabeEinlaufDoppeltneu}) {
        QPalette p = feld->palette();
        p.setColor(QPalette::Base, wincolour::toQColor(hinten));
        p.setColor(QPalette::Text, wincolour::toQColor(vorn));
        feld->setPalette(p);
    }
}

// The name of the runner with the bib, or the notice the entry shows instead. A provisional
// bib or a bib of number 0 looks nobody up; the bib is compared as recorded (trimmed) and
// exactly, so no typed text can widen the search.
QString läuferText(FormZarvento& f, const QString& eingabe, const QString& startNr) {
    DataGrid& läufer = *f.Grid1;
    if (läufer.Rows() == 0) return QString();
    const QString gesucht = BlanksEntfernt(eingabe);
    int zeile = 0;
    if (ZahlWert(gesucht) != 0 && !IstVorläufigeStartnummer(startNr) && !gesucht.endsWith(QLatin1Char('*')))
        zeile = läufer.FindRow(gesucht, Sp::startnummer);
    if (zeile > 0) return läufer.Cell(zeile, Sp::namevorname);
    return IstVorläufigeStartnummer(startNr) ? QStringLiteral("Läufer schon eingelaufen!")
                                              : QStringLiteral("Läufer in Datenbank nicht gefunden!");
}

// Records one arrival. The clock is read before anything else; everything after it only
// records what that reading gave.
void einlaufAufnehmen(FormZarvento& f, double monotonisch) {
    DataGrid& grid = *f.GridZeiteingabeDatenbank;
    QLineEdit& box = *f.ZeiteingabeEingabeStartnummer;
    const QString doppelpunkt = QStringLiteral(":");

    // Start group and net time.
    const Startgruppen gruppen = StartgruppenDesTabs(f);
    const double seitStart = SekundenSeitStart(monotonisch);
    QString startZeit = f.StartUhrzeit->text();
    double netto = seitStart;
    if (StartgruppeFür(box.text(), gruppen) == 2) {
        startZeit = f.ZweiteStartUhrzeit->text();
        const double tageszeit = std::fmod(G().StartSekunde + seitStart, SekundenProTag);
        netto = Tagesdifferenz(tageszeit, ZeitInSekunden(startZeit, doppelpunkt));
    }

    // After every number the capture holds: a capture read back may have gaps in its numbers.
    const qint64 nummer = NächsteEinlaufnummer(grid);
    ZN().höchsteEinlaufnummer = nummer;
    G().EinlaufZähler = qint16(std::min<qint64>(nummer, 32767));
    f.ZeiteingabeEinlauf->setText(QString::number(nummer));
    if (G().StartnummerDoppelt) box.clear();

    EinlaufGedächtnis gedächtnis{G().LetzteVorläufigeStartnummer, G().VorherigeEinlaufzeit, G().VorherigeStartzeit};
    const EinlaufErgebnis r = EinlaufBewerten(
        {netto, f.ZeitmessungZehntel->isChecked(), f.CheckZeitPlus1Einheit->isChecked(), box.text(), startZeit},
        gedächtnis);
    G().LetzteVorläufigeStartnummer = gedächtnis.letzteVorläufigeStartnummer;
    G().VorherigeEinlaufzeit = gedächtnis.vorherigeZeit;
    G().VorherigeStartzeit = gedächtnis.vorherigeStartZeit;
    f.ZeiteingabeZeit->setText(r.anzeige);
    f.ZeiteingabeStartnummer->setText(r.startNr);
    G().EinlaufStartnummer = r.startNr;
    G().EinlaufZeit = r.zeitText;
    G().EinlaufNummer = QString::number(nummer);
    G().EinlaufBemerkung = r.bemerkung;

    // The grid row and the file line carry the same five texts.
    const Einlaufzeile zeile{EinlaufNummerText(nummer), ZeitdateiFeld(BlanksEntfernt(r.startNr)),
                             ZeitdateiFeld(BlanksEntfernt(r.zeitText)), ZeitdateiFeld(r.bemerkung),
                             ZeitdateiFeld(startZeit)};
    grid.AddRow(EinlaufGridText(zeile));

    // On disk before the box is free for the next runner.
    QString fehler;
    if (ZN().schreiber.Anhängen(f.txtZeitnahmeDatei->text(), zeile, grid.Rows() - 1, ZeiteingabeZeile(grid), &fehler))
        ZeitdateiGeschrieben(f);
    else
        ZeitdateiNichtGeschrieben(f, fehler, &zeile);

    f.txtLäuferdaten->setText(läuferText(f, box.text(), r.startNr));
    grid.setCurrentRow(grid.Rows());
    box.setFocus();
    box.clear();
    f.setStatusfeld(3, QStringLiteral("Einlauf: ") + QString::number(nummer) + QStringLiteral("  "));

    if (f.chkZeitnahmeSofortdruckInUrkunde->isChecked())
        UrkundeSofortDruckenAnstoßen(f, r.startNr, r.zeitText, QString::number(nummer));
}

}  // namespace

void ZeiteingabeEingabeStartnummer_Enter(FormZarvento& f) {
    const double monotonisch = Clock::instance().Monotonic();
    if (!G().ZeitmessungLäuft || !f.ZeiteingabeEingabeStartnummer->isEnabled()) return;
    try {
        einlaufAufnehmen(f, monotonisch);
    } catch (const std::exception&) {
        // Whatever went wrong, the arrival's row and file line are written as far as they got,
        // and the entry is free for the next runner.
        f.ZeiteingabeEingabeStartnummer->clear();
        ZeitnahmeMeldungZeigen(f, Meldungsart::Zeitdatei, QStringLiteral("Hier ist der Wurm drin! Fehler!"));
    }
}

void ZeiteingabeEingabeStartnummer_Change(FormZarvento& f) {
    G().StartnummerDoppelt = false;
    doppeltFarben(f, static_cast<int>(0x8000000Bu), 0);
    f.ZeiteingabeEinlaufDoppelt->clear();
    f.ZeiteingabeEinlaufDoppeltneu->clear();
    const QString text = f.ZeiteingabeEingabeStartnummer->text();
    if (BlanksEntfernt(text).isEmpty()) return;
    // Answered from the index of the bibs, so that a key costs the same at the thousandth
    // arrival as at the first.
    DataGrid& grid = *f.GridZeiteingabeDatenbank;
    const int r = Startnummernindex::von(grid, 2).ersteZeile(ZahlWert(text));
    if (r < 1) return;
    doppeltFarben(f, 255, 0xFFFFFF);
    f.ZeiteingabeEinlaufDoppelt->setText(BlanksEntfernt(grid.Cell(r, 1)));
    f.ZeiteingabeEinlaufDoppeltneu->setText(QString::number(G().LetzteVorläufigeStartnummer + 1));
    G().StartnummerDoppelt = true;
}
