#include "platform/TextFile.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstring>

namespace textfile {
namespace {

WriteFailureHook& failureHook() {
    static WriteFailureHook hook;
    return hook;
}

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

const char kUtf8Mark[] = "\xEF\xBB\xBF";

QString readFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(path, reason);
}

// Opens a plain file for reading; false with a German message.
bool openForReading(QFile& file, QString* error, QIODevice::OpenMode mode = QIODevice::ReadOnly) {
    const QString path = file.fileName();
    QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        setError(error, QStringLiteral("Die Datei %1 ist nicht vorhanden.").arg(path));
        return false;
    }
    if (!info.isFile()) {
        setError(error, QStringLiteral("%1 ist keine Datei.").arg(path));
        return false;
    }
    if (!file.open(mode)) {
        setError(error, readFailure(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace

void Utf8Check::add(const char* data, qsizetype size) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (valid_ && i < size) {
        const unsigned char b = p[i++];
        if (open_ > 0) {
            if (b < low_ || b > high_) {
                valid_ = false;
                break;
            }
            low_ = 0x80;
            high_ = 0xBF;
            --open_;
            continue;
        }
        if (b < 0x80) continue;
        if (b >= 0xC2 && b <= 0xDF) {
            open_ = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            open_ = 2;
            if (b == 0xE0) low_ = 0xA0;         // overlong
            else if (b == 0xED) high_ = 0x9F;   // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            open_ = 3;
            if (b == 0xF0) low_ = 0x90;         // overlong
            else if (b == 0xF4) high_ = 0x8F;   // above U+10FFFF
        } else {
            valid_ = false;  // a continuation byte without a lead, or an impossible lead byte
            break;
        }
        multiByte_ = true;
    }
}

bool isUtf16(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return true;
    // Mostly-ASCII text in UTF-16 pairs a NUL with a letter: little-endian NUL second, big-endian
    // NUL first. A text file padded with NULs pairs NUL with NUL, which counts for neither.
    const qsizetype pairs = qMin<qsizetype>(bytes.size(), 1024) / 2;
    if (pairs == 0) return false;
    qsizetype little = 0, big = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        const bool first = bytes[2 * i] != 0, second = bytes[2 * i + 1] != 0;
        if (first && !second) ++little;
        else if (!first && second) ++big;
    }
    return qMax(little, big) * 4 >= pairs * 3;
}

bool isMultiByteUtf8(const QByteArray& bytes) {
    Utf8Check check;
    check.add(bytes.constData(), bytes.size());
    return check.multiByteUtf8();
}

QString decode(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf8Mark)) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (isMultiByteUtf8(bytes)) return QString::fromUtf8(bytes);
    return cp1252::decode(bytes);
}

WriteFailureHook setWriteFailureHook(WriteFailureHook hook) {
    WriteFailureHook previous = std::move(failureHook());
    failureHook() = std::move(hook);
    return previous;
}

bool writeFailureInjected(const QString& path) { return failureHook() && failureHook()(path); }

bool readBytes(const QString& path, QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!openForReading(file, error)) return false;
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, readFailure(path, file.errorString()));
        return false;
    }
    return true;
}

bool readText(const QString& path, QString& text, QString* error) {
    QByteArray bytes;
    if (!readBytes(path, bytes, error)) return false;
    text = decode(bytes);
    return true;
}

bool LineReader::next(QStringView& line) {
    const qsizetype n = text_.size();
    if (pos_ >= n) return false;
    const QChar* data = text_.data();
    qsizetype i = pos_;
    while (i < n && data[i] != u'\n' && data[i] != u'\r') ++i;
    line = text_.mid(pos_, i - pos_);
    if (i < n && data[i] == u'\r' && i + 1 < n && data[i + 1] == u'\n') ++i;
    pos_ = i < n ? i + 1 : n;
    return true;
}

LineFile::LineFile(const QString& path, qint64 pieceSize, qint64 maxLineBytes)
    : path_(path), pieceSize_(qMax<qint64>(pieceSize, 1)), maxLineBytes_(qMax<qint64>(maxLineBytes, 1)) {}

bool LineFile::open(QString* error, const Progress& progress) {
    const auto fail = [&](const QString& text) {
        error_ = text;
        setError(error, text);
        return false;
    };
    file_.setFileName(path_);
    QString text;
    // Read in large pieces of its own: Qt's buffer would only copy them once more.
    if (!openForReading(file_, &text, QIODevice::ReadOnly | QIODevice::Unbuffered)) return fail(text);
    size_ = file_.size();
    // Checked before the NUL bytes, which UTF-16 text is full of: the user learns what to do.
    if (isUtf16(file_.peek(1024)))
        return fail(QStringLiteral("Die Datei \"%1\" ist als UTF-16 (Unicode-Text) gespeichert und kann so nicht "
                                   "gelesen werden. Bitte speichern Sie sie mit denselben Trennzeichen als Text in "
                                   "UTF-8 (z. B. \"CSV UTF-8\") oder in Windows-1252 (ANSI) und öffnen Sie sie "
                                   "dann erneut.")
                        .arg(path_));
    // One pass over every piece: the encoding rule of decode(), a NUL, and the length of every
    // line. The line ends are counted on the way, so a refusal names its line without reading
    // the file again.
    const bool mark = file_.peek(3) == kUtf8Mark;
    Utf8Check check;
    qint64 done = 0;
    qint64 lineEnds = 0;
    qint64 lineBytes = 0;     // bytes of the line not yet ended
    bool afterCr = false;     // the byte before was a CR: an LF then ends no further line
    for (;;) {
        const QByteArray piece = file_.read(pieceSize_);
        if (file_.error() != QFileDevice::NoError) return fail(readFailure(path_, file_.errorString()));
        if (piece.isEmpty()) break;
        const char* d = piece.constData();
        const char* nul = static_cast<const char*>(std::memchr(d, 0, size_t(piece.size())));
        // Up to a NUL, the lines' lengths decide which fault comes first.
        const char* const end = nul ? nul : d + piece.size();
        const auto find = [end](const char* from, char c) {
            const void* at = std::memchr(from, c, size_t(end - from));
            return at ? static_cast<const char*>(at) : end;
        };
        const char* cr = find(d, '\r');
        const char* lf = find(d, '\n');
        for (const char* p = d;;) {
            const char* lineEnd = qMin(cr, lf);
            if (lineBytes + (lineEnd - p) > maxLineBytes_) return fail(longLineMessage(lineEnds + 1));
            if (lineEnd == end) {
                lineBytes += end - p;
                if (end > p) afterCr = false;
                break;
            }
            if (*lineEnd == '\r' || lineEnd > p || !afterCr) ++lineEnds;
            afterCr = *lineEnd == '\r';
            lineBytes = 0;
            p = lineEnd + 1;
            if (cr < p) cr = find(p, '\r');
            if (lf < p) lf = find(p, '\n');
        }
        if (nul) return fail(nulMessage(lineEnds + 1));
        if (!mark && !check.invalid()) check.add(d, piece.size());
        done += piece.size();
        if (progress) progress(done, size_);
    }
    utf8_ = mark || check.multiByteUtf8();
    // decode() drops the mark, and Qt's UTF-8 decoder a second one right after it.
    qint64 skip = 0;
    if (mark) {
        skip = 3;
        if (file_.seek(skip) && file_.peek(3) == kUtf8Mark) skip = 6;
    }
    if (!file_.seek(skip)) return fail(readFailure(path_, file_.errorString()));
    bufferAt_ = position_ = skip;
    return true;
}

qint64 LineFile::lineAt(qint64 at) {
    qint64 ends = 0;
    bool afterCr = false;
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
        for (qint64 done = 0; done < at;) {
            const QByteArray piece = file.read(qMin(pieceSize_, at - done));
            if (piece.isEmpty()) break;
            for (const char c : piece) {
                if (c == '\n' && !afterCr) ++ends;
                afterCr = c == '\r';
                if (afterCr) ++ends;
            }
            done += piece.size();
        }
    }
    return ends + 1;
}

QString LineFile::nulMessage(qint64 line) const {
    return QStringLiteral("Die Datei \"%1\" enthält in Zeile %2 ein Nullzeichen und ist keine Textdatei.")
        .arg(path_)
        .arg(line);
}

QString LineFile::longLineMessage(qint64 line) const {
    return QStringLiteral("Die Datei \"%1\" enthält in Zeile %2 mehr als %3 Bytes ohne Zeilenende und ist keine "
                          "Textdatei.")
        .arg(path_)
        .arg(line)
        .arg(QLocale(QLocale::German, QLocale::Germany).toString(maxLineBytes_));
}

bool LineFile::fillBuffer() {
    // What was given out goes; a long line being gathered stays at the front.
    if (start_ > 0) {
        buffer_.remove(0, start_);
        bufferAt_ += start_;
        start_ = 0;
    }
    const QByteArray piece = file_.read(pieceSize_);
    if (file_.error() != QFileDevice::NoError) {
        error_ = readFailure(path_, file_.errorString());
        return false;
    }
    if (piece.isEmpty()) {
        end_ = true;
        return true;
    }
    // Checked at open(): the file was changed since.
    if (const void* nul = std::memchr(piece.constData(), 0, size_t(piece.size()))) {
        error_ = nulMessage(lineAt(bufferAt_ + buffer_.size() + (static_cast<const char*>(nul) - piece.constData())));
        return false;
    }
    buffer_.append(piece);
    return true;
}

QString LineFile::decodeLine(const char* data, qsizetype size) {
    if (!utf8_) return cp1252::decode(data, size);
    // Stateless: a sequence cut short at the line end is replaced as decoding the whole text
    // replaces it; a mark inside the text stays a character, as it does there.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(data, size));
}

bool LineFile::next(QString& line) {
    if (!error_.isEmpty() || !file_.isOpen()) return false;
    for (;;) {
        const char* d = buffer_.constData();
        const qsizetype n = buffer_.size();
        qsizetype i = start_ + scanned_;
        while (i < n && d[i] != '\n' && d[i] != '\r') ++i;
        scanned_ = i - start_;
        // Checked at open(): a line this long means the file was changed since. It is never
        // gathered further.
        if (i - start_ > maxLineBytes_) {
            error_ = longLineMessage(lineAt(bufferAt_ + start_));
            return false;
        }
        // A CR at the end of what was read may be the first half of CR LF.
        const bool found = i < n && !(d[i] == '\r' && i + 1 == n && !end_);
        if (found || (end_ && start_ < n)) {
            qsizetype after = qMin(i + 1, n);
            if (i + 1 < n && d[i] == '\r' && d[i + 1] == '\n') ++after;
            line = decodeLine(d + start_, i - start_);
            start_ = after;
            scanned_ = 0;
            position_ = bufferAt_ + after;
            return true;
        }
        if (end_ || !fillBuffer()) return false;
    }
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    LineReader reader(text);
    QStringView line;
    while (reader.next(line)) lines.append(line.toString());
    return lines;
}

QString joinLines(const QStringList& lines) {
    QString out;
    qsizetype size = 0;
    for (const QString& l : lines) size += l.size() + 2;
    out.reserve(size);
    for (const QString& l : lines) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error) {
    return writeChunks(path, [&bytes](const std::function<bool(const QByteArray&)>& write) { return write(bytes); }, error);
}

bool writeChunks(const QString& path, const std::function<bool(const std::function<bool(const QByteArray&)>&)>& produce,
                 QString* error) {
    const QString failText = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2");
    if (path.isEmpty()) {
        setError(error, failText.arg(path, QStringLiteral("kein Dateiname")));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, failText.arg(path, file.errorString()));
        return false;
    }
    const auto write = [&file](const QByteArray& chunk) { return file.write(chunk) == chunk.size(); };
    if (!produce(write)) {
        setError(error, failText.arg(path, file.errorString()));
        file.cancelWriting();
        return false;
    }
    if (writeFailureInjected(path)) {
        setError(error, failText.arg(path, QStringLiteral("Schreibfehler")));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, failText.arg(path, file.errorString()));
        return false;
    }
    return true;
}

QByteArray encodeText(const QString& text) {
    QByteArray bytes = cp1252::encode(text);
    // Text beginning "ÿþ" or "þÿ" gives the bytes of a UTF-16 mark, which every reader refuses:
    // such a file is written as UTF-8 with its mark, which every reader takes.
    if (isUtf16(bytes))
        bytes = QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
    return bytes;
}

bool writeText(const QString& path, const QString& text, QString* error) {
    return writeBytes(path, encodeText(text), error);
}

bool copyFile(const QString& from, const QString& to, QString* error) {
    QByteArray bytes;
    if (!readBytes(from, bytes, error)) return false;
    return writeBytes(to, bytes, error);
}

} // namespace textfile
