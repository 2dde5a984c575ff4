#include "platform/grid/GridSort.h"

#include "platform/grid/GridCells.h"
#include "platform/grid/GridColumn.h"

#include <QHash>
#include <memory>
#include <cstring>
#include <string_view>
#include <algorithm>
#include <numeric>

namespace gridsort {

double leadingNumber(QStringView text)
{
    double value = 0;
    double scale = 0;  // 0 before the decimal point, then 0.1, 0.01, ...
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ')
            continue;
        if (u >= u'0' && u <= u'9') {
            if (scale == 0) {
                value = value * 10 + (u - u'0');
            } else {
                value += (u - u'0') * scale;
                scale /= 10;
            }
        } else if (u == u'.' && scale == 0) {
            scale = 0.1;
        } else {
            break;
        }
    }
    return value;
}

namespace {

// Reads the digits of a field; false when it is empty or holds anything else.
bool digitsValue(QStringView field, double& value)
{
    if (field.isEmpty())
        return false;
    value = 0;
    for (QChar c : field) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

} // namespace

bool timeSeconds(QStringView text, double& seconds)
{
    text = text.trimmed();
    const qsizetype firstColon = text.indexOf(u':');
    if (firstColon < 0)
        return false;
    const qsizetype secondColon = text.indexOf(u':', firstColon + 1);
    if (secondColon >= 0 && text.indexOf(u':', secondColon + 1) >= 0)
        return false;

    QStringView last = secondColon >= 0 ? text.mid(secondColon + 1) : text.mid(firstColon + 1);
    double fraction = 0;
    const qsizetype mark = [&] {
        const qsizetype dot = last.indexOf(u'.');
        return dot >= 0 ? dot : last.indexOf(u',');
    }();
    if (mark >= 0) {
        const QStringView decimals = last.mid(mark + 1);
        double digits = 0;
        if (!digitsValue(decimals, digits))
            return false;
        double scale = 1;
        for (qsizetype i = 0; i < decimals.size(); ++i)
            scale *= 10;
        fraction = digits / scale;
        last = last.left(mark);
    }

    double lead = 0, middle = 0, secs = 0;
    if (!digitsValue(text.left(firstColon), lead))
        return false;
    if (last.size() > 2 || !digitsValue(last, secs) || secs >= 60)
        return false;
    if (secondColon >= 0) {
        const QStringView minutes = text.mid(firstColon + 1, secondColon - firstColon - 1);
        if (minutes.size() > 2 || !digitsValue(minutes, middle) || middle >= 60)
            return false;
        seconds = lead * 3600 + middle * 60 + secs + fraction;
    } else {
        seconds = lead * 60 + secs + fraction;
    }
    return true;
}

namespace {

// The German fold of one character outside ASCII (never ß, never a surrogate): the first part
// of its canonical decomposition, case-folded; looked up once per character.
char16_t foldedCharacter(QChar c)
{
    static char16_t known[0x10000] = {};  // 0: not yet looked up
    char16_t& folded = known[c.unicode()];
    if (folded == 0) {
        QChar base = c;
        if (c.decompositionTag() == QChar::Canonical) {
            const QString parts = c.decomposition();
            if (!parts.isEmpty())
                base = parts.at(0);
        }
        folded = base.toCaseFolded().unicode();
    }
    return folded;
}

// Reads the German fold of a text one UTF-16 unit at a time, without building it: the one
// place the fold's rules live, for germanFold, foldCompare and the sort's text ranks.
class FoldReader {
public:
    explicit FoldReader(QStringView text) : p_(text.data()), end_(text.data() + text.size()) {}
    // The next unit; -1 at the end.
    int next()
    {
        if (pending_ != 0) {
            const int c = pending_;
            pending_ = 0;
            return c;
        }
        if (p_ == end_)
            return -1;
        const QChar c = *p_++;
        const char16_t u = c.unicode();
        if (u < 0x80)
            return u >= u'A' && u <= u'Z' ? u + 32 : u;
        if (u == 0x00DF || u == 0x1E9E) {  // ß and capital ẞ
            pending_ = u's';
            return u's';
        }
        if (c.isSurrogate())
            return u;
        return foldedCharacter(c);
    }

private:
    const QChar* p_;
    const QChar* end_;
    int pending_ = 0;
};

} // namespace

QString germanFold(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    FoldReader reader(text);
    for (int c = reader.next(); c >= 0; c = reader.next())
        out.append(QChar(char16_t(c)));
    return out;
}

bool isTimeColumnKey(const QString& key)
{
    return key.compare(QLatin1String("zeit"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("bike_time"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("run_time"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("end_time"), Qt::CaseInsensitive) == 0;
}

namespace {

// Ranks of distinct texts in German fold order, equal folds by exact text. Texts are
// collected first and ranked once, so a sort compares numbers only. The texts are the
// grid's own cells, which stay untouched while a sort reads them.
class TextRanks {
public:
    // texts, folds, order and ranks: kept memory, cleared here.
    TextRanks(std::vector<QStringView>& texts, std::vector<char16_t>& folds, std::vector<size_t>& foldStarts,
              std::vector<int>& order, std::vector<int>& ranks)
        : texts_(texts), folds_(folds), foldStarts_(foldStarts), order_(order), ranks_(ranks)
    {
        texts_.clear();
    }
    int slot(QStringView text)
    {
        // Rows share the text of repeated values: the same characters mean the same slot
        // without hashing the text again.
        const QChar* data = text.data();
        Recent& recent = recent_[(quintptr(data) >> 4) % RecentCount];
        if (recent.data == data && recent.size == text.size())
            return recent.slot;
        auto it = slots_.constFind(text);
        int s;
        if (it != slots_.constEnd()) {
            s = it.value();
        } else {
            s = int(texts_.size());
            slots_.insert(text, s);
            texts_.push_back(text);
        }
        recent = {data, text.size(), s};
        return s;
    }
    // Rank of every slot after ranking.
    const std::vector<int>& rank()
    {
        const size_t n = texts_.size();
        // The folds side by side in one block: the comparisons of the sort then read memory
        // close together, not texts spread over the whole grid.
        folds_.clear();
        size_t length = 0;
        for (const QStringView& t : texts_)
            length += size_t(t.size());
        folds_.reserve(length + length / 8 + 16);  // a fold is as long, ß gives two
        foldStarts_.resize(n + 1);
        for (size_t i = 0; i < n; ++i) {
            foldStarts_[i] = folds_.size();
            FoldReader reader(texts_[i]);
            for (int c = reader.next(); c >= 0; c = reader.next())
                folds_.push_back(char16_t(c));
        }
        foldStarts_[n] = folds_.size();
        const auto fold = [this](int i) {
            return std::u16string_view(folds_.data() + foldStarts_[size_t(i)],
                                       foldStarts_[size_t(i) + 1] - foldStarts_[size_t(i)]);
        };
        order_.resize(n);
        std::iota(order_.begin(), order_.end(), 0);
        const std::vector<QStringView>& texts = texts_;
        std::sort(order_.begin(), order_.end(), [&texts, &fold](int a, int b) {
            const int c = fold(a).compare(fold(b));
            if (c != 0)
                return c < 0;
            return texts[size_t(a)].compare(texts[size_t(b)]) < 0;
        });
        ranks_.resize(n);
        for (size_t i = 0; i < n; ++i)
            ranks_[size_t(order_[i])] = int(i);
        return ranks_;
    }

private:
    struct Recent {
        const QChar* data = nullptr;
        qsizetype size = -1;
        int slot = 0;
    };
    static constexpr size_t RecentCount = 61;
    Recent recent_[RecentCount];
    QHash<QStringView, int> slots_;
    std::vector<QStringView>& texts_;
    std::vector<char16_t>& folds_;
    std::vector<size_t>& foldStarts_;
    std::vector<int>& order_;
    std::vector<int>& ranks_;
};

// A key value as one unsigned number in the order of the key's comparison: numbers and
// seconds (never negative) by the bits of their double, which order as the values do;
// above them "ohne", then other texts of a time column by rank, and empty cells last.
using Code = quint64;
constexpr Code EmptyCode = ~Code(0);
constexpr Code OhneCode = Code(1) << 63;

Code numberCode(double value)
{
    Code bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A row with the codes of its first keys beside it, so that sorting moves them together and
// compares without looking elsewhere; the row itself (or its tie code) decides between equal
// keys, which keeps the order of equal rows. Four keys: a placing sort has three keys behind
// the key that puts rows without a course last.
constexpr int InlineKeys = 4;
struct Item {
    Code codes[InlineKeys] = {};
    int row = 0;
};

} // namespace

struct SortWorkspace::Buffers {
    std::vector<Item> items;
    std::vector<Code> codes;        // one key's codes by row
    std::vector<Code> rest;         // codes of the keys after the inline ones, by row
    std::vector<int> textRows;      // rows whose code is a text slot, ranked afterwards
    std::vector<QStringView> texts; // distinct texts of one key
    std::vector<char16_t> folds;    // their German folds, one after the other
    std::vector<size_t> foldStarts;
    std::vector<int> textOrder;
    std::vector<int> ranks;
    std::vector<int> order;
};

SortWorkspace::SortWorkspace() : buffers(std::make_unique<Buffers>()) {}
SortWorkspace::~SortWorkspace() = default;

namespace {

// The codes of one key for every row, into b.codes.
void computeCodes(int rowCount, const SortKey& key, SortWorkspace::Buffers& b)
{
    std::vector<Code>& out = b.codes;
    TextRanks texts(b.texts, b.folds, b.foldStarts, b.textOrder, b.ranks);
    std::vector<int>& textRows = b.textRows;
    textRows.clear();
    if (key.kind == KeyKind::Given) {
        std::copy(key.codes, key.codes + rowCount, out.begin());
        return;
    }
    if (key.kind == KeyKind::Check) {
        // A check box is ticked or not: an empty cell is as unticked as "Falsch".
        for (int r = 0; r < rowCount; ++r)
            out[size_t(r)] = key.cells->view(size_t(r)) == gridTrueText() ? 1 : 0;
        return;
    }
    const Code textBase = key.kind == KeyKind::Time ? OhneCode + 1 : 0;
    for (int r = 0; r < rowCount; ++r) {
        const QStringView cell = key.cells->view(size_t(r));
        Code& code = out[size_t(r)];
        if (cell.isEmpty()) {
            code = EmptyCode;
            continue;
        }
        switch (key.kind) {
        case KeyKind::Numeric:
            code = numberCode(leadingNumber(cell));
            break;
        case KeyKind::Time: {
            double secs = 0;
            if (timeSeconds(cell, secs)) {
                code = numberCode(secs);
            } else if (cell.trimmed().compare(QLatin1String("ohne"), Qt::CaseInsensitive) == 0) {
                code = OhneCode;
            } else {
                code = Code(texts.slot(cell));
                textRows.push_back(r);
            }
            break;
        }
        case KeyKind::Text:
        case KeyKind::Check:
        case KeyKind::Given:
            code = Code(texts.slot(cell));
            textRows.push_back(r);
            break;
        }
    }
    if (textRows.empty())
        return;
    const std::vector<int>& ranks = texts.rank();
    for (int r : textRows) {
        Code& code = out[size_t(r)];
        code = textBase + Code(ranks[size_t(code)]);
    }
}

} // namespace

int foldCompare(QStringView a, QStringView b)
{
    FoldReader x(a), y(b);
    for (;;) {
        const int ca = x.next();
        const int cb = y.next();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca < 0)
            return 0;
    }
}

std::vector<int> stableOrder(int rowCount, const std::vector<SortKey>& keys)
{
    SortWorkspace space;
    return stableOrder(rowCount, keys, space);
}

const std::vector<int>& stableOrder(int rowCount, const std::vector<SortKey>& keys, SortWorkspace& space,
                                    const quint64* ties)
{
    SortWorkspace::Buffers& b = *space.buffers;
    const size_t n = size_t(std::max(rowCount, 0));
    std::vector<int>& order = b.order;
    order.resize(n);
    std::iota(order.begin(), order.end(), 0);
    const int k = int(keys.size());
    if (n < 2 || k == 0)
        return order;

    std::vector<Item>& items = b.items;
    items.resize(n);
    const int inlineKeys = std::min(k, InlineKeys);
    const size_t restStride = size_t(k - inlineKeys);
    b.rest.resize(n * restStride);
    for (size_t r = 0; r < n; ++r)
        items[r] = Item{{}, int(r)};
    b.codes.resize(n);
    for (int j = 0; j < k; ++j) {
        computeCodes(rowCount, keys[size_t(j)], b);
        const std::vector<Code>& codes = b.codes;
        for (size_t r = 0; r < n; ++r) {
            if (j < inlineKeys)
                items[r].codes[j] = codes[r];
            else
                b.rest[r * restStride + size_t(j - inlineKeys)] = codes[r];
        }
    }
    const Code* restCodes = b.rest.data();
    std::sort(items.begin(), items.end(), [restCodes, restStride, ties](const Item& x, const Item& y) {
        for (int j = 0; j < InlineKeys; ++j) {
            if (x.codes[j] != y.codes[j])
                return x.codes[j] < y.codes[j];
        }
        for (size_t j = 0; j < restStride; ++j) {
            const Code cx = restCodes[size_t(x.row) * restStride + j];
            const Code cy = restCodes[size_t(y.row) * restStride + j];
            if (cx != cy)
                return cx < cy;
        }
        if (ties)
            return ties[x.row] < ties[y.row];
        return x.row < y.row;
    });
    for (size_t i = 0; i < n; ++i)
        order[i] = items[i].row;
    return order;
}

} // namespace gridsort
