// The desktop shell: open a document with its program, find the program of a file type,
// start a program detached. Never through a command shell.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class Shell {
public:
    virtual ~Shell() = default;

    static Shell& instance();
    // Installs s (nullptr restores the system shell); returns the previous installed one (nullptr for the default).
    static Shell* install(Shell* s);

    // Opens a local file with the desktop's program for it; the outcome is not examined.
    virtual void openDocument(const QString& path);
    // Absolute path of the program associated with the file's type, or the empty text.
    virtual QString findProgram(const QString& documentPath);
    // Starts program with args detached; false when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& args, qint64* pid = nullptr);

    // Forgets the program found per file type.
    void clearCache();
    // How many times a type's program was looked up (not served from the cache); for tests.
    int lookups() const { return lookups_; }

protected:
    // The file's MIME type (from its name, and its content when it exists).
    virtual QString mimeTypeOf(const QString& documentPath);
    // The .desktop file id of the type's default program, or empty: read in process from the
    // mimeapps.list files of the XDG config and data folders (most important first), then the legacy
    // defaults.list files, then the mimeinfo.cache files. An id counts only when its .desktop file is
    // installed, its program is found and no [Removed Associations] entry of the same or a more
    // important list takes it away. The environment is read at every call.
    virtual QString defaultDesktopFile(const QString& mimeType);

private:
    QHash<QString, QString> cache_;
    int lookups_ = 0;
};

// Free helpers, tested on their own.
namespace shellutil {
// The program word of a .desktop Exec value: quotes resolved, field codes (%f %F %u %U …) dropped.
QString execProgram(const QString& execValue);
// The Exec value of the [Desktop Entry] group of a .desktop file; empty when missing.
QString desktopExec(const QString& desktopFilePath);
// Finds a .desktop file id (e.g. "org.gnome.gedit.desktop", "kde4-kate.desktop") in the XDG data dirs'
// applications/ folders; empty when not found.
QString findDesktopFile(const QString& desktopId);
}

// Free form in the Parts' style.
inline QString ProgrammFinden(const QString& documentPath) { return Shell::instance().findProgram(documentPath); }
