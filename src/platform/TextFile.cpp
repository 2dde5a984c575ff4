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

} // namespace

WriteFailureHook setWriteFailureHook(WriteFailureHook hook) {
    WriteFailureHook previous = std::move(failureHook());
    failureHook() = std::move(hook);
    return previous;
}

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
    text = cp1252::decode(bytes);
    return true;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            qsizetype end = i;
            if (end > start && text.at(end - 1) == QLatin1Char('\r')) --end;
            lines.append(text.mid(start, end - start));
            start = i + 1;
        }
    }
    if (start < n) {
        QString last = text.mid(start);
        if (last.endsWith(QLatin1Char('\r'))) last.chop(1);
        lines.append(last);
    }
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
    if (failureHook() && failureHook()(path)) {
        setError(error, failText.arg(path, QStringLiteral("Schreibfehler")));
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
