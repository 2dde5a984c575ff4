// The time-capture file: read whole; the arrivals read, written as the capture writes them and
// read again, are the same arrivals, field by field (number, bib, time, remark, start time), as
// the writer's rules for a field give them back.
#include "support/FuzzUmgebung.h"

#include "platform/Cp1252.h"
#include "timing/Zeitdatei.h"

namespace {
// A field as the file gives it back: the writer turns ";" into "," and TAB, CR, LF into blanks
// (they would split the field or the line), the file holds Windows-1252, the reader trims.
QString WieGeschrieben(QString feld) {
    feld.replace(QLatin1Char(';'), QLatin1Char(','));
    for (const char c : {'\t', '\r', '\n'})
        feld.replace(QLatin1Char(c), QLatin1Char(' '));
    return cp1252::decode(cp1252::encode(feld)).trimmed();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Ruhe();
    const QString pfad = fuzz::DateiSchreiben(QStringLiteral("lauf.erg"), fuzz::Bytes(data, size));
    const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad);
    fuzz::Prüfen(inhalt.gelesen, "eine lesbare Datei wird gelesen");
    if (!inhalt.hatEinläufe())
        return 0;

    const QByteArray geschrieben = ZeitdateiBytes(inhalt.zeilen);
    const ZeitdateiInhalt wieder = ZeitdateiLesen(fuzz::DateiSchreiben(QStringLiteral("lauf2.erg"), geschrieben));
    fuzz::Prüfen(wieder.zeilen.size() == inhalt.zeilen.size(), "kein Einlauf geht verloren");
    fuzz::Prüfen(wieder.übersprungen.isEmpty(), "geschriebene Zeilen sind Einläufe");
    const bool vergleichbar = !fuzz::AlsUtf8Gelesen(geschrieben);
    for (qsizetype i = 0; i < inhalt.zeilen.size(); ++i) {
        Einlaufzeile a = inhalt.zeilen[i];
        for (QString* feld : {&a.Einlauf, &a.StartNr, &a.Zeit, &a.Fehler, &a.StartZeit})
            *feld = WieGeschrieben(*feld);
        const Einlaufzeile& b = wieder.zeilen[i];
        fuzz::Prüfen(b.Einlauf == inhalt.zeilen[i].Einlauf, "Einlaufnummer unverändert");
        if (!vergleichbar)
            continue;
        fuzz::Prüfen(b.StartNr == a.StartNr, "Startnummer unverändert");
        fuzz::Prüfen(b.Zeit == a.Zeit, "Zeit unverändert");
        fuzz::Prüfen(b.Fehler == a.Fehler, "Bemerkung unverändert");
        fuzz::Prüfen(b.StartZeit == a.StartZeit, "Startzeit unverändert");
    }
    return 0;
}
