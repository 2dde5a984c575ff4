// The grid's own file (.zvt): loaded into a grid; a file the grid takes is saved again and
// the saved file loads to the same grid.
#include "support/FuzzUmgebung.h"

#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"

// Only the fuzzing environment is set up here; each input builds its own grids, so nothing carries
// over between runs.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    return 0;
}

// The input bytes become a .zvt file. A refused file must leave the grid empty. An accepted one
// must survive a save and reload with the same size, cells, row colours, column keys, captions and
// positions.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Ruhe();
    const QString pfad = fuzz::DateiSchreiben(QStringLiteral("Raster.zvt"), fuzz::Bytes(data, size));
    DataGrid grid;
    if (!grid.LoadFromFile(pfad)) {
        fuzz::Prüfen(grid.Cols() == 0 && grid.Rows() == 0, "eine abgelehnte Datei ändert nichts");
        return 0;
    }
    const QString gespeichert = fuzz::DateiSchreiben(QStringLiteral("Raster2.zvt"), QByteArray());
    fuzz::Prüfen(grid.SaveToFile(gespeichert), "gespeichert");
    DataGrid wieder;
    fuzz::Prüfen(wieder.LoadFromFile(gespeichert), "was gespeichert wurde, wird geladen");
    fuzz::Prüfen(wieder.Cols() == grid.Cols() && wieder.Rows() == grid.Rows(), "gleiche Größe");
    // Rows and columns count from 1, matching the loops that run up to Rows() and Cols().
    for (int r = 1; r <= grid.Rows(); ++r) {
        fuzz::Prüfen(wieder.RowText(r) == grid.RowText(r), "gleiche Zellen");
        fuzz::Prüfen(wieder.ForeColor(r) == grid.ForeColor(r) && wieder.BackColor(r) == grid.BackColor(r),
                     "gleiche Farben");
    }
    // Column order is compared separately from keys and captions.
    for (int c = 1; c <= grid.Cols(); ++c) {
        fuzz::Prüfen(wieder.Column(c).key == grid.Column(c).key && wieder.Column(c).caption == grid.Column(c).caption,
                     "gleiche Spalten");
        fuzz::Prüfen(wieder.ColumnPosition(c) == grid.ColumnPosition(c), "gleiche Reihenfolge");
    }
    return 0;
}
