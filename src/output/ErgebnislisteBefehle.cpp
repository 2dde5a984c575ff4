/*
 * Runs the commands behind the results-list buttons, from picking the list kind to printing or
 * opening the written file. The create command reads the template and refuses it before touching
 * the grid, prepares the grid for the walker list, then streams the list to an RTF file in the
 * working folder through a job whose callbacks do the kind 4 and 5 preparation and report
 * progress. State shared through G() steers each run: the stored kind, the sort caption, the
 * registration-list mode and the direct-print flag. The print and registration commands set that
 * state, call the create command, and then restore printer, mode or sort order.
 */
#include "output/ErgebnislisteBefehle.h"

#include "frame/FileUtil.h"
#include "frame/modDateifunktionen.h"
#include "frame/FormZarvento.h"
#include "frame/ModulGlobal.h"
#include "frame/ProgramState.h"
#include "frame/Progress.h"
#include "output/Ausgabesperre.h"
#include "output/Drucker.h"
#include "output/Ergebnisliste.h"
#include "output/Platzierungsdienste.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "race/Hauptlauf.h"
#include "record/Läuferdatensatz.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Kinds that have an option button, tried in this order; the first checked one wins, and 6 has no
// button.
constexpr int listenarten[] = {1, 2, 3, 4, 5, 7, 8};

Listenkopf kopfAus(const FormZarvento& f) {
    Listenkopf k;
    k.nameLauf = f.txtNameLauf->text();
    k.verein = f.txtVerein->text();
    k.laufAm = f.txtLaufAm->text();
    k.cup = f.txtCup->text();
    k.internet = f.txtVereinInternet->text();
    k.email = f.txtVereinEmail->text();
    k.sortiertNach = G().SortiertNach;
    return k;
}

// The walker list's own placing: the walker view, walkers apart from runners, places by
// course and gender.
void walkerVorbereiten(FormZarvento& f) {
    Platzierung().AnsichtPlatzieren(f, QStringLiteral("Platz Walker"));
    G().SortiertNach = QStringLiteral("Walker");
}

// Places 1 to 3 of every age class of the main races, marked for printing.
void platzEinsBisDreiVorbereiten(FormZarvento& f) {
    const Platzierungsdienste& p = Platzierung();
    f.Grid1->LockUpdate(true);
    // All three place columns, as the view "Platz Strecke(m/w)/AK/Zeit" numbers them.
    p.AnsichtPlatzieren(f, QStringLiteral("Platz Strecke(m/w)/AK/Zeit"));
    G().SortiertNach = QStringLiteral("Strecke-AK-Zeit");
    f.Grid1->LockUpdate(false);
    f.Grid1->Refresh();
    p.cmdPlatzEinBisDrei_Click(f);
}

// Ends every run: the print request holds for one run only.
struct DruckauftragEnde {
    ~DruckauftragEnde() { G().ErgebnislisteDirektDrucken = false; }
};

} // namespace

// The name derived from the run file, or "Ergebnisliste" when that is empty, as an .rtf file in
// the current working folder.
QString ErgebnislistePfad() {
    QString name = LaufdateinameAusName(G().Laufdateiname);
    if (name.isEmpty())
        name = QStringLiteral("Ergebnisliste");
    return AktuellerArbeitsordner() + name + QStringLiteral(".rtf");
}

// Option buttons that do not exist are skipped; 0 means none is checked.
int AngekreuzteListenart(const FormZarvento& f) {
    for (int art : listenarten)
        if (f.OptErgebnisliste[size_t(art)] && f.OptErgebnisliste[size_t(art)]->isChecked())
            return art;
    return 0;
}

bool cmdErzeugenErgebnisliste_Click(FormZarvento& f) {
    // Declared first so the print flag is cleared on every return, the early ones included.
    DruckauftragEnde ende;
    Ausgabesperre sperre(f, false);
    if (f.Grid1->Rows() == 0)
        return false;
    // With no option checked, the kind from the previous run is used again.
    if (const int art = AngekreuzteListenart(f))
        G().Ergebnislistenart = art;
    const int art = G().Ergebnislistenart;
    // The template is checked before the walker view re-sorts and re-places the grid: a list
    // refused for its template leaves the grid as it was.
    const QString vorlagenpfad = f.txtVorlageErgebnisliste->text();
    const QString vorlage = DateiLesen(vorlagenpfad);
    if (vorlage.isEmpty()) {
        MsgBox(QStringLiteral("Die Vorlage der Ergebnisliste \"") + vorlagenpfad
                   + QStringLiteral("\" wurde nicht gefunden oder ist leer! Abbruch!   "),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zarvento"));
        return false;
    }
    // A list whose rows stand outside the document prints its own RTF code.
    if (ListenzeilenStelle(vorlage) < 0) {
        MsgBox(QStringLiteral("Die Vorlage der Ergebnisliste \"") + vorlagenpfad
                   + QStringLiteral("\" hat keine Stelle für die Zeilen der Liste (keine Tabellenzeile und keinen "
                                    "Absatz im Text)! Abbruch!   "),
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zarvento"));
        return false;
    }

    // The walker preparation runs only after both template checks have passed.
    if (art == 8)
        walkerVorbereiten(f);

    Ausgabesperre sanduhr(f, true);
    Listenauftrag auftrag;
    auftrag.art = art;
    auftrag.anmeldeliste = G().AnmeldelisteModus;
    auftrag.ganzeSekunden = f.chkProtokollInSek->isChecked();
    auftrag.heute = Clock::instance().Date().toString(QStringLiteral("dd.MM.yyyy"));
    // Called inside ErgebnislisteSchreiben between head and rows; the caption it returns is the
    // one the rows are built with.
    auftrag.nachKopf = [&f, art]() {
        if (art == 4) {
            // Marks only a real selection: with one row or none selected the marks the user set
            // by hand stay, and the list prints them.
            if (f.Grid1->SelCount() > 1)
                Platzierung().cmdDruckmarkierung_Click(f);
        } else if (art == 5) {
            platzEinsBisDreiVorbereiten(f);
        }
        return G().SortiertNach;
    };
    // The row count is taken once, as the total for the progress text.
    const int zeilen = f.Grid1->Rows();
    auftrag.fortschritt = [&f, zeilen](int r) {
        // The status text changes only when Progress gives a step; events are pumped for every row
        // so the window keeps responding.
        if (const auto p = Progress::wholeTen(r, zeilen))
            f.setStatusfeld(3, Progress::text(*p, QStringLiteral("gedruckt")));
        pumpEvents();
    };
    const QString pfad = ErgebnislistePfad();
    QString fehler;
    const Listenkopf kopf = kopfAus(f);
    // The file is written in pieces as the list produces them; false means either a write error
    // (described in fehler) or a template with no place for the rows.
    const bool geschrieben = textfile::writeChunks(
        pfad,
        [&](const std::function<bool(const QByteArray&)>& schreiben) {
            return ErgebnislisteSchreiben(vorlage, kopf, *f.Grid1, auftrag, schreiben);
        },
        &fehler);
    if (!geschrieben) {
        // Clears the progress text, which would otherwise show the last step reached.
        f.setStatusfeld(3, QString());
        MsgBox(QStringLiteral("Die Ergebnisliste \"") + pfad + QStringLiteral("\" konnte nicht geschrieben werden!\n")
                   + fehler,
               MsgStyle::OkOnly + MsgStyle::Critical, QStringLiteral("Zarvento"));
        return false;
    }
    // Set only by the print command; ende resets it when this function returns.
    if (G().ErgebnislisteDirektDrucken)
        DokumentDrucken(f, pfad, G().DruckerEins, QStringLiteral("Ergebnisliste ") + f.txtNameLauf->text());
    else
        ErgebnislisteÖffnen(f);
    pumpEventsNow();
    f.setStatusfeld(3, QString());
    return true;
}

// With an empty grid, neither the printer nor the print flag is touched.
void cmdDruckenErgebnisliste_Click(FormZarvento& f) {
    Ausgabesperre sperre(f, false, true);
    if (f.Grid1->Rows() == 0)
        return;
    SetDefaultPrinter(G().DruckerEins);
    G().ErgebnislisteDirektDrucken = true;
    cmdErzeugenErgebnisliste_Click(f);
    // The default printer goes back to the standard printer whether or not the list was written.
    SetDefaultPrinter(f.DruckerStandard->text());
}

void ErgebnislisteÖffnen(FormZarvento& f) { InTextverarbeitungÖffnen(f, ErgebnislistePfad()); }

void cmdErzeugeAnmeldeliste_Click(FormZarvento& f) {
    // Registration mode holds only for the duration of this call and is cleared by the destructor
    // on every way out.
    struct Modus {
        Modus() { G().AnmeldelisteModus = true; }
        ~Modus() { G().AnmeldelisteModus = false; }
    } modus;
    // The list is printed in bib order with a matching caption, because kopfAus reads
    // SortiertNach; afterwards the grid returns to name order.
    f.Grid1->Sort(QStringLiteral("startnummer"), 1);
    G().SortiertNach = QStringLiteral("Startnummer");
    cmdErzeugenErgebnisliste_Click(f);
    f.Grid1->Sort(QStringLiteral("namevorname"), 1);
    G().SortiertNach = QStringLiteral("Name");
}

// Clears the registration and result columns of the current row (rows count from 1); the row and
// its name stay.
void cmdAnmeldungEntfernen_Click(FormZarvento& f) {
    const int n = f.Grid1->CurrentRow();
    const int antwort = MsgBox(QStringLiteral("Anmeldung und Ergebnisse im ") + QString::number(n)
                                   + QStringLiteral(".Datensatz löschen?"),
                               MsgStyle::YesNo + MsgStyle::Question, QStringLiteral("Zarvento"));
    // An answer of Yes on a row outside 1 to Rows() changes nothing.
    if (antwort == MsgAnswer::Yes && n >= 1 && n <= f.Grid1->Rows()) {
        for (int spalte : {Sp::platz, Sp::startnummer, Sp::strecke, Sp::zeit, Sp::ak, Sp::platzmw, Sp::fehler,
                           Sp::platztotal, Sp::nurstrecke})
            f.Grid1->setCell(n, spalte, QString());
        f.Grid1->Refresh();
    }
    pumpEventsNow();
}

// Every handler takes the form by reference, so the connections assume the form outlives its
// buttons.
void verbindeErgebnislisteHandler(FormZarvento& f) {
    QObject::connect(f.cmdErzeugenErgebnisliste, &QPushButton::clicked, &f, [&f] { cmdErzeugenErgebnisliste_Click(f); });
    QObject::connect(f.cmdDruckenErgebnisliste, &QPushButton::clicked, &f, [&f] { cmdDruckenErgebnisliste_Click(f); });
    QObject::connect(f.cmdErzeugeAnmeldeliste, &QPushButton::clicked, &f, [&f] { cmdErzeugeAnmeldeliste_Click(f); });
    QObject::connect(f.cmdAnmeldungEntfernen, &QPushButton::clicked, &f, [&f] { cmdAnmeldungEntfernen_Click(f); });
}
