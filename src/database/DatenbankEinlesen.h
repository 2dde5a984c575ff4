// Reading a runner database file ("CSV-Läuferdatei") into the runner grid Grid1, and setting up
// the grid for a new, empty database.
#pragma once

#include <QByteArray>
#include <QString>

class FormZarvento;

// Reads G().GewählteDatei into Grid1: creates the 20 columns, turns every line into a row and
// normalises it (bib "0", birth year, commas, walker marks, age class, remarks in fehler),
// follows a closing line "#name.ini#" to the race settings file it names (beside the database,
// then in the program folder; LaufLaden loads it), builds the club list, sorts by name (or,
// after the message with the error count, by "fehler,startnummer"), sets the display order,
// computes the bibs and the runner counts and writes status panels 3, 4 and 5.
//
// With G().NurSpaltenAnlegen set it reads no file: it clears the flag, creates the columns and
// runs the closing steps (a new database). The flag is false afterwards in every case.
//
// The whole file is read before the grid is touched: a file that cannot be opened or read
// gives a message and leaves the grid, the club lists and the settings as they were; the result
// is then false. Otherwise true. The caller shows the busy pattern and empties the grid first.
bool DatenbankEinlesen(FormZarvento& f);

// The race settings file a closing line names, when the line is one: a line whose first and
// last character are "#"; the name is the line without every "#". The name is taken only when
// it is a plain file name (no "/", "\", ":", no leading "." and no control characters) ending
// in ".ini" (any case); otherwise the line still ends the reading but names no file.
bool IstSchlusszeile(const QString& zeile);
QString LaufdateiAusSchlusszeile(const QString& zeile);
