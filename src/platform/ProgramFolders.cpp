/*
 * Decides where the program's files live and prepares that folder. programFolder tries
 * ZARVENTO_HOME, then the executable's folder, then a per-user data folder that is seeded once per
 * run from the installed share tree by copyTreeWithoutOverwrite. Arbeitsordner builds the work
 * folder on top of programFolder and restricts its mode. The case-variant helpers find an existing
 * entry matching a fixed name in any case, and isWindowsPath recognises paths from old settings.
 */
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>

#ifndef ZARVENTO_SHARE_DIR
#define ZARVENTO_SHARE_DIR "/usr/local/share/zarvento"
#endif

namespace ProgramFolders {

namespace {

bool isWritableFolder(const QString& path) {
    QFileInfo fi(path);
    return fi.isDir() && fi.isWritable();
}

QString userDataFolder() {
    // ~/.local/share/Zarvento, following XDG_DATA_HOME when it is set.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored: with "data" the base falls back to ~/.local/share.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Zarvento");
}

QString withoutTrailingSlash(QString path) {
    // A lone "/" is kept: "/a//" becomes "/a", "/" stays "/".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

}  // namespace

bool copyTreeWithoutOverwrite(const QString& from, const QString& to) {
    QDir source(from);
    if (!source.exists())
        return false;
    if (!QDir().mkpath(to))
        return false;
    bool ok = true;
    // Hidden entries are included so dot files are copied too; the walk is recursive.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi = it.fileInfo();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (fi.isDir()) {
            // A failed folder marks the result false, but the walk goes on with the remaining
            // entries.
            ok = QDir().mkpath(target) && ok;
        } else if (!QFileInfo::exists(target)) {
            // Reached only for files missing at the target; existing ones are skipped and do not
            // count as failures. The mkpath result is not checked, so a missing parent shows up as
            // a failed copy.
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (QFile::copy(path, target)) {
                // Installed files are read-only; the copies belong to the user.
                QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
            } else {
                ok = false;
            }
        }
    }
    return ok;
}

QString programFolder() {
    const QString fromEnvironment = qEnvironmentVariable("ZARVENTO_HOME");
    if (!fromEnvironment.isEmpty()) {
        const QString path = withoutTrailingSlash(QDir(fromEnvironment).absolutePath());
        // A failing mkpath is not reported; the path is returned anyway.
        QDir().mkpath(path);
        return path;
    }
    const QString executableFolder = QCoreApplication::applicationDirPath();
    // The executable's folder counts only when it holds druckvorlage and is writable; a read-only
    // install folder falls through to the user folder.
    if (!executableFolder.isEmpty() && QFileInfo(executableFolder + QStringLiteral("/druckvorlage")).isDir()
        && isWritableFolder(executableFolder))
        return withoutTrailingSlash(executableFolder);

    const QString user = userDataFolder();
    const QString share = QStringLiteral(ZARVENTO_SHARE_DIR);
    // Filled once per run: files the user deleted on purpose come back only at the next start.
    static QString filled;
    // Comparing with the folder itself, not a flag, seeds again when XDG_DATA_HOME or HOME points
    // elsewhere during the run.
    if (filled != user) {
        QDir().mkpath(user);
        if (QFileInfo(share).isDir())
            copyTreeWithoutOverwrite(share, user);
        filled = user;
    }
    return user;
}

QString Arbeitsordner() {
    const QString folder = programFolder() + QStringLiteral("/temp");
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder))
            return {};
    }
    // The capture file lies here; only its owner may read or change it.
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    return folder + QLatin1Char('/');
}

QString existingCaseVariant(const QString& folder, const QString& canonicalName) {
    const QDir dir(folder);
    if (canonicalName.isEmpty() || !dir.exists())
        return canonicalName;
    if (QFileInfo::exists(dir.filePath(canonicalName)))
        return canonicalName;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                              QDir::Name);
    // Entries come sorted by name, so the first case variant in that order wins; "druckvorlage"
    // asked for with only "DRUCKVORLAGE" present returns "DRUCKVORLAGE".
    for (const QString& entry : entries)
        if (entry.compare(canonicalName, Qt::CaseInsensitive) == 0)
            return entry;
    return canonicalName;
}

QString pathWithCaseVariant(const QString& folder, const QString& canonicalName) {
    return withoutTrailingSlash(folder) + QLatin1Char('/') + existingCaseVariant(folder, canonicalName);
}

bool isWindowsPath(const QString& path) {
    const QString p = path.trimmed();
    // A drive letter with a colon ("c:", "a:\", "c:\programme\...", also "c:lauf.erg"), a network path,
    // or any path that joins with backslashes.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(p).hasMatch())
        return true;
    if (p.startsWith(QLatin1String("\\\\")))
        return true;
    // A backslash counts only outside an absolute Unix path: "ordner\datei" is a Windows path,
    // "/tmp/a\b" is not.
    return p.contains(QLatin1Char('\\')) && !p.startsWith(QLatin1Char('/'));
}

}  // namespace ProgramFolders
