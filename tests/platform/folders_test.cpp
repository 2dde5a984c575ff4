// The program folder, the work folder, case variants of file names and old Windows paths.
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"
#include <sys/stat.h>

namespace {

// Sets an environment variable for the test's duration.
bool writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    // Succeeds only when the file opens and every byte is written, so a short write fails the
    // ASSERT_TRUE of the caller instead of leaving a partly written file behind.
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

TEST(ProgramFolders, ZarventoHomeIsTheProgramFolderAndHoldsTheWorkFolder) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString home = tmp.path() + QStringLiteral("/prog");
    // The value is given with a trailing slash while the expectation below has none, so
    // programFolder is expected to return the folder without it and to create the folder on the
    // call.
    ScopedEnv env("ZARVENTO_HOME", (home + QStringLiteral("/")).toLocal8Bit());

    EXPECT_EQ(ProgramFolders::programFolder(), home);
    EXPECT_TRUE(QFileInfo(home).isDir());

    // The work folder is the temp subfolder of the program folder, returned with a trailing slash
    // so that file names can be appended directly, as with lauf.erg below.
    const QString work = ProgramFolders::Arbeitsordner();
    EXPECT_EQ(work, home + QStringLiteral("/temp/"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(work).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Masking with 0777 keeps only the permission bits; 0700 means owner-only access, with no
    // rights for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A work folder that already exists keeps its content and is made private again.
    ASSERT_TRUE(writeFile(work + QStringLiteral("lauf.erg"), "1\r\n"));
    ::chmod(QFile::encodeName(work).constData(), 0755);
    // After the chmod to 0755, a second call is expected to return the same path, set the mode
    // back to 0700 and leave lauf.erg in place.
    EXPECT_EQ(ProgramFolders::Arbeitsordner(), work);
    ASSERT_EQ(::stat(QFile::encodeName(work).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("lauf.erg")));
}

TEST(ProgramFolders, WorkFolderThatCannotBeCreatedGivesEmptyText) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // "temp" exists as a file, so no folder can be made there (holds for root too).
    ASSERT_TRUE(writeFile(tmp.filePath(QStringLiteral("temp")), "x"));
    ScopedEnv env("ZARVENTO_HOME", tmp.path().toLocal8Bit());
    // An empty QString, not a path, is what callers get when the work folder cannot be made.
    EXPECT_EQ(ProgramFolders::Arbeitsordner(), QString());
}

TEST(ProgramFolders, WithoutZarventoHomeTheUsersDataFolderIsUsed) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // ZARVENTO_HOME gets an empty value, and XDG_DATA_HOME points into the temporary folder, so
    // the program folder is expected to be a Zarvento folder created under that data folder.
    ScopedEnv noHome("ZARVENTO_HOME", QByteArray());
    ScopedEnv data("XDG_DATA_HOME", tmp.path().toLocal8Bit());
    // The test program's folder holds no druckvorlage/, so it is not a portable program folder.
    EXPECT_EQ(ProgramFolders::programFolder(), tmp.path() + QStringLiteral("/Zarvento"));
    EXPECT_TRUE(QFileInfo(tmp.path() + QStringLiteral("/Zarvento")).isDir());
}

TEST(ProgramFolders, FillingFromTheShareFolderNeverOverwrites) {
    QTemporaryDir share;
    QTemporaryDir user;
    ASSERT_TRUE(share.isValid() && user.isValid());
    ASSERT_TRUE(QDir(share.path()).mkpath(QStringLiteral("druckvorlage")));
    ASSERT_TRUE(writeFile(share.filePath(QStringLiteral("druckvorlage/VorlageUrkunde.rtf")), "neu"));
    ASSERT_TRUE(writeFile(share.filePath(QStringLiteral("Altersklassen.ini")), "neu"));
    // The shared copy of Altersklassen.ini is made read-only, while the user's own copy with
    // different content already exists in the target.
    QFile::setPermissions(share.filePath(QStringLiteral("Altersklassen.ini")), QFile::ReadOwner | QFile::ReadGroup);
    ASSERT_TRUE(writeFile(user.filePath(QStringLiteral("Altersklassen.ini")), "eigene"));

    // Files already in the target are kept, and missing files and subfolders are added; the call
    // reports success when the source exists.
    EXPECT_TRUE(ProgramFolders::copyTreeWithoutOverwrite(share.path(), user.path()));
    QFile kept(user.filePath(QStringLiteral("Altersklassen.ini")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("eigene"));
    QFile copied(user.filePath(QStringLiteral("druckvorlage/VorlageUrkunde.rtf")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("neu"));
    // The copy must be writable by its owner, so the user can later edit a file that came from the
    // shared folder.
    EXPECT_TRUE(QFileInfo(copied).permissions() & QFile::WriteOwner);

    // A source folder that does not exist makes the call return false.
    EXPECT_FALSE(ProgramFolders::copyTreeWithoutOverwrite(share.filePath(QStringLiteral("fehlt")), user.path()));
}

TEST(ProgramFolders, AnExistingCaseVariantIsTakenElseTheCanonicalName) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_TRUE(writeFile(tmp.filePath(QStringLiteral("vorname.txt")), "m\tPeter\r\n"));
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("Druckvorlage")));
    ASSERT_TRUE(writeFile(tmp.filePath(QStringLiteral("Zarvento.ini")), ""));

    struct Case {
        QString canonical;
        QString expected;
    };
    // Each case gives the canonical spelling and the name expected back: a file or folder that
    // differs only in case is found, an exact match is returned as is, and a missing name comes
    // back unchanged.
    const Case cases[] = {
        {QStringLiteral("Vorname.txt"), QStringLiteral("vorname.txt")},
        {QStringLiteral("druckvorlage"), QStringLiteral("Druckvorlage")},
        {QStringLiteral("Zarvento.ini"), QStringLiteral("Zarvento.ini")},
        {QStringLiteral("Altersklassen.ini"), QStringLiteral("Altersklassen.ini")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramFolders::existingCaseVariant(tmp.path(), c.canonical), c.expected) << c.canonical.toStdString();
    // The folder is passed with a trailing slash and the found variant is appended to it, so
    // vorname.txt replaces the asked-for Vorname.txt in the path.
    EXPECT_EQ(ProgramFolders::pathWithCaseVariant(tmp.path() + QStringLiteral("/"), QStringLiteral("Vorname.txt")),
              tmp.path() + QStringLiteral("/vorname.txt"));

    // The exact spelling wins when both exist.
    ASSERT_TRUE(writeFile(tmp.filePath(QStringLiteral("Vorname.txt")), ""));
    // Once both spellings exist, the exact one is returned, not the variant found earlier.
    EXPECT_EQ(ProgramFolders::existingCaseVariant(tmp.path(), QStringLiteral("Vorname.txt")), QStringLiteral("Vorname.txt"));
    // A missing folder gives the canonical name.
    EXPECT_EQ(ProgramFolders::existingCaseVariant(tmp.filePath(QStringLiteral("fehlt")), QStringLiteral("Vorname.txt")),
              QStringLiteral("Vorname.txt"));
}

TEST(ProgramFolders, WindowsPathsFromOldSettingsCountAsUnset) {
    struct Case {
        QString path;
        bool windows;
    };
    // Drive letters with or without a path, forward slashes after a drive, UNC paths, relative
    // paths with backslashes and a drive path padded with spaces all count as Windows paths; Unix
    // paths, a bare file name and an empty string do not.
    const Case cases[] = {
        {QStringLiteral("c:\\lauf.erg"), true},
        {QStringLiteral("a:\\"), true},
        {QStringLiteral("A:"), true},
        {QStringLiteral("c:\\programme\\textpad\\txtpad32.exe"), true},
        {QStringLiteral("c:\\programme\\microsoft office\\office\\winword.exe"), true},
        {QStringLiteral("D:/Lauf/lauf.csv"), true},
        {QStringLiteral("\\\\server\\freigabe\\lauf.erg"), true},
        {QStringLiteral("druckvorlage\\VorlageUrkunde.rtf"), true},
        {QStringLiteral(" c:\\temp\\ "), true},
        {QStringLiteral("/home/lauf/lauf.erg"), false},
        {QStringLiteral("/usr/bin/soffice"), false},
        {QStringLiteral("/media/stick/"), false},
        {QStringLiteral("lauf.erg"), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramFolders::isWindowsPath(c.path), c.windows) << c.path.toStdString();
}

}  // namespace
