// The settings file format, without any window: building the text of a settings file from
// its values and taking a file's text apart into lines of key and value.
//
// A settings file is Windows-1252 text with CR LF after every line:
//   #Vorgaben Zarvento#aus#<marker text>
//   <key>=<value>                         the 41 value lines, in the order of Werteschlüssel()
//   Hauptlauf k=<course k>=<entry>=Wahr   one line per entry of age-class list k = 1, 2, 3
//   Hauptlauf 4=<course 4>=
//   Definition globale AK=<definition>
// Readers test only that the first line begins with "#Vorgaben Zarvento#", and take the text as
// every reader does (UTF-8 too; CR LF, LF or CR alone as line ends: textfile::decode, LineReader).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

// The definition as the box keeps it: on one line. A line break separates two entries, so it
// becomes "; " (no separator is added where the joint already holds one); blank lines vanish.
QString GlobaleAKDefinitionEinzeilig(const QString& definition);

namespace Vorgabendatei {

// What every settings file's first line begins with.
QString Kennung();
// The first line the writer puts: "#Vorgaben Zarvento#aus#" and the marker text.
QString Markerzeile(const QString& markerText);
// The line carries the marker (exact, case-sensitive, at its start).
bool HatKennung(const QString& ersteZeile);

// The keys of the 41 value lines in file order: 14 texts, 11 check boxes (value 0, 1 or 2),
// then the course names, "von", "bis" and "frei ab" of main races 1 to 4.
const QStringList& Werteschlüssel();
// The key belongs to one of the 11 check boxes.
bool IstHäkchenschlüssel(const QString& schlüssel);
// Key of the definition line of the global age classes.
QString DefinitionSchlüssel();

struct Listeneintrag {
    QString text;
    bool häkchen = false;
};

// Everything a settings file holds.
struct Inhalt {
    QList<std::pair<QString, QString>> werte;  // key and value, written in this order
    std::array<QString, 5> strecke;            // course names of main races 1 to 4 (0 unused)
    std::array<QList<Listeneintrag>, 4> listen;// age-class lists 1 to 3 (0 unused)
    QString definitionGlobaleAK;               // line breaks are dropped when written
};

// The file's lines, the marker line first. A value never breaks its line: CR and LF in a value
// are dropped.
QStringList Zeilen(const QString& markerText, const Inhalt& inhalt);
// The whole file text: the lines, each followed by CR LF.
QString Text(const QString& markerText, const Inhalt& inhalt);

// One line of a file read, taken apart at "=": key and value are fields 1 and 2, trimmed, so a
// value ends at a second "=". The list lines "Hauptlauf 1" to "Hauptlauf 3" also carry the list
// number, the entry (field 3) and the tick text (field 4); their course name is not used.
struct Zeile {
    QString schlüssel;
    QString wert;
    int liste = 0;      // 1 to 3 for a list line, else 0
    QString eintrag;
    QString auswahl;
};

enum class Leseergebnis { Gelesen, OhneKennung };

// Takes a file's text apart, in file order, after the marker line. A text without lines (an
// empty file) is read and gives no lines; a first line without the marker gives OhneKennung
// and no lines. Lines without "=" hold no value and are left out. *zeilenAnzahl, when given,
// receives the number of lines the text has.
Leseergebnis ZeilenLesen(const QString& text, QList<Zeile>& zeilen, int* zeilenAnzahl = nullptr);

}  // namespace Vorgabendatei
