// The memory figures of the benchmark's own process, from the kernel (Linux).
#pragma once

#include <QByteArray>
#include <QFile>

namespace speicher {

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"), or -1 when it cannot be read.
inline qint64 procKiB(const char* feld) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith(feld)) return zeile.mid(qstrlen(feld)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts the peak (VmHWM) anew at the memory in use now; false when the system does not allow it.
inline bool spitzeZurücksetzen() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

}  // namespace speicher
