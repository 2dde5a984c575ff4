// The first-name list read with every line end and as UTF-8.
#include "frame/FormZarvento.h"
#include "frame/Vorgaben.h"
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "race/Vornamen.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Each line end, whether CR alone or mixed with LF and CRLF, must split the names. A final CR adds
// no empty row.
TEST(VornamenZeilenenden, CrAloneAndMixedEndsSeparateTheNames) {
    const struct {
        const char* name;
        QString text;
    } fälle[] = {
        {"CR alone", QStringLiteral("m;Anna;\rw;Berta;\rm;Carl;\r")},
        {"mixed", QStringLiteral("m;Anna;\r\nw;Berta;\nm;Carl;\r")},
    };
    const std::vector<VornamenZeile> erwartet = {{"m", "Anna"}, {"w", "Berta"}, {"m", "Carl"}};
    for (const auto& fall : fälle) EXPECT_EQ(VornamenAusText(fall.text), erwartet) << fall.name;
}

// Both byte forms, with and without the leading mark, must load to the same letters.
TEST(VornamenZeilenenden, Utf8FileKeepsItsLetters) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        QByteArray bytes;
    } fälle[] = {
        {"with mark", "\xEF\xBB\xBFm;J\xC3\xBCrgen;\rw;Gr\xC3\xA4te;\r"},
        {"without mark", "m;J\xC3\xBCrgen;\r\nw;Gr\xC3\xA4te;\r\n"},
    };
    for (const auto& fall : fälle) {
        // A new form per case, because each case overwrites the same path and must load into an
        // empty grid.
        FormZarvento f;
        const QString pfad = dir.filePath(QStringLiteral("Vorname.txt"));
        ASSERT_TRUE(textfile::writeBytes(pfad, fall.bytes));
        ASSERT_TRUE(VornamenLaden(f, pfad)) << fall.name;
        const DataGrid& g = *f.sevGridVN;
        ASSERT_EQ(g.Rows(), 2) << fall.name;
        EXPECT_EQ(g.Cell(1, "Typ"), QStringLiteral("m")) << fall.name;
        EXPECT_EQ(g.Cell(1, "Vorname"), QStringLiteral("Jürgen")) << fall.name;
        EXPECT_EQ(g.Cell(2, "Vorname"), QStringLiteral("Gräte")) << fall.name;
    }
}
