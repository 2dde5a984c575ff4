#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Cp1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    EXPECT_EQ(cp1252::encode(cp1252::decode(all)), all);
}

TEST(Cp1252, GermanLettersAndSpecialCharacters) {
    const QString text = QStringLiteral("äöüÄÖÜß€„“–");
    const QByteArray expected("\xE4\xF6\xFC\xC4\xD6\xDC\xDF\x80\x84\x93\x96");
    EXPECT_EQ(cp1252::encode(text), expected);
    EXPECT_EQ(cp1252::decode(expected), text);
}

TEST(Cp1252, FoldsCharactersTheCodePageLacks) {
    EXPECT_EQ(cp1252::encode(QStringLiteral("Dvořák Łukasz č")), QByteArray("Dvor\xE1k Lukasz c"));
    EXPECT_EQ(cp1252::encode(QStringLiteral("日本")), QByteArray("??"));
    EXPECT_EQ(cp1252::encode(QString::fromUtf8("\xF0\x9F\x8F\x83")), QByteArray("?"));  // one emoji, one byte
}

TEST(TextFile, SplitLinesAcceptsCrLfAndLf) {
    struct Case { QString text; QStringList lines; };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r", {"a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(textfile::splitLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextFile, WritesWindows1252WithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    ASSERT_TRUE(textfile::writeText(path, textfile::joinLines({"Müller", "Straße"})));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("M\xFCller\r\nStra\xDF" "e\r\n"));
    QString back;
    ASSERT_TRUE(textfile::readText(path, back));
    EXPECT_EQ(textfile::splitLines(back), QStringList({"Müller", "Straße"}));
}

TEST(TextFile, FailedWriteKeepsTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("db.csv");
    ASSERT_TRUE(textfile::writeBytes(path, "old\r\n"));

    // Injected failure: root can write anywhere, so permissions cannot make this fail in CI.
    auto previous = textfile::setWriteFailureHook([&](const QString& p) { return p == path; });
    QString error;
    EXPECT_FALSE(textfile::writeBytes(path, "new\r\n", &error));
    EXPECT_FALSE(error.isEmpty());
    textfile::setWriteFailureHook(previous);

    QByteArray bytes;
    ASSERT_TRUE(textfile::readBytes(path, bytes));
    EXPECT_EQ(bytes, QByteArray("old\r\n"));

    // A target whose folder is a file fails for root too.
    const QString blocker = dir.filePath("blocker");
    ASSERT_TRUE(textfile::writeBytes(blocker, "x"));
    EXPECT_FALSE(textfile::writeBytes(blocker + "/inner.txt", "y", &error));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).size() == 2);  // no temporary left behind
}

TEST(TextFile, ReadingAFolderOrMissingFileFailsWithMessage) {
    QTemporaryDir dir;
    QString text, error;
    EXPECT_FALSE(textfile::readText(dir.path(), text, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(textfile::readText(dir.filePath("missing.txt"), text, &error));
}
