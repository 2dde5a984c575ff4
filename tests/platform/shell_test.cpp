// Finding the program of a file type through a private XDG set-up: a mimeapps.list, a .desktop file
// and a program on a private PATH. The user's own desktop settings are never read.
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <list>

#include <gtest/gtest.h>

namespace {

bool writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

class FindProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path();
        bin = root + QStringLiteral("/bin");
        ASSERT_TRUE(writeFile(bin + QStringLiteral("/zedit-test"), "#!/bin/sh\nexit 0\n"));
        QFile::setPermissions(bin + QStringLiteral("/zedit-test"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        ASSERT_TRUE(writeFile(root + QStringLiteral("/config/mimeapps.list"),
                              "[Default Applications]\n"
                              "text/plain=zarvento-editor.desktop;other.desktop;\n"
                              "application/rtf=zarvento-writer.desktop\n"
                              "text/csv=kde4-zcalc.desktop\n"
                              "text/html=missing-program.desktop\n"));
        ASSERT_TRUE(writeFile(root + QStringLiteral("/data/applications/zarvento-editor.desktop"),
                              "[Desktop Entry]\nType=Application\nName=Editor\n"
                              "Exec=zedit-test --new-window %F\n"
                              "[Desktop Action New]\nExec=other-program %U\n"));
        ASSERT_TRUE(writeFile(root + QStringLiteral("/sys/applications/zarvento-writer.desktop"),
                              "[Desktop Entry]\nType=Application\nName=Writer\n"
                              "Exec=" + bin.toUtf8() + "/zedit-test --writer %U\n"));
        ASSERT_TRUE(writeFile(root + QStringLiteral("/sys/applications/kde4/zcalc.desktop"),
                              "[Desktop Entry]\nExec=env LANG=C zedit-test %f\n"));
        ASSERT_TRUE(writeFile(root + QStringLiteral("/data/applications/missing-program.desktop"),
                              "[Desktop Entry]\nExec=zarvento-not-installed %u\n"));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/etc-xdg")));
        // File types come from the shared MIME database, which lives in the XDG data folders too.
        for (const QString& mime : {QStringLiteral("/usr/share/mime"), QStringLiteral("/usr/local/share/mime")})
            if (QFileInfo(mime + QStringLiteral("/packages")).isDir() || QFileInfo(mime + QStringLiteral("/mime.cache")).exists()) {
                QFile::link(mime, root + QStringLiteral("/data/mime"));
                break;
            }

        const QByteArray path = bin.toLocal8Bit() + ":" + qgetenv("PATH");
        env.emplace_back("PATH", path);
        env.emplace_back("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
        env.emplace_back("XDG_CONFIG_DIRS", (root + QStringLiteral("/etc-xdg")).toLocal8Bit());
        env.emplace_back("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
        env.emplace_back("XDG_DATA_DIRS", (root + QStringLiteral("/sys")).toLocal8Bit());
        // A desktop name xdg-mime does not know makes it use the plain XDG lookup.
        env.emplace_back("XDG_CURRENT_DESKTOP", QByteArray("X-Zarvento-Test"));
        env.emplace_back("KDE_FULL_SESSION", QByteArray());
        env.emplace_back("GNOME_DESKTOP_SESSION_ID", QByteArray());
        env.emplace_back("XDG_MENU_PREFIX", QByteArray());
    }

    QTemporaryDir tmp;
    QString root;
    QString bin;
    std::list<ScopedEnv> env;
};

TEST_F(FindProgram, GivesTheAbsolutePathOfTheAssociatedProgramAndCachesPerType) {
    Shell shell;
    const QString program = bin + QStringLiteral("/zedit-test");
    EXPECT_EQ(shell.findProgram(root + QStringLiteral("/Vorname.txt")), program);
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
    EXPECT_EQ(shell.findProgram(root + QStringLiteral("/bericht.htm")), QString());   // program not on PATH
    EXPECT_EQ(shell.findProgram(root + QStringLiteral("/lauf.zvt")), QString());      // no association
    EXPECT_EQ(shell.findProgram(QString()), QString());
    // An empty answer is cached too.
    const int before = shell.lookups();
    EXPECT_EQ(shell.findProgram(root + QStringLiteral("/bericht2.htm")), QString());
    EXPECT_EQ(shell.lookups(), before);

    shell.clearCache();
    EXPECT_EQ(shell.findProgram(root + QStringLiteral("/bericht.htm")), QString());
    EXPECT_EQ(shell.lookups(), before + 1);
}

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
    for (const Case& c : cases)
        EXPECT_EQ(shellutil::execProgram(c.exec), c.program) << c.exec.toStdString();
}

TEST(ShellUtil, DesktopExecReadsOnlyTheDesktopEntryGroup) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString file = tmp.filePath(QStringLiteral("a.desktop"));
    ASSERT_TRUE(writeFile(file, "# Exec=kommentar\n[Desktop Action X]\nExec=falsch\n[Desktop Entry]\nName=A\n"
                                "Exec[de]=lokal\nExec = my\\sedit %f\n"));
    EXPECT_EQ(shellutil::desktopExec(file), QStringLiteral("my edit %f"));
    EXPECT_EQ(shellutil::desktopExec(tmp.filePath(QStringLiteral("fehlt.desktop"))), QString());
}

TEST(Shell, StartProgramRunsDetachedWithArguments) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString marker = tmp.filePath(QStringLiteral("lauf mit blank.txt"));
    qint64 pid = 0;
    // The argument with a blank arrives as one argument: no shell splits it.
    ASSERT_TRUE(Shell::instance().startProgram(QStringLiteral("/bin/touch"), {marker}, &pid));
    EXPECT_GT(pid, 0);
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(Shell::instance().startProgram(tmp.filePath(QStringLiteral("gibt-es-nicht")), {}, nullptr));
    EXPECT_FALSE(Shell::instance().startProgram(QString(), {}, nullptr));
}

class RecordingShell : public Shell {
public:
    void openDocument(const QString& path) override { opened << path; }
    QStringList opened;
};

TEST(Shell, InstallReplacesAndRestoresTheInstance) {
    Shell* system = &Shell::instance();
    RecordingShell rec;
    Shell* previous = Shell::install(&rec);
    Shell::instance().openDocument(QStringLiteral("/p/zarventohilfe.htm"));
    Shell::install(previous);
    EXPECT_EQ(&Shell::instance(), system);
    EXPECT_EQ(rec.opened, QStringList{QStringLiteral("/p/zarventohilfe.htm")});
}

}  // namespace
