// Finding the program of a file type through a private XDG set-up: mimeapps.list and its kin, .desktop
// files and programs on a private PATH. Every XDG variable points at a temporary folder, so the user's
// own desktop settings are never read.
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/AufzeichnendeShell.h"
#include "support/ScopedEnv.h"

namespace {

// The parent folder is created first, so callers can name files in folders that do not exist yet.
// The result is true only if the file opened and every byte of the content was written.
bool writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// Each test gets its own fixture object, so every test builds a fresh tree under its own temporary
// folder. That tree has a bin folder with one script, a config list mapping four file types,
// desktop files in the data home and data dirs, and PATH and the XDG variables pointing into it.
class FindProgram : public ::testing::Test {
protected:
    // An ASSERT in SetUp ends the test at once, so no lookup runs against a half-built tree.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path();
        bin = root + QStringLiteral("/bin");
        // A minimal script that exits 0 is enough. It only has to exist and be executable to count
        // as a program on PATH.
        ASSERT_TRUE(writeFile(bin + QStringLiteral("/zedit-test"), "#!/bin/sh\nexit 0\n"));
        // Without the execute bits, the script would be a plain file on PATH and could not stand
        // for an installed program.
        QFile::setPermissions(bin + QStringLiteral("/zedit-test"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        // text/plain lists two ids, and its first is installed. application/rtf points into the
        // data dirs. text/csv names kde4-zcalc.desktop, the id of the file kde4/zcalc.desktop.
        // text/html names a desktop file whose program is missing.
        ASSERT_TRUE(writeFile(root + QStringLiteral("/config/mimeapps.list"),
                              "[Default Applications]\n"
                              "text/plain=zarvento-editor.desktop;other.desktop;\n"
                              "application/rtf=zarvento-writer.desktop\n"
                              "text/csv=kde4-zcalc.desktop\n"
                              "text/html=missing-program.desktop\n"));
        // The Exec line names the program by its bare name, so it must be found through PATH. The
        // Exec in the action group below must not be taken, because it names a program that does
        // not exist.
        ASSERT_TRUE(writeFile(root + QStringLiteral("/data/applications/zarvento-editor.desktop"),
                              "[Desktop Entry]\nType=Application\nName=Editor\n"
                              "Exec=zedit-test --new-window %F\n"
                              "[Desktop Action New]\nExec=other-program %U\n"));
        // This file lies in the data dirs (sys), not the data home, and gives the program as an
        // absolute path.
        ASSERT_TRUE(writeFile(root + QStringLiteral("/sys/applications/zarvento-writer.desktop"),
                              "[Desktop Entry]\nType=Application\nName=Writer\n"
                              "Exec=" + bin.toUtf8() + "/zedit-test --writer %U\n"));
        // A desktop file in a subfolder whose Exec line starts with env and a variable assignment
        // before the real program.
        ASSERT_TRUE(writeFile(root + QStringLiteral("/sys/applications/kde4/zcalc.desktop"),
                              "[Desktop Entry]\nExec=env LANG=C zedit-test %f\n"));
        // Installed, but its program is not on PATH, so text/html has no usable program.
        ASSERT_TRUE(writeFile(root + QStringLiteral("/data/applications/missing-program.desktop"),
                              "[Desktop Entry]\nExec=zarvento-not-installed %u\n"));
        // The config dirs folder exists but holds no list, so only config/mimeapps.list can
        // answer.
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/etc-xdg")));
        // File types come from the shared MIME database, which lives in the XDG data folders too.
        for (const QString& mime : {QStringLiteral("/usr/share/mime"), QStringLiteral("/usr/local/share/mime")})
            if (QFileInfo(mime + QStringLiteral("/packages")).isDir() || QFileInfo(mime + QStringLiteral("/mime.cache")).exists()) {
                // XDG_DATA_DIRS points at sys, so without this link the system MIME database would
                // not be found and no file name could be mapped to a type. The loop stops at the
                // first database found.
                QFile::link(mime, root + QStringLiteral("/data/mime"));
                break;
            }

        // bin comes first, so zedit-test is found there. The rest of the old PATH stays for
        // everything else.
        const QByteArray path = bin.toLocal8Bit() + ":" + qgetenv("PATH");
        env.emplace_back("PATH", path);
        env.emplace_back("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
        env.emplace_back("XDG_CONFIG_DIRS", (root + QStringLiteral("/etc-xdg")).toLocal8Bit());
        env.emplace_back("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
        env.emplace_back("XDG_DATA_DIRS", (root + QStringLiteral("/sys")).toLocal8Bit());
        // A desktop without lists of its own: the plain mimeapps.list applies.
        env.emplace_back("XDG_CURRENT_DESKTOP", QByteArray("X-Zarvento-Test"));
    }

    // Declared before env, so it is destroyed after env: the variables change back before the
    // folder is removed.
    QTemporaryDir tmp;
    // The temporary folder's path. bin is its bin subfolder, which holds the one executable
    // program.
    QString root;
    QString bin;
    // A std::list keeps each element where it is as more are appended, so no entry is moved or
    // copied once it is built.
    std::list<ScopedEnv> env;
};

// Neither file has to exist: the type is taken from the name.
TEST_F(FindProgram, GivesTheAbsolutePathOfTheAssociatedProgramAndCachesPerType) {
    Shell shell;
    const QString program = bin + QStringLiteral("/zedit-test");
    EXPECT_EQ(shell.findProgram(root + QStringLiteral("/Vorname.txt")), program);
    // Only a call that is not answered from the cache counts as a lookup.
    EXPECT_EQ(shell.lookups(), 1);
    // Another file of the same type comes from the cache.
    EXPECT_EQ(shell.findProgram(QStringLiteral("/anderswo/liste.txt")), program);
    EXPECT_EQ(shell.lookups(), 1);

    // Absolute Exec path; a desktop id naming a subfolder; "env" before the program.
    EXPECT_EQ(shell.findProgram(root + QStringLiteral("/VorlageUrkunde.rtf")), program);
    EXPECT_EQ(shell.findProgram(root + QStringLiteral("/lauf.csv")), program);
    EXPECT_EQ(shell.lookups(), 3);
}

TEST_F(FindProgram, GivesEmptyTextWithoutAProgram) {
    Shell shell;
    // text/html has one entry, and its program is not on PATH, so nothing further is tried.
    EXPECT_EQ(shell.findProgram(root + QStringLiteral("/bericht.htm")), QString());   // program not on PATH
    EXPECT_EQ(shell.findProgram(root + QStringLiteral("/lauf.zvt")), QString());      // no association
    // An empty path gives an empty answer. `before` is read only after this call, whatever it did
    // to the count.
    EXPECT_EQ(shell.findProgram(QString()), QString());
    // An empty answer is cached too.
    const int before = shell.lookups();
    // Same type as bericht.htm, so the cached empty answer is returned with no new lookup.
    EXPECT_EQ(shell.findProgram(root + QStringLiteral("/bericht2.htm")), QString());
    EXPECT_EQ(shell.lookups(), before);

    // Clearing drops empty answers as well, so the same file is looked up once more: before + 1.
    shell.clearCache();
    EXPECT_EQ(shell.findProgram(root + QStringLiteral("/bericht.htm")), QString());
    EXPECT_EQ(shell.lookups(), before + 1);
}

// The default program's .desktop id, straight from the lists.
class Probe : public Shell {
public:
    using Shell::defaultDesktopFile;
};

// Which list wins. Every case gets its own XDG tree: config, etc-xdg:etc-xdg2 (config dirs), data,
// sys:sys2 (data dirs). Installed: a … e.desktop (program on PATH), noprog.desktop (program missing);
// gone.desktop is not installed. The type is made up, so that no real system list can answer.
TEST(DefaultDesktopFile, FollowsTheOrderOfTheListsAndTheirEntries) {
    // A made-up type, so no list on the real system can hold an entry for it.
    const QString type = QStringLiteral("application/x-zarvento-probe");
    // For example, list("Removed Associations", "a.desktop;") gives "[Removed
    // Associations]\napplication/x-zarvento-probe=a.desktop;\n".
    const auto list = [](const char* group, const char* ids) {
        return "[" + QByteArray(group) + "]\napplication/x-zarvento-probe=" + QByteArray(ids) + "\n";
    };
    const QByteArray def = "Default Applications";
    const auto defaults = [&](const char* ids) { return list(def.constData(), ids); };
    const auto removed = [&](const char* ids) { return list("Removed Associations", ids); };
    // files holds pairs of a path relative to the case's root and the bytes to write there.
    // expected is the winning id, or empty when no program qualifies.
    struct Case {
        const char* name;
        QByteArray desktops;   // XDG_CURRENT_DESKTOP
        std::vector<std::pair<const char*, QByteArray>> files;
        const char* expected;
    };
    // In the last cases, each kind of file counts only its own group. In the final list, blanks
    // around "=" and ";" are accepted, lines starting with "#" and the longer key are skipped, and
    // of a repeated key the first wins (b.desktop, not c.desktop).
    const Case cases[] = {
        {"config home before config dirs", {},
         {{"config/mimeapps.list", defaults("a.desktop")}, {"etc-xdg/mimeapps.list", defaults("b.desktop")}}, "a.desktop"},
        {"config dirs in their order", {},
         {{"etc-xdg2/mimeapps.list", defaults("c.desktop")}, {"etc-xdg/mimeapps.list", defaults("b.desktop")}}, "b.desktop"},
        {"config dirs before data home", {},
         {{"etc-xdg2/mimeapps.list", defaults("b.desktop")}, {"data/applications/mimeapps.list", defaults("c.desktop")}},
         "b.desktop"},
        {"data home before data dirs", {},
         {{"sys/applications/mimeapps.list", defaults("d.desktop")}, {"data/applications/mimeapps.list", defaults("c.desktop")}},
         "c.desktop"},
        {"data dirs in their order", {},
         {{"sys2/applications/mimeapps.list", defaults("e.desktop")}, {"sys/applications/mimeapps.list", defaults("d.desktop")}},
         "d.desktop"},
        {"desktop list before the plain list of the same folder", "Zarvento:GNOME",
         {{"config/mimeapps.list", defaults("a.desktop")}, {"config/gnome-mimeapps.list", defaults("b.desktop")}}, "b.desktop"},
        {"desktop names in their order", "Zarvento:GNOME",
         {{"config/gnome-mimeapps.list", defaults("b.desktop")}, {"config/zarvento-mimeapps.list", defaults("c.desktop")}},
         "c.desktop"},
        {"a desktop list of a later folder loses to a plain list of an earlier one", "GNOME",
         {{"etc-xdg/gnome-mimeapps.list", defaults("b.desktop")}, {"config/mimeapps.list", defaults("a.desktop")}}, "a.desktop"},
        {"another desktop's list is ignored", "KDE",
         {{"config/gnome-mimeapps.list", defaults("b.desktop")}, {"etc-xdg/mimeapps.list", defaults("c.desktop")}}, "c.desktop"},
        {"first entry not installed: the second", {},
         {{"config/mimeapps.list", defaults("gone.desktop;b.desktop;")}}, "b.desktop"},
        {"first entry's program missing: the second", {},
         {{"config/mimeapps.list", defaults("noprog.desktop;c.desktop")}}, "c.desktop"},
        {"no entry of a list installed: the next list", {},
         {{"config/mimeapps.list", defaults("gone.desktop;noprog.desktop")}, {"sys/applications/mimeapps.list", defaults("d.desktop")}},
         "d.desktop"},
        {"removed in the same list", {},
         {{"config/mimeapps.list", defaults("a.desktop;b.desktop") + removed("a.desktop;")}}, "b.desktop"},
        {"removed in a more important list", {},
         {{"config/mimeapps.list", removed("a.desktop")}, {"etc-xdg/mimeapps.list", defaults("a.desktop;c.desktop")}}, "c.desktop"},
        {"removed in a less important list does not count", {},
         {{"config/mimeapps.list", defaults("a.desktop")}, {"etc-xdg/mimeapps.list", removed("a.desktop")}}, "a.desktop"},
        {"defaults.list", {},
         {{"sys2/applications/defaults.list", defaults("gone.desktop;e.desktop")}}, "e.desktop"},
        {"every mimeapps.list before defaults.list", {},
         {{"data/applications/defaults.list", defaults("a.desktop")}, {"sys2/applications/mimeapps.list", defaults("e.desktop")}},
         "e.desktop"},
        {"defaults.list before mimeinfo.cache", {},
         {{"data/applications/mimeinfo.cache", list("MIME Cache", "a.desktop")},
          {"sys2/applications/defaults.list", defaults("e.desktop")}},
         "e.desktop"},
        {"mimeinfo.cache: the first installed program", {},
         {{"sys/applications/mimeinfo.cache", list("MIME Cache", "gone.desktop;noprog.desktop;d.desktop;a.desktop;")}},
         "d.desktop"},
        {"mimeinfo.cache honours removals", {},
         {{"config/mimeapps.list", removed("d.desktop")}, {"sys/applications/mimeinfo.cache", list("MIME Cache", "d.desktop;a.desktop;")}},
         "a.desktop"},
        {"only the groups that name defaults count", {},
         {{"config/mimeapps.list", list("Added Associations", "a.desktop")},
          {"sys/applications/mimeinfo.cache", list("Default Applications", "b.desktop")},
          {"sys/applications/defaults.list", list("MIME Cache", "c.desktop")}},
         ""},
        {"comments, blanks, longer keys and a repeated key", {},
         {{"config/mimeapps.list", "# application/x-zarvento-probe=a.desktop\n\n[Default Applications]\n"
                                   "#application/x-zarvento-probe=a.desktop\n"
                                   "application/x-zarvento-probe-extra=a.desktop\n"
                                   "  application/x-zarvento-probe = b.desktop ; a.desktop\n"
                                   "application/x-zarvento-probe=c.desktop\n"}},
         "b.desktop"},
        {"no association", {},
         {{"config/mimeapps.list", "[Default Applications]\ntext/x-other=a.desktop\n"}}, ""},
    };

    // Every case is built in its own temporary folder, so no list from an earlier case can answer.
    for (const Case& c : cases) {
        // Names the case in every failure message from this pass of the loop.
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        const QString root = tmp.path();
        const auto at = [&](const char* relative) { return root + QLatin1Char('/') + QLatin1String(relative); };
        ASSERT_TRUE(writeFile(at("bin/zedit-test"), "#!/bin/sh\nexit 0\n"));
        QFile::setPermissions(at("bin/zedit-test"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // a to e are all installed in the first data dir and all run zedit-test, which is on PATH.
        for (const char* id : {"a", "b", "c", "d", "e"})
            ASSERT_TRUE(writeFile(at("sys/applications/") + QLatin1String(id) + QStringLiteral(".desktop"),
                                  "[Desktop Entry]\nExec=zedit-test %f\n"));
        // noprog.desktop is installed, but its program is not on PATH, so it must be passed over
        // like an id that is not installed.
        ASSERT_TRUE(writeFile(at("sys2/applications/noprog.desktop"), "[Desktop Entry]\nExec=zarvento-not-installed %f\n"));
        // The case's lists are written after the desktop files, into the folders their relative
        // paths name.
        for (const auto& [file, content] : c.files)
            ASSERT_TRUE(writeFile(at(file), content));

        std::list<ScopedEnv> env;
        // PATH holds only the case's bin, so zarvento-not-installed cannot be found anywhere on
        // the system.
        env.emplace_back("PATH", at("bin").toLocal8Bit());
        // HOME points at the case's root, so any folder derived from HOME stays inside the tree.
        env.emplace_back("HOME", root.toLocal8Bit());
        env.emplace_back("XDG_CONFIG_HOME", at("config").toLocal8Bit());
        // Two config dirs, in the order etc-xdg then etc-xdg2. The "config dirs in their order"
        // case depends on this order.
        env.emplace_back("XDG_CONFIG_DIRS", (at("etc-xdg") + QLatin1Char(':') + at("etc-xdg2")).toLocal8Bit());
        env.emplace_back("XDG_DATA_HOME", at("data").toLocal8Bit());
        env.emplace_back("XDG_DATA_DIRS", (at("sys") + QLatin1Char(':') + at("sys2")).toLocal8Bit());
        // Cases without desktop names pass an empty value, so only the plain mimeapps.list files
        // apply.
        env.emplace_back("XDG_CURRENT_DESKTOP", c.desktops.isEmpty() ? QByteArray() : c.desktops);
        // A new Probe is built for each case, after the variables are set.
        EXPECT_EQ(Probe().defaultDesktopFile(type), QLatin1String(c.expected));
    }
}

// Unset or empty home variables mean the folders below HOME.
TEST(DefaultDesktopFile, HomeFoldersDefaultBelowHome) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path();
    ASSERT_TRUE(writeFile(root + QStringLiteral("/bin/zedit-test"), "#!/bin/sh\nexit 0\n"));
    QFile::setPermissions(root + QStringLiteral("/bin/zedit-test"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // ~/.local/share is where the data home lies when its variable gives no folder.
    ASSERT_TRUE(writeFile(root + QStringLiteral("/.local/share/applications/own.desktop"), "[Desktop Entry]\nExec=zedit-test\n"));
    ASSERT_TRUE(writeFile(root + QStringLiteral("/.local/share/applications/mimeapps.list"),
                          "[Default Applications]\napplication/x-zarvento-probe=own.desktop\n"
                          "application/x-zarvento-probe2=own.desktop\n"));
    // ~/.config is where the config home lies when its variable gives no folder. As a config-home
    // list, it outranks the data-home list above.
    ASSERT_TRUE(writeFile(root + QStringLiteral("/.config/mimeapps.list"),
                          "[Removed Associations]\napplication/x-zarvento-probe2=own.desktop\n"));

    std::list<ScopedEnv> env;
    env.emplace_back("PATH", (root + QStringLiteral("/bin")).toLocal8Bit());
    env.emplace_back("HOME", root.toLocal8Bit());
    // The config home gets an empty value and the data home a null one. Both must fall back below
    // HOME.
    env.emplace_back("XDG_CONFIG_HOME", QByteArray(""));
    env.emplace_back("XDG_DATA_HOME", QByteArray());
    // Neither folder is created, so only the two lists below HOME can answer.
    env.emplace_back("XDG_CONFIG_DIRS", (root + QStringLiteral("/etc-xdg")).toLocal8Bit());
    env.emplace_back("XDG_DATA_DIRS", (root + QStringLiteral("/sys")).toLocal8Bit());
    env.emplace_back("XDG_CURRENT_DESKTOP", QByteArray());
    EXPECT_EQ(Probe().defaultDesktopFile(QStringLiteral("application/x-zarvento-probe")), QStringLiteral("own.desktop"));
    // The removal in ~/.config shows that list was read.
    EXPECT_EQ(Probe().defaultDesktopFile(QStringLiteral("application/x-zarvento-probe2")), QString());
}

// Field codes such as %f are skipped even before the program. A quoted path keeps its blanks, and
// a backslash inside quotes escapes the next character. env, its NAME=value words and /usr/bin/env
// are passed over. Outer blanks are trimmed. A line of field codes alone gives empty text.
TEST(ShellUtil, ExecProgramWord) {
    struct Case {
        QString exec;
        QString program;
    };
    const Case cases[] = {
        {QStringLiteral("gedit %U"), QStringLiteral("gedit")},
        {QStringLiteral("soffice --writer %U"), QStringLiteral("soffice")},
        {QStringLiteral("%f mousepad"), QStringLiteral("mousepad")},
        {QStringLiteral("\"/opt/mein editor/bin/edit\" %F"), QStringLiteral("/opt/mein editor/bin/edit")},
        {QStringLiteral("\"/opt/\\\"q\\\"/edit\""), QStringLiteral("/opt/\"q\"/edit")},
        {QStringLiteral("env GDK_BACKEND=x11 kate -b %U"), QStringLiteral("kate")},
        {QStringLiteral("/usr/bin/env A=1 B=2 /usr/bin/kwrite"), QStringLiteral("/usr/bin/kwrite")},
        {QStringLiteral("  leafpad   %f "), QStringLiteral("leafpad")},
        {QStringLiteral("%F"), QString()},
        {QString(), QString()},
    };
    // The Exec line is printed with a failure, so the failing case can be found.
    for (const Case& c : cases)
        EXPECT_EQ(shellutil::execProgram(c.exec), c.program) << c.exec.toStdString();
}

TEST(ShellUtil, DesktopExecReadsOnlyTheDesktopEntryGroup) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString file = tmp.filePath(QStringLiteral("a.desktop"));
    // The comment line, the action group's Exec and the localized Exec[de] are all decoys. Only
    // the plain Exec key of the Desktop Entry group counts, with blanks around "=" trimmed and \s
    // read as a space.
    ASSERT_TRUE(writeFile(file, "# Exec=kommentar\n[Desktop Action X]\nExec=falsch\n[Desktop Entry]\nName=A\n"
                                "Exec[de]=lokal\nExec = my\\sedit %f\n"));
    EXPECT_EQ(shellutil::desktopExec(file), QStringLiteral("my edit %f"));
    // A missing file gives empty text rather than an error.
    EXPECT_EQ(shellutil::desktopExec(tmp.filePath(QStringLiteral("fehlt.desktop"))), QString());
}

TEST(Shell, StartProgramRunsDetachedWithArguments) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString marker = tmp.filePath(QStringLiteral("lauf mit blank.txt"));
    qint64 pid = 0;
    // The argument with a blank arrives as one argument: no shell splits it.
    ASSERT_TRUE(Shell::instance().startProgram(QStringLiteral("/bin/touch"), {marker}, &pid));
    // The process id is written through the pointer.
    EXPECT_GT(pid, 0);
    // The program runs detached and may not have run yet, so the test waits up to 200 × 10 ms = 2
    // s for the file.
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
    // A program that does not exist and an empty path both give false. A null pid pointer is
    // accepted.
    EXPECT_FALSE(Shell::instance().startProgram(tmp.filePath(QStringLiteral("gibt-es-nicht")), {}, nullptr));
    EXPECT_FALSE(Shell::instance().startProgram(QString(), {}, nullptr));
}

TEST(Shell, InstallReplacesAndRestoresTheInstance) {
    Shell* system = &Shell::instance();
    AufzeichnendeShell rec;
    // install returns the instance it replaces, so it can be put back afterwards.
    Shell* previous = Shell::install(&rec);
    // Goes through instance(), so it reaches the recording shell, not the system one.
    Shell::instance().openDocument(QStringLiteral("/p/zarventohilfe.htm"));
    // The previous instance is put back while rec is still in scope, before the test ends.
    Shell::install(previous);
    EXPECT_EQ(&Shell::instance(), system);
    // The recording shell holds exactly the one path it was given.
    EXPECT_EQ(rec.geöffnet, QStringList{QStringLiteral("/p/zarventohilfe.htm")});
}

}  // namespace
