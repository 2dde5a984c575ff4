#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Whole-file reading and writing of the program's text files (Windows-1252, CR LF).
// Writes replace a file atomically: the new content goes to a temporary file that is
// renamed over the old one only when everything was written, so a failed write leaves
// the old file whole.
namespace textfile {

// Reads the whole file as bytes. False with a German message when it cannot be opened or read.
bool readBytes(const QString& path, QByteArray& bytes, QString* error = nullptr);

// Reads and decodes the whole file.
bool readText(const QString& path, QString& text, QString* error = nullptr);

// Splits text at CR LF or LF; a line break at the very end adds no empty line.
QStringList splitLines(const QString& text);

// Joins lines with CR LF after every line, the last included.
QString joinLines(const QStringList& lines);

// Replaces the file with the bytes atomically. False with a German message on any failure.
bool writeBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same for a file written piece by piece: produce calls write with each piece and returns
// false (as soon as write does) to give up; the old file then stays.
bool writeChunks(const QString& path, const std::function<bool(const std::function<bool(const QByteArray&)>&)>& produce,
                 QString* error = nullptr);

// Encodes the text as Windows-1252 and writes it as writeBytes does.
bool writeText(const QString& path, const QString& text, QString* error = nullptr);

// Copies a file through a temporary file and a rename; the target is never half written.
bool copyFile(const QString& from, const QString& to, QString* error = nullptr);

// Tests install a hook that makes writes to chosen paths fail (root can write anywhere,
// so permissions alone cannot make a write fail in CI). Returns the previous hook.
using WriteFailureHook = std::function<bool(const QString& path)>;
WriteFailureHook setWriteFailureHook(WriteFailureHook hook);

} // namespace textfile
