#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace {
Shell* installed = nullptr;
constexpr int xdgMimeTimeoutMs = 5000;
}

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
    QProcess process;
    process.setProgram(QStringLiteral("xdg-mime"));
    process.setArguments({QStringLiteral("query"), QStringLiteral("default"), mimeType});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(xdgMimeTimeoutMs))
        return {};
    if (!process.waitForFinished(xdgMimeTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString firstLine = out.section(QLatin1Char('\n'), 0, 0).trimmed();
    return firstLine.section(QLatin1Char(';'), 0, 0).trimmed();
}

QString Shell::findProgram(const QString& documentPath) {
    const QString mime = mimeTypeOf(documentPath);
    if (mime.isEmpty())
        return {};
    const auto cached = cache_.constFind(mime);
    if (cached != cache_.constEnd())
        return cached.value();

    ++lookups_;
    QString result;
    const QString desktopId = defaultDesktopFile(mime);
    if (desktopId.endsWith(QLatin1String(".desktop"))) {
        const QString desktopFile = shellutil::findDesktopFile(desktopId);
        const QString program = desktopFile.isEmpty() ? QString()
                                                       : shellutil::execProgram(shellutil::desktopExec(desktopFile));
        if (!program.isEmpty()) {
            if (QDir::isAbsolutePath(program)) {
                const QFileInfo fi(program);
                if (fi.isFile() && fi.isExecutable())
                    result = fi.absoluteFilePath();
            } else if (!program.contains(QLatin1Char('/'))) {
                result = QStandardPaths::findExecutable(program);
            }
        }
    }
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
