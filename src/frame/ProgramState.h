// The program-wide state: values one part of the program sets and another reads, with the
// names every part uses. One object for the whole program, reached through G(), used on the
// user-interface thread only. None of it is written to a file.
//
// Every variable starts as the empty text, false, 0 or an empty list. Start-up then sets
// Arbeitsordner (the work folder), Bezugsjahr (the current year), Laufdateiname (from the race
// name), DruckerEins and DruckerZwei (the default printer) and Duathlonmodus (course of main
// race 1 is "Duathlon"); it also sets ZeitdateiAusBearbeitung and ZeitenEingelesen to false and
// Fehleranzahl and the ten counts to 0, which are their start values anyway.
//
// Loop counters, file numbers, the line just read and message-box answers are locals of the
// code that uses them; only the values handed from one procedure to another live here.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

struct ModulGlobalState {
    // ---- across subsystems -----------------------------------------------------------------
    QString Arbeitsordner;             // work folder with closing "/"; output of lists, capture file, report
    qint32 Bezugsjahr = 0;             // reference year of the age classes: age = Bezugsjahr - birth year
    bool Duathlonmodus = false;        // the duathlon event type is active
    QString SortiertNach;              // caption of the current sort order (status panel 4, results list)
    qint16 Fehleranzahl = 0;           // data errors found; source of the running error numbers
    bool ZeitenEingelesen = false;     // a time file has been imported into the runner grid
    qint32 Prüfzeile = 0;              // hand-over: runner-grid row the row check is to check
    QString GewählteDatei;             // file chosen in the last open dialog; the file the database reader reads
    QString LaufdateiAusDatenbank;     // hand-over: race settings file named by the database just read
    QString LaufdateiImDatenbankordner;// hand-over: the same name in the database's folder (second candidate)
    QString KontextmenüGrid;           // hand-over: grid whose context menu is open ("Grid1" or "sevGridVN")
    bool AnmeldelisteModus = false;    // hand-over: the results-list generator writes the registration list
    QString Laufdateiname;             // race name with blanks as "_"; base name of the results list
    qint32 AnzahlTyp1M = 0;            // runners counted per main race 1-4 and gender
    qint32 AnzahlTyp1W = 0;
    qint32 AnzahlTyp2M = 0;
    qint32 AnzahlTyp2W = 0;
    qint32 AnzahlTyp3M = 0;
    qint32 AnzahlTyp3W = 0;
    qint32 AnzahlTyp4M = 0;
    qint32 AnzahlTyp4W = 0;
    qint32 AnzahlLäufer = 0;           // runners counted in all
    qint32 AnzahlWalker = 0;           // walkers counted
    QString DruckerEins;               // device name of printer 1 (results lists; finish-line certificates)
    QString DruckerZwei;               // device name of printer 2 (certificates; finish-line certificates)
    QString Fehlermeldungen;           // hand-over: problem list of the error window, lines joined by CR LF
    double ZeiteingabeZeile = 0;       // row of the time-entry grid last clicked; 0 when the timing tab opens
    bool ZeitdateiAusBearbeitung = false; // hand-over: the time import takes the editor's copy without asking
    bool ZeitimportLäuft = false;      // hand-over: the time import's line loop runs (row check skips its bib search)
    QString SofortdruckStartnummer;    // hand-over: bib of the arrival whose finish-line certificate is printed
    QString SofortdruckZeit;           // hand-over: time text of that arrival
    QString EinlaufNummer;             // hand-over: arrival number; its parity chooses the certificate printer

    // ---- shared working values that carry a hand-over ----------------------------------------
    double Zähler = 0;                 // the settings reader counts its lines in it (its first-line test)
    qint32 Zeilenzähler = 0;           // hand-over: row for the per-row procedures of results list and certificates

    // ---- application frame and runner database --------------------------------------------------
    QString AktuelleLaufdatei;         // race settings file loaded last
    QString DatenbankDatei;            // the current database file, target of the quick save
    bool DatenbankDirektSpeichern = false; // the CSV database was confirmed once in the save dialog
    QString DialogDateiVorgabe;        // last database file name, preset of the open and save dialogs
    QString GeladeneDatenbank;         // database file whose rows the grid holds; the save dialog protects it
    QString SicherungsZeitstempel;     // date and time text for the dated copy of a replaced database
    QStringList DatenbankFelder;       // fields of the database line being read
    bool NurSpaltenAnlegen = false;    // hand-over: the database reader only defines the grid columns
    QString ZwischenablageText;        // trimmed clipboard text read by the clipboard watch
    QString ZwischenablageZuletzt;     // clipboard text last put into the name search
    QString AuswahlText;               // status text of the grid selection
    qint32 MarkierteZeilen = 0;        // selected rows before a deletion question
    bool AnmeldungGefunden = false;    // hand-over: the registered runner or typed name was found
    qint32 AnmeldungZeile = 0;         // hand-over: row last found or shown for a registration

    // ---- race set-up and data checks -------------------------------------------------------------
    bool VornamenNachfrageAus = false; // the full check adds missing first names without asking
    QString PrüfGeschlecht;            // gender letter of the row under check
    QString PrüfVorname;               // first name of the row under check
    QStringList PrüfNamensteile;       // namevorname of the row under check split at ","
    double VornameFundzeile = 0;       // row found in the first-name grid during the full check
    double DoppelteZeile = 0;          // row found by the duplicate-bib search of the row check
    std::array<QString, 4> StartnummerVon; // "von" bib of main races 1-4 (index k-1) during the bib computation

    // ---- finish timing ---------------------------------------------------------------------------
    QString BearbeiteteZeitdatei;      // time file open in the time-file editor
    QString ZeitdateiKopie;            // hand-over: the editor's last dated copy for the time import
    QString VorherigeZeitdateiZeit;    // time field of the previous line during the time import
    bool ZeitimportÜberschreiben = false; // import mode: existing times are replaced
    QString ZeitdateiKopfzeile;        // header line of a read-back capture file
    double LaufzeitSekunden = 0;       // elapsed seconds shown by the start clock
    double StartSekunde = 0;           // first start as seconds since midnight
    bool StartzeitAusZeitdatei = false;// the start time was taken from a capture file read back
    bool ZeitmessungLäuft = false;     // a capture is running
    qint16 EinlaufZähler = 0;          // arrival count of the running capture
    qint64 LetzteVorläufigeStartnummer = 0; // last provisional bib handed out (no 16-bit limit: it must never repeat)
    double VorherigeEinlaufzeit = 0;   // net time of the previous arrival (equal-time rule)
    QString VorherigeStartzeit;        // start caption of the previous arrival's start group
    bool StartnummerDoppelt = false;   // the typed bib has already arrived
    QString EinlaufStartnummer;        // bib of the arrival being recorded
    QString EinlaufZeit;               // time text of the arrival being recorded
    QString EinlaufBemerkung;          // remark of the arrival being recorded

    // ---- placing and output ----------------------------------------------------------------------
    QString RtfSchriftCode;            // RTF font control word of the results-list rows
    QString RtfZellfarbeCode;          // RTF cell-shading control word for marked rows
    qint32 Ergebnislistenart = 0;      // kind of results list chosen
    bool ErgebnislisteDirektDrucken = false; // the results list is printed instead of opened
    QString ListeStrecke;              // cell texts of the results-list row being written
    QString ListeAK;
    QString ListePlatz;
    QString ListeZeit;
    QString ListePlatzMW;
    QString ListePlatzTotal;
    QString ListeNameVorname;
    QString ListeJahr;
    QString ListeVereinOrt;
    QString ListeStartnummer;
    qint32 Urkundenauswahl = 0;        // which rows get certificates
    bool Urkundenmodus = false;        // certificates are created and opened instead of printed
    double UrkundenAnzahl = 0;         // number of certificates to print
    bool DruckStartnummerGefunden = false; // the bib typed for certificate printing was found
    double GemerkteZeile = 0;          // grid row remembered around printing from the bib box
    QString VergleichStreckeAK;        // course and class of a row while the class winners are marked
    QString VergleichHauptlaufAK;      // main race and class from the lists while the class winners are marked

    // Sets the ten runner counts to 0 (start-up, opening or creating a database).
    void AnzahlenZurücksetzen();

    bool operator==(const ModulGlobalState&) const = default;
};

// The one program-wide state.
ModulGlobalState& G();

// Puts every variable back to its program-start value (empty, false, 0). Start-up calls it first
// and then sets the values listed at the top of this file; tests call it between cases.
void ProgrammzustandZurücksetzen();

// The work folder that output and copies go into: Arbeitsordner, or the program folder's
// default work folder while none is set.
QString AktuellerArbeitsordner();
