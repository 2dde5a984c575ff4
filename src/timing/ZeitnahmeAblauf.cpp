// The life cycle of a capture on the timing tab: prepare, read back, start, the clock, end,
// backup, continue from a chosen file, and the backup folder boxes.
#include "timing/Zeitnahme.h"

#include "database/DatenbankSpeichern.h"
#include "frame/BusyScope.h"
#include "frame/FileUtil.h"
#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "frame/Numbers.h"
#include "frame/Pfade.h"
#include "frame/ProgramState.h"
#include "frame/Tabwechsel.h"
#include "frame/TextUtil.h"
#include "frame/TimeUtil.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDelegates.h"
#include "timing/Notfalldatei.h"
#include "timing/Zeitdatei.h"
#include "timing/Zeitimport.h"
#include "timing/Zeitnahmezustand.h"
#include "timing/Zeitregeln.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

namespace {

const QString Doppelpunkt = QStringLiteral(":");
const QString Blanks17 = QString(17, QLatin1Char(' '));

QString arbeitsZeitdatei() { return G().Arbeitsordner + QStringLiteral("lauf.erg"); }

void backupCaptionErneuern(FormZarvento& f) { f.labelZeitSpeichernNach->setText(SicherungsText(f)); }

void startFelderSetzen(FormZarvento& f, const QString& caption) {
    QString h, m, s;
    StartzeitInFelder(caption, h, m, s);
    f.StartUhrzeitH->setText(h);
    f.StartUhrzeitMin->setText(m);
    f.StartUhrzeitSec->setText(s);
}

// The timing tab's page (the frame sits inside it).
int zeitnahmeTab(FormZarvento& f) {
    for (QWidget* w = f.sevFrame7; w; w = w->parentWidget()) {
        const int index = f.sevTabStrip1->indexOf(w);
        if (index >= 0) return index;
    }
    return 1;
}

// While a capture runs the program is held on the timing tab: both tool bars and the other two
// tabs are off. The timing tab itself stays usable.
void programmSperren(FormZarvento& f, bool gesperrt) {
    f.Coolbar1->setEnabled(!gesperrt);
    f.Coolbar2->setEnabled(!gesperrt);
    f.sevTabStrip1->tabBar()->setEnabled(!gesperrt);
    for (int i = 0; i < f.sevTabStrip1->count(); ++i)
        if (i != zeitnahmeTab(f)) f.sevTabStrip1->setTabEnabled(i, !gesperrt);
}

}  // namespace

bool ZeitnahmeHältProgramm(FormZarvento& f) {
    // The tab bar's own switch is the capture's lock: only programmSperren turns it off (a busy
    // operation disables the whole tab widget instead).
    return G().ZeitmessungLäuft || !f.sevTabStrip1->tabBar()->isEnabledTo(f.sevTabStrip1);
}

namespace {

QString fehlerMeldungEingabedatei(const QString& grund) {
    QString text = QStringLiteral("Bitte überprüfen Sie Ihre Eingabedatei!\nEventuelle Vorgaben wurden nicht "
                                  "eingehalten!\nAbbruch!");
    if (!grund.isEmpty()) text += QStringLiteral("\n\n") + grund;
    return text;
}

void eingabedateiFehler(const QString& grund) {
    MsgBox(fehlerMeldungEingabedatei(grund), MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zeiteingabe"));
}

// Renames the file to its dated name and adds to `text` where it is now, or, when even that
// fails, `sonst` with the dated name. False when the file is still there.
bool datiertUmbenennen(const QString& pfad, QString& text, const QString& sonst) {
    QString kopie;
    const bool umbenannt = DatiertUmbenennen(pfad, &kopie);
    text += (umbenannt ? QStringLiteral("\nDie Datei bleibt als \"%1\" erhalten.") : sonst).arg(kopie);
    return umbenannt;
}

// The capture file could not be read back: it goes under a dated name, so that a new capture
// cannot replace it and the next visit of the tab does not offer it again; the program stays
// ready for a new capture.
void zurücklesenFehlgeschlagen(const QString& pfad, const QString& grund) {
    QString text = grund;
    datiertUmbenennen(pfad, text, QStringLiteral("\nDie Datei konnte nicht in \"%1\" umbenannt werden."));
    eingabedateiFehler(text);
}

// Moves an old capture file out of the way of a new one: to its ".bak" name, or, when that
// cannot be (a folder of that name, no rights), to its dated name. False when it is still
// there. `meldung` says what failed and where the file is (empty when the ".bak" move worked).
bool beiseiteLegen(const QString& pfad, QString* meldung) {
    QString fehler;
    if (ZeitdateiBeiseiteLegen(pfad, &fehler)) return true;
    const bool umbenannt =
        datiertUmbenennen(pfad, fehler,
                          QStringLiteral("\nSie konnte auch nicht in \"%1\" umbenannt werden. Bitte verschieben Sie "
                                         "die Datei, bevor eine neue Zeitmessung beginnt."));
    *meldung = fehler;
    return umbenannt;
}

// A start as the file holds it: a time of day "hh:mm:ss".
bool gültigeStartzeit(const QString& text) {
    const QStringList teile = text.split(QLatin1Char(':'));
    if (teile.size() != 3) return false;
    const int grenzen[] = {23, 59, 59};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int wert = teile[i].toInt(&ok);
        if (!ok || teile[i].size() > 2 || (i > 0 && teile[i].size() != 2) || wert < 0 || wert > grenzen[i]) return false;
    }
    return true;
}

// The starts of a capture read back: the first start is the start of the first row of the
// first group that holds a valid start (a row moved to the second start, or whose bib lies in
// the second range, belongs to the second group; an inserted row may hold none); the second
// start is the first valid start of the second group that differs from it, or, when the second
// group holds none, the first valid start that differs from it.
struct Startzeiten {
    QString erste;
    QString zweite;
};
Startzeiten startzeitenAusGrid(FormZarvento& f, const DataGrid& grid) {
    const Startgruppen gruppen = StartgruppenDesTabs(f);
    const auto zweiteGruppe = [&](int r) {
        const QString bemerkung = grid.Cell(r, 4);
        if (bemerkung == QStringLiteral("2.Startzeit")) return true;
        if (bemerkung == QStringLiteral("1.Startzeit")) return false;
        return StartgruppeFür(grid.Cell(r, 2), gruppen) == 2;
    };
    Startzeiten s;
    for (int r = 1; r <= grid.Rows() && s.erste.isEmpty(); ++r) {
        if (!zweiteGruppe(r) && gültigeStartzeit(grid.Cell(r, 5))) s.erste = grid.Cell(r, 5);
        pumpEvents();
    }
    // A first start corrected during the capture leaves first-group rows with another start:
    // the second start is looked for in the second group first. Only when no row of it holds
    // one (the box and ranges may be unticked by now) does any other start count.
    for (const bool nurZweite : {true, false})
        for (int r = 1; r <= grid.Rows() && s.zweite.isEmpty(); ++r) {
            const QString start = grid.Cell(r, 5);
            if ((!nurZweite || zweiteGruppe(r)) && start != s.erste && gültigeStartzeit(start)) s.zweite = start;
            pumpEvents();
        }
    return s;
}

// Runs `arbeit`, which touches nothing of the program's state, on a thread of its own and lets
// the event loop run until it is done: copying a large file and flushing it to disk can take
// seconds, and the window answers meanwhile.
template <typename Arbeit>
auto nebenher(Arbeit arbeit) {
    auto ergebnis = std::async(std::launch::async, std::move(arbeit));
    while (ergebnis.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) pumpEvents();
    return ergebnis.get();
}

// Keeps a copy of the file as it is before it is written again: beside it, or, when its folder
// takes no writes (a full disk), in the backup folder. False with the reasons when neither works.
bool unveränderteKopie(FormZarvento& f, const QString& pfad, QString* kopie, QString* fehler) {
    const QDateTime jetzt = Clock::instance().Now();
    const QString daneben = DatierteKopieName(pfad, jetzt);
    const QFileInfo sicherung(f.txtZeitnahmeLWSicherung->text());
    QString imSicherungsordner;
    if (!f.txtZeitnahmeLWSicherung->text().trimmed().isEmpty() && sicherung.isDir() &&
        sicherung.absoluteFilePath() != QFileInfo(pfad).absolutePath())
        imSicherungsordner = DatierteKopieName(QDir(sicherung.absoluteFilePath()).filePath(QFileInfo(pfad).fileName()), jetzt);
    struct Kopie {
        bool ok = false;
        QString pfad;
        QString fehler;
    };
    const Kopie k = nebenher([pfad, daneben, imSicherungsordner] {
        Kopie k{false, daneben, {}};
        k.ok = DateiSicherKopieren(pfad, daneben, &k.fehler);
        if (k.ok || imSicherungsordner.isEmpty()) return k;
        QString zweiterFehler;
        k.pfad = imSicherungsordner;
        k.ok = DateiSicherKopieren(pfad, imSicherungsordner, &zweiterFehler);
        if (!k.ok) k.fehler += QLatin1Char('\n') + zweiterFehler;
        return k;
    });
    *kopie = k.pfad;
    *fehler = k.fehler;
    return k.ok;
}

// The day of the start of a capture read back: today, or yesterday for a start later in the day
// than now (a capture across midnight).
QDate startDatum() {
    const QDateTime jetzt = Clock::instance().Now();
    const double seitStart = Tagesdifferenz(jetzt.time().msecsSinceStartOfDay() / 1000.0, G().StartSekunde);
    return jetzt.addSecs(-qint64(std::max(0.0, seitStart))).date();
}

// The read-back from its first byte to the last row checked: a long file shows its progress
// and the window answers, while nothing on the window can start (the timing frame is off too).
class Zurücklesevorgang {
public:
    explicit Zurücklesevorgang(FormZarvento& f)
        : f_(f), vorgang_(f, OperationScope::AllControls | OperationScope::WaitFrame),
          rahmen_(!f.sevFrame7->testAttribute(Qt::WA_ForceDisabled)) {
        f.sevFrame7->setEnabled(false);
    }
    ~Zurücklesevorgang() { beenden(); }
    Zurücklesevorgang(const Zurücklesevorgang&) = delete;
    Zurücklesevorgang& operator=(const Zurücklesevorgang&) = delete;
    void beenden() {
        if (beendet_) return;
        beendet_ = true;
        f_.sevFrame7->setEnabled(rahmen_);
        vorgang_.end();
    }

private:
    FormZarvento& f_;
    OperationScope vorgang_;
    bool rahmen_;
    bool beendet_ = false;
};

// Reads the capture file back and continues the capture with it. False (after a message) when
// the file holds no arrival, no start of the first group, or cannot be read; the grid is then
// empty. Nothing of the file is lost: a file with anything odd in it is copied under a dated
// name before it is written again.
bool zeitdateiZurücklesen(FormZarvento& f, const QString& pfad) {
    DataGrid& grid = *f.GridZeiteingabeDatenbank;
    grid.LockUpdate(true);
    grid.ClearRows(false);
    // No arrival line the capture writes is shorter than this: room for every arrival the
    // file can hold is made at once (memory not filled costs nothing).
    constexpr qint64 kürzesteEinlaufzeile = 24;
    grid.ReserveRows(int(std::min<qint64>(QFileInfo(pfad).size() / kürzesteEinlaufzeile, 1 << 30)));
    ZeitdateiInhalt inhalt;
    // Every loop over the rows below lets the event loop run, as the reading does.
    Zurücklesevorgang vorgang(f);
    {
        int gezeigt = -1;
        inhalt = ZeitdateiLesen(
            pfad, [&grid](Einlaufzeile&& z) { grid.AddRow(EinlaufGridText(z)); },
            [&](qint64 gelesen, qint64 gesamt) {
                const int prozent = gesamt > 0 ? int(gelesen * 10 / gesamt) * 10 : 100;
                if (prozent != gezeigt) {
                    gezeigt = prozent;
                    f.setStatusfeld(3, QString::number(prozent) + QStringLiteral("% eingelesen  "));
                }
                pumpEvents();
            });
    }
    // A read-back that does not go on leaves no progress behind in the status bar.
    const auto abbrechen = [&] {
        vorgang.beenden();
        grid.ClearRows(false);
        grid.LockUpdate(false);
        f.setStatusfeld(3, QString());
    };
    const auto scheitern = [&](const QString& grund) {
        abbrechen();
        zurücklesenFehlgeschlagen(pfad, grund);
        return false;
    };
    if (!inhalt.hatEinläufe()) return scheitern(inhalt.fehler);

    const Startzeiten starts = startzeitenAusGrid(f, grid);
    if (starts.erste.isEmpty())
        return scheitern(QStringLiteral("Kein Einlauf der ersten Startgruppe enthält eine gültige Startzeit (hh:mm:ss)."));

    // Before the file is written again, what the reader did not take as it stood is kept.
    if (inhalt.auffällig()) {
        QString kopie;
        QString fehler;
        if (!unveränderteKopie(f, pfad, &kopie, &fehler)) {
            abbrechen();
            MsgBox(QStringLiteral("Die Zeitdatei \"%1\" wurde nicht eingelesen: Vor dem Einlesen muss eine unveränderte "
                                  "Kopie von ihr angelegt werden, und das gelang weder in ihrem Ordner noch im "
                                  "Sicherungsordner.\n%2\nDie Datei bleibt unverändert. Bitte schaffen Sie Platz und "
                                  "lesen Sie sie dann mit \"Zeitmessung einlesen\" ein.   ")
                       .arg(pfad, fehler),
                   MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zeiteingabe"));
            return false;
        }
        // A number the file gave out is never given again: where lines passed over leave a gap,
        // the operator learns where the new arrivals' numbers begin.
        QString nummern;
        if (const qint64 nächste = inhalt.höchsteEinlaufnummer + 1; nächste > grid.Rows() + 1)
            nummern = QStringLiteral("\nNeue Einläufe werden ab %1 nummeriert, nach der höchsten Einlaufnummer der Datei.")
                          .arg(EinlaufNummerText(nächste));
        MsgBox(QStringLiteral("Die Zeitdatei \"%1\" wurde eingelesen. Dabei fiel auf:\n").arg(pfad) +
                   inhalt.hinweise.join(QLatin1Char('\n')) + nummern +
                   QStringLiteral("\nDie Datei bleibt unverändert als \"%1\" erhalten.   ").arg(kopie),
               MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zeiteingabe"));
    }

    G().ZeitdateiKopfzeile = inhalt.kopfzeile;
    const int anzahl = grid.Rows();
    G().EinlaufZähler = qint16(std::min(anzahl, 32767));
    f.setStatusfeld(2, QStringLiteral("Datei ") + LetztesFeld(pfad, QStringLiteral("/")) +
                           QStringLiteral(" eingelesen  "));
    f.setStatusfeld(3, QStringLiteral("Einlauf: ") + QString::number(anzahl) + QStringLiteral("  "));

    G().StartSekunde = ZeitInSekunden(starts.erste, Doppelpunkt);
    f.StartUhrzeit->setText(starts.erste);
    startFelderSetzen(f, starts.erste);
    if (!starts.zweite.isEmpty()) {
        f.ZweiteStartUhrzeit->setText(starts.zweite);
        QString h, m, sek;
        StartzeitInFelder(starts.zweite, h, m, sek);
        f.ZweiteStartUhrzeitH->setText(h);
        f.ZweiteStartUhrzeitMin->setText(m);
        f.ZweiteStartUhrzeitSec->setText(sek);
        f.ZweiteZeitÜbernehmen->setEnabled(false);
    }
    grid.LockUpdate(false);
    grid.Refresh();
    G().StartzeitAusZeitdatei = true;

    // The capture goes on in the work folder's file. When another file was read, an earlier
    // capture there is kept under its ".bak" name first; then the file is written at once, so
    // that it holds every arrival read back before the next one is added.
    const QString ziel = arbeitsZeitdatei();
    if (QFileInfo(ziel).absoluteFilePath() != QFileInfo(pfad).absoluteFilePath() && QFileInfo::exists(ziel)) {
        QString meldung;
        const bool weg = beiseiteLegen(ziel, &meldung);
        if (!meldung.isEmpty()) eingabedateiFehler(meldung);
        if (!weg) {
            // Writing the arrivals read back there would replace that capture.
            abbrechen();
            G().StartzeitAusZeitdatei = false;
            return false;
        }
    }
    f.txtZeitnahmeDatei->setText(ziel);
    backupCaptionErneuern(f);
    // The capture goes on as the one read back. An emergency file read back is this capture's
    // own: it holds the capture until the capture file does, then it goes.
    const Erfassungskennung kennung = NotfallKennung(inhalt.kopfzeile);
    ZN().kennung = kennung.gültig() ? kennung : Erfassungskennung{startDatum(), starts.erste};
    const QString notfall = NotfalldateiName(ziel, f.txtZeitnahmeLWSicherung->text());
    if (!notfall.isEmpty() && QFileInfo(pfad).absoluteFilePath() == QFileInfo(notfall).absoluteFilePath())
        ZN().notfalldatei = pfad;
    ZeitdateiNeuSchreiben(f);

    // Arrival numbers and provisional bibs go on above the highest the file gave out, also in a
    // line passed over; the equal-time rule compares the next arrival with the last one read back.
    ZN().höchsteEinlaufnummer = inhalt.höchsteEinlaufnummer;
    G().LetzteVorläufigeStartnummer = inhalt.letzteVorläufigeStartnummer;
    G().VorherigeEinlaufzeit = RundenGeradeZehntel(ZeitInSekunden(grid.Cell(anzahl, 3), Doppelpunkt));
    G().VorherigeStartzeit = grid.Cell(anzahl, 5);
    vorgang.beenden();

    G().ZeitmessungLäuft = true;
    f.ZeiteingabeUhrzeitStart->setEnabled(false);
    f.ZeiteingabeEingabeStartnummer->setEnabled(true);
    f.ZeiteingabeEnde->setEnabled(true);
    f.ZeiteingabeSpeichernA->setEnabled(true);
    grid.setInputEnabled(true);
    f.Timer1->setInterval(1000);
    f.Timer1->start();
    ZeiteingabeUhrzeitStart_Click(f);
    return true;
}

// Declining a read-back: the capture file goes to its ".bak" name; when even its dated name
// fails, the start refuses while the file is there.
void zeitdateiBeiseiteLegen(const QString& pfad) {
    QString meldung;
    beiseiteLegen(pfad, &meldung);
    if (!meldung.isEmpty()) eingabedateiFehler(meldung);
}

// An emergency file goes under its dated name, never over another file. `text` says why; the
// message says where the file is now. A file the operator declined goes without a message,
// unless it cannot be renamed.
void notfalldateiBeiseiteLegen(const QString& notfall, QString text, bool abgelehnt = false) {
    const bool umbenannt =
        datiertUmbenennen(notfall, text,
                          QStringLiteral("\nSie konnte nicht in \"%1\" umbenannt werden. Bitte verschieben Sie die "
                                         "Datei, bevor eine neue Zeitmessung beginnt."));
    if (abgelehnt && umbenannt) return;
    MsgBox(text + QStringLiteral("   "), MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Notfalldatei"));
}

// What became of an emergency file found by the preparation.
enum class Notfallausgang {
    Weiter,         // none, or set aside: the capture file (if any) is offered as always
    Zurückgelesen,  // read back: the capture goes on
    Abgelehnt,      // declined: it and the capture file beside it went aside
};

// The emergency file of the capture file is looked for whether or not the capture file is there.
// It is offered when it holds its whole capture and was written last, with the capture it
// belongs to and its arrivals; otherwise it goes under its dated name with a message. Either
// way only one file is read back: lines of two files are never mixed.
Notfallausgang notfalldateiVorgefunden(FormZarvento& f, const QString& pfad) {
    const QString notfall = NotfalldateiName(pfad, f.txtZeitnahmeLWSicherung->text());
    if (notfall.isEmpty() || !QFileInfo(notfall).isFile()) return Notfallausgang::Weiter;
    const bool mitZeitdatei = DateiVorhanden(pfad);
    const Notfallbefund befund = NotfalldateiPrüfen(notfall, mitZeitdatei ? pfad : QString());
    if (!befund.grund.isEmpty()) {
        notfalldateiBeiseiteLegen(notfall, befund.grund);
        return Notfallausgang::Weiter;
    }
    QString frage = QStringLiteral("Die Notfalldatei \"%1\" der %2 mit %3 wurde vorgefunden!")
                        .arg(notfall, ErfassungText(befund.kennung), MitEinläufenText(befund.einläufe));
    if (mitZeitdatei)
        frage += QStringLiteral("\nSie wurde nach der Zeitmessungsdatei \"%1\" mit %2 geschrieben und wird statt "
                                "ihrer eingelesen; die Zeitmessungsdatei bleibt erhalten.")
                     .arg(pfad, MitEinläufenText(befund.zeitdateiEinläufe));
    frage += QStringLiteral("\nDatei einlesen? Ihre Startzeit wird dann als Referenzzeit übernommen!") +
             QString(13, QLatin1Char(' '));
    if (MsgBox(frage, MsgStyle::YesNo + MsgStyle::Exclamation, QStringLiteral("alte Zeitmessungsdatei vorgefunden")) ==
        MsgAnswer::Yes)
        // A file that cannot be read back is under its dated name now; the capture file is
        // offered next.
        return zeitdateiZurücklesen(f, notfall) ? Notfallausgang::Zurückgelesen : Notfallausgang::Weiter;
    notfalldateiBeiseiteLegen(notfall, QStringLiteral("Die Notfalldatei \"%1\" wird nicht eingelesen.").arg(notfall),
                              true);
    if (mitZeitdatei) zeitdateiBeiseiteLegen(pfad);
    return Notfallausgang::Abgelehnt;
}

// Removes the temporary files that interrupted writes left: those of the capture file, of its
// dated copies (read-back, time-file editor), of the emergency file and of the backup copy.
// The backup folder is left alone while a backup is being written there.
void resteEntfernen(FormZarvento& f) {
    const QString zeitdatei = f.txtZeitnahmeDatei->text();
    const QString ordner = f.txtZeitnahmeLWSicherung->text();
    QStringList pfade{zeitdatei, arbeitsZeitdatei(), G().Arbeitsordner, G().BearbeiteteZeitdatei};
    if (ZN().sicherungenLaufend == 0 && !ordner.trimmed().isEmpty() && QFileInfo(ordner).isDir())
        pfade << NotfalldateiName(zeitdatei, ordner)
              << QDir(QFileInfo(ordner).absoluteFilePath()).filePath(QFileInfo(zeitdatei).fileName());
    pfade.removeDuplicates();
    for (const QString& p : pfade)
        if (!p.isEmpty()) ZeitdateiResteEntfernen(p);
}

// Copies the capture file into the backup folder. Returns false with the reason.
bool sicherungKopieren(FormZarvento& f, QString* fehler) {
    QString ziel;
    return ZeitdateiSichern(f.txtZeitnahmeDatei->text(), f.txtZeitnahmeLWSicherung->text(), &ziel, fehler);
}

}  // namespace

QString SicherungsText(FormZarvento& f) {
    return QStringLiteral("Zeitmessdatei \"") + f.txtZeitnahmeDatei->text() + QStringLiteral("\" nach ") +
           f.txtZeitnahmeLWSicherung->text() + QStringLiteral(" sichern");
}

void ZeitmessungVorbereiten(FormZarvento& f) {
    f.ZeiteingabeEingabeStartnummer->setEnabled(false);
    backupCaptionErneuern(f);
    G().EinlaufZähler = 0;
    G().LetzteVorläufigeStartnummer = 9000;
    // A new capture compares its first arrival with nothing of an earlier one.
    G().VorherigeEinlaufzeit = 0;
    G().VorherigeStartzeit.clear();
    f.ZeiteingabeSpeichernA->setEnabled(false);
    f.ZeiteingabeEnde->setEnabled(false);
    f.ZeitmessungForsetzen->setEnabled(true);
    f.GridZeiteingabeDatenbank->setInputEnabled(false);
    G().StartzeitAusZeitdatei = false;
    StartbezugVergessen();
    ZN().schreiber.Vergessen();
    ZN().notfallSchreiber.Vergessen();
    ZN().dateiRückstand = false;
    ZN().nurImGrid = 0;
    ZN().höchsteEinlaufnummer = 0;
    ZN().kennung = {};
    ZN().notfalldatei.clear();
    ZN().notfallHinweis.clear();
    ZeitnahmeMeldungenLöschen(f);
    ZeiteingabeGridEinrichten(f);

    const QString pfad = f.txtZeitnahmeDatei->text();
    resteEntfernen(f);
    const Notfallausgang notfall = notfalldateiVorgefunden(f, pfad);
    if (notfall == Notfallausgang::Zurückgelesen) return;
    if (notfall == Notfallausgang::Weiter && DateiVorhanden(pfad)) {
        const int antwort = MsgBox(QStringLiteral("Eine Zeitmessungsdatei \"") + pfad +
                                       QStringLiteral("\" wurde vorgefunden!\nDatei einlesen? Ihre Startzeit wird "
                                                      "dann als Referenzzeit übernommen!") +
                                       QString(13, QLatin1Char(' ')),
                                   MsgStyle::YesNo + MsgStyle::Exclamation,
                                   QStringLiteral("alte Zeitmessungsdatei vorgefunden"));
        if (antwort == MsgAnswer::Yes) {
            if (zeitdateiZurücklesen(f, pfad)) return;
        } else {
            zeitdateiBeiseiteLegen(pfad);
        }
    }
    f.Timer1->setInterval(1000);
    f.Timer1->start();
    G().ZeitmessungLäuft = false;
}

void ZeiteingabeUhrzeitStart_Click(FormZarvento& f) {
    // A new capture writes its first arrival over the capture file: an old one still there
    // (it could not be moved aside) would be lost.
    if (!G().StartzeitAusZeitdatei && DateiVorhanden(f.txtZeitnahmeDatei->text())) {
        MsgBox(QStringLiteral("Die Zeitdatei \"%1\" einer früheren Zeitmessung ist noch vorhanden. Bitte verschieben "
                              "Sie sie oder lesen Sie sie ein, bevor eine neue Zeitmessung beginnt.   ")
                   .arg(f.txtZeitnahmeDatei->text()),
               MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zeitmessung starten"));
        return;
    }
    programmSperren(f, true);
    f.sevFrame7->setEnabled(true);
    if (!G().StartzeitAusZeitdatei) {
        G().ZeitmessungLäuft = true;
        const QTime jetzt = Clock::instance().Time();
        G().StartSekunde = std::floor(jetzt.msecsSinceStartOfDay() / 1000.0);
        const QString caption = jetzt.toString(QStringLiteral("HH:mm:ss"));
        f.StartUhrzeit->setText(caption);
        startFelderSetzen(f, caption);
        f.ZeiteingabeUhrzeitStart->setEnabled(false);
        ZN().kennung = {Clock::instance().Now().date(), caption};
    }
    // The wall clock is the reference of the start; from here on the monotonic clock counts.
    StartbezugSetzen(G().StartSekunde);
    f.ZeiteingabeLaufwerk->setText(f.txtZeitnahmeLWSicherung->text());
    f.ZeiteingabeSpeichernA->setEnabled(true);
    f.ZeiteingabeEingabeStartnummer->setEnabled(true);
    f.ZeiteingabeEnde->setEnabled(true);
    f.ZeitmessungForsetzen->setEnabled(false);
    f.GridZeiteingabeDatenbank->setInputEnabled(true);
    f.ZeiteingabeEingabeStartnummer->setFocus();
    f.ErsteZeitÜbernehmen->setEnabled(false);
}

void Timer1_Timer(FormZarvento& f) { LaufzeitAnzeigen(f); }

void LaufzeitAnzeigen(FormZarvento& f) {
    const double monotonisch = Clock::instance().Monotonic();
    // During a capture the time of day shown is the capture's own, the one "von Zeit" takes.
    f.Uhrzeit->setText(SekundenInZeit(JetztTagessekunde(), QStringLiteral("hh:nn:ss")));
    if (G().ZeitmessungLäuft) {
        G().LaufzeitSekunden = SekundenSeitStart(monotonisch);
        f.Laufzeit->setText(SekundenInZeit(std::fabs(G().LaufzeitSekunden), QStringLiteral("hh:nn:ss")));
    } else {
        f.Laufzeit->setText(QStringLiteral("00:00:00"));
    }
}

void ZeiteingabeSpeichernA_Click(FormZarvento& f) {
    const QString pfad = f.txtZeitnahmeDatei->text();
    f.ZeiteingabeEingabeStartnummer->setFocus();
    const DataGrid& grid = *f.GridZeiteingabeDatenbank;
    // A capture file that fell behind (its disk was full) lacks arrivals the grid holds: it is
    // brought up first, and while that fails the backup is written from the grid, which holds
    // every arrival.
    ZeitnahmeAufDatenträger(f);
    const bool ausGrid = grid.Rows() > 0 && (ZN().dateiRückstand || !DateiVorhanden(pfad));
    if (!ausGrid && !DateiVorhanden(pfad)) return;
    // The copy is written and flushed beside the entry, so that the next bib is taken at once;
    // its outcome is shown when it is done.
    QByteArray bytes;
    if (ausGrid) {
        bytes = ZeitdateiBytes(ZeiteingabeZeilen(grid));
    } else {
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly)) {
            ZeitnahmeMeldungZeigen(f, Meldungsart::Sicherung,
                                   QStringLiteral("Fehler: Die Zeitdatei \"%1\" kann nicht gelesen werden.").arg(pfad));
            return;
        }
        bytes = datei.readAll();
    }
    const QString ordner = f.txtZeitnahmeLWSicherung->text();
    ZN().sicherungenLaufend += 1;
    QPointer<FormZarvento> fenster(&f);
    std::thread([bytes, pfad, ordner, fenster] {
        // A copy of the bytes read: the running capture may write its file meanwhile.
        QString fehler;
        const bool ok = ZeitdateiSichernBytes(bytes, pfad, ordner, &fehler);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [ok, fehler, fenster] {
                ZN().sicherungenLaufend -= 1;
                if (!fenster) return;
                if (ok)
                    ZeitnahmeMeldungLöschen(*fenster, Meldungsart::Sicherung);
                else
                    ZeitnahmeMeldungZeigen(*fenster, Meldungsart::Sicherung, QStringLiteral("Fehler: ") + fehler);
            },
            Qt::QueuedConnection);
    }).detach();
}

void ZeiteingabeEnde_Click(FormZarvento& f) {
    if (MsgBox(QStringLiteral("Soll die Zeitnahme beendet werden?") + Blanks17, MsgStyle::YesNo + MsgStyle::Exclamation,
               QStringLiteral("Zeitmessung beenden")) != MsgAnswer::Yes)
        return;
    // The grid is cleared below: every arrival in it must be in the capture file first.
    if (!ZeitnahmeAufDatenträger(f)) {
        MsgBox(ZN().zeitdateiMeldung + QStringLiteral("\nDie Zeitmessung wird nicht beendet, damit kein Einlauf verloren "
                                                      "geht. Bitte Platz schaffen und erneut beenden.   "),
               MsgStyle::OkOnly + MsgStyle::Exclamation, QStringLiteral("Zeitmessung beenden"));
        return;
    }
    G().ZeitmessungLäuft = false;
    f.ZeiteingabeEingabeStartnummer->setEnabled(false);
    f.ZeiteingabeSpeichernA->setEnabled(false);
    f.GridZeiteingabeDatenbank->setInputEnabled(false);
    f.ZeiteingabeEnde->setFocus();
    if (MsgBox(QStringLiteral("Zeitmessdatei auf Laufwerk ") + f.txtZeitnahmeLWSicherung->text() +
                   QStringLiteral(" sichern?") + Blanks17,
               MsgStyle::YesNo + MsgStyle::Exclamation, QStringLiteral("Zeitmessung sichern!")) == MsgAnswer::Yes &&
        DateiVorhanden(f.txtZeitnahmeDatei->text())) {
        QString fehler;
        if (!sicherungKopieren(f, &fehler)) {
            // The capture stays ended but the tab stays locked: "Zeitmessung beenden" again
            // repeats the end, and its backup question can be answered No.
            MsgBox(QStringLiteral("Fehler: ") + fehler, MsgStyle::OkOnly, QStringLiteral("Fehler"));
            return;
        }
    }
    f.ZeiteingabeEnde->setEnabled(false);
    programmSperren(f, false);
    f.ZeiteingabeUhrzeitStart->setEnabled(true);
    f.GridZeiteingabeDatenbank->ClearRows(false);
    for (QLineEdit* feld : {f.ZeiteingabeEinlauf, f.ZeiteingabeStartnummer, f.ZeiteingabeEinlaufDoppelt,
                            f.ZeiteingabeEinlaufDoppeltneu, f.ZeiteingabeEingabeStartnummer})
        feld->clear();
    f.ZeiteingabeZeit->clear();
    G().EinlaufZähler = 0;
    ZN().höchsteEinlaufnummer = 0;
    f.Laufzeit->setText(QStringLiteral("00:00:00"));
    ZN().schreiber.Vergessen();
    f.sevTabStrip1->setEnabled(true);
    // Selecting the timing tab again runs its reset and the preparation, which offers the file
    // of the ended capture for read-back or keeps it under its ".bak" name.
    if (f.sevTabStrip1->currentIndex() != zeitnahmeTab(f))
        f.sevTabStrip1->setCurrentIndex(zeitnahmeTab(f));
    else
        sevTabStrip1_TabClick(f);
    for (int panel = 2; panel <= 5; ++panel) f.setStatusfeld(panel, QString());
}

bool ZeitnahmeAufDatenträger(FormZarvento& f) {
    if (!ZN().dateiRückstand || f.GridZeiteingabeDatenbank->Rows() == 0) return true;
    return ZeitdateiNeuSchreiben(f);
}

bool ZeitnahmeVorDemEndeSichern(FormZarvento& f) {
    if (ZeitnahmeAufDatenträger(f)) return true;
    return MsgBox(ZN().zeitdateiMeldung + QStringLiteral("\nDie Einläufe der Zeitmessung sind nicht in der Zeitdatei. "
                                                         "Trotzdem beenden?   "),
                  MsgStyle::YesNo + MsgStyle::Exclamation, QStringLiteral("Zarvento")) == MsgAnswer::Yes;
}

void ZeitmessungForsetzen_Click(FormZarvento& f) {
    if (G().ZeitmessungLäuft) return;
    if (MsgBox(QStringLiteral("Es werden alle Zeitdaten gelöscht! Wirklich?") + Blanks17,
               MsgStyle::YesNo + MsgStyle::Exclamation, QStringLiteral("Zeitmessung neinlesen")) != MsgAnswer::Yes)
        return;
    PfadePrüfen(f);
    f.StartUhrzeit->setText(QStringLiteral("00:00:00"));
    f.Uhrzeit->setText(QStringLiteral("00:00:00"));
    startFelderSetzen(f, QStringLiteral("00:00:00"));
    const QString pfad = ZeitdateiWählen(f.CommonDialogDatei);
    if (pfad.isEmpty()) return;
    G().GewählteDatei = pfad;
    f.CommonDialogDatei.InitDir = QFileInfo(pfad).absolutePath();
    f.txtZeitnahmeDatei->setText(pfad);
    f.ZeiteingabeLaufwerk->setText(f.txtZeitnahmeLWSicherung->text());
    ZeitmessungVorbereiten(f);
}

void ZeiteingabeLaufwerk_Change(FormZarvento& f) {
    f.txtZeitnahmeLWSicherung->setText(f.ZeiteingabeLaufwerk->text());
    backupCaptionErneuern(f);
}

void Drive1_Change(FormZarvento& f) {
    if (!f.Drive1->currentText().isEmpty()) f.ZeiteingabeLaufwerk->setText(f.Drive1->currentText());
}

void Drive2_Change(FormZarvento& f) {
    const QString laufwerk = f.Drive2->currentText();
    if (laufwerk.isEmpty()) return;
    f.txtZeitnahmeLWSicherung->setText(laufwerk);
    // A stick plugged in since Drive1's list was last asked for is not in it yet.
    f.Drive1->refill();
    const int stelle = f.Drive1->findText(laufwerk);
    if (stelle >= 0) f.Drive1->setCurrentIndex(stelle);
}

void Drive1_ListeAktualisieren(DropDownList& liste) {
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !v.isReadOnly() && !liste.items.contains(v.rootPath()))
            liste.AddItem(v.rootPath());
    liste.editable = false;
}

void LaufwerkslisteFüllen(FormZarvento& f) {
    for (DropDownCombo* box : {f.Drive1, f.Drive2}) {
        const QSignalBlocker sperre(box);
        // Every opening asks for the volumes mounted then; the choice shown stays.
        box->setFiller(&Drive1_ListeAktualisieren, true);
        box->refill();
        box->setCurrentIndex(-1);
    }
}
