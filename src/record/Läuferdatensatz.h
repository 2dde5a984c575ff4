// The runner record: one row of the runner grid Grid1 with its 20 columns, and the rules that
// tie its cells together. The grid is the program's only store of runners; every part of the
// program reads and writes a runner through these column keys or creation numbers.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>

class DataGrid;
class FormZarvento;

// Creation numbers of the 20 columns. They never change when columns are moved, hidden or shown;
// RowText and AddRow use this order.
namespace Sp {
enum Läuferspalte : int {
    checkdruck = 1,
    platz = 2,
    startnummer = 3,
    strecke = 4,
    namevorname = 5,
    jahr = 6,
    vereinort = 7,
    zeit = 8,
    ak = 9,
    platzmw = 10,
    fehler = 11,
    platztotal = 12,
    nurstrecke = 13,
    gedruckt = 14,
    walker = 15,
    name_bike = 16,
    name_run = 17,
    bike_time = 18,
    run_time = 19,
    end_time = 20,
};
} // namespace Sp

inline constexpr int LäuferSpaltenAnzahl = 20;

// One column's arguments as the grid's AddColumn takes them.
struct LäuferSpalte {
    const char* key;          // ASCII keys
    QString caption;
    int width;                // twips
    int alignment;            // 0 left, 2 centred
    bool visible;
    int kind;                 // GridColumn::Kind
    int headerAlignment;
    int reserved;
    bool numericSort;
};

// The 20 columns in creation order (index 0 is creation number 1).
const std::array<LäuferSpalte, LäuferSpaltenAnzahl>& Läuferspalten();

// Key of a creation number 1..20 ("checkdruck" ... "end_time"); empty outside.
QString LäuferSpaltenKey(int nummer);

// Colours of the record (&HBBGGRR).
inline constexpr int FarbeFehler = 255;              // text of a row with an error remark
inline constexpr int FarbeSchwarz = 0;               // text of a sound row
inline constexpr int FarbeHervorgehoben = 0x80FFFF;  // back colour of group heads and winners
inline constexpr int FarbeKeine = -1;                // no back colour
inline constexpr int FarbeAktuelleZeile = 0xC0E0FF;  // HighlightColor of Grid1

// Adds the 20 columns to a grid in creation order. A key that exists already is replaced in
// place, so building them on a grid that has them still gives 20 columns.
void SpaltenAnlegen(DataGrid& grid);
// The same for the runner grid Grid1 of the main window.
void Grid1SpaltenAnlegen(FormZarvento& f);

// The display order after every reading: checkdruck, strecke, ak, platz, zeit, platzmw,
// platztotal, namevorname, jahr, vereinort, startnummer, fehler at positions 1 to 12, the other
// eight in creation order after them; of those only gedruckt shows (13 visible columns).
// Also restores each column's visibility as created.
void AnzeigeNachEinlesen(DataGrid& grid);

// ---- cell rules (plain functions) -------------------------------------------------------------

// The course without gender: the text before the first "/" when that "/" stands after the first
// character, else empty ("10/m" → "10"; "/m" and "10" → "").
QString NurStreckeAus(const QString& strecke);

// True when a course has no distance in front of its gender: "/w", "  /m", the duathlon value
// "5-M", and the empty course. Such a runner gets no place.
bool OhneDistanz(QStringView strecke);

// True when "(Walker)" occurs in the name after its first character.
bool IstWalkerName(const QString& namevorname);

// "Wahr" or "Falsch" for the walker cell of a name.
QString WalkerTextAus(const QString& namevorname);

// The Boolean texts of check cells.
QString BoolText(bool wert);

// The numeric value of a cell (ZahlWert), read without allocating for the usual plain digits.
double Zellenzahl(QStringView text);

// The birth year of a jahr cell: the numeric value of the cell, or of its third field at "."
// when it holds a "." (a birth date day.month.year), rounded half to even. A value that does not
// fit a 32-bit whole number counts as 0, as does a text without a leading number.
qint32 GeburtsjahrAus(QStringView jahr);

// Minutes and seconds of a time, read from the fields between ":" (field 2 and field 3), each
// as the whole-number part of its numeric value. So "0:61:10", "00:75:00" and "0:10:75" are
// caught whatever the width of the hours, and "0:25:59,9" passes. Missing fields count as 0.
struct Zeitfelder {
    qint64 minuten = 0;
    qint64 sekunden = 0;
};
Zeitfelder ZeitfelderAus(const QString& zeit);
// Both fields below 60.
bool ZeitfelderGültig(const QString& zeit);

// True when the minutes (field 2 at ":") or the seconds (field 3) of a time text are above 59.
// The fields are read as numbers, so "0:25:30,5" has 25 minutes and 30 seconds, and a time with a
// two-digit hour is read right; a text without ":" has neither.
bool MinutenOderSekundenÜber59(QStringView zeit);

// True when the fehler cell marks the row as faulty for the selection colour (holds a "?").
bool FehlerMitFragezeichen(const QString& fehler);

// SelForeColor of the grid for its current row: 255 when that row's fehler holds "?", else 0.
void SelForeColorNachAktuellerZeile(DataGrid& grid);
