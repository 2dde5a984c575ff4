// Opening a file through the dialog "Datenbank öffnen" (a runner database, a settings file, a
// first-name list or the grid's own file) and starting a new, empty database.
#pragma once

#include <QString>

class DataGrid;
class FormZarvento;

// The open dialog's filter, the kinds in this order: 1 CSV runner database, 2 settings file,
// 3 first-name list, 4 the grid's own file (.zvt).
const QString& DatenbankÖffnenFilter();

// True when a grid holds exactly the 20 columns of the runner record in their creation order
// (keys compared without case). A grid file that lacks them is no runner database.
bool HatLäuferspalten(const DataGrid& grid);

// "öffnen" / "Daten laden": the open dialog, then by the chosen kind
//  1 the database reader replaces the grid's rows;
//  2 the settings file is read into the settings controls and the program settings are saved;
//  3 the first-name list is replaced and written to the program folder's Vorname.txt;
//  4 the grid is replaced by the grid file, when it holds the runner record's 20 columns.
// A grid with rows is offered for saving and its closing is confirmed first; the other kinds
// ask before they replace the program's files. While the command runs, both tool bars, the
// data frame and the tab strip are disabled; every way out enables them again. A file that
// cannot be read or is refused, or a grid file that is no runner database, changes nothing: the
// grid, the current file names, the settings and status panel 2 stay as they were. Panel 2
// says "Datei … geladen  " only with a file name: a Cancel while no file was chosen before
// leaves it as it was too.
void DatenbankÖffnen(FormZarvento& f);

// "neu": after the save offer and the confirmation (only when the grid has rows) the grid is
// emptied, the club lists too, and the 20 columns are built again; status panels 2, 4 and 5
// are emptied. The current file names stay, so the next save goes to the file of before.
void DatenbankNeu(FormZarvento& f);
