// The row check: completes and checks one runner row of Grid1 right after it was entered,
// changed or given a time. It derives the birth year, hands out an automatic bib from the
// main race's range, fills nurstrecke, writes an error mark into fehler (red text) or clears
// it (black text), assigns the age class with its gender letter, puts the name into the form
// "Name, Vorname", checks the minutes and seconds of the time, refuses a bib another row
// already has and, in duathlon mode, computes the end time.
//
// The decisions that need no window are plain functions below; PrüfungLaufdaten reads the
// row and the settings, applies them and shows the two message boxes.
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "record/Läuferdatensatz.h"

class FormZarvento;

// ---- error marks ---------------------------------------------------------------------------

namespace Fehlermarke {
inline const QString Zeit = QStringLiteral("?Zeit");
inline const QString Laufdaten = QStringLiteral("?Laufdaten");
inline const QString AK = QStringLiteral("?AK");
inline const QString MW = QStringLiteral("?M/W");
} // namespace Fehlermarke

// ---- the time-file editor's option the check reads -------------------------------------------

// Whether the option "Standard: Lauf" (ZeitzuordnungAlle) of the time-file editor is selected.
// While no editor is open this is the editor's initial choice, which is selected; reading it
// never opens or sets up the editor. An open editor answers through the query it installs.
bool ZeitzuordnungAlleGewählt();
// The editor installs a query of its option while it is open and removes it (empty function)
// when it closes.
void setZeitzuordnungAlleAbfrage(std::function<bool()> abfrage);

// ---- plain rules ---------------------------------------------------------------------------

// The birth year of a jahr cell is GeburtsjahrAus (database/Läuferdatensatz.h), shared with the
// reader and the recomputation of the age classes.

// Whether a course value belongs to a main race's course text for the automatic bib: the
// course text with every "km" replaced by "/m", or by "/w", equals the value exactly
// (10km matches 10/m and 10/w; an empty course text matches nothing).
bool StreckePasstZuHauptlauf(const QString& strecke, const QString& hauptlauf);

// The course without its gender: the text before the first "/" when that "/" stands at the
// second character or later; otherwise the whole course ("Duathlon Team/Mix" gives
// "Duathlon Team", "5-M" and "/m" stay as they are).
QString NurStreckeDerPrüfung(const QString& strecke);

// Minutes and seconds of a time are read by ZeitfelderAus (record/Läuferdatensatz.h).

// The gender letter a course ends in: 'M' for "m"/"M", 'W' for "w"/"W", a null character
// otherwise (also for an empty course). The last character counts as it stands (untrimmed).
QChar GeschlechtDerStrecke(const QString& strecke);

// The class with the gender letter in front. A class that has just been looked up is the bare
// label and always gets the letter; a class kept from before that already begins with the
// gender letter ("M" or "W" followed by a digit or by nothing) gets that letter replaced, so
// checking a row again never stacks letters (M40 stays M40, W40 on a men's course becomes
// M40). Any other class text gets the letter in front ("Mini" on a women's course: "WMini").
QString AkMitGeschlecht(QChar geschlecht, const QString& ak, bool akNeuErmittelt);

// "," becomes ", " in a name that holds no ", " anywhere ("Muster,Max" → "Muster, Max";
// "Muster, Max,Jr" stays).
QString NameMitKommaBlank(const QString& namevorname);

// The duathlon end time: run time plus bike time as "h:nn:ss,s" when both are not empty,
// otherwise the empty text.
QString DuathlonEndzeit(const QString& runTime, const QString& bikeTime);

// A number as the row check writes it into a box or cell: whole numbers without a decimal part
// or exponent ("201"), others with their decimals.
QString ZahlAlsText(double wert);

// The cells of one row that the check's decisions read and write (steps 3 to 11).
struct Laufzeile {
    QString startnummer;
    QString strecke;
    QString nurstrecke;
    QString namevorname;
    QString jahr;
    QString zeit;
    QString ak;
    QString fehler;
    int textfarbe = 0;  // 255 red with a mark, 0 black when cleared
};

// What the check's decisions depend on besides the row.
struct Prüfoptionen {
    bool zeitenEingelesen = false;   // a time file has been imported
    bool klassenschritt = false;     // "Altersklasse automatisch zuordnen"
    bool geschlechtsschritt = false; // "M/W automatisch ... zuordnen"
    bool zeitzuordnungAlle = true;   // the editor's option "Standard: Lauf"
    qint32 bezugsjahr = 0;
    // The class label of an age, or "-1" when no class fits.
    std::function<QString(qint32 alter)> akErmitteln;
};

// Steps 3 to 11 of the check on a row (the automatic bib, the duplicate search, the status
// panel and the end time are the window's): bib "0" emptied, nurstrecke, the completeness mark,
// the class and gender steps, the all-good clearing, the name form, the empty row, the time
// fields. Returns the number of marks written (each one counts as an error found).
int LaufzeileBewerten(Laufzeile& z, const Prüfoptionen& o);

// ---- the check on Grid1 -----------------------------------------------------------------------

// Checks the row of Grid1 named by G().Prüfzeile (callers set it just before the call; a
// number outside 1..Rows does nothing). Reads the settings tab (automatic bib, class and gender
// steps, main races with their bib ranges), G().ZeitenEingelesen, G().ZeitimportLäuft,
// G().Duathlonmodus and G().Bezugsjahr; adds each mark to G().Fehleranzahl (held at its
// largest value instead of overflowing). Shows the overrun box of the automatic bib and the
// "Stopp!" box of a bib that another row already holds (not while the time import runs); the
// search for that other row skips the row under check. Empties status panel 5 and lets
// pending events run (throttled) at its end. When the row under check is removed while a box
// is open, the check ends there.
void PrüfungLaufdaten(FormZarvento& f);
