/*
 * Keeps a column's texts packed in shared blocks. set records a text, either reusing a place that
 * the recent_ cache still finds or appending it through place, and adds the replaced length to the
 * waste, as keep does for dropped rows. Once the waste exceeds both the live characters and one
 * block, compact copies every nonempty cell into fresh blocks through set. permute and keep move
 * only the slots and leave the characters where they lie.
 */
#include "platform/grid/GridCells.h"

#include <QHashFunctions>
#include <QString>
#include <stdexcept>

void GridCells::clear()
{
    slots_.clear();
    blocks_.clear();
    live_ = 0;
    waste_ = 0;
    recent_ = {};
}

void GridCells::set(size_t row, QStringView text)
{
    const Slot old = slots_[row];
    // An unchanged text returns before any waste is counted. An empty cell given an empty text
    // matches too, because view gives an empty view for length 0.
    if (old.length == quint32(text.size()) && view(row) == text)
        return;
    // A text taken from this column's last block would move while it is appended there.
    QString copy;
    if (!blocks_.empty() && !text.isEmpty()) {
        const std::vector<char16_t>& last = blocks_.back();
        if (text.utf16() >= last.data() && text.utf16() < last.data() + last.size()) {
            copy = text.toString();
            text = copy;
        }
    }
    Slot stored;
    if (!text.isEmpty()) {
        // The mask works because recent_ has 64 entries, a power of two. A hit needs both an equal
        // length and equal characters, so a hash collision only replaces the cached entry.
        Slot& cached = recent_[qHash(text) & (recent_.size() - 1)];
        if (cached.length != quint32(text.size()) ||
            QStringView(blocks_[cached.at / BlockChars].data() + cached.at % BlockChars, text.size()) != text)
            cached = place(text);
        stored = cached;
    }
    slots_[row] = stored;
    live_ += stored.length;
    live_ -= old.length;
    waste_ += old.length;
    // Example: with 10000 live and 40000 waste characters the limit is max(10000, 32768) = 32768,
    // so the column is compacted.
    if (waste_ > std::max<quint64>(live_, BlockChars))
        compact();
}

GridCells::Slot GridCells::place(QStringView text)
{
    const quint32 length = quint32(text.size());
    if (qsizetype(length) != text.size())
        throw std::length_error("GridCells: text too long");
    const auto chars = reinterpret_cast<const char16_t*>(text.utf16());
    // The last block takes the text while it fits; a block never holds more than BlockChars
    // unless one text alone is longer.
    if (blocks_.empty() || blocks_.back().size() + length > BlockChars) {
        // Places are 32-bit, so at most 2^32 / BlockChars = 131072 blocks can be addressed.
        if (blocks_.size() >= (quint64(1) << 32) / BlockChars)
            throw std::length_error("GridCells: column too large");
        blocks_.emplace_back();
        // The first block grows with the column; once a column fills one, the next are whole.
        if (blocks_.size() > 1 || length > BlockChars)
            blocks_.back().reserve(std::max(length, BlockChars));
    }
    std::vector<char16_t>& block = blocks_.back();
    if (block.capacity() < block.size() + length)
        block.reserve(std::min<size_t>(BlockChars, std::max(2 * block.capacity(), block.size() + length)));
    const Slot s{quint32((blocks_.size() - 1) * BlockChars + block.size()), length};
    block.insert(block.end(), chars, chars + length);
    return s;
}

void GridCells::compact()
{
    std::vector<std::vector<char16_t>> old;
    old.swap(blocks_);
    recent_ = {};
    live_ = 0;
    waste_ = 0;
    for (size_t r = 0; r < slots_.size(); ++r) {
        const Slot s = slots_[r];
        if (s.length == 0)
            continue;
        // Emptying the slot first makes set see an empty old cell. It then neither reads the new
        // blocks with an old place nor counts waste, so compaction cannot start again inside
        // itself.
        slots_[r] = Slot{};
        set(r, QStringView(old[s.at / BlockChars].data() + s.at % BlockChars, qsizetype(s.length)));
    }
}

void GridCells::permute(const std::vector<int>& order, std::vector<Slot>& spare)
{
    // A column without text (places not yet given, unused split times) stays as it is.
    if (live_ == 0)
        return;
    // Example: order {2, 0, 1} puts old row 2 first. Afterwards spare holds the old slots, ready
    // to be overwritten on the next call.
    const size_t n = order.size();
    spare.resize(n);
    for (size_t i = 0; i < n; ++i)
        spare[i] = slots_[size_t(order[i])];
    slots_.swap(spare);
}

void GridCells::keep(const std::vector<char>& gone)
{
    size_t kept = 0;
    for (size_t i = 0; i < gone.size(); ++i) {
        if (gone[i]) {
            live_ -= slots_[i].length;
            waste_ += slots_[i].length;
        } else {
            slots_[kept++] = slots_[i];
        }
    }
    slots_.resize(kept);
    if (waste_ > std::max<quint64>(live_, BlockChars))
        compact();
}

void GridCells::swap(GridCells& other) noexcept
{
    slots_.swap(other.slots_);
    blocks_.swap(other.blocks_);
    std::swap(live_, other.live_);
    std::swap(waste_, other.waste_);
    std::swap(recent_, other.recent_);
}

void GridCells::prefetch(size_t row, bool text) const
{
    const Slot& s = slots_[row];
    __builtin_prefetch(&s);
    if (text && s.length > 0)
        __builtin_prefetch(blocks_[s.at / BlockChars].data() + s.at % BlockChars);
}
