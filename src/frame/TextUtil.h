// Taking texts apart at a delimiter, as every reader of lines, settings and names does.
// Comparison is exact and case-sensitive; "trimmed" removes leading and trailing blanks
// (U+0020) only, tabs and other white space stay. Splitting cuts at every occurrence of the
// delimiter from the left; two delimiters in a row give an empty field, a text ending in the
// delimiter has an empty last field, the empty text has no fields. None of these fails.
#pragma once

#include <QString>

// The text without leading and trailing blanks (tabs stay).
QString BlanksEntfernt(const QString& text);

// Field n (from 1) of the text at the delimiter, trimmed. With the delimiter in the text, a
// field number of 0, below 0 or beyond the last field gives the empty text. Without it the text
// is its only field: n = 1 gives the trimmed text, any other n the whole text untrimmed.
// The empty text gives the empty text. An empty delimiter splits nothing: the text is one field,
// and field numbers other than 1 give the empty text.
QString Feld(const QString& text, qint32 n, const QString& trennzeichen);

// The last field, trimmed; without the delimiter the whole text trimmed; the empty text and a
// text ending in the delimiter give the empty text.
QString LetztesFeld(const QString& text, const QString& trennzeichen);

// Every field but the last, joined again with the delimiter and trimmed as a whole.
// One field only (no delimiter) or the empty text gives the empty text:
// «D:\Lauf\lauf.2019.csv» at "." gives «D:\Lauf\lauf.2019».
QString OhneLetztesFeld(const QString& text, const QString& trennzeichen);

// The program's Boolean words: "Wahr" and "Falsch".
QString WahrFalschText(bool wert);

// Reads a Boolean text: "Wahr"/"Falsch" and "True"/"False" in any case, or a number (non-zero
// is true; "," or "." as decimal mark). Blanks around it are ignored. False in *ok (and false
// as result) for any other text.
bool TextAlsWahrheitswert(const QString& text, bool* ok);
