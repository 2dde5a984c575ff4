#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252, the code page of every text file the program reads and writes.
// All 256 bytes map both ways: the five bytes the code page leaves undefined map to the
// C1 control characters of the same value, so any file round-trips byte for byte.
namespace cp1252 {

QString decode(const QByteArray& bytes);
QString decode(const char* data, qsizetype size);

// A character the code page lacks is folded to its base letter ("č" → "c") where
// Unicode names one, else written as "?".
QByteArray encode(const QString& text);

// Appends the encoded text to out (no allocation of a temporary array).
void encodeAppend(QStringView text, QByteArray& out);

} // namespace cp1252
