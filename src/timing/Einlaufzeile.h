// One arrival of the time-capture file and the texts of its line: the record the finish-line
// entry writes, the time-entry grid shows and every reader of a capture file takes apart.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The five fields of an arrival, in file order.
struct Einlaufzeile {
    QString Einlauf;    // arrival number, at least four digits ("0001")
    QString StartNr;    // bib as typed (trimmed), a provisional bib from 9001, or empty (inserted)
    QString Zeit;       // net time since the start of the arrival's start group
    QString Fehler;     // remark
    QString StartZeit;  // time of day of that start, "hh:mm:ss"

    bool operator==(const Einlaufzeile&) const = default;
};

// The field separator of the file.
inline constexpr char16_t ZeitdateiTrenner = u';';

// The arrival number as the file writes it: at least four digits with leading zeros
// (1 → "0001", 10000 → "10000").
QString EinlaufNummerText(qint64 nummer);

// The number an arrival-number field holds: its whole number when it is nothing but digits
// (blanks around them aside; "0012" is 12); 0 for any other text, and for a number beyond
// 10^15, which no count of arrivals ever reaches.
qint64 EinlaufNummerWert(QStringView feld);

// The header line (without line end): the five captions joined by ";". It holds the word
// "Einlauf", and its first field is no number, which is how readers tell it from an arrival.
QString ZeitdateiKopfzeileText();

// True when the first five fields of the line are the header's captions (blanks around them
// and case aside), whatever follows them (the emergency file's header names its capture in a
// sixth field). Such a line is a header wherever it stands, never an arrival.
bool IstKopfzeile(const QString& zeile);

// A field as the file can hold it: ";" becomes ",", TAB, CR and LF become blanks, so that no
// text typed into a cell can shift the fields of its line or break the line.
QString ZeitdateiFeld(const QString& text);

// The line of an arrival (without line end), each field made safe by ZeitdateiFeld.
QString EinlaufzeileText(const Einlaufzeile& zeile);

// The five fields joined by TAB, as a grid takes a new row.
QString EinlaufGridText(const Einlaufzeile& zeile);

// The arrival a grid shows in row `zeile` (from 1), the five fields in the columns from
// `ersteSpalte` on; and all of them, one per row.
class DataGrid;
Einlaufzeile EinlaufzeileAusGrid(const DataGrid& grid, int zeile, int ersteSpalte);
QList<Einlaufzeile> EinlaufzeilenAusGrid(const DataGrid& grid, int ersteSpalte);

// Numbers the arrivals of a grid anew from 1, in the column `spalte`.
void EinlaufNummernSetzen(DataGrid& grid, int spalte);
// The highest arrival number (EinlaufNummerWert) in the column `spalte` of a grid; 0 when none.
qint64 HöchsteEinlaufnummer(const DataGrid& grid, int spalte);

// True when the line is an arrival: its first field, without blanks, is a whole number
// ("0001", "12"). The header line and any other text line are no arrivals.
bool IstEinlaufzeile(const QString& zeile);

// The five fields of a line by position, each without leading and trailing blanks; missing
// fields stay empty, fields beyond the fifth are dropped.
Einlaufzeile EinlaufzeileAusText(const QString& zeile);

// A capture file's name followed by ".bak": where the file of a discarded capture is kept.
QString ZeitdateiBakName(const QString& pfad);

// Dated copies of a time file are named by DatierteKopieName (database/DatenbankSpeichern.h):
// lauf.erg_14.06.2025_10.42.17.erg.

// Provisional bibs (handed out for an empty or repeated entry) lie above this number.
inline constexpr int LetzteEchteStartnummer = 9000;
// True for a bib whose number lies above 9000.
bool IstVorläufigeStartnummer(const QString& startNr);
