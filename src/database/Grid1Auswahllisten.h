// The drop-down lists of the runner grid's course and club cells, built anew at every opening
// from the course names of the main races and the collected club list.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

class FormZarvento;
struct DropDownList;

// The course list: an empty entry, then per main race with a course name the name without
// every "km" and "/m", "/w"; in duathlon mode the nine fixed duathlon values (while main race 1
// has a name) and "-M", "-W" for main races 2 to 4. Width in twips.
struct Streckenauswahl {
    QStringList einträge;
    int breite = 800;
};
Streckenauswahl StreckenauswahlAus(const std::array<QString, 4>& hauptläufe, bool duathlonmodus);

// The club list: an empty entry, then every entry that is not blank, unchanged, in its order.
QStringList VereinsauswahlAus(const QStringList& vereine);

// The grid's fill-list event: fills the list of a strecke or vereinort cell; other columns
// are left alone.
void Grid1_FillDropDown(FormZarvento& f, int spalte, DropDownList& liste);
