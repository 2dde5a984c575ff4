#include "platform/TextFile.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

bool isMultiByteUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    bool multiByte = false;
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int follow = 0;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
        if (b >= 0xC2 && b <= 0xDF) {
            follow = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            follow = 2;
            if (b == 0xE0) low = 0xA0;         // overlong
            else if (b == 0xED) high = 0x9F;   // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            follow = 3;
            if (b == 0xF0) low = 0x90;         // overlong
            else if (b == 0xF4) high = 0x8F;   // above U+10FFFF
        } else {
            return false;  // a continuation byte without a lead, or an impossible lead byte
        }
        if (n - i - 1 < follow) return false;
        if (p[i + 1] < low || p[i + 1] > high) return false;
        for (int k = 2; k <= follow; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        multiByte = true;
        i += follow + 1;
    }
    return multiByte;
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
    QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        setError(error, QStringLiteral("Die Datei %1 ist nicht vorhanden.").arg(path));
        return false;
    }
    if (!info.isFile()) {
        setError(error, QStringLiteral("%1 ist keine Datei.").arg(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(path, file.errorString()));
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(path, file.errorString()));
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

bool writeText(const QString& path, const QString& text, QString* error) {
    return writeBytes(path, cp1252::encode(text), error);
}

bool copyFile(const QString& from, const QString& to, QString* error) {
    QByteArray bytes;
    if (!readBytes(from, bytes, error)) return false;
    return writeBytes(to, bytes, error);
}

} // namespace textfile
