/*
 * Keeps the timing tab's capture state in one static instance and keeps three things in step with
 * it. StartbezugSetzen pins the monotonic clock reading that matches the start's time of day;
 * after that, elapsed time and the current time of day come from the monotonic clock instead of
 * the wall clock. The two message slots, for the capture file and the backup, are joined into the
 * tab's label and status field. A failed write of the capture file moves the capture into an
 * emergency file in the backup folder. The next successful write deletes that file and clears the
 * notice.
 */
#include "timing/Zeitnahmezustand.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "platform/Clock.h"
#include "platform/grid/DataGrid.h"
#include "timing/Zeitnahme.h"
#include "timing/Zeitregeln.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

// Function-local static: built on first call and shared by every caller until the program ends.
Zeitnahmezustand& ZN() {
    static Zeitnahmezustand z;
    return z;
}

// Example: 12 numbers given out and 10 rows gives 13. After a fresh start (0 given out) with 10
// rows, it gives 11.
qint64 NächsteEinlaufnummer(const DataGrid& grid) {
    return std::max<qint64>(ZN().höchsteEinlaufnummer, grid.Rows()) + 1;
}

// Example: wall clock 36010.5, start 36000 and monotonic 500 give seitStart 10.5 and monotonStart
// 489.5. A later monotonic reading of 520 then means 30.5 s since the start.
void StartbezugSetzen(double startSekunde) {
    Clock& uhr = Clock::instance();
    const double monotonisch = uhr.Monotonic();
    const double seitStart = Tagesdifferenz(uhr.Timer(), startSekunde);
    ZN().monotonStart = monotonisch - seitStart;
    ZN().bezugGesetzt = true;
}

// Shifts the reference by the change in start time without reading the wall clock again, so
// elapsed time stays on the monotonic scale. Moving the start from 36000 to 36060 raises
// monotonStart by 60, so every later elapsed time is 60 s smaller.
void StartbezugVerschieben(double alteStartSekunde, double neueStartSekunde) {
    if (!ZN().bezugGesetzt) {
        StartbezugSetzen(neueStartSekunde);
        return;
    }
    ZN().monotonStart += Tagesdifferenz(neueStartSekunde, alteStartSekunde);
}

void StartbezugVergessen() { ZN().bezugGesetzt = false; }

// Without a reference, the argument is ignored and the wall clock minus the program's start second
// is used.
double SekundenSeitStart(double monotonisch) {
    if (!ZN().bezugGesetzt) return Tagesdifferenz(Clock::instance().Timer(), G().StartSekunde);
    return monotonisch - ZN().monotonStart;
}

double JetztTagessekunde() {
    Clock& uhr = Clock::instance();
    if (!G().ZeitmessungLäuft || !ZN().bezugGesetzt) return uhr.Timer();
    // Start second plus elapsed time, wrapped into one day. Example: start 86390 with 20 s elapsed
    // gives 86410, which fmod turns into 10. A negative sum from fmod gets one day added.
    const double jetzt = std::fmod(G().StartSekunde + SekundenSeitStart(uhr.Monotonic()), SekundenProTag);
    return jetzt < 0 ? jetzt + SekundenProTag : jetzt;
}

namespace {
// The label gets the non-empty messages joined by line breaks; status field 2 gets them joined by
// two spaces.
void meldungAnzeigen(FormZarvento& f) {
    QStringList texte;
    for (const QString& t : {ZN().zeitdateiMeldung, ZN().sicherungsMeldung})
        if (!t.isEmpty()) texte << t;
    const QString text = texte.join(QLatin1Char('\n'));
    if (f.lblZeitnahmeMeldung) {
        // An unchanged label text returns early, and so also leaves the status field as it is.
        if (f.lblZeitnahmeMeldung->text() == text) return;
        f.lblZeitnahmeMeldung->setText(text);
        f.lblZeitnahmeMeldung->setVisible(!text.isEmpty());
    }
    f.setStatusfeld(2, texte.join(QStringLiteral("  ")));
}
// Returns the slot itself, so callers assign or clear it in place. Any kind other than Zeitdatei
// selects the backup slot.
QString& meldung(Meldungsart art) {
    return art == Meldungsart::Zeitdatei ? ZN().zeitdateiMeldung : ZN().sicherungsMeldung;
}
}  // namespace

void ZeitnahmeMeldungZeigen(FormZarvento& f, Meldungsart art, const QString& text) {
    meldung(art) = text;
    meldungAnzeigen(f);
}

void ZeitnahmeMeldungLöschen(FormZarvento& f, Meldungsart art) {
    // Clearing an empty slot does not redraw the label or the status field.
    if (meldung(art).isEmpty()) return;
    meldung(art).clear();
    meldungAnzeigen(f);
}

void ZeitnahmeMeldungenLöschen(FormZarvento& f) {
    ZeitnahmeMeldungLöschen(f, Meldungsart::Zeitdatei);
    ZeitnahmeMeldungLöschen(f, Meldungsart::Sicherung);
}

// After a successful write, nothing is outstanding: the backlog flag and the count of unsaved
// arrivals are reset. The emergency file's writer forgets the file, then the file is deleted.
void ZeitdateiGeschrieben(FormZarvento& f) {
    Zeitnahmezustand& z = ZN();
    z.dateiRückstand = false;
    z.nurImGrid = 0;
    if (!z.notfalldatei.isEmpty()) {
        z.notfallSchreiber.Vergessen();
        QFile::remove(z.notfalldatei);
        z.notfalldatei.clear();
    }
    ZeitnahmeMeldungLöschen(f, Meldungsart::Zeitdatei);
}

namespace {

// The capture the emergency file names: the one started or read back, else the start shown.
Erfassungskennung kennungDerZeitnahme(FormZarvento& f) {
    // Set once, from today's date and the start caption, when no valid identifier exists. Later
    // calls reuse it, so every rewrite of the file names the same capture.
    if (!ZN().kennung.gültig()) ZN().kennung = {Clock::instance().Now().date(), f.StartUhrzeit->text()};
    return ZN().kennung;
}

// Writes the whole capture into the emergency file. False with a German message.
bool notfallSchreiben(FormZarvento& f, const QString& notfall, const Einlaufzeile* neu, QString* fehler) {
    Zeitnahmezustand& z = ZN();
    if (notfall.isEmpty()) {
        *fehler = QStringLiteral("Es ist kein Sicherungsordner für die Notfalldatei eingestellt.");
        return false;
    }
    // A file of that name that this capture did not write belongs to another capture: it is
    // kept, never written over.
    if (notfall != z.notfalldatei && QFileInfo::exists(notfall)) {
        QString kopie;
        // If the rename fails, nothing is written and the other capture's file stays untouched
        // under its name.
        if (!DatiertUmbenennen(notfall, &kopie)) {
            *fehler = QStringLiteral("Die Notfalldatei \"%1\" einer anderen Zeitmessung ist vorhanden und konnte nicht "
                                     "in \"%2\" umbenannt werden.")
                          .arg(notfall, kopie);
            return false;
        }
        // Kept in the state, so every later failure message repeats where the other file went.
        z.notfallHinweis = QStringLiteral("Die vorgefundene Notfalldatei einer anderen Zeitmessung bleibt als \"%1\" "
                                          "erhalten.")
                              .arg(kopie);
    }
    const DataGrid& grid = *f.GridZeiteingabeDatenbank;
    z.notfallSchreiber.KopfzeileSetzen(NotfallKopfzeileText(kennungDerZeitnahme(f)));
    // With a new arrival, only that arrival is appended, at the grid's last row index (Rows() −
    // 1). Without one, after a correction, the whole grid is written again.
    const bool ok = neu ? z.notfallSchreiber.Anhängen(notfall, *neu, grid.Rows() - 1, ZeiteingabeZeile(grid), fehler)
                        : z.notfallSchreiber.GanzSchreiben(notfall, grid.Rows(), ZeiteingabeZeile(grid), fehler);
    if (!ok) return false;
    // The emergency file of another backup folder, chosen meanwhile, holds less than this one.
    if (!z.notfalldatei.isEmpty() && z.notfalldatei != notfall) QFile::remove(z.notfalldatei);
    // Recorded only after a successful write. A later call with the same name then passes the
    // check above instead of renaming this capture's own file away.
    z.notfalldatei = notfall;
    return true;
}

}  // namespace

void ZeitdateiNichtGeschrieben(FormZarvento& f, const QString& fehler, const Einlaufzeile* neu) {
    Zeitnahmezustand& z = ZN();
    z.dateiRückstand = true;
    QString text = fehler;
    // Rebuilt from the capture file's name and the backup folder on every failure, so a backup
    // folder changed in the meantime takes effect at once.
    const QString notfall = NotfalldateiName(f.txtZeitnahmeDatei->text(), f.txtZeitnahmeLWSicherung->text());
    QString notfallFehler;
    // A successful write means the emergency file holds the whole grid, so no arrival is left only
    // in the grid.
    if (notfallSchreiben(f, notfall, neu, &notfallFehler)) {
        z.nurImGrid = 0;
        text += QStringLiteral("\nAlle Einläufe werden in der Notfalldatei \"%1\" gesichert, bis die Zeitdatei wieder "
                               "geschrieben werden kann.")
                    .arg(notfall);
    } else {
        // Only a new arrival adds to the count; a failed write after a correction leaves the count
        // as it is.
        if (neu) z.nurImGrid += 1;
        text += QLatin1Char('\n') + notfallFehler;
    }
    if (!z.notfallHinweis.isEmpty()) text += QLatin1Char('\n') + z.notfallHinweis;
    if (z.nurImGrid > 0)
        text += QStringLiteral("\n%1 Einläufe stehen auf keinem Datenträger! Zeitmessung nicht beenden, bevor die "
                               "Zeitdatei wieder geschrieben werden kann.")
                    .arg(z.nurImGrid);
    ZeitnahmeMeldungZeigen(f, Meldungsart::Zeitdatei, text);
}
