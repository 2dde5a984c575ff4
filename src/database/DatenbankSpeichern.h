// Saving the runner database: the quick save, the save dialog "Datenbank speichern" and the
// writer behind both. The file kind is the save dialog's filter index (1 to 5): 1 the working
// format "CSV-Läuferdatei" with its closing line and the race settings file beside it, 2 the
// old five-field CSV, 3 the spreadsheet export, 4 the grid's own file (.zvt), 5 the settings
// file with the first-name list beside it as "<base>.vorname". Every text file is
// Windows-1252 with CR LF; every write replaces its file atomically, so a failed write is
// reported and the old file stays whole.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class DataGrid;
class FormZarvento;

// The save dialog's filter, the kinds in this order.
const QString& DatenbankSpeichernFilter();
// The filter entry of a kind ("CSV-Läuferdatei (*.csv)"); empty outside 1..5.
QString DatenbankDateiartName(int art);
// The extension a kind's file ends in (".csv", ".csv", ".xls", ".zvt", ".ini"); empty outside 1..5.
QString DatenbankDateiartEndung(int art);

// The base name of a path: the file name (after the last "/"), cut before its first "." and
// trimmed. "/daten/Stadtlauf.2019.csv" gives "Stadtlauf".
QString DatenbankBasisname(const QString& pfad);

// The path with the kind's extension: when its last four characters (lower case) differ from
// the extension, the file name's extension (from its last ".") is replaced, or the extension
// is appended to a file name without "."; the folders are never changed. A kind outside 1..5
// leaves the path as it is.
QString DatenbankPfadMitEndung(const QString& pfad, int art);

// The save dialog's protection of the loaded file: true when the chosen path, or the path
// with the kind's extension, is the file last chosen in an open dialog (G().GewählteDatei) or
// the database whose rows the grid holds (G().GeladeneDatenbank); both trimmed, letter case
// counting. Loading the race file beside a database does not change the second one.
bool GeschützteDatei(const QString& gewählt, const QString& mitEndung);

// The date-and-time text of a dated copy: "dd.MM.yyyy_HH.mm.ss", whatever the locale.
QString SicherungsZeitstempelText(const QDateTime& zeitpunkt);
// The name of the dated copy of a file: path, "_", the time stamp, ".", the text after the
// last "." of the path. "Stadtlauf.csv" on 13.12.2026 at 20:25:48 gives
// "Stadtlauf.csv_13.12.2026_20.25.48.csv". When a file of that name exists already, "_2",
// "_3", ... follows the time stamp, so that an earlier copy is never replaced.
QString DatierteKopieName(const QString& pfad, const QDateTime& zeitpunkt);

// The lines of a CSV-Läuferdatei (kind 1) of the grid: each row's cells in creation order
// joined by TAB (RowText), rows in grid order, then the closing line "#<base>.ini#" when a
// closing line can name that file (SchlusszeileFür); otherwise none, and the file is read to
// its end.
QStringList CsvLäuferdateiZeilen(const DataGrid& grid, const QString& basisname);

// The lines of the old version (kind 2): startnummer;strecke;namevorname;jahr;vereinort of
// every row, in grid order; no closing line.
QStringList CsvAlteVersionZeilen(const DataGrid& grid);

// Quick save ("speichern", and the automatic save after data entry): nothing on an empty grid;
// without a current file, or the first time for a file, the save dialog; once a ".csv" file
// was offered in the dialog, it is written directly in the kind of the most recent file
// dialog (G().DatenbankDirektSpeichern). Returns true when the database was written.
bool DatenbankSpeichern(FormZarvento& f);

// Save dialog "Datenbank speichern": asks for the file and kind, protects the loaded file,
// fits the extension, asks before replacing an existing file (whose old content is kept in
// its dated copy first) and writes. Nothing happens on an empty grid unless auchOhneZeilen is
// set (closing the program offers the dialog for an empty database too). A cancelled or
// declined dialog restores the filter index and DatenbankDatei. Returns true when the
// database was written.
bool DatenbankSpeichernUnter(FormZarvento& f, bool auchOhneZeilen = false);

// Writes G().DatenbankDatei in the kind of the dialog's filter index. With
// überschreibenBestätigt the user has already agreed to replace the file in the save dialog,
// so the writer does not ask again. A failed write is reported, the old file stays, and the
// result is false; status panel 2 then never says "gespeichert".
bool DatenbankDateiSchreiben(FormZarvento& f, bool überschreibenBestätigt = false);
