// The commands of the two tool bars: what each button and drop-down item runs, the frame
// around every command (both bars disabled while it runs), and the three small commands of
// the frame itself: the help page, the info box and the emergency unlock.
//
// Every command is an operation of the busy pattern (OperationScope): while any operation
// runs, a command, a reading or a computation that lets events run, a click that reaches the
// dispatch starts nothing, so no command can save or replace the runner data inside another.
//
// The same key can mean different things on the two bars ("btnZtÖffnen" opens a time file in
// the text editor on the menu bar but imports the times on the button bar), so every look-up
// goes through its bar. Every key in the table runs its procedure; a key not in the table
// starts nothing.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class FormZarvento;

enum class Befehlsleiste { Coolbar1, Coolbar2 };

// A click on a plain button of the menu bar; only the key counts.
void Coolbar1Befehl(FormZarvento& f, const QString& key);
// A click on a drop-down item of the menu bar: the parent is the button at parentPosition;
// the item runs only under its own parent.
void Coolbar1Menübefehl(FormZarvento& f, int parentPosition, const QString& itemKey);
// A click on a button of the button bar; only the key counts. Afterwards the mouse pointer is
// the normal one, whatever the command left behind.
void Coolbar2Befehl(FormZarvento& f, const QString& key);

// The keys of a bar that run a command (parentKey names the drop-down of a menu item; empty
// for plain buttons), and whether a key runs one there.
QStringList Befehlsschlüssel(Befehlsleiste leiste, const QString& parentKey = QString());
bool BefehlVerfügbar(Befehlsleiste leiste, const QString& parentKey, const QString& key);

// Tests see through this which command of the table a click reached (bar, the drop-down's key
// or empty, the key), just before the command runs. Returns the observer installed before.
using Befehlsbeobachter = std::function<void(Befehlsleiste, const QString& parentKey, const QString& key)>;
Befehlsbeobachter setBefehlsbeobachter(Befehlsbeobachter beobachter);

// Opens the program folder's help page "zarventohilfe.htm" with the desktop's program for it;
// a missing page opens nothing and says nothing.
void HilfeAnzeigen(FormZarvento& f);

// The info box "Zarvento-Info": the window's title (with the program version), a line about
// the program, an empty line and whom to ask.
QString InfoText(const FormZarvento& f);
void InfoAnzeigen(FormZarvento& f);

// Emergency unlock after an interrupted long operation: asks, and on Yes enables the data
// frame, both tool bars and the main tab strip. Leaves the wait frame, the pointer and the
// grid's redraw as they are.
void NotEntsperren(FormZarvento& f);

// "mit Editor öffnen": lets the user choose a time-capture file (*.erg) and opens it in the
// configured text editor (txtTextpad), started with the path as its one argument; without a
// usable editor the desktop's program for the file opens it. A chosen file that does not
// exist is reported.
void ZeitdateiImTexteditorÖffnen(FormZarvento& f);
