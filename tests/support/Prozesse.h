// The processes of the machine as a test sees them: found by their command line in /proc, and a
// bounded wait for a condition on them. A process that has ended but was not yet reaped (a
// zombie) has an empty command line, so it no longer counts as running.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <sys/types.h>
#include <unistd.h>

namespace prozesse {

// The command line of a process, the arguments joined by blanks; empty when it is gone.
inline QString befehlszeile(pid_t pid) {
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' '));
}

// Every process but the test's own whose command line holds the text.
inline QList<pid_t> prozesseMit(const QString& text) {
    QList<pid_t> gefunden;
    const QStringList einträge = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& eintrag : einträge) {
        bool zahl = false;
        const pid_t pid = pid_t(eintrag.toInt(&zahl));
        if (!zahl || pid == ::getpid())
            continue;
        if (befehlszeile(pid).contains(text))
            gefunden << pid;
    }
    return gefunden;
}

// Polls the condition every abstandMs until it holds (true) or ms have passed (false).
inline bool warteBis(const std::function<bool()>& bedingung, int ms, int abstandMs = 100) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms)
            return false;
        QThread::msleep(abstandMs);
    }
    return true;
}

} // namespace prozesse
