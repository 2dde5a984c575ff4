#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// Reading and writing of the program's text files (Windows-1252, CR LF).
// Every reader decodes with decode() and splits with LineReader/splitLines, or reads a large
// file in pieces with LineFile, which gives the same lines: all of them take the same encodings
// and the same line ends.
// Writes replace a file atomically: the new content goes to a temporary file that is
// renamed over the old one only when everything was written, so a failed write leaves
// the old file whole.
namespace textfile {

// The longest line, in bytes between two line ends, that the program reads from a text file
// of its own (runner database, time file, capture file). A real line holds at most a few
// hundred bytes; a line beyond this limit is a damaged or foreign file, and gathering it
// whole could take all memory. Readers report it with its line number and never hold it whole.
constexpr qint64 MaxLineBytes = 1 << 20;

// The text of a file's bytes. UTF-8 when the bytes begin with the UTF-8 byte-order mark (the
// mark is dropped) or are valid UTF-8 holding at least one multi-byte sequence (spreadsheets save
// "CSV UTF-8"); otherwise Windows-1252, in which every byte has a character.
QString decode(const QByteArray& bytes);

// The bytes are valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) and
// hold at least one multi-byte sequence.
bool isMultiByteUtf8(const QByteArray& bytes);

// The same test over bytes that come in pieces (a sequence may be cut between two pieces).
class Utf8Check {
public:
    void add(const char* data, qsizetype size);
    // What isMultiByteUtf8 answers for all the bytes added.
    bool multiByteUtf8() const { return valid_ && open_ == 0 && multiByte_; }
    // A byte was found that valid UTF-8 cannot hold there: no later byte changes the answer.
    bool invalid() const { return !valid_; }

private:
    bool valid_ = true;
    bool multiByte_ = false;
    int open_ = 0;                       // continuation bytes still due
    unsigned char low_ = 0x80, high_ = 0xBF;  // allowed range of the next continuation byte
};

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

// The bytes begin as UTF-16 text does: with its byte-order mark (FF FE or FE FF), or, without
// one, with a NUL in every second byte of most pairs among the first KiB (mostly-ASCII text,
// as a spreadsheet's "Unicode text" export holds). Only the first KiB is looked at.
bool isUtf16(QByteArrayView bytes);

// Reads a text file line by line in pieces, never the whole file at once, so that a file of
// any size is read in little more memory than its longest line. The lines are those that
// readText and LineReader give: the same encoding rule (decided over the whole file) and the
// same line ends.
// open() refuses, before any line is given out, a file that is no text file of the program:
// one saved as UTF-16 (the message names the encoding and how to save the file instead); one
// that holds a NUL byte (a disk image, a file cut short by a power loss and padded); one with a
// line longer than the limit (no line of the program's files comes near it). The last two
// messages name the line.
class LineFile {
public:
    // Runs after every piece of the check with the bytes checked and the file's size: the
    // caller lets events run there.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    // maxLineBytes: the longest line taken, in bytes without its line end (tests lower it).
    explicit LineFile(const QString& path, qint64 pieceSize = 1 << 20, qint64 maxLineBytes = MaxLineBytes);
    // Checks the whole file in pieces: it can be read, is no UTF-16, holds no NUL byte and no
    // line over the limit, and which encoding it has. The check stops at the first fault. False
    // with a German message otherwise.
    bool open(QString* error = nullptr, const Progress& progress = {});
    // The next line, without its line end; false after the last line or on a failure, which
    // error() then tells (the file could not be read, or changed since open()). A line is never
    // gathered beyond the limit.
    bool next(QString& line);
    // The bytes up to the end of the line given last, and the file's size at open(): the
    // progress of a reader.
    qint64 position() const { return position_; }
    qint64 size() const { return size_; }
    const QString& error() const { return error_; }

private:
    bool fillBuffer();
    QString decodeLine(const char* data, qsizetype size);
    // The number of the line that holds offset `at` of the file, counted anew from its start
    // (only for a file that changed after open()).
    qint64 lineAt(qint64 at);
    QString nulMessage(qint64 line) const;
    QString longLineMessage(qint64 line) const;

    QString path_;
    qint64 pieceSize_;
    qint64 maxLineBytes_;
    QFile file_;
    qint64 size_ = 0;
    qint64 position_ = 0;
    bool utf8_ = false;
    QByteArray buffer_;     // bytes read and not yet given out as lines, from start_
    qsizetype start_ = 0;
    qsizetype scanned_ = 0; // bytes from start_ known to hold no line end
    qint64 bufferAt_ = 0;   // offset in the file of buffer_[0]
    bool end_ = false;
    QString error_;
};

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

// The bytes of a text file the program writes: Windows-1252; UTF-8 with its byte-order mark
// only when the Windows-1252 bytes would read as UTF-16 (the text begins "ÿþ" or "þÿ"), so that
// whatever the program writes, its readers take back.
QByteArray encodeText(const QString& text);

// Encodes the text as encodeText does and writes it as writeBytes does.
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
