// The closing line of a runner database ("CSV-Läuferdatei"): "#" name "#", naming the race
// settings file that lies beside the database. Writer and reader share the rules here, so that
// a line the writer writes names for the reader exactly the file written beside it, and a line
// is never mistaken for a runner: a runner line always holds its 19 TABs.
#pragma once

#include <QString>
#include <QStringView>

// A closing line: one field (no TAB) whose first and last character are "#". It ends the
// reading, whether or not it names a file the reader takes.
bool IstSchlusszeile(QStringView zeile);

// The race settings file a closing line names: the text between its first and its last "#",
// taken only when it is a plain file name ending in ".ini" (any case): not starting with ".",
// holding no "/", "\" or control character. Empty for any other line or name.
QString LaufdateiAusSchlusszeile(const QString& zeile);

// The closing line the writer puts under a database whose race settings file is named
// laufdatei ("Stadtlauf.ini"): "#Stadtlauf.ini#". Empty when no line can name that file so that
// the reader finds it again: a name the reader would not take, or one with characters the
// database file (Windows-1252) cannot hold ("Łódź.ini"). The writer then writes no closing line
// and says so.
QString SchlusszeileFür(const QString& laufdatei);
