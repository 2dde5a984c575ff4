#pragma once
// The cells of one grid column, kept compact: the texts lie one after the other in blocks of
// UTF-16, and each cell is only a place and a length in them. A capture file of a million
// arrivals is read into a grid, so a cell must cost little more than its characters (a QString
// per cell costs its object, a heap block and the block's header besides).
//
// Texts are never changed where they lie: a new text is appended, the old one becomes waste,
// and the blocks are rewritten once the waste outgrows what is still in use. Equal texts
// written shortly after one another (courses, yes/no marks, the start time of every arrival)
// share one place. A view of a cell holds until the column next changes.

#include <QStringView>
#include <QtGlobal>
#include <array>
#include <memory>
#include <vector>

class GridCells {
public:
    // Where a cell's text lies: a place in the blocks and its length; length 0 is empty.
    struct Slot {
        quint32 at = 0;
        quint32 length = 0;
    };

    QStringView view(size_t row) const
    {
        const Slot s = slots_[row];
        if (s.length == 0)
            return {};
        return QStringView(blocks_[s.at / BlockChars].data() + s.at % BlockChars, qsizetype(s.length));
    }
    size_t size() const { return slots_.size(); }

    // Rows: n empty cells at the end, one empty cell before `at`, capacity for n.
    void appendEmpty(size_t n = 1) { slots_.resize(slots_.size() + n); }
    void insertEmpty(size_t at) { slots_.insert(slots_.begin() + qsizetype(at), Slot{}); }
    void reserve(size_t rows) { slots_.reserve(rows); }
    // No rows and no texts.
    void clear();

    // Stores a text in a row (an empty text empties the cell).
    void set(size_t row, QStringView text);

    // The rows in the order given (order[i] is the old row of row i); spare is working memory
    // kept by the caller, so that sorting again and again allocates nothing.
    void permute(const std::vector<int>& order, std::vector<Slot>& spare);
    // Keeps the rows whose flag in gone is 0, in their order.
    void keep(const std::vector<char>& gone);
    void swap(GridCells& other) noexcept;

    // Hints that a row is read soon (its place, or with text its characters too).
    void prefetch(size_t row, bool text) const;

private:
    // Characters per block. A longer text gets a block of its own.
    static constexpr quint32 BlockChars = 1u << 15;
    Slot place(QStringView text);  // appends text to the blocks
    void compact();

    std::vector<Slot> slots_;
    std::vector<std::vector<char16_t>> blocks_;
    quint64 live_ = 0;   // characters of all cells (shared texts counted per cell)
    quint64 waste_ = 0;  // characters of texts replaced or removed
    // Recently stored texts by a hash of their characters, so repeated values share a place.
    std::array<Slot, 64> recent_{};
};
