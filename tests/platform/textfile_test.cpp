#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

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

// Every byte of the range in which Windows-1252 differs from Latin-1, by name: a swapped pair
// would still round-trip, so only the named characters catch it.
TEST(Cp1252, EveryByteFrom80To9FHasItsOwnCharacter) {
    const char16_t expected[32] = {
        u'€',   0x0081, u'‚', u'ƒ', u'„', u'…', u'†', u'‡',   // 80-87
        u'ˆ',   u'‰',   u'Š', u'‹', u'Œ', 0x008D, u'Ž', 0x008F, // 88-8F
        0x0090, u'‘',   u'’', u'“', u'”', u'•', u'–', u'—',   // 90-97
        u'˜',   u'™',   u'š', u'›', u'œ', 0x009D, u'ž', u'Ÿ',   // 98-9F
    };
    for (int i = 0; i < 32; ++i) {
        const QByteArray byte(1, char(0x80 + i));
        const QString character(QChar(expected[i]));
        EXPECT_EQ(cp1252::decode(byte), character) << "byte 0x" << std::hex << 0x80 + i;
        EXPECT_EQ(cp1252::encode(character), byte) << "byte 0x" << std::hex << 0x80 + i;
    }
    // Outside that range the code page is ASCII and Latin-1.
    for (int b : {0x00, 0x41, 0x7F, 0xA0, 0xC4, 0xDF, 0xFF}) {
        EXPECT_EQ(cp1252::decode(QByteArray(1, char(b))), QString(QChar(b))) << "byte 0x" << std::hex << b;
        EXPECT_EQ(cp1252::encode(QString(QChar(b))), QByteArray(1, char(b))) << "byte 0x" << std::hex << b;
    }
}

TEST(TextFile, SplitLinesAcceptsCrLfLfAndCrAlone) {
    struct Case { const char* name; QString text; QStringList lines; };
    const Case cases[] = {
        {"empty text", "", {}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF without a last line end", "a\nb", {"a", "b"}},
        {"empty line between CR LF", "a\r\n\r\nb", {"a", "", "b"}},
        {"CR at the end", "a\r", {"a"}},
        {"CR alone", "a\rb\rc\r", {"a", "b", "c"}},
        {"empty line between CRs", "a\r\rb", {"a", "", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a lone line end", "\r", {""}},
        {"two LFs", "\n\n", {"", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(textfile::splitLines(c.text), c.lines) << c.name;
}

TEST(TextFile, LineReaderTellsWhereTheNextLineBegins) {
    const QString text = QStringLiteral("ab\r\ncd\re\n\nf");
    textfile::LineReader reader(text);
    QStringView line;
    QStringList lines;
    QList<qsizetype> positions;
    while (reader.next(line)) {
        lines << line.toString();
        positions << reader.position();
    }
    EXPECT_EQ(lines, QStringList({"ab", "cd", "e", "", "f"}));
    EXPECT_EQ(positions, QList<qsizetype>({4, 7, 9, 10, 11}));
    EXPECT_FALSE(reader.next(line));
}

TEST(TextFile, DecodesUtf8OnlyWhenTheBytesSaySo) {
    struct Case { const char* name; QByteArray bytes; QString text; };
    const Case cases[] = {
        {"ASCII", "Meier, Hans", "Meier, Hans"},
        {"Windows-1252", "M\xFCller;Stra\xDF" "e \x80", QStringLiteral("Müller;Straße €")},
        {"UTF-8 without mark", "M\xC3\xBCller;Stra\xC3\x9F" "e \xE2\x82\xAC", QStringLiteral("Müller;Straße €")},
        {"UTF-8 with mark", "\xEF\xBB\xBFM\xC3\xBCller", QStringLiteral("Müller")},
        {"mark before ASCII", "\xEF\xBB\xBF" "Falsch\t12", "Falsch\t12"},
        {"mark alone", "\xEF\xBB\xBF", ""},
        // The mark decides: bytes that are no UTF-8 after it become the replacement character.
        {"mark before a Windows-1252 byte", "\xEF\xBB\xBFM\xFCller", QStringLiteral("M\uFFFDller")},
        {"four-byte sequence", "L\xF0\x9F\x8F\x83uf", QStringLiteral("L\U0001F3C3uf")},
        {"UTF-8 and a Windows-1252 byte", "M\xC3\xBCller M\xFCller", QStringLiteral("MÃ¼ller Müller")},
        {"sequence cut at the end", "Jos\xC3", QStringLiteral("JosÃ")},
        {"overlong slash", "a\xC0\xAF", QStringLiteral("aÀ¯")},
        {"overlong three bytes", "\xE0\x80\xAF", QStringLiteral("à€¯")},
        {"surrogate", "\xED\xA0\x80", QStringLiteral("í\u00A0€")},
        {"above U+10FFFF", "\xF4\x90\x80\x80", QStringLiteral("ô\u0090€€")},
        {"continuation byte alone", "a\x9F" "b", QStringLiteral("aŸb")},
    };
    for (const auto& c : cases) EXPECT_EQ(textfile::decode(c.bytes), c.text) << c.name;
}

TEST(TextFile, ReadTextTakesUtf8AndDropsTheMark) {
    QTemporaryDir dir;
    const QString path = dir.filePath("utf8.csv");
    ASSERT_TRUE(textfile::writeBytes(path, "\xEF\xBB\xBFM\xC3\xBCller\r\nJ\xC3\xB6rg\r\n"));
    QString text;
    ASSERT_TRUE(textfile::readText(path, text));
    EXPECT_EQ(textfile::splitLines(text), QStringList({QStringLiteral("Müller"), QStringLiteral("Jörg")}));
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

    // Injected failure after the new content was written: root can write anywhere, so
    // permissions cannot make this fail in CI. A write in place would have lost "old" by now.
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

// Writing in place would change the old file's bytes under every other name it has, and a
// failure after the new file was opened would leave it half written.
TEST(TextFile, AWriteNeverChangesTheOldFileInPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath("db.csv");
    const QString link = dir.filePath("link.csv");
    ASSERT_TRUE(textfile::writeBytes(path, "old\r\n"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    ASSERT_TRUE(textfile::writeBytes(path, "new\r\n"));
    QByteArray bytes;
    ASSERT_TRUE(textfile::readBytes(path, bytes));
    EXPECT_EQ(bytes, QByteArray("new\r\n"));
    ASSERT_TRUE(textfile::readBytes(link, bytes));
    EXPECT_EQ(bytes, QByteArray("old\r\n"));

    ASSERT_TRUE(textfile::writeBytes(dir.filePath("other.csv"), "copied\r\n"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("link2.csv")).constData()), 0);
    ASSERT_TRUE(textfile::copyFile(dir.filePath("other.csv"), path));
    ASSERT_TRUE(textfile::readBytes(dir.filePath("link2.csv"), bytes));
    EXPECT_EQ(bytes, QByteArray("new\r\n"));
}

TEST(TextFile, ReadingAFolderOrMissingFileFailsWithMessage) {
    QTemporaryDir dir;
    QString text, error;
    EXPECT_FALSE(textfile::readText(dir.path(), text, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(textfile::readText(dir.filePath("missing.txt"), text, &error));
}
