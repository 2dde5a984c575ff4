#pragma once
// Comparison rules of the data grid's sort: the numeric value of a text, time texts, the
// German fold, and the stable multi-key order built from keys computed once per sort.

#include <QString>
#include <memory>
#include <vector>

class GridCells;

namespace gridsort {

// The number at the start of a text: blanks are skipped, then digits with at most one
// decimal point are read; 0 when the text starts with no digit ("12a" gives 12).
double leadingNumber(QStringView text);

// Seconds of a time text "h:mm:ss" or "mm:ss", optionally with a fraction after "," or
// "."; blanks around the text are ignored. False when the text is no time.
bool timeSeconds(QStringView text, double& seconds);

// Case-insensitive German fold: ä as a, ö as o, ü as u, ß as ss, other accents dropped.
QString germanFold(QStringView text);

// The order of the German folds of two texts (below 0, 0, above 0), as comparing their
// germanFold would give, without building them.
int foldCompare(QStringView a, QStringView b);

// The columns whose cells hold times and sort as times.
bool isTimeColumnKey(const QString& key);

// Check: a check-box column, compared by its state alone (unticked, then ticked: every text
// but the true text is unticked). Given: the caller's own codes, compared as numbers.
enum class KeyKind { Text, Numeric, Time, Check, Given };

// One key of a sort: how its column compares and the column's cells (rows from 0), or for
// a Given key its codes (rows from 0).
struct SortKey {
    KeyKind kind = KeyKind::Text;
    const GridCells* cells = nullptr;
    const quint64* codes = nullptr;
};

// Memory a sort works in, kept between the sorts of one grid: a grid of event size is sorted
// again and again, and fresh memory for each sort costs more than the sort itself.
class SortWorkspace {
public:
    SortWorkspace();
    ~SortWorkspace();
    SortWorkspace(const SortWorkspace&) = delete;
    SortWorkspace& operator=(const SortWorkspace&) = delete;
    struct Buffers;
    std::unique_ptr<Buffers> buffers;
};

// The stable ascending order of rows 0..rowCount-1: result[i] is the old row that goes to
// place i. Per key, empty cells come last; numeric keys by leading number; time keys by
// seconds, then "ohne", then other text, then empty; text by the German fold, equal folds
// by the exact text. Each cell is looked at once; comparisons use precomputed values.
std::vector<int> stableOrder(int rowCount, const std::vector<SortKey>& keys);
// The same in the workspace given; the order lives there until its next sort. With `ties`
// (one code per row), rows equal in every key go by their tie code instead of their place.
const std::vector<int>& stableOrder(int rowCount, const std::vector<SortKey>& keys, SortWorkspace& space,
                                    const quint64* ties = nullptr);

} // namespace gridsort
