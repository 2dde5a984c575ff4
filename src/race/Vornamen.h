// The first-name list: for every known first name the gender letter, kept in the grid
// sevGridVN (columns Typ, Vorname, Fehler) and in the file Vorname.txt of the program folder
// (written as Windows-1252 with CR LF, read as every text file is; per line "m;Name;" — gender
// letter, first name, mismatch text).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class DataGrid;
class FormZarvento;

// One row of the list: gender letter and first name. The mismatch text is never read back.
struct VornamenZeile {
    QString typ;
    QString vorname;
    bool operator==(const VornamenZeile&) const = default;
};

// The rows of a first-name file's text, in file order: per line field 1 at ";" is the gender
// letter and field 2 the first name, both as written (a line without ";" is all gender letter
// with an empty first name; an empty line an empty row); further fields are dropped.
std::vector<VornamenZeile> VornamenAusText(const QString& text);

// The list's three columns Typ (800 twips), Vorname (3000) and Fehler (4000). Building them on a
// grid that has them changes nothing.
void VornamenSpaltenAnlegen(DataGrid& grid);

// Replaces the whole list in sevGridVN with the file at the path (or a file that differs from
// it only in case): columns Typ (800 twips), Vorname (3000), Fehler (4000, emptied), rows sorted
// by Typ and then Vorname, row 1 current, highlight colour &HC0E0FF. The file is read whole
// first: a missing or unreadable file leaves the list as it was. True when it was loaded.
// A successful load, and a path where nothing exists, mark the list as loaded
// (VornamenlisteGeladen): the list then holds nothing that writing it could lose. A file
// that exists but cannot be read leaves the mark as it was, so the settings writer never
// replaces that file with a list that was not read from it.
bool VornamenLaden(FormZarvento& f, const QString& pfad);
