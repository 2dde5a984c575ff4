/*
 * Works out the Linux start values for three path fields: the capture file in the work folder, a
 * writable mounted volume for backups, and a word processor found on PATH.
 */
#include "frame/FormZarventoDefaults.h"

#include "platform/ProgramFolders.h"

#include <QDir>
#include <QStandardPaths>
#include <QStorageInfo>

namespace FormZarventoDefaults {

QString zeitnahmeDatei() {
    const QString folder = ProgramFolders::Arbeitsordner();
    // An empty work folder gives an empty result instead of a bare "lauf.erg".
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("lauf.erg");
}

QString sicherungsOrdner() {
    // The first matching volume in mountedVolumes order wins, so with two sticks under /media the
    // one listed first is used.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly())
            continue;
        const QString root = volume.rootPath();
        if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))
            || root.startsWith(QLatin1String("/mnt/")) || root == QLatin1String("/mnt"))
            return root;
    }
    return QDir::homePath();
}

QString textverarbeitung() {
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

} // namespace FormZarventoDefaults
