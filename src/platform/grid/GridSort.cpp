#include "platform/grid/GridSort.h"

#include <QHash>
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

QString germanFold(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.append(QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u));
        } else if (u == 0x00DF || u == 0x1E9E) {  // ß and capital ẞ
            out.append(QLatin1String("ss"));
        } else if (c.isSurrogate()) {
            out.append(c);
        } else {
            QChar base = c;
            if (c.decompositionTag() == QChar::Canonical) {
                const QString parts = c.decomposition();
                if (!parts.isEmpty())
                    base = parts.at(0);
            }
            out.append(base.toCaseFolded());
        }
    }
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

// A precomputed key value: its class first (ranks of the kinds of content, empty last),
// then a number within the class.
struct Value {
    int cls = 0;
    double v = 0;
};
constexpr int EmptyClass = 3;

// Ranks of distinct texts in German fold order, equal folds by exact text. Texts are
// collected first and ranked once, so a sort compares numbers only.
class TextRanks {
public:
    int slot(const QString& text)
    {
        auto it = slots_.constFind(text);
        if (it != slots_.constEnd())
            return it.value();
        const int s = int(texts_.size());
        slots_.insert(text, s);
        texts_.push_back(text);
        return s;
    }
    // Rank of every slot after ranking.
    std::vector<int> rank() const
    {
        const int n = int(texts_.size());
        std::vector<QString> folds;
        folds.reserve(n);
        for (const QString& t : texts_)
            folds.push_back(germanFold(t));
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = folds[a].compare(folds[b]);
            if (c != 0)
                return c < 0;
            return texts_[a].compare(texts_[b]) < 0;
        });
        std::vector<int> ranks(n);
        for (int i = 0; i < n; ++i)
            ranks[order[i]] = i;
        return ranks;
    }

private:
    QHash<QString, int> slots_;
    std::vector<QString> texts_;
};

void computeValues(int rowCount, const SortKey& key, Value* out, int stride)
{
    TextRanks texts;
    std::vector<int> textRows;  // rows whose value is a text slot, ranked afterwards
    for (int r = 0; r < rowCount; ++r) {
        const QString& cell = key.cell(r);
        Value& val = out[size_t(r) * stride];
        if (cell.isEmpty()) {
            val = {EmptyClass, 0};
            continue;
        }
        switch (key.kind) {
        case KeyKind::Numeric:
            val = {0, leadingNumber(cell)};
            break;
        case KeyKind::Time: {
            double secs = 0;
            if (timeSeconds(cell, secs)) {
                val = {0, secs};
            } else if (cell.trimmed().compare(QLatin1String("ohne"), Qt::CaseInsensitive) == 0) {
                val = {1, 0};
            } else {
                val = {2, double(texts.slot(cell))};
                textRows.push_back(r);
            }
            break;
        }
        case KeyKind::Text:
            val = {0, double(texts.slot(cell))};
            textRows.push_back(r);
            break;
        }
    }
    if (textRows.empty())
        return;
    const std::vector<int> ranks = texts.rank();
    for (int r : textRows) {
        Value& val = out[size_t(r) * stride];
        val.v = ranks[size_t(val.v)];
    }
}

} // namespace

std::vector<int> stableOrder(int rowCount, const std::vector<SortKey>& keys)
{
    std::vector<int> order(size_t(std::max(rowCount, 0)));
    std::iota(order.begin(), order.end(), 0);
    const int k = int(keys.size());
    if (rowCount < 2 || k == 0)
        return order;
    std::vector<Value> values(size_t(rowCount) * k);
    for (int j = 0; j < k; ++j)
        computeValues(rowCount, keys[size_t(j)], values.data() + j, k);
    const Value* base = values.data();
    std::stable_sort(order.begin(), order.end(), [base, k](int a, int b) {
        const Value* va = base + size_t(a) * k;
        const Value* vb = base + size_t(b) * k;
        for (int j = 0; j < k; ++j) {
            if (va[j].cls != vb[j].cls)
                return va[j].cls < vb[j].cls;
            if (va[j].v != vb[j].v)
                return va[j].v < vb[j].v;
        }
        return false;
    });
    return order;
}

} // namespace gridsort
