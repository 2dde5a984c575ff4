// The bibs of the time-entry grid by their number, for the repeated-bib warning that runs at
// every key typed into the entry box. Scanning every arrival at every key grows with the race
// (milliseconds per key at a few thousand arrivals); the index answers in constant time.
//
// It follows the grid through the grid's own change signals: an appended arrival is added in
// place (the usual change during a capture); any other change (an edited cell, an insert or a
// delete, a sort, a cleared grid) drops it, and the next question builds it again in one pass.
#pragma once

#include <QHash>
#include <QObject>

class DataGrid;

class Startnummernindex : public QObject {
public:
    // The index of the grid's column `spalte` (creation number), made on first use and owned by
    // the grid.
    static Startnummernindex& von(DataGrid& grid, int spalte);

    // The first row whose cell has this number (ZahlWert: "012" is 12, a text without a number
    // and the empty cell are 0); 0 when none.
    int ersteZeile(double wert);

private:
    Startnummernindex(DataGrid& grid, int spalte);
    void verwerfen() { gültig_ = false; }
    void aufbauen();
    double nummer(int zeile) const;
    void zeilenAngehängt(int erste, int letzte);
    static double schlüssel(double nummer) { return nummer == 0 ? 0.0 : nummer; }  // -0 is 0

    DataGrid& grid_;
    int spalte_;
    bool gültig_ = false;
    int zeilen_ = 0;             // rows taken in
    QHash<double, int> erste_;   // number → its first row
};
