// The runner database reader: the bytes of a "CSV-Läuferdatei" read into the runner grid of the
// started main window, as "Daten laden" does, including the closing line that names a race
// settings file beside the database (one lies there, so following it loads a race); a file
// that is no text file (UTF-16, a NUL byte, a line over the limit) is refused and changes
// nothing. What was
// read, saved as "Daten speichern" writes it and read again, gives the same rows, in any order
// (the file is Windows-1252: a character it cannot hold is written as it writes it).
#include "support/FuzzUmgebung.h"

#include "database/DatenbankEinlesen.h"
#include "database/DatenbankSpeichern.h"
#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/Vorgaben.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Umgebung(argc, argv);
    FormZarvento& f = fuzz::Fenster();
    // The race a closing line "#Stadtlauf.ini#" names: the window's own settings.
    const QString lauf = fuzz::DateiSchreiben(QStringLiteral("Stadtlauf.ini"), QByteArray());
    fuzz::Prüfen(VorgabenSpeichern(f, lauf, QStringLiteral("Stadtlauf"), QString()), "Laufdatei geschrieben");
    fuzz::Ruhe();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Ruhe();
    FormZarvento& f = fuzz::Fenster();
    const QByteArray bytes = fuzz::Bytes(data, size);
    G().GewählteDatei = fuzz::DateiSchreiben(QStringLiteral("Läufer.csv"), bytes);
    if (fuzz::ErsterTextfehler(bytes, textfile::MaxLineBytes).art != fuzz::Textfehler::Keiner) {
        // No text file: refused before the grid of the input before is touched.
        QStringList vorher;
        for (int r = 1; r <= f.Grid1->Rows(); ++r)
            vorher << f.Grid1->RowText(r);
        fuzz::Prüfen(!DatenbankEinlesen(f), "eine Datei, die kein Text ist, wird abgelehnt");
        QStringList nachher;
        for (int r = 1; r <= f.Grid1->Rows(); ++r)
            nachher << f.Grid1->RowText(r);
        fuzz::Prüfen(nachher == vorher, "und ändert nichts");
        return 0;
    }
    fuzz::Prüfen(DatenbankEinlesen(f), "eine lesbare Datei wird gelesen");
    // Every line up to a closing line is one row with all columns.
    const int zeilen = f.Grid1->Rows();
    fuzz::Prüfen(zeilen >= 0 && qsizetype(zeilen) <= qsizetype(size), "höchstens eine Zeile je Byte");
    fuzz::Prüfen(f.Grid1->Cols() == LäuferSpaltenAnzahl, "alle Spalten angelegt");

    QStringList gelesen;
    for (int r = 1; r <= zeilen; ++r)
        gelesen << cp1252::decode(cp1252::encode(f.Grid1->RowText(r)));
    // No race settings file of that name lies there: the saved file has no closing line.
    const QString gespeichert = fuzz::DateiSchreiben(QStringLiteral("Gespeichert.csv"), QByteArray());
    fuzz::Prüfen(textfile::writeText(gespeichert, textfile::joinLines(CsvLäuferdateiZeilen(*f.Grid1, QStringLiteral("Gespeichert")))),
                 "die Datenbank wird gespeichert");
    G().GewählteDatei = gespeichert;
    fuzz::Prüfen(DatenbankEinlesen(f), "die gespeicherte Datenbank wird gelesen");
    QStringList wieder;
    for (int r = 1; r <= f.Grid1->Rows(); ++r)
        wieder << f.Grid1->RowText(r);
    // Windows-1252 that reads as UTF-8 cannot come back as written (see AlsUtf8Gelesen).
    QFile datei(gespeichert);
    if (!datei.open(QIODevice::ReadOnly) || fuzz::AlsUtf8Gelesen(datei.readAll()))
        return 0;
    // The comma rule works per line: a line without ", " gets a blank after every ",". A first
    // read whose only ", " stood in a cell the reader works out anew (the remark, for example)
    // keeps "Meier,Eva"; the saved line then lacks ", ", and the second read completes the
    // normal form "Meier, Eva". So rows are compared without the blank after a comma;
    // everything else must come back.
    for (QStringList* zeilen : {&gelesen, &wieder})
        for (QString& z : *zeilen)
            z.replace(QStringLiteral(", "), QStringLiteral(","));
    // The same rows; reading sorts them, and rows that sort alike may change places.
    gelesen.sort();
    wieder.sort();
    for (qsizetype i = 0; i < std::min(wieder.size(), gelesen.size()); ++i)
        if (wieder[i] != gelesen[i]) {
            std::fprintf(stderr, "Zeile %lld gelesen:\n%s\nwieder gelesen:\n%s\n", static_cast<long long>(i + 1),
                         qPrintable(gelesen[i]), qPrintable(wieder[i]));
            break;
        }
    fuzz::Prüfen(wieder == gelesen, "gespeichert und wieder gelesen gibt dieselben Zeilen");
    return 0;
}
