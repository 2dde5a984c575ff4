// The grid's own file read back after a tool changed its line ends.
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Saves a grid and rewrites its file with CR LF, LF-only and CR-only line ends. Each version must
// load with the same three rows, including a row of two empty cells and text with umlauts.
TEST(GridOwnFileLines, LoadsWithCrLfLfOrCrAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DataGrid quelle;
    quelle.AddColumn(QStringLiteral("startnummer"), QStringLiteral("Start-Nr"));
    quelle.AddColumn(QStringLiteral("name"), QStringLiteral("Name"));
    quelle.AddRow(QStringLiteral("12\tMüller, Jörg"));
    // A row with one tab holds two empty cells, and it must survive as a row of its own.
    quelle.AddRow(QStringLiteral("\t"));
    quelle.AddRow(QStringLiteral("7\tMeier"));
    const QString datei = dir.filePath(QStringLiteral("lauf.zvt"));
    ASSERT_TRUE(quelle.SaveToFile(datei));
    QByteArray crlf;
    ASSERT_TRUE(textfile::readBytes(datei, crlf));
    // The replacements below only do anything if the saved file uses CR LF, so this check guards
    // the test's premise.
    ASSERT_TRUE(crlf.contains("\r\n"));

    const struct {
        const char* name;
        const char* ende;
    } fälle[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};
    for (const auto& fall : fälle) {
        // Each case starts again from the saved bytes; the CR LF case replaces them with
        // themselves and loads the file as written.
        QByteArray bytes = crlf;
        bytes.replace("\r\n", fall.ende);
        ASSERT_TRUE(textfile::writeBytes(datei, bytes));
        // A fresh grid with no columns, so every column must come from the file.
        DataGrid grid;
        ASSERT_TRUE(grid.LoadFromFile(datei)) << fall.name;
        ASSERT_EQ(grid.Rows(), 3) << fall.name;
        ASSERT_EQ(grid.Cols(), 2) << fall.name;
        EXPECT_EQ(grid.Cell(1, 2), QStringLiteral("Müller, Jörg")) << fall.name;
        EXPECT_EQ(grid.Cell(2, 1), QString()) << fall.name;
        EXPECT_EQ(grid.Cell(3, 1), QStringLiteral("7")) << fall.name;
    }
}
