// Texts of the runner data and the race written into RTF documents. A value goes in as text,
// never as RTF: a name holding "\", "{" or "}" (pasted from a registration e-mail) must not
// become a control word or close a group of the template.
#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <utility>

// The text as RTF characters: "\", "{" and "}" escaped with a backslash; characters beyond
// ASCII as "\'xx" of their Windows-1252 byte; characters Windows-1252 lacks as "\uN?" (N the
// signed 16-bit code, "?" what readers without Unicode show); control characters as a blank.
// The result is plain ASCII.
QString RtfMaskiert(const QString& text);
// Appends the escaped text to out (no temporary for the plain ASCII case).
void RtfMaskiertAnhängen(QString& out, const QString& text);
void RtfMaskiertAnhängen(QByteArray& out, const QString& text);

// The lines of a template read line by line: a line ends at CR LF, CR or LF.
QStringList RtfVorlagenzeilen(const QString& text);

// A placeholder of a template and the RTF that takes its place.
using RtfErsetzung = std::pair<QLatin1String, QString>;
// The text with its placeholders replaced in one pass: at each place the first placeholder of
// the list that begins there is taken, and an inserted value is never read as a placeholder.
QString PlatzhalterEinsetzen(const QString& text, std::span<const RtfErsetzung> ersetzungen);
