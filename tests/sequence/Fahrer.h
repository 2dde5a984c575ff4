// The sequence tester's driver: one fresh program folder and the real main window (offscreen,
// handlers wired, started as the program starts), a runner database made from the seed, a
// settable clock, a stand-in printer and tolerant dialogs. It runs one action at a time the
// way a user does (mouse on buttons, headers and grid rows, keys into the boxes) and then
// checks the invariants against a model of what the window must hold, kept beside it:
//  - no runner appears, disappears or changes bib except through the action that says so;
//  - typed text arrives in its order (keys come in bursts, as the window system delivers them);
//  - an arrival gets the typed bib, or the next provisional bib when the bib is empty or has
//    arrived already, and the net time of the clock since its start;
//  - while a capture runs, the time-entry grid holds the arrivals in arrival order; every
//    arrival whose entry box was cleared is on disk, in the capture file or, while that cannot
//    be written, in the emergency file of the backup folder, as the capture's latest state;
//    an emergency file declined at a read-back goes under its dated name with all of them;
//    a read-back brings back every arrival of the file;
//  - after a placing, within one course and gender (walkers apart) places follow times, equal
//    times by bib, and a row without a proper course has no place;
//  - saving and opening again gives the same rows;
//  - a certificate counts as printed only when its job reached the printer, and only then does
//    its print mark go.
#pragma once

#include "Ablauf.h"
#include "Antworten.h"

#include "platform/Clock.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class FormZarvento;
class StandInDrucker;
class Dialogs;
class Printers;
class DocumentPrinter;
class Shell;

class Fahrer {
public:
    explicit Fahrer(quint32 seed);
    ~Fahrer();
    Fahrer(const Fahrer&) = delete;
    Fahrer& operator=(const Fahrer&) = delete;

    // Runs the action and checks the invariants. Returns the broken invariants (empty: all
    // held), each "<invariant>: <what was seen>".
    QStringList ausführen(const Aktion& aktion);
    // The dialogs no action foresaw, so far.
    const QStringList& unerwarteteDialoge() const { return antworten_.unerwartet; }
    const QStringList& gezeigteDialoge() const { return antworten_.gezeigt; }
    // What the window holds, in short, for the log of a sequence.
    QString zustand() const;

private:
    struct Läufer {
        QString startnummer;
        bool gedrucktErlaubt = false;  // a job of this runner reached the printer
    };
    // What the action allows to change among the runners.
    struct Erlaubt {
        QStringList erscheinen;   // names that may appear
        QStringList verschwinden; // names that may disappear
        bool müssen = false;      // ... and must
    };
    struct Anmeldung {
        bool offen = false;
        QString name;
        bool gefunden = false;
        bool übernommen = false;
    };

    void fensterStarten();
    void fensterBeenden();
    void laufEinrichten();
    void warten(int ms = 0);
    void klicken(QWidget* w);
    void stoß(QWidget* w, const QString& text);
    void tippen(QWidget* w, const QString& text);
    void platteUmschalten();
    void neuStarten(bool hart);
    QString arbeitsordner() const;
    QString notfallDatei() const;
    QStringList beiseitegelegteNotfalldateien() const;
    QString zeitdateiAufPlatte() const;
    bool einläufeErreichbar() const;
    void aktivieren(QWidget* fenster);
    void tabWählen(int index);
    int zeitnahmeTab() const;
    void kopfKlicken(class DataGridView* view, int spalte);
    void zeileKlicken(class DataGridView* view, int zeile, int spalte);
    bool zelleTippen(class DataGridView* view, int zeile, int spalte, const QString& text);
    QString datenbankSpeichernUnter();
    void datenbankÖffnen(const QString& pfad);
    QString läufer(int a) const;
    QString neuerName();
    bool zeitnahmeLäuft() const;

    void aktion(const Aktion& a, bool nachKorrektur, Erlaubt& erlaubt, QStringList& verletzt);
    void einlaufAufnehmen(const Aktion& a, bool nachKorrektur, QStringList& verletzt);
    void zurückgelesen();
    void zeitnahmeEnde(const Aktion& a, QStringList& verletzt);
    void zeitnahmeStart(const Aktion& a, QStringList& verletzt);
    void vorgefundeneDatei(bool einlesen);

    void läuferPrüfen(const Erlaubt& erlaubt, QStringList& verletzt);
    void zeitnahmePrüfen(QStringList& verletzt);
    void plätzePrüfen(bool walkerGetrennt, QStringList& verletzt);
    void druckPrüfen(QStringList& verletzt);
    QStringList zeilen() const;

    QTemporaryDir ordner_;
    QByteArray alteHeimat_;
    QString alterOrdner_;
    TestClock uhr_;
    Antworten antworten_;
    std::unique_ptr<Printers> drucker_;
    std::unique_ptr<StandInDrucker> druckwarteschlange_;
    std::unique_ptr<Shell> shell_;
    Clock* alteUhr_ = nullptr;
    Dialogs* alteDialoge_ = nullptr;
    Printers* alteDrucker_ = nullptr;
    DocumentPrinter* alteWarteschlange_ = nullptr;
    Shell* alteShell_ = nullptr;
    std::unique_ptr<FormZarvento> f_;

    QHash<QString, Läufer> läufer_;   // by name
    QHash<QString, Läufer> gespeichert_;  // the runners of the database file last written or made
    QStringList namenNeu_;            // names of runners this sequence adds
    int neuZähler_ = 0;
    Anmeldung anmeldung_;
    // The arrivals the capture file must hold, in arrival order (their bibs).
    QStringList einläufe_;
    QString datenbankDatei_;
    int speicherZähler_ = 0;
    bool druckerFällt_ = false;
    // The work folder cannot be written (a file stands in its place).
    bool platteVoll_ = false;
    // The action before was a correction of the time-entry grid: the next arrival is typed
    // wherever the focus is, as an operator does.
    bool nachKorrektur_ = false;
    // The arrivals of a capture file that a start could not set aside, its folder moved away:
    // the declined capture's, or, when the emergency file that held the capture went aside
    // (declined, or holding no arrival), what the capture file held before the failure.
    QStringList nichtBeiseite_;
    // The last provisional bib handed out in this capture.
    int letzteVorläufige_ = 9000;
    QStringList gedruckteTitel_;      // jobs that reached the printer
};
