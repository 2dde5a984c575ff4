// The time-capture file: read whole; the arrivals read, written as the capture writes them and
// read again, are as many and keep their arrival numbers.
#include "support/FuzzUmgebung.h"

#include "timing/Zeitdatei.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString pfad = fuzz::DateiSchreiben(QStringLiteral("lauf.erg"), fuzz::Bytes(data, size));
    const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad);
    fuzz::Prüfen(inhalt.gelesen, "eine lesbare Datei wird gelesen");
    if (!inhalt.hatEinläufe())
        return 0;

    const QByteArray geschrieben = ZeitdateiBytes(inhalt.zeilen);
    const ZeitdateiInhalt wieder = ZeitdateiLesen(fuzz::DateiSchreiben(QStringLiteral("lauf2.erg"), geschrieben));
    fuzz::Prüfen(wieder.zeilen.size() == inhalt.zeilen.size(), "kein Einlauf geht verloren");
    fuzz::Prüfen(wieder.übersprungen.isEmpty(), "geschriebene Zeilen sind Einläufe");
    for (qsizetype i = 0; i < inhalt.zeilen.size(); ++i)
        fuzz::Prüfen(wieder.zeilen[i].Einlauf == inhalt.zeilen[i].Einlauf, "Einlaufnummer unverändert");
    return 0;
}
