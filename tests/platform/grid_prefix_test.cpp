// The prefix search of the data grid answers from its sorted, case-folded index exactly as a
// scan of every row with a case-insensitive "begins with" would, also after the cells change.
#include "platform/grid/DataGrid.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

int scan(const DataGrid& grid, const QString& prefix, int column, int start) {
    for (int r = qMax(1, start); r <= grid.Rows(); ++r)
        if (grid.Cell(r, column).startsWith(prefix, Qt::CaseInsensitive))
            return r;
    return 0;
}

} // namespace

TEST(GridPrefixSearch, MatchesAScanOfEveryRowThroughChanges) {
    DataGrid grid;
    grid.AddColumn("namevorname", "Name");
    static const char* parts[] = {"Mü", "mü", "MÜ", "ller", "Mue", "sch", "ß", "SS", "a", "Ä", "é", "É", " ", "𝔄"};
    QRandomGenerator random(7);
    auto text = [&] {
        QString s;
        for (int k = random.bounded(4); k >= 0; --k)
            s += QString::fromUtf8(parts[random.bounded(14)]);
        return s;
    };
    for (int i = 0; i < 400; ++i)
        grid.AddRow(text());
    for (int round = 0; round < 300; ++round) {
        const QString prefix = text().left(random.bounded(4));
        const int start = random.bounded(3) == 0 ? random.bounded(grid.Rows()) + 1 : 1;
        ASSERT_EQ(grid.FindRow(prefix + "*", 1, start), scan(grid, prefix, 1, start))
            << prefix.toStdString() << " from " << start;
        // Change a cell, append a row or sort now and then: the index must follow.
        switch (random.bounded(6)) {
        case 0: grid.setCell(random.bounded(grid.Rows()) + 1, 1, text()); break;
        case 1: grid.AddRow(text()); break;
        case 2: grid.Sort("1"); break;
        default: break;
        }
    }
}

TEST(GridPrefixSearch, UmlautsAreNotSpelledOut) {
    DataGrid grid;
    grid.AddColumn("namevorname", "Name");
    grid.AddRow("Mueller, Max");
    grid.AddRow("Müller, Hans");
    EXPECT_EQ(grid.FindRow("müller*", 1), 2);
    EXPECT_EQ(grid.FindRow("MÜLLER, h*", 1), 2);
    EXPECT_EQ(grid.FindRow("mueller*", 1), 1);
    EXPECT_EQ(grid.FindRow("Müllers*", 1), 0);
    EXPECT_EQ(grid.FindRow("*", 1, 2), 2);
    EXPECT_EQ(grid.FindRow("*", 1, 3), 0);
}

TEST(GridPrefixSearch, ManyChangesBetweenTwoSearchesStillAnswerRight) {
    DataGrid grid;
    grid.AddColumn("namevorname", "Name");
    for (int i = 0; i < 200; ++i)
        grid.AddRow(QStringLiteral("Name%1").arg(i));
    ASSERT_EQ(grid.FindRow("name1*", 1), 2);
    // A column cleared and refilled between two searches (more changes than are put in place).
    for (int r = 1; r <= 200; ++r)
        grid.setCell(r, 1, QStringLiteral("Zeile%1").arg(201 - r));
    for (int i = 0; i < 40; ++i)
        grid.AddRow(QStringLiteral("Neu%1").arg(i));
    EXPECT_EQ(grid.FindRow("name*", 1), 0);
    EXPECT_EQ(grid.FindRow("zeile1*", 1), 2);  // row 1 holds Zeile200
    EXPECT_EQ(grid.FindRow("ZEILE10*", 1), 92);
    EXPECT_EQ(grid.FindRow("neu3*", 1), 204);
    // A few changes with searches between them.
    grid.setCell(5, 1, QStringLiteral("Anfang"));
    EXPECT_EQ(grid.FindRow("anf*", 1), 5);
    grid.setCell(5, 1, QStringLiteral("Zeile196"));
    EXPECT_EQ(grid.FindRow("anf*", 1), 0);
    EXPECT_EQ(grid.FindRow("zeile196*", 1), 5);
}
