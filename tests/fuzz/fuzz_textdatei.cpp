// What every reader of a text file does first: the bytes decoded (Windows-1252 or UTF-8) and
// the text split into lines at CR LF, LF or CR. Read in pieces from a file, the same bytes give
// the same lines wherever a piece ends; a file that is UTF-16, holds a NUL byte or a line over
// the limit is refused, naming the first of these and its line.
#include "support/FuzzUmgebung.h"

#include "platform/TextFile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Ruhe();
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString text = textfile::decode(bytes);
    if (!bytes.startsWith("\xEF\xBB\xBF") && !textfile::isMultiByteUtf8(bytes))
        fuzz::Prüfen(text.size() == bytes.size(), "Windows-1252: ein Zeichen je Byte");

    const QStringList zeilen = textfile::splitLines(text);
    textfile::LineReader leser(text);
    QStringView zeile;
    QString ohneZeilenenden;
    qsizetype i = 0;
    while (leser.next(zeile)) {
        fuzz::Prüfen(i < zeilen.size() && zeile == zeilen[i], "Zeilenleser und Zeilenliste gleich");
        fuzz::Prüfen(!zeile.contains(u'\r') && !zeile.contains(u'\n'), "kein Zeilenende in einer Zeile");
        ohneZeilenenden += zeile;
        ++i;
    }
    fuzz::Prüfen(i == zeilen.size(), "gleich viele Zeilen");
    fuzz::Prüfen(leser.position() == text.size(), "bis zum Ende gelesen");
    // Only line ends are dropped.
    QString erwartet = text;
    erwartet.remove(u'\r').remove(u'\n');
    fuzz::Prüfen(ohneZeilenenden == erwartet, "nichts außer Zeilenenden geht verloren");
    // Written with CR LF and split again: the same lines.
    fuzz::Prüfen(textfile::splitLines(textfile::joinLines(zeilen)) == zeilen, "gleiche Zeilen nach dem Schreiben");

    // Read from a file in pieces of 1 to 8 bytes, the size chosen by the input; every second
    // input with a line limit of 1 to 64 bytes, so that long lines are met.
    const QString pfad = fuzz::DateiSchreiben(QStringLiteral("text.txt"), bytes);
    const qint64 grenze = size > 0 && data[0] % 2 ? 1 + data[0] % 64 : textfile::MaxLineBytes;
    textfile::LineFile datei(pfad, 1 + qint64(size % 8), grenze);
    QString fehler;
    const fuzz::Textfehler ersterFehler = fuzz::ErsterTextfehler(bytes, grenze);
    if (ersterFehler.art != fuzz::Textfehler::Keiner) {
        fuzz::Prüfen(!datei.open(&fehler), "eine Datei, die kein Text ist, wird abgelehnt");
        QString grund;
        switch (ersterFehler.art) {
        case fuzz::Textfehler::Utf16: grund = QStringLiteral(" ist als UTF-16 (Unicode-Text) gespeichert"); break;
        case fuzz::Textfehler::Nul: grund = QStringLiteral(" enthält in Zeile %1 ein Nullzeichen").arg(ersterFehler.zeile); break;
        default: grund = QStringLiteral(" enthält in Zeile %1 mehr als ").arg(ersterFehler.zeile); break;
        }
        fuzz::Prüfen(fehler.contains(grund), "die Meldung nennt den ersten Fehler und seine Zeile");
        QString z;
        fuzz::Prüfen(!datei.next(z), "und gibt keine Zeile heraus");
        return 0;
    }
    fuzz::Prüfen(datei.open(&fehler), "eine Textdatei wird gelesen");
    QStringList stückweise;
    QString z;
    while (datei.next(z))
        stückweise << z;
    fuzz::Prüfen(datei.error().isEmpty(), "ohne Fehler");
    fuzz::Prüfen(stückweise == zeilen, "stückweise gelesen dieselben Zeilen");
    if (!zeilen.isEmpty())
        fuzz::Prüfen(datei.position() == bytes.size(), "bis zum Ende gelesen");
    return 0;
}
