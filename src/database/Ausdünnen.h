// Thinning the runner database: only the runners registered for a course (a non-blank
// nurstrecke) are kept, written to "<base>_asw.csv" beside the database, and the grid is
// loaded again from that file, which becomes the current database file.
#pragma once

#include <QString>
#include <QStringList>

class DataGrid;
class FormZarvento;

// The thinned file of a database file: in its folder, the file name with every "_asw."
// (letter case counting) turned into ".", cut before its first ".", then "_asw.csv".
// "/d/Lauf.2019/Stadtlauf.csv" and "/d/Lauf.2019/Stadtlauf_asw.csv" both give
// "/d/Lauf.2019/Stadtlauf_asw.csv". Without a database file the thinned file lies in the
// work folder given (with its closing "/").
QString AusgedünnterDateiname(const QString& datenbankDatei, const QString& arbeitsordner);

// The row lines of the kept rows (nurstrecke not blank after trimming), in grid order: each
// the row's 20 cells joined by TAB, as in a CSV runner database; no closing line.
QStringList AusgedünnteZeilen(const DataGrid& grid);

// "Daten ausdünnen": on a grid with rows, the save offer, then the confirmation; then the kept
// rows are written, read back whole and only then replace the grid's rows (columns stay), and
// the thinned file becomes G().DatenbankDatei; the message "<file> geladen! ..." tells how many
// lines were read. A file that cannot be written or read back is reported and changes nothing:
// the grid and G().DatenbankDatei stay as they were. An existing thinned file of another
// database is kept in a dated copy before it is replaced.
void DatenbankAusdünnen(FormZarvento& f);

// Deleting every row without a bib number, after the question "Alles löschen?": the grid is
// sorted by bib, the highlights of all rows go, and the rows without bib are deleted through
// the grid's own question and progress; "Keine Daten ohne Startnummer vorgefunden!" when every
// row has one. Nothing calls it; it stands ready beside the thinning.
void DatenOhneStartnummerLöschen(FormZarvento& f);
