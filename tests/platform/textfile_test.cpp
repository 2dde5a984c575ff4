#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "support/Dateien.h"
#include "support/Fremddateien.h"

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

// Text that begins "ÿþ" or "þÿ" would give the bytes of a UTF-16 mark in Windows-1252, and the
// readers would refuse the file: it is written as UTF-8 with its mark and read back whole.
TEST(TextFile, TextBeginningLikeAUtf16MarkIsWrittenSoThatItReadsBack) {
    const struct {
        QString text;
        QByteArray bytes;
    } fälle[] = {
        {QStringLiteral("\u00ff\u00fe1\tMeier"), QByteArray("\xEF\xBB\xBF\xC3\xBF\xC3\xBE" "1\tMeier\r\n")},
        {QStringLiteral("\u00fe\u00ffx"), QByteArray("\xEF\xBB\xBF\xC3\xBE\xC3\xBFx\r\n")},
        // Anywhere else the letters stay Windows-1252.
        {QStringLiteral("x\u00ff\u00fe"), QByteArray("x\xFF\xFE\r\n")},
        {QStringLiteral("\u00ff"), QByteArray("\xFF\r\n")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("a.csv");
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.text.toStdString());
        ASSERT_TRUE(textfile::writeText(path, textfile::joinLines({fall.text})));
        EXPECT_EQ(dateiBytes(path), fall.bytes);
        textfile::LineFile leser(path);
        QString fehler;
        ASSERT_TRUE(leser.open(&fehler)) << fehler.toStdString();
        QString zeile;
        ASSERT_TRUE(leser.next(zeile));
        EXPECT_EQ(zeile, fall.text);
    }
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

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

struct ReadLines {
    bool opened = false;
    QString error;
    QStringList lines;
    QList<qint64> positions;
};

ReadLines readLines(const QString& path, qint64 pieceSize, qint64 maxLineBytes = textfile::MaxLineBytes) {
    ReadLines r;
    textfile::LineFile file(path, pieceSize, maxLineBytes);
    r.opened = file.open(&r.error);
    QString line;
    while (file.next(line)) {
        r.lines << line;
        r.positions << file.position();
    }
    if (r.error.isEmpty()) r.error = file.error();
    return r;
}

} // namespace

// Read in pieces, a file gives the lines that reading it whole gives, wherever a piece ends:
// in a CR LF, in a UTF-8 sequence, in a mark.
TEST(LineFile, GivesTheLinesOfTheWholeTextWhereverAPieceEnds) {
    QTemporaryDir dir;
    const struct { const char* name; QByteArray bytes; } cases[] = {
        {"empty", ""},
        {"Windows-1252 with CR LF", "M\xfcller\r\nS\xfc\x64\r\n"},
        {"UTF-8 with ends of every kind", "M\xc3\xbcller\r\nS\xc3\xbc\x64\n\rx\ry"},
        {"UTF-8 mark and a second one", "\xef\xbb\xbf\xef\xbb\xbf" "a\r\n\xef\xbb\xbf" "b"},
        {"mark with broken UTF-8", "\xef\xbb\xbf" "a\xe2\x82\r\n\xc3"},
        {"UTF-8 only near the end", QByteArray(3000, 'a') + "\r\n" + QByteArray(3000, 'b') + "\r\n\xc3\xa4"},
        {"UTF-8 sequence broken far down", "\xc3\xa4\r\n" + QByteArray(3000, 'a') + "\xc3\r\n"},
        {"a lone CR at the end", "a\r\nb\r"},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(dir, QStringLiteral("f.txt"), c.bytes);
        const QString text = textfile::decode(c.bytes);
        QList<qint64> wholeEnds;
        textfile::LineReader whole(text);
        QStringView view;
        while (whole.next(view)) wholeEnds << whole.position();
        for (qint64 piece : {1, 2, 3, 5, 4096, 1 << 20}) {
            const ReadLines r = readLines(path, piece);
            ASSERT_TRUE(r.opened) << c.name;
            EXPECT_EQ(r.error, QString()) << c.name;
            EXPECT_EQ(r.lines, textfile::splitLines(text)) << c.name << ", pieces of " << piece;
            ASSERT_EQ(r.positions.size(), r.lines.size());
            if (!r.positions.isEmpty()) EXPECT_EQ(r.positions.last(), qint64(c.bytes.size())) << c.name;
        }
    }
}

// A NUL byte makes a file no text file: it is refused at once, naming the line it stands in,
// and not one line is given out.
TEST(LineFile, ANulByteRefusesTheFileAndNamesItsLine) {
    QTemporaryDir dir;
    const struct { const char* name; QByteArray bytes; int line; } cases[] = {
        {"in the middle of line 3", QByteArray("a\r\nb\r\nc", 7) + QByteArray("\0d\r\n", 4), 3},
        {"first byte", QByteArray("\0a\r\n", 4), 1},
        {"after the last line end", QByteArray("a\r\nb\r\n\0\0\0", 9), 3},
        {"after a CR alone", QByteArray("a\r\0", 3), 2},
        {"LF and CR alone count", QByteArray("a\nb\rc\n\rd\0", 10), 5},
        {"far down", QByteArray(5000, 'x') + "\r\n" + QByteArray(5000, 'y') + QByteArray(1, '\0'), 2},
        // None of these is UTF-16 text, whatever pairs their NULs make.
        {"nothing but NUL", QByteArray(4096, '\0'), 1},
        {"one NUL after a letter", QByteArray("a\0bcdef\r\n", 9), 1},
        {"text padded with NUL", "Einlauf;1\r\n0001;12\r\n" + QByteArray(3000, '\0'), 3},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(dir, QStringLiteral("nul.csv"), c.bytes);
        for (qint64 piece : {1, 2, 4096}) {
            const ReadLines r = readLines(path, piece);
            EXPECT_FALSE(r.opened) << c.name;
            EXPECT_EQ(r.lines, QStringList()) << c.name;
            EXPECT_EQ(r.error, QStringLiteral("Die Datei \"%1\" enthält in Zeile %2 ein Nullzeichen und ist keine Textdatei.")
                                   .arg(path)
                                   .arg(c.line))
                << c.name << ", pieces of " << piece;
        }
    }
}

// A file that changes after it was checked gives no line past the change.
TEST(LineFile, ANulWrittenAfterTheCheckStopsTheReading) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("f.txt"), "a\r\nb\r\nc\r\n");
    textfile::LineFile file(path, 2);
    ASSERT_TRUE(file.open());
    QString line;
    ASSERT_TRUE(file.next(line));
    EXPECT_EQ(line, QStringLiteral("a"));
    writeFile(dir, QStringLiteral("f.txt"), QByteArray("a\r\nb\r\n\0\r\n", 9));
    while (file.next(line)) EXPECT_NE(line, QStringLiteral("c"));
    EXPECT_TRUE(file.error().contains(QStringLiteral("in Zeile 3 ein Nullzeichen"))) << file.error().toStdString();
}

TEST(LineFile, AFileThatCannotBeReadIsReported) {
    QTemporaryDir dir;
    for (const QString& path : {dir.filePath(QStringLiteral("fehlt.txt")), dir.path()}) {
        const ReadLines r = readLines(path, 4096);
        EXPECT_FALSE(r.opened);
        EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
    }
    // Opens, fails on reading, even for root.
    if (QFileInfo(QStringLiteral("/proc/self/mem")).isFile()) {
        const ReadLines r = readLines(QStringLiteral("/proc/self/mem"), 4096);
        EXPECT_FALSE(r.opened);
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("Die Datei /proc/self/mem kann nicht gelesen werden"))) << r.error.toStdString();
    }
}

// A file saved as UTF-16 (a spreadsheet's "Unicode text") is refused with a message that names
// the encoding and says how to save the file instead, with or without its byte-order mark,
// however its pieces fall; not one line is given out.
TEST(LineFile, AUtf16FileIsRefusedNamingTheEncoding) {
    QTemporaryDir dir;
    const QString text = QStringLiteral("Falsch\t\t12\t10/m\tM\u00fcller, Hans\t1980\tSV S\u00fcd\r\n#Lauf.ini#\r\n");
    const struct { const char* name; QByteArray bytes; } cases[] = {
        {"little-endian with mark", fremd::utf16(text, fremd::Utf16::LittleEndian, true)},
        {"big-endian with mark", fremd::utf16(text, fremd::Utf16::BigEndian, true)},
        {"little-endian without mark", fremd::utf16(text, fremd::Utf16::LittleEndian, false)},
        {"big-endian without mark", fremd::utf16(text, fremd::Utf16::BigEndian, false)},
        // The mark alone decides: this text has no NUL byte at all.
        {"mark and no NUL", fremd::utf16(QStringLiteral("\u20ac\u20ac\u20ac"), fremd::Utf16::LittleEndian, true)},
        {"one character without mark", fremd::utf16(QStringLiteral("1"), fremd::Utf16::LittleEndian, false)},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(dir, QStringLiteral("unicode.txt"), c.bytes);
        for (qint64 piece : {1, 2, 4096}) {
            const ReadLines r = readLines(path, piece);
            EXPECT_FALSE(r.opened) << c.name;
            EXPECT_EQ(r.lines, QStringList()) << c.name;
            EXPECT_TRUE(r.error.startsWith(QStringLiteral("Die Datei \"%1\" ist als UTF-16 (Unicode-Text) gespeichert").arg(path)))
                << c.name << ": " << r.error.toStdString();
            EXPECT_TRUE(r.error.contains(QStringLiteral("UTF-8")) && r.error.contains(QStringLiteral("Windows-1252")))
                << "says how to save it instead: " << r.error.toStdString();
        }
    }
    // Text of the program's own encodings is no UTF-16.
    for (const QByteArray& bytes : {QByteArray("\xff" "a\r\n"), QByteArray("\xfe\r\n"), QByteArray("M\xc3\xbcller\r\n")}) {
        const ReadLines r = readLines(writeFile(dir, QStringLiteral("text.txt"), bytes), 4096);
        EXPECT_TRUE(r.opened) << r.error.toStdString();
        EXPECT_EQ(r.lines.size(), 1);
    }
}

// A line longer than the limit is refused at open(), naming its line, wherever the pieces fall
// and whatever ends the lines before it; a line of exactly the limit is read. Whichever of a
// long line and a NUL comes first is named.
TEST(LineFile, ALineOverTheLimitIsRefusedNamingItsLine) {
    QTemporaryDir dir;
    constexpr qint64 limit = 10;
    const QByteArray zehn(10, 'x'), elf(11, 'x');
    const struct { const char* name; QByteArray bytes; int line; bool nul; } cases[] = {
        {"exactly the limit, every line end", zehn + "\r\n" + zehn + "\n" + zehn + "\r" + zehn, 0, false},
        {"first line", elf + "\r\n", 1, false},
        {"line 3 after CR LF", "a\r\nb\r\n" + elf + "\r\n", 3, false},
        {"the last line, without an end", "a\nb\n" + elf, 3, false},
        {"after LF CR and CR alone", "a\n\rb\r" + elf, 4, false},
        {"after two empty lines", "\r\n\r\n" + zehn + "y", 3, false},
        {"the long line before a NUL", "a\r\n" + elf + QByteArray(1, '\0'), 2, false},
        {"a NUL before the line grows long", "a\r\n" + QByteArray("xxxx\0", 5) + elf, 2, true},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(dir, QStringLiteral("lang.txt"), c.bytes);
        for (qint64 piece : {1, 2, 3, 7, 4096}) {
            const ReadLines r = readLines(path, piece, limit);
            if (c.line == 0) {
                EXPECT_TRUE(r.opened) << c.name << ", pieces of " << piece << ": " << r.error.toStdString();
                EXPECT_EQ(r.lines, textfile::splitLines(textfile::decode(c.bytes))) << c.name;
                continue;
            }
            EXPECT_FALSE(r.opened) << c.name;
            EXPECT_EQ(r.lines, QStringList()) << c.name;
            const QString expected = c.nul ? QStringLiteral("Die Datei \"%1\" enthält in Zeile %2 ein Nullzeichen und ist keine Textdatei.")
                                           : QStringLiteral("Die Datei \"%1\" enthält in Zeile %2 mehr als 10 Bytes ohne Zeilenende "
                                                            "und ist keine Textdatei.");
            EXPECT_EQ(r.error, expected.arg(path).arg(c.line)) << c.name << ", pieces of " << piece;
        }
    }
}

// The program's own limit: 1 MiB in a line is read, one byte more refused.
TEST(LineFile, TheProgramsLimitIsOneMebibytePerLine) {
    static_assert(textfile::MaxLineBytes == 1 << 20);
    QTemporaryDir dir;
    const QByteArray kopf = "Einlauf;Startnummer\r\n";
    const QString gerade = writeFile(dir, QStringLiteral("gerade.txt"), kopf + QByteArray(textfile::MaxLineBytes, 'x') + "\r\n");
    const ReadLines r = readLines(gerade, 1 << 20);
    ASSERT_TRUE(r.opened) << r.error.toStdString();
    ASSERT_EQ(r.lines.size(), 2);
    EXPECT_EQ(r.lines[1].size(), textfile::MaxLineBytes);

    const QString zuLang = writeFile(dir, QStringLiteral("zulang.txt"), kopf + QByteArray(textfile::MaxLineBytes + 1, 'x'));
    EXPECT_EQ(readLines(zuLang, 1 << 20).error,
              QStringLiteral("Die Datei \"%1\" enthält in Zeile 2 mehr als 1.048.576 Bytes ohne Zeilenende und ist keine "
                             "Textdatei.")
                  .arg(zuLang));
}

// A line that grew long after the check is never gathered beyond the limit: the reading stops
// with the message, after the lines before it.
TEST(LineFile, ALineGrownLongAfterTheCheckIsNotGathered) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("f.txt"), "a\r\nb\r\nc\r\n");
    textfile::LineFile file(path, 4, 10);
    ASSERT_TRUE(file.open());
    writeFile(dir, QStringLiteral("f.txt"), "a\r\nb\r\n" + QByteArray(1000, 'x'));
    QStringList lines;
    QString line;
    while (file.next(line)) lines << line;
    EXPECT_EQ(lines, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(file.error().contains(QStringLiteral("in Zeile 3 mehr als 10 Bytes"))) << file.error().toStdString();
}
