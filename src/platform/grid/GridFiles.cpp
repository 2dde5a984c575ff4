// The grid's exports (delimited text and spreadsheet) and its saved column layouts.
#include "platform/grid/DataGrid.h"

#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "platform/grid/GridMarkup.h"

#include <algorithm>

namespace {

// Codes handed to the ExportError event.
enum ExportErrorCode { ErrUnknownKind = 1, ErrUnknownColumn = 2, ErrWriteFailed = 3 };

void reportExportError(const DataGrid& grid, int code, const QString& text) {
    if (grid.ExportError) grid.ExportError(0, code, text);
}

// The export's column list: creation numbers or keys, comma-separated; empty means every
// column in creation order. False with the offending entry when one names no column.
bool resolveColumns(const DataGrid& grid, const QString& list, std::vector<int>& columns, QString& bad) {
    columns.clear();
    if (list.trimmed().isEmpty()) {
        for (int c = 1; c <= grid.Cols(); ++c) columns.push_back(c);
        return true;
    }
    const QStringList parts = list.split(QLatin1Char(','));
    for (const QString& raw : parts) {
        const QString part = raw.trimmed();
        if (part.isEmpty()) continue;
        bool isNumber = false;
        int number = part.toInt(&isNumber);
        if (!isNumber) number = grid.ColumnNumber(part);
        if (number < 1 || number > grid.Cols()) {
            bad = part;
            return false;
        }
        columns.push_back(number);
    }
    if (columns.empty()) {
        bad = list;
        return false;
    }
    return true;
}

// Appends one field, encoded; a line break or TAB that reached a text (a caption, say)
// becomes a blank so that every row stays one line with its fields.
void appendField(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    cp1252::encodeAppend(text, out);
    const qsizetype end = out.size();
    char* p = nullptr;
    for (qsizetype i = start; i < end; ++i) {
        const char c = out.at(i);
        if (c == '\r' || c == '\n' || c == '\t') {
            if (!p) p = out.data();
            p[i] = ' ';
        }
    }
}

QByteArray delimitedText(const DataGrid& grid, const std::vector<int>& columns, bool header,
                         const QString& separator) {
    const QByteArray sep = cp1252::encode(separator);
    const int rows = grid.Rows();
    const qsizetype perLineOverhead = qsizetype(columns.size()) * sep.size() + 2;
    qsizetype sample = 0;
    if (rows > 0)
        for (int c : columns) sample += grid.Cell(1, c).size();
    QByteArray out;
    out.reserve((qsizetype(rows) + (header ? 1 : 0)) * (sample + perLineOverhead) * 5 / 4 + 256);

    auto appendLine = [&](auto textOf) {
        bool first = true;
        for (int c : columns) {
            if (!first) out.append(sep);
            first = false;
            appendField(out, textOf(c));
        }
        out.append("\r\n", 2);
    };
    if (header) appendLine([&](int c) { return grid.Column(c).caption; });
    for (int r = 1; r <= rows; ++r) appendLine([&](int c) { return grid.CellRef(r, c); });
    return out;
}

// SpreadsheetML 2003: a workbook with one sheet, every cell a string, UTF-8 as declared.
QByteArray spreadsheet(const DataGrid& grid, const std::vector<int>& columns, bool header) {
    QString x;
    x.reserve(qsizetype(grid.Rows() + 1) * qsizetype(columns.size()) * 48 + 1024);
    x += QLatin1String(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<?mso-application progid=\"Excel.Sheet\"?>\r\n"
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\r\n"
        " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
        " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\r\n"
        " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\r\n"
        " <Styles>\r\n"
        "  <Style ss:ID=\"Kopf\"><Font ss:Bold=\"1\"/></Style>\r\n"
        " </Styles>\r\n"
        " <Worksheet ss:Name=\"Tabelle1\">\r\n"
        "  <Table>\r\n");
    for (int c : columns) {
        // Twips to points (20 twips a point).
        const int points = std::max(1, (grid.Column(c).width + 10) / 20);
        x += QLatin1String("   <Column ss:Width=\"") + QString::number(points) + QLatin1String("\"/>\r\n");
    }
    auto appendRow = [&](auto textOf, bool bold) {
        x += QLatin1String("   <Row>");
        for (int c : columns) {
            const auto text = textOf(c);
            if (text.isEmpty()) {
                x += bold ? QLatin1String("<Cell ss:StyleID=\"Kopf\"/>") : QLatin1String("<Cell/>");
                continue;
            }
            x += bold ? QLatin1String("<Cell ss:StyleID=\"Kopf\"><Data ss:Type=\"String\">")
                      : QLatin1String("<Cell><Data ss:Type=\"String\">");
            gridmarkup::appendEscaped(x, text);
            x += QLatin1String("</Data></Cell>");
        }
        x += QLatin1String("</Row>\r\n");
    };
    if (header) appendRow([&](int c) { return grid.Column(c).caption; }, true);
    for (int r = 1; r <= grid.Rows(); ++r) appendRow([&](int c) { return grid.CellRef(r, c); }, false);
    x += QLatin1String("  </Table>\r\n </Worksheet>\r\n</Workbook>\r\n");
    return x.toUtf8();
}

QString layoutName(const QString& application, const QString& section, const QString& name) {
    return application + QChar(0x1F) + section + QChar(0x1F) + name;
}

// A column is found again by its key; columns without a key by their creation number.
QString layoutKey(const DataGrid& grid, int number) {
    const QString key = grid.Column(number).key;
    return key.isEmpty() ? QStringLiteral("#%1").arg(number) : key.toLower();
}

} // namespace

// arg5, arg6 and arg7 are accepted for the callers' sake; they change nothing in the file.
bool DataGrid::ExportFile(const QString& path, int kind, const QString& columns, int header, int /*arg5*/,
                          int /*arg6*/, const QString& /*arg7*/, const QString& separator) {
    if (kind != 1 && kind != 2) {
        reportExportError(*this, ErrUnknownKind, QStringLiteral("Unbekannte Exportart %1").arg(kind));
        return false;
    }
    std::vector<int> list;
    QString bad;
    if (!resolveColumns(*this, columns, list, bad)) {
        reportExportError(*this, ErrUnknownColumn, QStringLiteral("Unbekannte Spalte \"%1\"").arg(bad));
        return false;
    }
    const bool withHeader = header == 2;
    const QByteArray bytes =
        kind == 1 ? delimitedText(*this, list, withHeader, separator) : spreadsheet(*this, list, withHeader);
    QString error;
    if (!textfile::writeBytes(path, bytes, &error)) {
        reportExportError(*this, ErrWriteFailed, error);
        return false;
    }
    return true;
}

void DataGrid::SaveLayout(const QString& application, const QString& section, const QString& name) {
    LayoutSnapshot snapshot;
    for (int c = 1; c <= Cols(); ++c) {
        LayoutColumn column;
        column.width = Column(c).width;
        column.visible = Column(c).visible;
        column.position = ColumnPosition(c);
        snapshot.insert(layoutKey(*this, c), column);
    }
    layouts_.insert(layoutName(application, section, name), snapshot);
}

bool DataGrid::RestoreLayout(const QString& application, const QString& section, const QString& name) {
    const auto found = layouts_.constFind(layoutName(application, section, name));
    if (found == layouts_.constEnd()) return false;
    const LayoutSnapshot& snapshot = found.value();
    // Columns known to the snapshot get their width and visibility back, then their places
    // in the order of the saved positions (columns added since keep their relative order).
    std::vector<std::pair<int, int>> places;  // saved position, creation number
    for (int c = 1; c <= Cols(); ++c) {
        const auto it = snapshot.constFind(layoutKey(*this, c));
        if (it == snapshot.constEnd()) continue;
        setColumnWidth(c, it->width);
        setColumnVisible(c, it->visible);
        places.emplace_back(it->position, c);
    }
    std::stable_sort(places.begin(), places.end());
    for (const auto& [position, column] : places)
        setColumnPosition(column, std::clamp(position, 1, Cols()));
    return true;
}
