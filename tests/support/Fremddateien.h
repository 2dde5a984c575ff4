// Files the program's readers must refuse, as other programs or damage leave them: text saved
// as UTF-16 (a spreadsheet's "Unicode text"), and a file whose last line is huge, written in
// pieces so that the test never holds it. And the process's peak memory, to show that a
// reader did not hold such a line either.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

namespace fremd {

enum class Utf16 { LittleEndian, BigEndian };

// The text in UTF-16 of that byte order, with or without the byte-order mark.
inline QByteArray utf16(const QString& text, Utf16 ordnung, bool marke) {
    QByteArray bytes;
    const auto zeichen = [&bytes, ordnung](char16_t c) {
        const char hoch = char(c >> 8), tief = char(c & 0xFF);
        if (ordnung == Utf16::LittleEndian) bytes.append(tief).append(hoch);
        else bytes.append(hoch).append(tief);
    };
    if (marke) zeichen(0xFEFF);
    for (const QChar c : text) zeichen(c.unicode());
    return bytes;
}

// Writes `anfang`, then `länge` bytes of `füllung` without a line end, in pieces of 1 MiB.
inline bool mitLangerLetzterZeile(const QString& pfad, const QByteArray& anfang, qint64 länge, char füllung = 'x') {
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(anfang) != anfang.size()) return false;
    const QByteArray stück(1 << 20, füllung);
    for (qint64 geschrieben = 0; geschrieben < länge;) {
        const qint64 n = qMin<qint64>(stück.size(), länge - geschrieben);
        if (datei.write(stück.constData(), n) != n) return false;
        geschrieben += n;
    }
    return datei.flush();
}

// The process's peak resident memory in KiB (VmHWM), -1 when the system does not tell.
inline qint64 spitzenspeicherKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:")) return zeile.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts the peak anew at the memory in use now (Linux: "5" to clear_refs); false when the
// system does not allow it.
inline bool spitzenspeicherZurücksetzen() {
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, "5", 1) == 1;
    ::close(fd);
    return ok;
}

}  // namespace fremd
