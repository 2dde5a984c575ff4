// A small, strict RTF reader for the checks of the template filling: what a word processor
// sees in a filled document, namely its groups, its control words and its text. Letters of
// either case count as letters of a control word, as the lenient readers take them.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

namespace fuzz {

struct RtfZerlegung {
    bool ausgeglichen = true;     // every "}" closes a "{", and none is left open
    bool vollständig = true;      // no backslash at the end, every "\'" has two hex digits
    // The control words with their numbers ("fs20", "par", "u"…): "\'xx" counts as "'" and
    // "\uN" as "u", whatever the number; a control symbol counts as itself ("\\", "{", "~").
    QSet<QByteArray> steuerwörter;
    QString text;                 // the text a reader shows: escapes decoded, line ends dropped
};

// Reads RTF bytes (Windows-1252).
RtfZerlegung RtfZerlegen(const QByteArray& rtf);

// The escapes of a value: the control words that text written as a value may use.
bool NurTextSteuerwörter(const RtfZerlegung& z);

} // namespace fuzz
