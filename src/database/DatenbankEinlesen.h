// Reading a runner database file ("CSV-Läuferdatei") into the runner grid Grid1, and setting up
// the grid for a new, empty database.
#pragma once

#include "database/Schlusszeile.h"
#include "record/Läuferdatensatz.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

class FormZarvento;

// Reads G().GewählteDatei into Grid1: creates the 20 columns, turns every line into a row and
// normalises it (bib "0", birth year, commas, walker marks, age class, remarks in fehler),
// follows a closing line "#name.ini#" (Schlusszeile.h) to the race settings file it names
// (beside the database, then in the program folder; LaufLaden loads it), builds the club list,
// sorts by name (or, after the message with the error count, by "fehler,startnummer"), sets the
// display order, computes the bibs and the runner counts and writes status panels 3, 4 and 5.
//
// With G().NurSpaltenAnlegen set it reads no file: it clears the flag, creates the columns and
// runs the closing steps (a new database). The flag is false afterwards in every case.
//
// The whole file is checked before the grid is touched, piece by piece (it is never held whole
// in memory, nor is a line): a file that cannot be opened or read, that is saved as UTF-16, or
// that holds a NUL byte or a line over textfile::MaxLineBytes (the message names its line) gives
// a message and leaves the grid, the club lists and the settings as they were;
// the result is then false. A file that changes after that check so that it can no longer be
// read gives the message and false too, with part of it in the grid: the open command puts back
// the grid it moved aside. Otherwise true. The reader empties the grid (rows and columns) and both club
// lists itself once the file has been read, so a caller need not empty them first (and keeps
// the grid on a failed read when it does not). The caller shows the busy pattern; the reading
// is an operation of its own as well (OperationScope): the tool bars and the data frame stay
// disabled until it ends, or until the operation around it ends, whatever the race file loaded
// or the bib computation inside it enable.
bool DatenbankEinlesen(FormZarvento& f);

// What the handling of one line needs besides the line.
struct Einlesevorgaben {
    bool zeitenEingelesen = false;  // chooses the completeness test ("Zeit" or "Daten")
    qint32 bezugsjahr = 0;
    // The class label of an age, "-1" when none (the global age-class table).
    std::function<QString(qint32 alter)> altersklasse;
};

// One line turned into a runner row.
struct EingeleseneZeile {
    std::array<QString, LäuferSpaltenAnzahl> zellen;  // creation order
    int textfarbe = FarbeSchwarz;
    int bemerkungen = 0;  // remarks written into fehler, also ones a later step replaced
};

// The per-line steps of the reader on one line that is no closing line: the comma rule (a line
// without ", " gets ", " for every ","; the time cells zeit, bike_time, run_time and end_time are
// left alone), the fields at TAB into the cells (missing ones empty, extra ones dropped, CR and LF
// as blanks), bib "0" emptied, completeness ("Zeit"/"Daten"), age class ("?AK"), gender letter
// ("M/W"), sound row, minutes or seconds above 59 ("Zeit"), walker marks "(Walker) " in front and
// "(W)", nurstrecke and walker.
EingeleseneZeile DatenbankzeileNormalisieren(QStringView zeile, const Einlesevorgaben& vorgaben);

