// The grid keeps its cells compactly (texts side by side in blocks, rewritten when much of them
// is waste, equal texts stored once). These tests drive a grid through long seeded runs of the
// changes a race day makes (rows appended and inserted, cells typed over and over, rows deleted,
// sorts, searches) and compare every cell with a plain copy kept beside it.
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCells.h"

#include <QHash>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

namespace {

constexpr int Spalten = 3;
using Zeile = std::array<QString, Spalten>;

// Texts as the grids hold them: repeated values (shared), numbers that change (each one new),
// empty cells, and now and then one text longer than a whole block.
QString zufallsText(QRandomGenerator& zufall)
{
    static const char* const wiederholt[] = {"10/m", "10/w", "5/m", "Wahr", "Falsch", "M40", "W35", "09:30:00"};
    switch (zufall.bounded(10)) {
    case 0:
        return QString();
    case 1:
        if (zufall.bounded(40) == 0)
            return QString(40000 + zufall.bounded(20000), QChar(u'a' + zufall.bounded(26)));
        return QStringLiteral("Läufer %1 (Walker)").arg(zufall.bounded(100000));
    case 2:
    case 3:
    case 4:
        return QString::fromLatin1(wiederholt[zufall.bounded(8)]);
    default:
        return QStringLiteral("0:%1:%2,%3")
            .arg(zufall.bounded(60), 2, 10, QLatin1Char('0'))
            .arg(zufall.bounded(60), 2, 10, QLatin1Char('0'))
            .arg(zufall.bounded(10));
    }
}

class Vergleich {
public:
    explicit Vergleich(DataGrid& grid) : grid_(grid) {}
    QHash<quint64, Zeile> zeilen;  // the cells of every row by its identity

    // Every cell, the identities both ways, and one exact search per column.
    void prüfen(QRandomGenerator& zufall, int schritt)
    {
        ASSERT_EQ(grid_.Rows(), zeilen.size()) << "Schritt " << schritt;
        for (int r = 1; r <= grid_.Rows(); ++r) {
            const quint64 id = grid_.RowId(r);
            ASSERT_TRUE(zeilen.contains(id)) << "Schritt " << schritt << ", Zeile " << r;
            ASSERT_EQ(grid_.RowOfId(id), r) << "Schritt " << schritt;
            for (int c = 1; c <= Spalten; ++c)
                ASSERT_EQ(grid_.CellRef(r, c), zeilen[id][size_t(c - 1)])
                    << "Schritt " << schritt << ", Zeile " << r << ", Spalte " << c;
        }
        if (grid_.Rows() == 0)
            return;
        const int c = 1 + int(zufall.bounded(Spalten));
        const QString gesucht = grid_.Cell(1 + int(zufall.bounded(grid_.Rows())), c);
        int erste = 0;
        for (int r = 1; r <= grid_.Rows() && erste == 0; ++r)
            erste = grid_.CellRef(r, c) == gesucht ? r : 0;
        ASSERT_EQ(grid_.FindRow(gesucht, c), erste) << "Schritt " << schritt;
    }

private:
    DataGrid& grid_;
};

TEST(GridZellen, LongRunsOfChangesKeepEveryCell)
{
    for (quint32 saat : {1u, 2u, 3u}) {
        QRandomGenerator zufall(saat);
        DataGrid grid;
        for (int c = 0; c < Spalten; ++c)
            grid.AddColumn(QStringLiteral("s%1").arg(c), QStringLiteral("S%1").arg(c));
        Vergleich vergleich(grid);
        for (int schritt = 0; schritt < 12000; ++schritt) {
            const int zeilen = grid.Rows();
            const int art = int(zufall.bounded(1000));
            if (art < 200 || zeilen < 5) {
                Zeile neu;
                for (QString& zelle : neu)
                    zelle = zufallsText(zufall);
                const bool einfügen = zeilen > 0 && zufall.bounded(3) == 0;
                const int r = grid.AddRow(neu[0] + u'\t' + neu[1] + u'\t' + neu[2],
                                          einfügen ? 1 + int(zufall.bounded(zeilen)) : 0);
                vergleich.zeilen.insert(grid.RowId(r), neu);
            } else if (art < 850) {
                const int r = 1 + int(zufall.bounded(zeilen));
                const int c = 1 + int(zufall.bounded(Spalten));
                // A text taken from another cell of the same column, or a new one.
                const QString text = zufall.bounded(4) == 0 ? grid.Cell(1 + int(zufall.bounded(zeilen)), c)
                                                            : zufallsText(zufall);
                grid.setCell(r, c, text);
                vergleich.zeilen[grid.RowId(r)][size_t(c - 1)] = text;
            } else if (art < 930) {
                const int r = 1 + int(zufall.bounded(zeilen));
                vergleich.zeilen.remove(grid.RowId(r));
                grid.DeleteRow(r);
            } else if (art < 998) {
                grid.Sort(QStringLiteral("s%1,s%2").arg(zufall.bounded(Spalten)).arg(zufall.bounded(Spalten)));
            } else {
                grid.ClearRows(false);
                vergleich.zeilen.clear();
            }
            if (schritt % 97 == 0 || art >= 850)
                vergleich.prüfen(zufall, schritt);
            if (testing::Test::HasFatalFailure())
                return;
        }
        vergleich.prüfen(zufall, -1);
    }
}

// One column of many blocks: every cell read back as written through long runs of changes,
// removals and reorderings, the waste rewritten again and again on the way.
TEST(GridZellen, ManyBlocksOfTextsReadBackAsWritten)
{
    QRandomGenerator zufall(7);
    GridCells zellen;
    std::vector<QString> erwartet;
    const auto text = [&zufall](int n) {
        return zufall.bounded(50) == 0 ? QString() : QStringLiteral("Läufer %1 ").arg(n).repeated(1 + int(zufall.bounded(5)));
    };
    for (int n = 0; n < 20000; ++n) {
        zellen.appendEmpty();
        erwartet.push_back(text(n));
        zellen.set(size_t(n), erwartet.back());
    }
    std::vector<GridCells::Slot> frei;
    for (int runde = 0; runde < 6; ++runde) {
        for (int k = 0; k < 30000; ++k) {
            const size_t r = zufall.bounded(quint32(erwartet.size()));
            erwartet[r] = zufall.bounded(3) == 0 ? erwartet[zufall.bounded(quint32(erwartet.size()))]
                          : zufall.bounded(500) == 0 ? QString(33000 + int(zufall.bounded(1000)), u'x')
                                                     : text(k);
            zellen.set(r, erwartet[r]);
        }
        std::vector<char> weg(erwartet.size());
        std::vector<QString> bleibt;
        for (size_t r = 0; r < weg.size(); ++r) {
            weg[r] = zufall.bounded(10) == 0;
            if (!weg[r])
                bleibt.push_back(erwartet[r]);
        }
        zellen.keep(weg);
        erwartet.swap(bleibt);
        std::vector<int> ordnung(erwartet.size());
        std::iota(ordnung.begin(), ordnung.end(), 0);
        std::shuffle(ordnung.begin(), ordnung.end(), zufall);
        zellen.permute(ordnung, frei);
        std::vector<QString> neu(erwartet.size());
        for (size_t i = 0; i < ordnung.size(); ++i)
            neu[i] = erwartet[size_t(ordnung[i])];
        erwartet.swap(neu);
        for (int n = 0; n < 3000; ++n) {
            zellen.appendEmpty();
            erwartet.push_back(text(n));
            zellen.set(erwartet.size() - 1, erwartet.back());
        }
        ASSERT_EQ(zellen.size(), erwartet.size());
        for (size_t r = 0; r < erwartet.size(); ++r)
            ASSERT_EQ(zellen.view(r), erwartet[r]) << "Runde " << runde << ", Zeile " << r;
    }
}

// Views of one column are read while another column is written (a check that notes its
// findings beside the cells it compares): writing a column leaves the others where they lie.
TEST(GridZellen, ViewsOfOneColumnHoldWhileAnotherIsWritten)
{
    DataGrid grid;
    grid.AddColumn(QStringLiteral("zeit"), QStringLiteral("Zeit"));
    grid.AddColumn(QStringLiteral("fehler"), QStringLiteral("Fehler"));
    for (int r = 0; r < 200; ++r)
        grid.AddRow(QStringLiteral("0:%1:00\t").arg(r % 60, 2, 10, QLatin1Char('0')));
    const QStringView zeit = grid.CellRef(7, 1);
    for (int runde = 0; runde < 50; ++runde)
        for (int r = 1; r <= 200; ++r)
            grid.setCell(r, 2, QStringLiteral("identische Zeitangabe %1 %2").arg(runde).arg(r));
    EXPECT_EQ(zeit, QStringLiteral("0:06:00"));
    EXPECT_EQ(grid.Cell(200, 2), QStringLiteral("identische Zeitangabe 49 200"));
}

// A column that takes a text out of its own last block while that block must grow for it.
TEST(GridZellen, ATextOfTheColumnItselfIsStoredWhole)
{
    GridCells zellen;
    QString erwartet;
    std::vector<QString> alle;
    for (size_t r = 0; r < 5000; ++r) {
        zellen.appendEmpty();
        if (r == 0 || zellen.view(r - 1).size() < 2) {
            erwartet = QString::number(r).repeated(300);
            zellen.set(r, erwartet);
        } else {
            erwartet = zellen.view(r - 1).chopped(1).toString();
            zellen.set(r, zellen.view(r - 1).chopped(1));
        }
        alle.push_back(erwartet);
    }
    for (size_t r = 0; r < alle.size(); ++r)
        ASSERT_EQ(zellen.view(r), alle[r]) << r;
}

}  // namespace
