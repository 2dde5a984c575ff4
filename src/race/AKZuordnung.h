// The age-class assignment of runner rows: birth year, age, class label and gender letter, and
// the recomputation of every row's class over a runner grid. Plain logic on a DataGrid; the
// window's handlers (Bezugsjahr.h) add the question, the busy pattern and the status texts.
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <functional>

class DataGrid;

// The birth year of a jahr cell is GeburtsjahrAus of the runner record
// (database/Läuferdatensatz.h), the same rule the reader and the row check use.

// The class labels of the age-class table (sevGridGlobalAK) as they stand when it is taken:
// for each age the label of the first row whose "AK" cell is that age as decimal text, the
// same answer as GlobaleAKErmitteln, without a search per row.
class AKNachschlag {
public:
    explicit AKNachschlag(const DataGrid& tabelle);
    // The label for the age, or "-1" when the table has none.
    QString operator()(qint64 alter) const;

private:
    QHash<qint64, QString> labels_;
};

// Column numbers of the runner grid that the assignment reads and writes (0 = missing).
struct AKSpalten {
    explicit AKSpalten(const DataGrid& grid);
    int startnummer = 0, strecke = 0, jahr = 0, ak = 0, fehler = 0, platz = 0, platzmw = 0, platztotal = 0;
};

// The class step on one row: "-1" writes the mark "?AK" into fehler (replacing the cell),
// empties ak and turns the text red; any other label goes into ak. True when it marked the row.
bool AKKlassenschritt(DataGrid& grid, const AKSpalten& sp, int zeile, const QString& label);

// The gender step on one row, on whatever ak holds: a course ending in "w"/"W" puts "W" in
// front of ak, "m"/"M" puts "M"; any other last character (or an empty course) writes "?M/W"
// into fehler, empties ak and turns the text red. True when it marked the row.
bool AKGeschlechtsschritt(DataGrid& grid, const AKSpalten& sp, int zeile);

// Recomputes the class of every row of the runner grid against the reference year. Per row
// first jeZeile(row, current row count) (progress and events may run there), then: no back
// colour, platz, platzmw and platztotal emptied; the class step when the trimmed course is not
// empty (else ak is emptied); the gender step when the birth year is above 1900 and the bib's
// numeric value above 0. Earlier marks are not cleared. Rows removed while jeZeile ran end the
// loop early instead of reading past the last row. Returns the number of marks written.
// Does not sort.
int AlleAKNeuBerechnen(DataGrid& grid, const AKNachschlag& nachschlag, qint32 bezugsjahr,
                       const std::function<void(int zeile, int anzahl)>& jeZeile = {});
