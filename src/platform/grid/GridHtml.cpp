// The grid as an HTML page: the visible columns in display order, one table row per grid
// row, every text escaped. UTF-8, declared in the page.
//
// The three options: option 1 scales the grid's column widths into the page's column widths,
// in percent (0 or less leaves the widths to the browser); option 2 draws every row in its
// own text and back colour; option 3 draws the lines between the cells.
#include "platform/grid/DataGrid.h"

#include "platform/Shell.h"
#include "platform/TextFile.h"
#include "platform/grid/GridMarkup.h"

#include <QFileInfo>

namespace {

constexpr int kHtmlWriteFailed = 3;  // the same code as a failed export

QString cssColour(int colour) {
    // &HBBGGRR as the program stores colours.
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'));
}

// A plain colour value (not a system colour, not "none").
bool isPlainColour(int colour) { return colour >= 0 && colour <= 0xFFFFFF; }

QLatin1String alignStyle(int alignment) {
    switch (alignment) {
    case 1: return QLatin1String(" style=\"text-align:right\"");
    case 2: return QLatin1String(" style=\"text-align:center\"");
    default: return QLatin1String("");
    }
}

} // namespace

void DataGrid::HtmlPrepare() {
    // Every page starts from the same settings; nothing of the last page carries over.
    htmlTitle_.clear();
    htmlHeading_.clear();
    htmlOption1_ = 0;
    htmlOption2_ = false;
    htmlOption3_ = false;
}

void DataGrid::setHtmlTitle(const QString& title) { htmlTitle_ = title; }

void DataGrid::setHtmlHeading(const QString& heading) { htmlHeading_ = heading; }

void DataGrid::setHtmlOptions(int option1, bool option2, bool option3) {
    htmlOption1_ = option1;
    htmlOption2_ = option2;
    htmlOption3_ = option3;
}

bool DataGrid::HtmlExport(const QString& path) {
    std::vector<int> columns;
    for (int c : DisplayOrder())
        if (Column(c).visible) columns.push_back(c);

    QString h;
    h.reserve(qsizetype(Rows() + 1) * qsizetype(columns.size() + 1) * 32 + 1024);
    h += QLatin1String("<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>");
    gridmarkup::appendEscaped(h, htmlTitle_);
    h += QLatin1String("</title>\r\n<style>\r\n");
    h += QLatin1String("body { font-family: sans-serif; }\r\ntable { border-collapse: collapse; }\r\nth, td { padding: 2px 6px; vertical-align: top; }\r\n"
                       "th { text-align: left; }\r\n");
    if (htmlOption3_) h += QLatin1String("th, td { border: 1px solid #808080; }\r\n");
    h += QLatin1String("</style>\r\n</head>\r\n<body>\r\n<h1>");
    gridmarkup::appendEscaped(h, htmlHeading_);
    h += QLatin1String("</h1>\r\n<table>\r\n");
    if (htmlOption1_ > 0) {
        h += QLatin1String("<colgroup>");
        for (int c : columns) {
            // Twips to pixels (15 a pixel), scaled.
            const qint64 px = qint64(Column(c).width) * htmlOption1_ / 1500;
            h += QStringLiteral("<col style=\"width:%1px\">").arg(px);
        }
        h += QLatin1String("</colgroup>\r\n");
    }
    h += QLatin1String("<thead>\r\n<tr>");
    for (int c : columns) {
        h += QLatin1String("<th");
        h += alignStyle(Column(c).headerAlignment);
        h += QLatin1Char('>');
        gridmarkup::appendEscaped(h, Column(c).caption);
        h += QLatin1String("</th>");
    }
    h += QLatin1String("</tr>\r\n</thead>\r\n<tbody>\r\n");
    for (int r = 1; r <= Rows(); ++r) {
        h += QLatin1String("<tr");
        if (htmlOption2_) {
            QString style;
            if (isPlainColour(ForeColor(r)) && ForeColor(r) != 0) style += QLatin1String("color:") + cssColour(ForeColor(r)) + QLatin1Char(';');
            if (isPlainColour(BackColor(r))) style += QLatin1String("background-color:") + cssColour(BackColor(r)) + QLatin1Char(';');
            if (!style.isEmpty()) h += QLatin1String(" style=\"") + style + QLatin1Char('"');
        }
        h += QLatin1Char('>');
        for (int c : columns) {
            h += QLatin1String("<td");
            h += alignStyle(Column(c).alignment);
            h += QLatin1Char('>');
            gridmarkup::appendEscaped(h, CellRef(r, c));
            h += QLatin1String("</td>");
        }
        h += QLatin1String("</tr>\r\n");
    }
    h += QLatin1String("</tbody>\r\n</table>\r\n</body>\r\n</html>\r\n");

    QString error;
    if (!textfile::writeBytes(path, h.toUtf8(), &error)) {
        if (ExportError) ExportError(0, kHtmlWriteFailed, error);
        return false;
    }
    htmlShownPath_ = path;
    return true;
}

bool DataGrid::HtmlShow(int, bool, bool) {
    if (htmlShownPath_.isEmpty() || !QFileInfo(htmlShownPath_).isFile()) return false;
    Shell::instance().openDocument(htmlShownPath_);
    return true;
}
