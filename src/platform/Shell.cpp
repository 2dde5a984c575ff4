#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

Shell* installed = nullptr;

// The absolute folders of a colon-separated XDG variable; fallback when it names none.
QStringList xdgDirs(const char* name, const QStringList& fallback) {
    QStringList dirs;
    const QStringList parts = qEnvironmentVariable(name).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (QDir::isAbsolutePath(part))   // relative entries are invalid and ignored
            dirs << QDir::cleanPath(part);
    return dirs.isEmpty() ? fallback : dirs;
}

QString xdgHome(const char* name, const char* belowHome) {
    const QStringList dirs = xdgDirs(name, {QDir::homePath() + QLatin1String(belowHome)});
    return dirs.first();
}

// The applications/ folders of the user's and the system's data folders, most important first.
QStringList applicationDirs() {
    QStringList dirs{xdgHome("XDG_DATA_HOME", "/.local/share")};
    dirs << xdgDirs("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    for (QString& dir : dirs)
        dir += QLatin1String("/applications");
    return dirs;
}

// Every mimeapps.list to consult, most important first: per folder the lists of the current desktop's
// names (in their order), then the plain one; config folders before the applications/ folders.
QStringList mimeappsLists(const QStringList& appDirs) {
    QStringList prefixes;
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& desktop : desktops)
        prefixes << desktop.trimmed().toLower() + QLatin1Char('-');
    prefixes << QString();

    QStringList dirs{xdgHome("XDG_CONFIG_HOME", "/.config")};
    dirs << xdgDirs("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    dirs << appDirs;
    QStringList files;
    for (const QString& dir : dirs)
        for (const QString& prefix : prefixes)
            files << dir + QLatin1Char('/') + prefix + QLatin1String("mimeapps.list");
    return files;
}

// The ids listed for key in each group of a list file ("[Group]" headers, "key=a.desktop;b.desktop;",
// "#" comments). The first entry of a key in a group counts. A missing file lists nothing.
QHash<QString, QStringList> listedIds(const QString& path, const QString& key) {
    QHash<QString, QStringList> groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return groups;
    const QByteArray content = file.readAll();
    const QByteArray wanted = key.toUtf8();
    QString group;
    qsizetype pos = 0;
    while (pos < content.size()) {
        qsizetype end = content.indexOf('\n', pos);
        if (end < 0)
            end = content.size();
        const QByteArrayView line = QByteArrayView(content).sliced(pos, end - pos).trimmed();
        pos = end + 1;
        if (line.isEmpty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            group = line.back() == ']' ? QString::fromUtf8(line.sliced(1, line.size() - 2)) : QString();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0 || group.isEmpty() || groups.contains(group) ||
            line.first(eq).trimmed().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        QStringList ids;
        for (const QString& id : QString::fromUtf8(line.sliced(eq + 1)).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!id.trimmed().isEmpty())
                ids << id.trimmed();
        groups.insert(group, ids);
    }
    return groups;
}

// The absolute path of the program a .desktop file id starts, or empty when the file is not installed
// or its program is not found.
QString programOfDesktopId(const QString& desktopId) {
    if (!desktopId.endsWith(QLatin1String(".desktop")))
        return {};
    const QString desktopFile = shellutil::findDesktopFile(desktopId);
    if (desktopFile.isEmpty())
        return {};
    const QString program = shellutil::execProgram(shellutil::desktopExec(desktopFile));
    if (program.isEmpty())
        return {};
    if (QDir::isAbsolutePath(program)) {
        const QFileInfo fi(program);
        return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    if (program.contains(QLatin1Char('/')))   // relative paths depend on the working folder: refused
        return {};
    return QStandardPaths::findExecutable(program);
}

}  // namespace

Shell& Shell::instance() {
    if (installed)
        return *installed;
    static Shell system;
    return system;
}

Shell* Shell::install(Shell* s) {
    Shell* previous = installed;
    installed = s;
    return previous;
}

void Shell::openDocument(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool Shell::startProgram(const QString& program, const QStringList& args, qint64* pid) {
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, args, QString(), pid);
}

void Shell::clearCache() { cache_.clear(); }

QString Shell::mimeTypeOf(const QString& documentPath) {
    if (documentPath.trimmed().isEmpty())
        return {};
    static const QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFile(documentPath);
    return type.isValid() ? type.name() : QString();
}

QString Shell::defaultDesktopFile(const QString& mimeType) {
    if (mimeType.isEmpty())
        return {};
    const QStringList appDirs = applicationDirs();
    QSet<QString> removed;
    // mimeapps.list: the first listed id that is installed and not removed by this or a more important list.
    for (const QString& file : mimeappsLists(appDirs)) {
        const QHash<QString, QStringList> groups = listedIds(file, mimeType);
        for (const QString& id : groups.value(QStringLiteral("Removed Associations")))
            removed.insert(id);
        for (const QString& id : groups.value(QStringLiteral("Default Applications")))
            if (!removed.contains(id) && !programOfDesktopId(id).isEmpty())
                return id;
    }
    // Older systems keep their defaults in defaults.list; the cache of the installed programs' types
    // is the last resort. Both rank below every mimeapps.list, so all its removals hold.
    const std::pair<QString, QString> fallbacks[] = {
        {QStringLiteral("/defaults.list"), QStringLiteral("Default Applications")},
        {QStringLiteral("/mimeinfo.cache"), QStringLiteral("MIME Cache")},
    };
    for (const auto& [fileName, group] : fallbacks)
        for (const QString& dir : appDirs)
            for (const QString& id : listedIds(dir + fileName, mimeType).value(group))
                if (!removed.contains(id) && !programOfDesktopId(id).isEmpty())
                    return id;
    return {};
}

QString Shell::findProgram(const QString& documentPath) {
    const QString mime = mimeTypeOf(documentPath);
    if (mime.isEmpty())
        return {};
    const auto cached = cache_.constFind(mime);
    if (cached != cache_.constEnd())
        return cached.value();

    ++lookups_;
    const QString result = programOfDesktopId(defaultDesktopFile(mime));
    cache_.insert(mime, result);
    return result;
}

namespace shellutil {

namespace {

// Splits an Exec value into its arguments by the desktop-entry quoting rules.
QStringList execArguments(const QString& exec) {
    QStringList args;
    QString current;
    bool inArg = false;
    bool quoted = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                current += exec[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArg = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArg)
                args << current;
            current.clear();
            inArg = false;
        } else {
            current += c;
            inArg = true;
        }
    }
    if (inArg)
        args << current;
    return args;
}

bool isFieldCode(const QString& arg) {
    return arg.size() == 2 && arg[0] == QLatin1Char('%') && arg[1] != QLatin1Char('%');
}

// Value escapes of desktop files: \s \n \t \r \\.
QString unescapeValue(const QString& value) {
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar n = value[++i];
            if (n == QLatin1Char('s')) out += QLatin1Char(' ');
            else if (n == QLatin1Char('n')) out += QLatin1Char('\n');
            else if (n == QLatin1Char('t')) out += QLatin1Char('\t');
            else if (n == QLatin1Char('r')) out += QLatin1Char('\r');
            else if (n == QLatin1Char('\\')) out += QLatin1Char('\\');
            else { out += QLatin1Char('\\'); out += n; }
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

QString execProgram(const QString& execValue) {
    QStringList args = execArguments(execValue);
    args.erase(std::remove_if(args.begin(), args.end(), isFieldCode), args.end());
    // "env NAME=VALUE program ...": the program is the first word after the assignments.
    if (!args.isEmpty() && (args.first() == QLatin1String("env") || args.first().endsWith(QLatin1String("/env")))) {
        args.removeFirst();
        while (!args.isEmpty() && args.first().contains(QLatin1Char('=')) && !args.first().startsWith(QLatin1Char('/')))
            args.removeFirst();
    }
    if (args.isEmpty())
        return {};
    return args.first().replace(QLatin1String("%%"), QLatin1String("%"));
}

QString desktopExec(const QString& desktopFilePath) {
    QFile file(desktopFilePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || line.startsWith(QLatin1Char('#')))
            continue;
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq > 0 && line.left(eq).trimmed() == QLatin1String("Exec"))
            return unescapeValue(line.mid(eq + 1).trimmed());
    }
    return {};
}

QString findDesktopFile(const QString& desktopId) {
    if (desktopId.isEmpty() || desktopId.contains(QLatin1String("..")))
        return {};
    QString found = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    if (!found.isEmpty() || !desktopId.contains(QLatin1Char('-')))
        return found;
    // Ids of files in subfolders: "kde4-kate.desktop" is applications/kde4/kate.desktop.
    QString relative = desktopId;
    for (int i = 0; i < relative.size() && found.isEmpty(); ++i) {
        if (relative[i] != QLatin1Char('-'))
            continue;
        relative[i] = QLatin1Char('/');
        found = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, relative);
    }
    return found;
}

}  // namespace shellutil
