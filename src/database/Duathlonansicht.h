// The duathlon column views of the runner grid: the combo "Definition Duathlon:" chooses which
// kind of participant the grid shows for data entry; the rows of other kinds are locked
// against editing, the kind's columns are shown in a fixed order, the grid is sorted by course
// and scrolled to the first row of the kind.
#pragma once

#include <QString>
#include <QStringList>

class FormZarvento;

// The view of a combo text: the visible columns (keys) in display order, the width of the
// course column in twips and whether the view sorts by platztotal before the course sort.
// An unknown text gives no view (every column hidden).
struct Duathlonansicht {
    QStringList spalten;
    int streckenbreite = 0;
    bool nachPlatztotal = false;
    bool gültig = false;
};
Duathlonansicht DuathlonansichtFür(const QString& auswahl);

// Whether a row with this course belongs to the chosen kind: the course contains the combo's
// text (case-sensitive).
bool GehörtZurAuswahl(const QString& strecke, const QString& auswahl);

// Builds the view of the combo's current text.
void SpaltenAnordnen(FormZarvento& f);
void AuswahlDuatTriatlon_Click(FormZarvento& f);

void verbindeDuathlonansicht(FormZarvento& f);
