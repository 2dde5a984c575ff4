// The time-capture file: read whole; the arrivals read, written as the capture writes them and
// read again, are the same arrivals, field by field (number, bib, time, remark, start time).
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
    for (qsizetype i = 0; i < inhalt.zeilen.size(); ++i) {
        const Einlaufzeile& a = inhalt.zeilen[i];
        const Einlaufzeile& b = wieder.zeilen[i];
        fuzz::Prüfen(b.Einlauf == a.Einlauf, "Einlaufnummer unverändert");
        fuzz::Prüfen(b.StartNr == a.StartNr, "Startnummer unverändert");
        fuzz::Prüfen(b.Zeit == a.Zeit, "Zeit unverändert");
        fuzz::Prüfen(b.Fehler == a.Fehler, "Bemerkung unverändert");
        fuzz::Prüfen(b.StartZeit == a.StartZeit, "Startzeit unverändert");
    }
    return 0;
}
