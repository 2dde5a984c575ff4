// The definition of the global age classes ("Definition globale AK", from a settings file or
// typed into its box): the table built from it, the definition on one line, the look-up.
#include "support/FuzzUmgebung.h"

#include "frame/Vorgabendatei.h"
#include "platform/TextFile.h"
#include "race/GlobaleAK.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Ruhe();
    const QString definition = textfile::decode(fuzz::Bytes(data, size));
    bool gekürzt = false;
    QString gelesen;
    const GlobaleAKTabelle tabelle = tabelleAusDefinition(definition, &gekürzt, &gelesen);
    fuzz::Prüfen(tabelle.size() <= HöchsteZeilenGlobaleAK + std::size_t(HöchstesAlterGlobaleAK) + 1,
                 "die Tabelle bleibt begrenzt");
    for (const GlobaleAKZeile& zeile : tabelle)
        fuzz::Prüfen(zeile.alter >= 0 && zeile.alter <= HöchstesAlterGlobaleAK, "Alter im Bereich");

    // The part that was read gives the same table again, and is not cut a second time.
    bool nochmalsGekürzt = true;
    fuzz::Prüfen(tabelleAusDefinition(gelesen, &nochmalsGekürzt) == tabelle, "der gelesene Teil gibt dieselbe Tabelle");
    fuzz::Prüfen(!nochmalsGekürzt, "der gelesene Teil ist nicht zu groß");
    // On one line, as the box and the settings file keep it, it means the same.
    const QString einzeilig = GlobaleAKDefinitionEinzeilig(definition);
    fuzz::Prüfen(!einzeilig.contains(QLatin1Char('\n')) && !einzeilig.contains(QLatin1Char('\r')), "eine Zeile");
    fuzz::Prüfen(tabelleAusDefinition(einzeilig) == tabelle, "einzeilig dieselbe Tabelle");

    for (qint32 alter : {-1, 0, 7, 35, 150, 151})
        GlobaleAKAusTabelle(tabelle, alter);
    return 0;
}
