// The first-name list (Vorname.txt) read into the started main window's first-name grid.
#include "support/FuzzUmgebung.h"

#include "frame/FormZarvento.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "race/Vornamen.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    fuzz::Fenster();
    fuzz::Ruhe();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Ruhe();
    FormZarvento& f = fuzz::Fenster();
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString pfad = fuzz::DateiSchreiben(QStringLiteral("Vorname.txt"), bytes);
    fuzz::Prüfen(VornamenLaden(f, pfad), "eine lesbare Datei wird geladen");
    // Every line is one row.
    fuzz::Prüfen(qsizetype(f.sevGridVN->Rows()) == fuzz::ZeilenAnzahl(bytes), "eine Zeile je Dateizeile");
    return 0;
}
