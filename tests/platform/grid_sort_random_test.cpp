// The grid's sort and exact search against plain reference versions, over seeded random tables
// of mixed cells: German texts that fold alike, numbers and text in a number column, times,
// "ohne" and text in a time column, empty cells, many equal values.
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridSort.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Name and place cells are drawn from these: spellings that differ only in case, accents, umlaut
// transcription or ß against ss, plus an empty text, a leading blank and texts that begin with
// digits, so many rows meet on the fold and must be ordered by the exact text.
const char* const texte[] = {"Müller", "muller", "Mueller", "Straße", "Strasse", "STRASSE", "äpfel", "Apfel",
                             "apfel", "Zoë", "Élodie", "elodie", " blank", "a", "A", "Ärger", "ß", "ss", "ẞ",
                             "Øre", "ore", "Über", "uber", "Ubersee", "Çelik", "celik", "Müllerin", "z", "",
                             "Verein 10", "Verein 9", "1 Lauf", "ǆ", "Ǆ"};
// The reference compares this column by gridsort::leadingNumber alone, so two different texts with
// the same leading number tie on this key, and later keys or the stable order decide.
const char* const zahlen[] = {"10", "9", "12a", "12", "x", "", " 7", "3.5", "0012", "100", "3.50", "-4", ".5", "1 2"};
// Time cells hold a repeated time, "ohne" in three spellings with case and a trailing blank, parts
// out of range, plain text and an empty text, so all three time classes and empty cells meet in
// one column.
const char* const zeiten[] = {"0:25:30", "25:30", "1:02:03,5", "1:02:03.25", "ohne", "Ohne ", "OHNE", "DNF", "",
                              "0:61:00", "1:00:00", "59:59,9", " 0:05:00 ", "abc", "0:25:30", "12:5", "ärger"};

// One key as the grid documents it: empty cells last; numbers by leading number; times by
// seconds, then "ohne", then other text, then empty; text by German fold, then exact text.
int vergleiche(const QString& a, const QString& b, gridsort::KeyKind art)
{
    // Empty sorts after everything: the difference is 1 when only a is empty, -1 when only b is,
    // and 0 when both are, so two empty cells tie under every key kind.
    if (a.isEmpty() || b.isEmpty())
        return int(a.isEmpty()) - int(b.isEmpty());
    // The fold decides first; only texts whose folds are equal fall back to QString::compare, so
    // two spellings that fold alike still get one fixed order.
    const auto textVergleich = [](const QString& x, const QString& y) {
        const int c = gridsort::germanFold(x).compare(gridsort::germanFold(y));
        return c != 0 ? c : x.compare(y);
    };
    // No default branch: Text leaves the switch and is compared by textVergleich below.
    switch (art) {
    case gridsort::KeyKind::Numeric: {
        // No text tiebreak here, so equal leading numbers return 0 even for different cells.
        const double x = gridsort::leadingNumber(a), y = gridsort::leadingNumber(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case gridsort::KeyKind::Time: {
        // Class 0 when timeSeconds parses the cell and fills s, 1 for "ohne" after trimming in any
        // case, 2 for any other text; times therefore come before "ohne", which comes before other
        // text.
        const auto klasse = [](const QString& t, double& s) {
            if (gridsort::timeSeconds(t, s))
                return 0;
            return t.trimmed().compare(QLatin1String("ohne"), Qt::CaseInsensitive) == 0 ? 1 : 2;
        };
        double x = 0, y = 0;
        const int kx = klasse(a, x), ky = klasse(b, y);
        // Different classes decide by class number alone; for example a parsed time against "OHNE"
        // gives 0 - 1 = -1.
        if (kx != ky)
            return kx - ky;
        if (kx == 0)
            return x < y ? -1 : x > y ? 1 : 0;
        // Within class 1 every "ohne" ties; only class 2 compares the texts.
        return kx == 2 ? textVergleich(a, b) : 0;
    }
    case gridsort::KeyKind::Text:
        break;
    }
    return textVergleich(a, b);
}

// The rows in column order, each one tab-joined text as DataGrid::AddRow takes it.
struct Tabelle {
    QStringList zeilen;  // TAB texts: name, nr, zeit, ort, tag (unique)
};

// With the same seed the same n rows come out, because the generator is seeded; the tag column
// holds the row's number i, so no two rows have the same text.
Tabelle zufallsTabelle(quint32 saat, int n)
{
    QRandomGenerator zufall(saat);
    // Picks one entry at random from any of the three arrays; std::size yields the array's length,
    // so the arrays can grow without changes here.
    const auto wahl = [&](const auto& liste) {
        return QString::fromUtf8(liste[zufall.bounded(int(std::size(liste)))]);
    };
    Tabelle t;
    for (int i = 0; i < n; ++i) {
        QString name = wahl(texte);
        if (zufall.bounded(4) == 0)  // some texts built from pieces, so that prefixes meet
            name += wahl(texte);
        // The place is the first two units of a random text, so it is empty when the empty text is
        // drawn.
        t.zeilen << QStringList{name, wahl(zahlen), wahl(zeiten), wahl(texte).left(2), QString::number(i)}.join('\t');
    }
    return t;
}

// The reference's art() must match how the grid treats each column: column 2 (nr) as numbers,
// column 3 (zeit) as times, all others as text.
class GridSortZufall : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.AddColumn("name", "Name");
        grid.AddColumn("nr", "Nr", 1000, 0, true, GridColumn::Text, 0, 0, true);
        grid.AddColumn("zeit", "Zeit");
        grid.AddColumn("ort", "Ort");
        grid.AddColumn("tag", "Tag");
    }
    gridsort::KeyKind art(int spalte) const
    {
        return spalte == 2 ? gridsort::KeyKind::Numeric : spalte == 3 ? gridsort::KeyKind::Time : gridsort::KeyKind::Text;
    }
    // The grid's rows from 1 to Rows() as RowText gives them, in their current order.
    QStringList zeilenTexte() const
    {
        QStringList out;
        for (int r = 1; r <= grid.Rows(); ++r)
            out << grid.RowText(r);
        return out;
    }
    DataGrid grid;
};

TEST_F(GridSortZufall, SortsAsTheReferenceStableSortForEveryKeyList)
{
    // Key lists by column number; one repeats column 4, and those that start with column 5 are
    // decided by the unique tag alone.
    const std::vector<std::vector<int>> schlüssellisten = {
        {1}, {2}, {3}, {4}, {1, 2}, {3, 1}, {4, 3, 2}, {2, 4, 1, 3}, {4, 2, 4, 3, 1}, {5, 1}};
    // Three tables, of 400, 500 and 600 rows (300 + seed × 100).
    for (quint32 saat : {1u, 2u, 3u}) {
        grid.ClearRows();
        const Tabelle tabelle = zufallsTabelle(saat, 300 + int(saat) * 100);
        for (const QString& z : tabelle.zeilen)
            grid.AddRow(z);
        // Each key list sorts the order the previous sort left, and the reference starts from that
        // same order, so ties must keep it.
        for (const std::vector<int>& schlüssel : schlüssellisten) {
            // The reference: the rows as they stand, stably sorted by the documented rules.
            QList<QStringList> erwartet;
            for (const QString& z : zeilenTexte())
                erwartet << z.split('\t');
            // Returns true only when a comes strictly before b on the first key that decides; all
            // keys equal gives false, and stable_sort then keeps the rows' order.
            std::stable_sort(erwartet.begin(), erwartet.end(), [&](const QStringList& a, const QStringList& b) {
                for (int s : schlüssel) {
                    // Columns are numbered from 1, the split fields from 0.
                    const int c = vergleiche(a[s - 1], b[s - 1], art(s));
                    if (c != 0)
                        return c < 0;
                }
                return false;
            });
            // Sort takes the column keys joined by commas; for {3, 1} that is "zeit,name".
            QStringList namen;
            for (int s : schlüssel)
                namen << grid.Column(s).key;
            grid.Sort(namen.join(','));
            QStringList erwarteteTexte;
            for (const QStringList& z : erwartet)
                erwarteteTexte << z.join('\t');
            ASSERT_EQ(zeilenTexte(), erwarteteTexte) << "Saat " << saat << ", Schlüssel " << namen.join(',').toStdString();
        }
    }
}

TEST_F(GridSortZufall, FoldComparisonAgreesWithTheBuiltFold)
{
    // The 34 texts plus 200 pairs joined; later picks can take earlier joins, so longer texts
    // arise, and all 234 × 234 = 54,756 ordered pairs are compared, each text also with itself.
    QStringList alle;
    for (const char* t : texte)
        alle << QString::fromUtf8(t);
    QRandomGenerator zufall(77);
    for (int i = 0; i < 200; ++i)
        alle << alle[zufall.bounded(int(alle.size()))] + alle[zufall.bounded(int(alle.size()))];
    for (const QString& a : alle) {
        for (const QString& b : alle) {
            // Only the sign is compared, since the two ways may return different magnitudes.
            const int gebaut = gridsort::germanFold(a).compare(gridsort::germanFold(b));
            const int gelesen = gridsort::foldCompare(a, b);
            ASSERT_EQ(gebaut < 0, gelesen < 0) << a.toStdString() << " | " << b.toStdString();
            ASSERT_EQ(gebaut == 0, gelesen == 0) << a.toStdString() << " | " << b.toStdString();
        }
    }
}

// Exact search after sorts, cell changes, appended and removed rows: always the first row at
// or after the start whose cell is the text, as a scan finds it.
TEST_F(GridSortZufall, ExactSearchAgreesWithAScan)
{
    QRandomGenerator zufall(4242);
    for (const QString& z : zufallsTabelle(9, 250).zeilen)
        grid.AddRow(z);
    // The reference: the first row from start on whose cell equals the text, or 0; a start below 1
    // is raised to 1.
    const auto scan = [&](const QString& text, int spalte, int start) {
        for (int r = std::max(start, 1); r <= grid.Rows(); ++r)
            if (grid.Cell(r, spalte) == text)
                return r;
        return 0;
    };
    const char* const sortierungen[] = {"name", "zeit,nr", "ort,name", "tag"};
    for (int schritt = 0; schritt < 400; ++schritt) {
        // Only columns 1 to 4 are changed or searched; the tag column stays unique.
        const int spalte = 1 + int(zufall.bounded(4));
        const int zeile = 1 + int(zufall.bounded(grid.Rows()));
        switch (zufall.bounded(6)) {
        case 0:
            grid.Sort(QString::fromLatin1(sortierungen[zufall.bounded(4)]));
            break;
        case 1:
            // Copies a cell from another row of the same column, so the same text stands in
            // several rows and the search must return the first from the start on.
            grid.setCell(zeile, spalte, grid.Cell(1 + int(zufall.bounded(grid.Rows())), spalte));
            break;
        case 2:
            // One new row, built from the step number as its seed.
            grid.AddRow(zufallsTabelle(quint32(schritt), 1).zeilen.front());
            break;
        case 3:
            grid.DeleteRow(zeile);
            break;
        default:
            break;
        }
        // The text comes from an existing cell, so it is in the grid, but the start may lie after
        // every row that holds it, and then both sides must give 0.
        for (int versuch = 0; versuch < 5; ++versuch) {
            const int s = 1 + int(zufall.bounded(4));
            const QString text = grid.Cell(1 + int(zufall.bounded(grid.Rows())), s);
            const int start = 1 + int(zufall.bounded(grid.Rows()));
            ASSERT_EQ(grid.FindRow(text, s, start), scan(text, s, start))
                << "Schritt " << schritt << ", Spalte " << s << ", Text " << text.toStdString();
        }
    }
}

} // namespace
