// The results list as a document: the template's head filled with the race's data, one RTF
// table row per chosen runner, the rest of the template after the rows. Plain functions over
// the template text and the runner grid; the commands that write and show the list are in
// ErgebnislisteBefehle.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class DataGrid;

// The race's data for the head of the list.
struct Listenkopf {
    QString nameLauf;       // txtNameLauf
    QString verein;         // txtVerein
    QString laufAm;         // txtLaufAm
    QString cup;            // txtCup
    QString internet;       // txtVereinInternet
    QString email;          // txtVereinEmail
    QString sortiertNach;   // SortiertNach
};

// The font code of "Arial Narrow" in the template's font table: "\f" and the number of the
// last "{\f" entry before the first "Arial Narrow" ("{\f39\fswiss Arial Narrow;}" gives "\f39").
// Empty when no "{\f" with a number stands there: the rows then keep the document's font.
QString RtfSchriftCodeAus(const QString& vorlage);

// The shading code of highlighted rows: "\clcbpat" and the number of light grey (230, 230, 230)
// in the template's colour table. A table without that grey gets it as its new last entry,
// inside the table itself (before its closing ";}"), and the code names it.
QString RtfZellfarbeCodeAus(QString& vorlage);

// The template with its placeholders filled in one pass, every value escaped for RTF: no value
// is read as a placeholder. Kind 8 makes the title a walker list; the registration list makes
// it "Online-Anmeldung Stand " with today's date in place of the race date.
QString ListenkopfEinsetzen(const QString& vorlage, const Listenkopf& kopf, int art, bool anmeldeliste,
                            const QString& heute);

// Where the rows go into the template: right after its last table row (the table head), so
// that the rows continue that table and a head row marked to repeat heads every page; in a
// template without a table, after its last paragraph. Groups that close right there are closed
// first, but never the document itself. Header, footer, font and colour tables and other
// destinations do not count. -1 when the template holds neither (no place for the rows):
// whatever a word processor wrote, the rows never go before "{\rtf1" or after the last "}".
qsizetype ListenzeilenStelle(const QString& vorlage);

// The ten cell texts of a list row, in cell order, as they are printed (not yet escaped).
struct Listenzeile {
    QString strecke, ak, platz, zeit, platzmw, platztotal, name, jahr, verein, startnummer;
    bool hervorgehoben = false;  // group head or winner: bold and shaded
};

// A time in whole seconds for the list: the seconds field taken to the nearest whole second
// (halves up) with two digits; a rounding to 60 carries into the minutes and on into the hours
// ("0:41:59,5" gives "0:42:00"). A text without ":" ("ohne", empty) stays as it is, and so
// does one with a field of 10^15 or more.
QString ZeitGanzeSekunden(const QString& zeit);

// The cells of grid row r as the list prints them (kind 8 drops "(Walker)" from the name;
// plain rows with an AK place above 1, and every plain row of the walker list, leave course
// and age class empty).
Listenzeile ListenzeileAus(const DataGrid& grid, int r, int art, bool ganzeSekunden, const QString& sortiertNach);

// Whether row r belongs to a list of this kind (1 with time, 2 with bib, 3 all, 4 and 5 marked
// for printing, 7 with course, 8 walkers with course; any other kind none).
bool ZeileInListe(const DataGrid& grid, int r, int art);

// Writes list rows as RTF table rows (ASCII bytes). The row definitions are built once.
class RtfListenschreiber {
public:
    RtfListenschreiber(const QString& schriftCode, const QString& zellfarbeCode);
    void zeile(QByteArray& out, const Listenzeile& z) const;
    // The two row forms on their own (bold is what the list always passes for highlighted rows).
    void normaleZeile(QByteArray& out, const Listenzeile& z) const;
    void markierteZeile(QByteArray& out, const Listenzeile& z, bool fett) const;

private:
    QByteArray f_;            // font code
    QByteArray zeileNormal_;  // row definition of a plain row
    QByteArray zeileMarkiert_;// row definition of a highlighted row (with shading)
};

// How one list is made.
struct Listenauftrag {
    int art = 0;
    bool anmeldeliste = false;
    bool ganzeSekunden = false;   // chkProtokollInSek
    QString heute;                // today's date, dd.MM.yyyy
    // Runs after the head is filled and before the rows are chosen (the preparation of kinds
    // 4 and 5); it may re-sort and re-mark the grid, and returns the sort caption then current
    // (the rows of a walker list leave the course empty).
    std::function<QString()> nachKopf;
    // Per grid row visited, with its number.
    std::function<void(int)> fortschritt;
};

// The whole list from a template text: head (placeholders filled, grey added), rows of the
// kind in grid order, rest of the template. zeilen receives the number of rows written. A
// template without a place for the rows gives nothing (see ListenzeilenStelle).
QByteArray ErgebnislisteErzeugen(QString vorlage, const Listenkopf& kopf, const DataGrid& grid,
                                 const Listenauftrag& auftrag, int* zeilen = nullptr);
// The same handed out in pieces of about a megabyte (a list of 60,000 rows is a quarter of a
// gigabyte); stops and returns false as soon as schreiben does, and writes nothing for a
// template without a place for the rows.
bool ErgebnislisteSchreiben(QString vorlage, const Listenkopf& kopf, const DataGrid& grid, const Listenauftrag& auftrag,
                            const std::function<bool(const QByteArray&)>& schreiben, int* zeilen = nullptr);
