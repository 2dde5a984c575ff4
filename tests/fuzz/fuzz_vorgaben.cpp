// The settings file reader: a settings file read into the started main window as the program
// settings (every key, the two the race files may not set included), followed by what the
// start-up does with the definition read (the global age-class table).
#include "support/FuzzUmgebung.h"

#include "frame/FormZarvento.h"
#include "frame/Vorgabendatei.h"
#include "frame/Vorgaben.h"
#include "race/GlobaleAK.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    fuzz::Fenster();
    fuzz::Ruhe();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Ruhe();
    FormZarvento& f = fuzz::Fenster();
    const QString pfad = fuzz::DateiSchreiben(QStringLiteral("Zarvento.ini"), fuzz::Bytes(data, size));
    const VorgabenLeseergebnis ergebnis = VorgabenLesen(f, pfad, Vorgabenart::Programmvorgaben);
    fuzz::Prüfen(ergebnis.status == VorgabenLeseergebnis::Gelesen || ergebnis.status == VorgabenLeseergebnis::Abgelehnt,
                 "eine vorhandene lesbare Datei wird gelesen oder abgelehnt");
    GlobaleAKTabelleAufbauen(f);

    // What the window now holds is written and read back unchanged: no value is lost or shifted
    // to another key by a save.
    const Vorgabendatei::Inhalt inhalt = VorgabenInhalt(f);
    QList<Vorgabendatei::Zeile> zeilen;
    fuzz::Prüfen(Vorgabendatei::ZeilenLesen(Vorgabendatei::Text(QStringLiteral("x"), inhalt), zeilen) ==
                     Vorgabendatei::Leseergebnis::Gelesen,
                 "eine geschriebene Datei trägt die Kennung");
    fuzz::Prüfen(zeilen.size() >= inhalt.werte.size(), "jeder Wert hat seine Zeile");
    for (qsizetype i = 0; i < inhalt.werte.size(); ++i) {
        fuzz::Prüfen(zeilen[i].schlüssel == inhalt.werte[i].first, "Schlüssel in Reihenfolge");
        fuzz::Prüfen(zeilen[i].wert == inhalt.werte[i].second, "Wert unverändert zurückgelesen");
    }
    return 0;
}
