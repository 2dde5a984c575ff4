// Background colour of a window's menus. Our own menus (a menu bar and its drop-down menus)
// take the colour through their palette; the system menu belongs to the window manager and is
// left alone. The mode and number logic stays as the program has always used it:
// mode 1 the menu bar, mode 2 one drop-down menu of the bar (number from 1; 0 means the bar
// itself), mode 3 the system menu; other modes change nothing and succeed.
#pragma once

#include <QList>
#include <QtGlobal>

class FormZarvento;
class QColor;
class QMenu;
class QWidget;

// The menus of one window as the colouring sees them: an optional menu bar widget and the
// drop-down menus the bar holds, in bar order. A window without a menu bar has no drop-downs.
struct MenuHost {
    bool hatMenüleiste = false;   // the window has a menu bar
    QWidget* leiste = nullptr;    // the bar's widget, if it is drawn at all
    QList<QMenu*> menüs;          // drop-down menus of the bar, position 1 first
};

// The menus of the main window: its bar holds one drop-down, the context menu MenuPopUp of the
// grids. The window draws no bar of its own (the tool bars take its place), so there is no bar
// widget to paint.
MenuHost MenüHandle(FormZarvento& f);

// Number of items of the window's menu bar; -1 for a window without one.
qint32 MenüAnzahl(const MenuHost& fenster);

// A colour number (&HBBGGRR or a system colour &H800000xx) as the RGB number it stands for
// now; 0 (black) when the number names no colour.
qint32 FarbeUmsetzen(qint32 farbe);

// Sets the background colour; true when done. Mode 2 with a number beyond the bar's items (or
// without a bar) returns false and changes nothing. With mitUntermenüs the submenus of the
// chosen drop-down take the colour too. Mode 3 (system menu) is the window manager's: nothing
// is changed and the result is true.
bool MenüFarbeSetzen(qint32 modus, MenuHost& fenster, qint32 farbe, qint16 nummer, bool mitUntermenüs);
bool MenüFarbeSetzen(qint32 modus, FormZarvento& f, qint32 farbe, qint16 nummer, bool mitUntermenüs);

// The background colour a menu or bar was given by MenüFarbeSetzen (invalid when none).
QColor MenüHintergrund(const QWidget* menüOderLeiste);
