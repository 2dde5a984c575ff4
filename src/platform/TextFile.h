#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// Whole-file reading and writing of the program's text files (Windows-1252, CR LF).
// Every reader decodes with decode() and splits with LineReader/splitLines, so all of them
// take the same encodings and the same line ends.
// Writes replace a file atomically: the new content goes to a temporary file that is
// renamed over the old one only when everything was written, so a failed write leaves
// the old file whole.
namespace textfile {

// The text of a file's bytes. UTF-8 when the bytes begin with the UTF-8 byte-order mark (the
// mark is dropped) or are valid UTF-8 holding at least one multi-byte sequence (spreadsheets save
// "CSV UTF-8"); otherwise Windows-1252, in which every byte has a character.
QString decode(const QByteArray& bytes);

// The bytes are valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) and
// hold at least one multi-byte sequence.
bool isMultiByteUtf8(const QByteArray& bytes);

// Walks a text line by line. CR LF, LF and CR alone each end a line; a line end at the very
// end of the text adds no empty line. The lines are views into the text, which must outlive
// the reader.
class LineReader {
public:
    explicit LineReader(QStringView text) : text_(text) {}
    // The next line, without its line end; false after the last line.
    bool next(QStringView& line);
    // Where the next line begins (the text's size after the last one).
    qsizetype position() const { return pos_; }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

// Reads the whole file as bytes. False with a German message when it cannot be opened or read.
bool readBytes(const QString& path, QByteArray& bytes, QString* error = nullptr);

// Reads the whole file and decodes it with decode().
bool readText(const QString& path, QString& text, QString* error = nullptr);

// The lines of a text, as LineReader finds them.
QStringList splitLines(const QString& text);

// Joins lines with CR LF after every line, the last included.
QString joinLines(const QStringList& lines);

// Replaces the file with the bytes atomically. False with a German message on any failure.
// The old file is never opened for writing: a hard link to it keeps the old bytes.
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
// so permissions alone cannot make a write fail in CI). It fails a write after the new content
// was written and before it replaces the old file, the latest point a write can fail.
// Returns the previous hook.
using WriteFailureHook = std::function<bool(const QString& path)>;
WriteFailureHook setWriteFailureHook(WriteFailureHook hook);
// True when the installed hook fails writes to the path: other writers of whole files ask it
// at the same point.
bool writeFailureInjected(const QString& path);

} // namespace textfile
