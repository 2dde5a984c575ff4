// Bib numbers and bib ranges of the four main races. Each main race owns a range: "von" (first
// bib), "bis" (last bib) and "frei ab" (the next bib to hand out). The bib computation goes over
// all runner rows, lists every bib outside its race's range in the problem list and sets "frei
// ab" to one above the highest bib in range; the range check warns about a race whose course has
// no complete range, or whose range has no course.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

class FormZarvento;

// One main race as the settings tab holds it: the copy of its course text and its range.
struct Startnummernbereich {
    QString strecke;  // course text, e.g. "10km"; "km" when unset
    QString von;
    QString bis;
};

// The computation over the rows, without a window: fed row by row, it collects the problem lines
// and the highest bib in range per race.
class Startnummernrechnung {
public:
    explicit Startnummernrechnung(const std::array<Startnummernbereich, 4>& bereiche);

    // Whether a course value belongs to a race key: field 1 of the value at "/" (trimmed) equals
    // the race's course text with every "km" removed, exactly (10/m and 10/w belong to 10km,
    // 10km/m does not).
    static bool gehörtZu(const QString& strecke, const QString& hauptlaufStrecke);

    // One runner row. Rows without a bib (numeric value 0) are skipped. The row is compared with
    // the races in order: at the first race it belongs to whose "von" is 0 the row is left;
    // otherwise a bib outside "von".."bis" (an empty "bis" counts as 0) gives a problem line, and
    // a bib in range raises that race's highest bib. Allocates nothing unless the row gives a
    // problem line.
    void zeile(const QString& startnummer, const QString& strecke, const QString& namevorname);
    // The same in two steps, so that a loop over many rows reads the name only for a row that
    // gives problem lines: `prüfen` compares the row and answers how many problem lines it gives
    // (one per race whose range it lies outside); `problemZeile` adds one of them.
    int prüfen(const QString& startnummer, const QString& strecke);
    void problemZeile(const QString& startnummer, const QString& strecke, const QString& namevorname);

    // The problem lines, in row order: "Strecke: " course ", SN prüfen: " bib ", Name: " name.
    const QStringList& probleme() const { return probleme_; }
    // The new "frei ab" of race k (1..4): one above its highest bib in range, or its "von" when
    // none of its bibs lay in range.
    QString freiAb(int k) const;
    // Status panel 5: "freie Startnummern: " and per race "course von frei-ab bis bis", the four
    // groups joined by "; " (also races without course).
    QString freieStartnummernText() const;

private:
    std::array<Startnummernbereich, 4> bereiche_;
    // Per race, taken from the texts once: the course key ("km" removed), "von" and "bis" as
    // whole numbers.
    std::array<QString, 4> schlüssel_;
    std::array<qint32, 4> von_{};
    std::array<qint32, 4> bis_{};
    std::array<double, 4> höchste_{};  // highest bib in range, 0 when none
    QStringList probleme_;
};

// The bib computation (button "Startnummer", the button bar's "aktuelle Startnummer" and the end
// of every database reading): hourglass and "Bitte Warten!" while it runs, its button disabled;
// empties G().Fehlermeldungen and every "frei ab"; goes over the rows of Grid1 (progress in
// status panel 3 at whole tens of percent, events let run at most every 50 ms); writes the new
// "frei ab" of each race and the free bibs into status panel 5. When it found a bib outside its
// range it puts the problem lines (joined by CR LF) into G().Fehlermeldungen and shows them in
// the error window. Rows removed while events run end the loop early instead of being read past
// the end; a second start while one runs does nothing.
void cmdStartnummerBerechnen_Click(FormZarvento& f);

// The message of the range check for race k.
QString StartnummernbereichMeldung(int k);
// Whether the range check reports a race: a course other than "km" and "Duathlon" (exact) without
// a positive "von" and a positive "bis", or an empty course with a positive "von" or "bis".
bool StartnummernbereichFehlerhaft(const Startnummernbereich& bereich);

// The range check: one message per faulty race, in race order, each followed by selecting the
// settings tab and its first inner tab. Changes no race data.
void PrüfungStartnummernbereiche(FormZarvento& f);

// The four races as the settings tab holds them now.
std::array<Startnummernbereich, 4> StartnummernbereicheAus(const FormZarvento& f);

// Connects the button cmdStartnummerBerechnen to the bib computation.
void verbindeStartnummernHandler(FormZarvento& f);
