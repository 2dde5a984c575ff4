// The grid's own file (.zvt): the columns with every property, then the rows with their
// colours, locked cells and cells. UTF-8 text, CR LF after every line:
//
//   #ZarventoGrid 1
//   G <TAB> column count <TAB> row count
//   C <TAB> key <TAB> caption <TAB> width <TAB> alignment <TAB> visible <TAB> kind <TAB>
//     header alignment <TAB> numeric sort <TAB> locked <TAB> mode <TAB> display position
//   R <TAB> fore colour <TAB> back colour <TAB> locked columns (creation numbers, ",") <TAB>
//     one field per column in creation order
//   #Ende
//
// Texts escape backslash, TAB, CR and LF as \\ \t \r \n. The counts and the closing line
// let the reader tell a complete file from one cut off anywhere.
#include "platform/grid/DataGrid.h"

#include "platform/TextFile.h"

#include <QSet>
#include <algorithm>
#include <QStringDecoder>

namespace {

const QLatin1String kMagic("#ZarventoGrid 1");
const QLatin1String kEnd("#Ende");
constexpr int kColumnFields = 12;
constexpr int kRowFixedFields = 4;

void appendEscaped(QString& out, const QString& text) {
    const auto needsEscape = [](QChar c) {
        return c == QLatin1Char('\\') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    if (std::none_of(text.cbegin(), text.cend(), needsEscape)) {
        out += text;
        return;
    }
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        default: out += c;
        }
    }
}

// Appends the unescaped field; false on an unknown escape or a lone backslash at the end.
// For cells, escaped TAB, CR and LF become a blank: no cell holds a field or line break.
bool appendUnescaped(QStringView field, QString& out, bool asCell) {
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i == field.size()) return false;
        switch (field.at(i).unicode()) {
        case u'\\': out += QLatin1Char('\\'); break;
        case u't': out += asCell ? QLatin1Char(' ') : QLatin1Char('\t'); break;
        case u'r': out += asCell ? QLatin1Char(' ') : QLatin1Char('\r'); break;
        case u'n': out += asCell ? QLatin1Char(' ') : QLatin1Char('\n'); break;
        default: return false;
        }
    }
    return true;
}

bool unescape(QStringView field, QString& text) {
    text.clear();
    return appendUnescaped(field, text, false);
}

bool toInt(QStringView field, int& value) {
    bool ok = false;
    value = field.toInt(&ok);
    return ok;
}

bool toBool(QStringView field, bool& value) {
    if (field == QLatin1String("1")) value = true;
    else if (field == QLatin1String("0")) value = false;
    else return false;
    return true;
}

struct ColumnRecord {
    GridColumn column;
    int position = 0;
};

bool parseColumn(const QList<QStringView>& f, ColumnRecord& rec) {
    if (f.size() != kColumnFields || f[0] != QLatin1String("C")) return false;
    GridColumn& c = rec.column;
    return unescape(f[1], c.key) && unescape(f[2], c.caption) && toInt(f[3], c.width) && c.width >= 0 &&
           toInt(f[4], c.alignment) && toBool(f[5], c.visible) && toInt(f[6], c.kind) &&
           (c.kind == GridColumn::Text || c.kind == GridColumn::CheckBox || c.kind == GridColumn::ClubList ||
            c.kind == GridColumn::CourseList) &&
           toInt(f[7], c.headerAlignment) && toBool(f[8], c.numericSort) && toBool(f[9], c.locked) &&
           toInt(f[10], c.mode) && toInt(f[11], rec.position);
}

} // namespace

bool DataGrid::SaveToFile(const QString& path) const {
    const int cols = Cols();
    const int rows = Rows();
    QString out;
    qsizetype perRow = 32 + 2 * qsizetype(cols);
    if (rows > 0)
        for (int c = 1; c <= cols; ++c) perRow += Cell(1, c).size();
    out.reserve(qsizetype(rows) * perRow * 5 / 4 + qsizetype(cols) * 96 + 256);
    out += kMagic;
    out += QLatin1String("\r\nG\t") + QString::number(cols) + QLatin1Char('\t') + QString::number(rows) +
           QLatin1String("\r\n");
    for (int c = 1; c <= cols; ++c) {
        const GridColumn& col = Column(c);
        out += QLatin1String("C\t");
        appendEscaped(out, col.key);
        out += QLatin1Char('\t');
        appendEscaped(out, col.caption);
        for (int value : {col.width, col.alignment, int(col.visible), col.kind, col.headerAlignment,
                          int(col.numericSort), int(col.locked), col.mode, ColumnPosition(c)}) {
            out += QLatin1Char('\t');
            out += QString::number(value);
        }
        out += QLatin1String("\r\n");
    }
    for (int r = 1; r <= rows; ++r) {
        out += QLatin1String("R\t") + QString::number(ForeColor(r)) + QLatin1Char('\t') +
               QString::number(BackColor(r)) + QLatin1Char('\t');
        bool firstLock = true;
        for (int c = 1; c <= cols; ++c) {
            if (!CellLocked(r, c)) continue;
            if (!firstLock) out += QLatin1Char(',');
            firstLock = false;
            out += QString::number(c);
        }
        for (int c = 1; c <= cols; ++c) {
            out += QLatin1Char('\t');
            appendEscaped(out, Cell(r, c));
        }
        out += QLatin1String("\r\n");
    }
    out += kEnd;
    out += QLatin1String("\r\n");
    return textfile::writeBytes(path, out.toUtf8());
}

bool DataGrid::LoadFromFile(const QString& path) {
    QByteArray bytes;
    if (!textfile::readBytes(path, bytes)) return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return false;
    const QStringList lines = textfile::splitLines(text);
    if (lines.size() < 2) return false;
    if (lines[0] != kMagic) return false;  // also an unknown version of our own format

    const QList<QStringView> counts = QStringView(lines[1]).split(QLatin1Char('\t'));
    int cols = 0, rows = 0;
    if (counts.size() != 3 || counts[0] != QLatin1String("G") || !toInt(counts[1], cols) ||
        !toInt(counts[2], rows) || cols < 0 || rows < 0 || lines.size() != 3 + qsizetype(cols) + rows ||
        lines.last() != kEnd)
        return false;

    // Columns: every property checked, keys unique, positions a permutation of 1..cols.
    std::vector<ColumnRecord> columns(cols);
    std::vector<int> atPosition(cols + 1, 0);
    QSet<QString> keys;
    for (int c = 0; c < cols; ++c) {
        ColumnRecord& rec = columns[c];
        if (!parseColumn(QStringView(lines[2 + c]).split(QLatin1Char('\t')), rec)) return false;
        const QString folded = rec.column.key.toLower();
        if (!folded.isEmpty()) {
            if (keys.contains(folded)) return false;
            keys.insert(folded);
        }
        if (rec.position < 1 || rec.position > cols || atPosition[rec.position] != 0) return false;
        atPosition[rec.position] = c + 1;
    }

    // Everything goes into a scratch grid; the grid itself changes only when all was read.
    DataGrid scratch;
    scratch.LockUpdate(true);
    for (int c = 0; c < cols; ++c) {
        const GridColumn& g = columns[c].column;
        if (scratch.AddColumn(g.key, g.caption, g.width, g.alignment, g.visible, g.kind, g.headerAlignment, 0,
                              g.numericSort) != c + 1)
            return false;
        scratch.setColumnLocked(c + 1, g.locked);
        scratch.setColumnMode(c + 1, g.mode);
    }
    for (int p = 1; p <= cols; ++p) scratch.setColumnPosition(atPosition[p], p);

    QString rowText;
    std::vector<int> locked;
    for (int r = 0; r < rows; ++r) {
        const QList<QStringView> f = QStringView(lines[2 + cols + r]).split(QLatin1Char('\t'));
        int fore = 0, back = 0;
        if (f.size() != kRowFixedFields + cols || f[0] != QLatin1String("R") || !toInt(f[1], fore) ||
            !toInt(f[2], back))
            return false;
        locked.clear();
        if (!f[3].isEmpty()) {
            for (QStringView part : f[3].split(QLatin1Char(','))) {
                int c = 0;
                if (!toInt(part, c) || c < 1 || c > cols) return false;
                locked.push_back(c);
            }
        }
        rowText.clear();
        for (int c = 0; c < cols; ++c) {
            if (c > 0) rowText += QLatin1Char('\t');
            if (!appendUnescaped(f[kRowFixedFields + c], rowText, true)) return false;
        }
        const int row = scratch.AddRow(rowText);
        scratch.setForeColor(row, fore);
        scratch.setBackColor(row, back);
        for (int c : locked) scratch.setCellLocked(row, c, true);
    }
    scratch.LockUpdate(false);
    swapContents(scratch);
    return true;
}
