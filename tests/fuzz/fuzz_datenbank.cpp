// The runner database reader: the bytes of a "CSV-Läuferdatei" read into the runner grid of the
// started main window, as "Daten laden" does, including the closing line that names a race
// settings file beside the database (one lies there, so following it loads a race).
#include "support/FuzzUmgebung.h"

#include "database/DatenbankEinlesen.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/Vorgaben.h"
#include "platform/grid/DataGrid.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    FormZarvento& f = fuzz::Fenster();
    // The race a closing line "#Stadtlauf.ini#" names: the window's own settings.
    const QString lauf = fuzz::DateiSchreiben(QStringLiteral("Stadtlauf.ini"), QByteArray());
    fuzz::Prüfen(VorgabenSpeichern(f, lauf, QStringLiteral("Stadtlauf"), QString()), "Laufdatei geschrieben");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FormZarvento& f = fuzz::Fenster();
    G().GewählteDatei = fuzz::DateiSchreiben(QStringLiteral("Läufer.csv"), fuzz::Bytes(data, size));
    fuzz::Prüfen(DatenbankEinlesen(f), "eine lesbare Datei wird gelesen");
    // Every line up to a closing line is one row with all columns.
    const int zeilen = f.Grid1->Rows();
    fuzz::Prüfen(zeilen >= 0 && qsizetype(zeilen) <= qsizetype(size), "höchstens eine Zeile je Byte");
    fuzz::Prüfen(f.Grid1->Cols() == LäuferSpaltenAnzahl, "alle Spalten angelegt");
    return 0;
}
