#include "timing/Startnummernindex.h"

#include "frame/Numbers.h"
#include "platform/grid/DataGrid.h"

Startnummernindex& Startnummernindex::von(DataGrid& grid, int spalte) {
    for (QObject* kind : grid.children()) {
        auto* index = dynamic_cast<Startnummernindex*>(kind);
        if (index && index->spalte_ == spalte) return *index;
    }
    return *new Startnummernindex(grid, spalte);
}

Startnummernindex::Startnummernindex(DataGrid& grid, int spalte) : QObject(&grid), grid_(grid), spalte_(spalte) {
    connect(&grid, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int erste, int letzte) { zeilenAngehängt(erste, letzte); });
    connect(&grid, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& oben, const QModelIndex& unten) {
        if (oben.column() <= spalte_ - 1 && spalte_ - 1 <= unten.column()) verwerfen();
    });
    connect(&grid, &QAbstractItemModel::rowsRemoved, this, [this] { verwerfen(); });
    connect(&grid, &QAbstractItemModel::rowsMoved, this, [this] { verwerfen(); });
    connect(&grid, &QAbstractItemModel::modelReset, this, [this] { verwerfen(); });
    connect(&grid, &QAbstractItemModel::layoutChanged, this, [this] { verwerfen(); });
}

double Startnummernindex::nummer(int zeile) const { return schlüssel(ZahlWert(grid_.CellRef(zeile, spalte_))); }

void Startnummernindex::zeilenAngehängt(int erste, int letzte) {
    // Rows appended after those taken in join the index; rows inserted before the end shift
    // the rows behind them.
    if (!gültig_ || erste != zeilen_ || letzte + 1 != grid_.Rows()) {
        verwerfen();
        return;
    }
    for (int r = erste + 1; r <= letzte + 1; ++r) {
        const double n = nummer(r);
        if (!erste_.contains(n)) erste_.insert(n, r);  // an earlier row with the number stays first
    }
    zeilen_ = letzte + 1;
}

void Startnummernindex::aufbauen() {
    erste_.clear();
    erste_.reserve(grid_.Rows());
    for (int r = grid_.Rows(); r >= 1; --r) erste_.insert(nummer(r), r);  // backwards: the first row wins
    zeilen_ = grid_.Rows();
    gültig_ = true;
}

int Startnummernindex::ersteZeile(double wert) {
    // While the grid's redraw is suspended it tells nothing of its changes: ask it directly.
    if (grid_.UpdatesLocked()) {
        for (int r = 1; r <= grid_.Rows(); ++r)
            if (ZahlWert(grid_.CellRef(r, spalte_)) == wert) return r;
        return 0;
    }
    if (!gültig_ || zeilen_ != grid_.Rows()) aufbauen();
    return erste_.value(schlüssel(wert), 0);
}
