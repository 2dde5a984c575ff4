// The runner counts: runners with a bib per main race and gender, walkers and the total, shown
// in the frame "Anzahl Läufer" of the settings tab, in the window FormLäuferanzahl and as the
// count line of status panel 5; and the two buttons that make the current row a walker or a
// runner again.
#pragma once

#include <QString>
#include <array>
#include <functional>

class DataGrid;
class FormLäuferanzahl;
class FormZarvento;

// The counts of one counting.
struct Läuferzahlen {
    std::array<int, 8> typ{};  // 1M, 1W, 2M, 2W, 3M, 3W, 4M, 4W
    int läufer = 0;
    int walker = 0;
    bool operator==(const Läuferzahlen&) const = default;
};

// The course value of main race k (1..4) for a gender letter "m" or "w": the course name with
// every "km" (exact case) removed, then "/" and the letter ("10km" → "10/m", "km" → "/m").
QString Streckenwert(const QString& kursname, const QString& geschlecht);

// Counts the grid's rows with a bib above 0 (numeric value): each of the eight course values
// of the four main races that equals strecke exactly adds to its counter and to the total;
// "(Walker)" anywhere in namevorname adds to the walkers, whatever the course.
// fortschritt, when given, is called for every counted row with its number and the row count.
Läuferzahlen LäuferZählen(const DataGrid& grid, const std::array<QString, 4>& kursnamen,
                         const std::function<void(int zeile, int zeilen)>& fortschritt = {});

// The count line of status panel 5: "Läufer 5km/m=12, w=8; ...; Summe Läufer=55 davon 3 Walker  ".
QString Zählzeile(const std::array<QString, 4>& kursnamen, const std::array<int, 8>& typ, int läufer,
                  int walker);
// The same from the program-wide counters and the course names of txtHauptlaufStrecke(1..4).
QString ZählzeileAusZählern(const FormZarvento& f);

// Counts Grid1 into the program-wide counters, the main window's count boxes, the count window
// (created unseen when it does not exist) and status panel 5; progress "p% berechnet  " in
// panel 3. The button "berechnen" and the data frame are disabled while it runs.
void LäuferAnzahlErmitteln(FormZarvento& f);
// The count's last step for the count window: every box repeats the text of the main window's
// box of its name, only the four sums are computed (the men's and women's box of the race read
// as numbers), and the course labels take the main window's course names.
void LäuferanzahlFensterFüllen(FormLäuferanzahl& fenster, const FormZarvento& f);
// The same with the wait frame "Bitte Warten!" shown while it runs.
void LäuferZählenMitHinweis(FormZarvento& f);

// "berechnen" of the frame "Anzahl Läufer".
void cmdLäuferSumme_Click(FormZarvento& f);
// "Anmeldung als Walker" / "Anmeldung als Läufer" on the current row of Grid1 (none: nothing).
void cmdWalker_Click(FormZarvento& f);
void cmdLäufer_Click(FormZarvento& f);

// Connects cmdLäuferSumme, cmdWalker and cmdLäufer.
void verbindeLäuferanzahlHandler(FormZarvento& f);
