// The data grid's files: delimited and spreadsheet exports, its own .zvt file, the HTML
// page and the saved column layouts.
#include "platform/TextFile.h"
#include "platform/grid/DataGrid.h"
#include "support/AufzeichnendeShell.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

// Readable failure messages for Qt's strings.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Failed comparisons of QString or QByteArray print these texts; the bytes are printed as they
// are.
void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }

namespace {

// An unreadable file gives the marker "<missing>", so a comparison with expected contents fails
// visibly.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

// Fatal asserts inside a helper end only the helper; the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Counts ExportError calls and keeps the last call's arguments. row starts at -1 so that a
// reported row 0 can be told apart from no report.
struct ExportErrorLog {
    int calls = 0;
    int row = -1;
    int code = 0;
    QString text;
    // Replaces any handler already set; the lambda captures this, so the log must stay alive as
    // long as the grid can report.
    void attach(DataGrid& grid) {
        grid.ExportError = [this](int r, int c, const QString& t) {
            ++calls;
            row = r;
            code = c;
            text = t;
        };
    }
};

// Everything a grid file must carry, as one text, so a failed comparison shows the difference.
QString dump(const DataGrid& g) {
    // Builds one text per column with every property and its display slot, then one text per row
    // with colours, a lock digit per column and each cell in brackets. The brackets make empty
    // cells and blanks at the ends visible.
    QString s;
    for (int c = 1; c <= g.Cols(); ++c) {
        const GridColumn& col = g.Column(c);
        // The two-string arg fills %2 and %3 in one call.
        s += QStringLiteral("C%1 key=%2 cap=%3 w=%4 al=%5 vis=%6 kind=%7 hal=%8 num=%9")
                 .arg(c)
                 .arg(col.key, col.caption)
                 .arg(col.width)
                 .arg(col.alignment)
                 .arg(col.visible)
                 .arg(col.kind)
                 .arg(col.headerAlignment)
                 .arg(col.numericSort);
        s += QStringLiteral(" locked=%1 mode=%2 pos=%3\n").arg(col.locked).arg(col.mode).arg(g.ColumnPosition(c));
    }
    for (int r = 1; r <= g.Rows(); ++r) {
        s += QStringLiteral("R%1 fore=%2 back=%3 locks=").arg(r).arg(g.ForeColor(r)).arg(g.BackColor(r));
        for (int c = 1; c <= g.Cols(); ++c) s += g.CellLocked(r, c) ? QLatin1Char('1') : QLatin1Char('0');
        for (int c = 1; c <= g.Cols(); ++c) s += QLatin1String(" [") + g.Cell(r, c) + QLatin1Char(']');
        s += QLatin1Char('\n');
    }
    return s;
}

// Three columns with widths 2000, 1500 and 900, and two rows with umlauts, an ampersand and an
// empty cell. TearDown clears the write-failure hook, so a test that stops early leaves no hook
// set for the next one.
class GridFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        grid.AddColumn(QStringLiteral("name"), QStringLiteral("Name"), 2000);
        grid.AddColumn(QStringLiteral("ort"), QStringLiteral("Ort"), 1500, 2);
        grid.AddColumn(QStringLiteral("zeit"), QStringLiteral("Zeit"), 900, 1);
        grid.AddRow(QStringLiteral("Müller\tÄrzte & Co\t0:45:12"));
        grid.AddRow(QStringLiteral("Schmidt\t\t1:02:03"));
    }
    void TearDown() override { textfile::setWriteFailureHook({}); }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    DataGrid grid;
};

// ---- delimited text --------------------------------------------------------------------

TEST_F(GridFilesTest, DelimitedExportWritesWindows1252WithCrLfAfterEveryLine) {
    const QString file = path(QStringLiteral("out.txt"));
    // Kind 1 writes delimited text with the given separator. An empty column list exports every
    // column, and header 0 writes no caption line. ü and Ä come out as single bytes.
    ASSERT_TRUE(grid.ExportFile(file, 1, QString(), 0, 1, 0, QString(), QStringLiteral(";")));
    EXPECT_EQ(readAll(file), QByteArray("M\xFCller;\xC4rzte & Co;0:45:12\r\n"
                                        "Schmidt;;1:02:03\r\n"));
}

// Column lists take numbers or keys, without case and with blanks after commas, in the given
// order. Header 2 writes the captions of the listed columns; header 1, like 0, writes none.
TEST_F(GridFilesTest, DelimitedExportHeaderAndColumnLists) {
    grid.setCell(1, 1, QStringLiteral("Bär"));
    struct Case {
        const char* columns;
        int header;
        QByteArray expected;
    } cases[] = {
        {"", 2, "Name;Ort;Zeit\r\nB\xE4r;\xC4rzte & Co;0:45:12\r\nSchmidt;;1:02:03\r\n"},
        {"", 1, "B\xE4r;\xC4rzte & Co;0:45:12\r\nSchmidt;;1:02:03\r\n"},
        {"3,1", 2, "Zeit;Name\r\n0:45:12;B\xE4r\r\n1:02:03;Schmidt\r\n"},
        {"ZEIT, name", 0, "0:45:12;B\xE4r\r\n1:02:03;Schmidt\r\n"},
        {"2,zeit", 0, "\xC4rzte & Co;0:45:12\r\n;1:02:03\r\n"},
    };
    // Every case writes the same file, and its whole contents are compared, so each export must
    // replace the file completely.
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("list.txt"));
        ASSERT_TRUE(grid.ExportFile(file, 1, QString::fromUtf8(c.columns), c.header, 1, 0, QString(),
                                    QStringLiteral(";")))
            << c.columns;
        EXPECT_EQ(readAll(file), c.expected) << "columns \"" << c.columns << "\" header " << c.header;
    }
}

TEST_F(GridFilesTest, DelimitedExportOfAnEmptyGridWritesOnlyTheHeader) {
    // ClearRows(false) keeps the columns, as the caption line still shows.
    grid.ClearRows(false);
    const QString file = path(QStringLiteral("leer.erg"));
    ASSERT_TRUE(grid.ExportFile(file, 1, QStringLiteral("1,2,3"), 2, 1, 0, QString(), QStringLiteral(";")));
    EXPECT_EQ(readAll(file), QByteArray("Name;Ort;Zeit\r\n"));
}

TEST_F(GridFilesTest, LineBreaksAndTabsPutIntoCellsNeverBreakAnExportedLine) {
    grid.setCell(1, 1, QStringLiteral("zwei\r\nZeilen"));
    grid.setCell(2, 2, QStringLiteral("mit\tTab\nund LF"));
    grid.AddRow(QStringLiteral("a\r\nb\tc"));  // a line break inside an added row's field
    const QString file = path(QStringLiteral("tab.txt"));
    ASSERT_TRUE(grid.ExportFile(file, 1, QString(), 0));
    const QByteArray bytes = readAll(file);
    const QList<QByteArray> lines = bytes.split('\n');
    // Splitting on LF gives one part per row plus an empty part, because every line, the last one
    // too, ends in CR LF.
    ASSERT_EQ(lines.size(), grid.Rows() + 1) << bytes.constData();  // the last split part is empty
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < grid.Rows(); ++i) {
        EXPECT_TRUE(lines[i].endsWith('\r'));
        EXPECT_EQ(lines[i].count('\r'), 1) << lines[i].constData();
        EXPECT_EQ(lines[i].count('\t'), grid.Cols() - 1) << lines[i].constData();
    }
}

// An unknown key, column number 4 and kind 3 each make ExportFile return false and report once,
// and the file is never created.
TEST_F(GridFilesTest, UnknownColumnOrKindIsAnErrorAndWritesNothing) {
    ExportErrorLog log;
    log.attach(grid);
    const QString file = path(QStringLiteral("x.txt"));
    EXPECT_FALSE(grid.ExportFile(file, 1, QStringLiteral("1,gibtsnicht"), 0));
    EXPECT_EQ(log.calls, 1);
    EXPECT_FALSE(log.text.isEmpty());
    EXPECT_FALSE(grid.ExportFile(file, 1, QStringLiteral("4"), 0));
    EXPECT_FALSE(grid.ExportFile(file, 3, QString(), 0));
    EXPECT_EQ(log.calls, 3);
    EXPECT_FALSE(QFile::exists(file));
}

// The hook makes textfile writes to this path fail. Both kinds then return false, keep the old
// bytes and report row 0 with a nonzero code.
TEST_F(GridFilesTest, FailedExportRaisesExportErrorAndKeepsTheOldFile) {
    const QString file = path(QStringLiteral("alt.txt"));
    const QByteArray old("alte Daten\r\n");
    writeAll(file, old);
    ExportErrorLog log;
    log.attach(grid);

    textfile::setWriteFailureHook([&](const QString& p) { return p == file; });
    for (int kind : {1, 2}) {
        EXPECT_FALSE(grid.ExportFile(file, kind, QString(), 2)) << kind;
        EXPECT_EQ(readAll(file), old) << kind;
    }
    EXPECT_EQ(log.calls, 2);
    EXPECT_EQ(log.row, 0);
    EXPECT_NE(log.code, 0);
    EXPECT_FALSE(log.text.isEmpty());
    textfile::setWriteFailureHook({});

    // A target whose folder is a file fails even for root.
    const QString blocker = path(QStringLiteral("ordner"));
    // This third report comes from the blocked folder, not from the hook, which is already
    // cleared.
    writeAll(blocker, "kein Ordner");
    EXPECT_FALSE(grid.ExportFile(blocker + QStringLiteral("/x.txt"), 1, QString(), 0));
    EXPECT_EQ(log.calls, 3);
    EXPECT_EQ(readAll(blocker), QByteArray("kein Ordner"));
}

// ---- spreadsheet -----------------------------------------------------------------------

// The texts of the Data elements row by row; empty cells (<Cell/>) as empty texts.
std::vector<QStringList> spreadsheetRows(const QByteArray& xml, QString* error, QString* encoding) {
    // Each Row starts a list, each Cell adds an empty text, and each Data fills the last cell.
    // Cells outside any Row are skipped. Reader errors go to *error and the declared encoding to
    // *encoding.
    std::vector<QStringList> rows;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartDocument()) *encoding = reader.documentEncoding().toString();
        if (!reader.isStartElement()) continue;
        if (reader.name() == QLatin1String("Row")) rows.emplace_back();
        else if (reader.name() == QLatin1String("Cell") && !rows.empty()) rows.back().append(QString());
        else if (reader.name() == QLatin1String("Data") && !rows.empty() && !rows.back().isEmpty())
            rows.back().last() = reader.readElementText();
    }
    if (reader.hasError()) *error = reader.errorString();
    return rows;
}

// Markup characters must be escaped, letters outside Latin-1 must survive in UTF-8, and the
// control character 0x01 comes back as a blank.
TEST_F(GridFilesTest, SpreadsheetExportIsWellFormedWithHeaderAndEscapedCells) {
    grid.setCell(1, 1, QStringLiteral("<b>\"Tom\" & 'Jerry'</b>"));
    grid.setCell(2, 2, QStringLiteral("Dvořák č ß"));
    grid.setCell(2, 3, QString(QChar(0x01)) + QStringLiteral("x"));  // a control character XML forbids
    const QString file = path(QStringLiteral("liste.xls"));
    // Kind 2 is the spreadsheet export; header 2 makes its first Row the captions.
    ASSERT_TRUE(grid.ExportFile(file, 2, QString(), 2, 1));

    QString error, encoding;
    const auto rows = spreadsheetRows(readAll(file), &error, &encoding);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(encoding.toUpper(), QStringLiteral("UTF-8"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (QStringList{"Name", "Ort", "Zeit"}));
    EXPECT_EQ(rows[1], (QStringList{"<b>\"Tom\" & 'Jerry'</b>", "Ärzte & Co", "0:45:12"}));
    EXPECT_EQ(rows[2], (QStringList{"Schmidt", "Dvořák č ß", " x"}));

    // One listed column with no header gives two rows of one cell each.
    ASSERT_TRUE(grid.ExportFile(file, 2, QStringLiteral("zeit"), 0, 1));
    const auto noHeader = spreadsheetRows(readAll(file), &error, &encoding);
    ASSERT_EQ(noHeader.size(), 2u);
    EXPECT_EQ(noHeader[0], QStringList{"0:45:12"});
}

// ---- own grid file (.zvt) --------------------------------------------------------------

// A grid that uses every column property and every row property with awkward texts.
void fillRich(DataGrid& g) {
    g.ClearRows(true);
    // Five columns that differ in width, alignment, visibility, kind and numeric sort, with a
    // backslash in one caption.
    g.AddColumn(QStringLiteral("checkdruck"), QStringLiteral("Druck"), 400, 2, true, GridColumn::CheckBox, 2, 0, false);
    g.AddColumn(QStringLiteral("startnummer"), QStringLiteral("Start-Nr."), 700, 1, true, GridColumn::Text, 1, 0, true);
    g.AddColumn(QStringLiteral("strecke"), QStringLiteral("Strecke"), 1100, 0, false, GridColumn::CourseList, 0, 0, false);
    g.AddColumn(QStringLiteral("vereinort"), QStringLiteral("Verein\\Ort"), 3000, 0, true, GridColumn::ClubList, 2, 0, false);
    g.AddColumn(QStringLiteral("jahr"), QStringLiteral("Jahrgang"), 0, 2, true, GridColumn::Text, 0, 0, true);
    g.setColumnLocked(2, true);
    g.setColumnMode(5, 2);
    // Column 5 into slot 1 gives 5, 1, 2, 3, 4; then column 3 into slot 5 gives 5, 1, 2, 4, 3.
    g.setColumnPosition(5, 1);
    g.setColumnPosition(3, 5);
    g.AddRow(QStringLiteral("Wahr\t12\t10/m\tSV Nord\t1980"));
    g.AddRow(QString());
    // In C++, "\\t" is a backslash and a t, not a tab. The file must escape the backslash so that
    // it does not load back as a tab.
    g.AddRow(QStringLiteral("Falsch\t7\t\t Backslash \\t und \\\\ \t"));
    g.AddRow(QStringLiteral("\t9001\tLauf č\tÄÖÜäöüß€\t2001 "));
    g.setForeColor(1, 255);
    g.setBackColor(1, 0x80FFFF);
    g.setBackColor(3, 0xF0FFFF);
    g.setForeColor(4, 0x123456);
    g.setCellLocked(1, 3, true);
    g.setCellLocked(4, 1, true);
    g.setCellLocked(4, 5, true);
    // The tab turns into a blank, so the cell reads "mit Tab".
    g.setCell(2, 4, QStringLiteral("mit\tTab"));
}

TEST_F(GridFilesTest, GridFileRoundTripKeepsEveryCellColourLockAndColumnProperty) {
    DataGrid source;
    fillRich(source);
    const QString file = path(QStringLiteral("lauf.zvt"));
    ASSERT_TRUE(source.SaveToFile(file));

    // The target holds other columns and rows, which the load replaces.
    ASSERT_TRUE(grid.LoadFromFile(file));
    EXPECT_EQ(dump(grid), dump(source));
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.Rows(), 4);
    // Key lookup ignores case after loading too.
    EXPECT_EQ(grid.ColumnNumber(QStringLiteral("JAHR")), 5);

    // Saving the loaded grid gives the same file again.
    const QString again = path(QStringLiteral("wieder.zvt"));
    ASSERT_TRUE(grid.SaveToFile(again));
    // Re-saving a loaded grid gives identical bytes, so the same content always produces the same
    // file.
    EXPECT_EQ(readAll(again), readAll(file));
}

TEST_F(GridFilesTest, HandWrittenGridFileWithLfLinesLoads) {
    const QString file = path(QStringLiteral("hand.zvt"));
    // A magic line, a G line with column and row counts, one C line per column, and R lines
    // holding foreground, background, the list of locked columns and the cells. In the C lines,
    // the numeric-sort flag, locked flag, mode and display slot are the sixth to ninth numbers.
    // "\\t" and "\\\\" in the source are the file's escapes for tab and backslash.
    writeAll(file, "#ZarventoGrid 1\n"
                   "G\t2\t1\n"
                   "C\tstartnummer\tStart-Nr.\t700\t1\t1\t1\t0\t1\t0\t0\t2\n"
                   "C\tname\tName\\tVorname\t2000\t0\t1\t1\t0\t0\t1\t2\t1\n"
                   "R\t255\t-1\t2\t12\tMeier\\tHans \\\\ \xC3\xA4\n"
                   "#Ende\n");
    ASSERT_TRUE(grid.LoadFromFile(file));
    ASSERT_EQ(grid.Cols(), 2);
    ASSERT_EQ(grid.Rows(), 1);
    // An escaped tab in a caption loads as a real tab, while in a cell it becomes a blank.
    EXPECT_EQ(grid.Column(2).caption, QStringLiteral("Name\tVorname"));
    EXPECT_TRUE(grid.Column(2).locked);
    EXPECT_EQ(grid.Column(2).mode, 2);
    EXPECT_TRUE(grid.Column(1).numericSort);
    EXPECT_EQ(grid.ColumnPosition(2), 1);
    EXPECT_EQ(grid.ForeColor(1), 255);
    EXPECT_EQ(grid.BackColor(1), -1);
    EXPECT_FALSE(grid.CellLocked(1, 1));
    // The R line's lock list "2" locks only column 2.
    EXPECT_TRUE(grid.CellLocked(1, 2));
    // An escaped TAB inside a cell becomes a blank, as every cell setter does.
    EXPECT_EQ(grid.Cell(1, 2), QStringLiteral("Meier Hans \\ ä"));
}

TEST_F(GridFilesTest, GridFileOfAnEmptyGridLoadsAsEmpty) {
    DataGrid empty;
    const QString file = path(QStringLiteral("leer.zvt"));
    ASSERT_TRUE(empty.SaveToFile(file));
    ASSERT_TRUE(grid.LoadFromFile(file));
    EXPECT_EQ(grid.Cols(), 0);
    EXPECT_EQ(grid.Rows(), 0);
}

TEST_F(GridFilesTest, FailedGridFileSaveReportsFailureAndKeepsTheOldFile) {
    const QString file = path(QStringLiteral("alt.zvt"));
    writeAll(file, "alt");
    textfile::setWriteFailureHook([&](const QString& p) { return p == file; });
    EXPECT_FALSE(grid.SaveToFile(file));
    EXPECT_EQ(readAll(file), QByteArray("alt"));
    textfile::setWriteFailureHook({});
    EXPECT_FALSE(grid.SaveToFile(file + QStringLiteral("/kind.zvt")));
}

TEST_F(GridFilesTest, CorruptGridFileIsRefusedAndLeavesTheGridUnchanged) {
    DataGrid source;
    fillRich(source);
    const QString good = path(QStringLiteral("gut.zvt"));
    ASSERT_TRUE(source.SaveToFile(good));
    const QByteArray bytes = readAll(good);
    // Splitting on LF leaves the CR at the end of each line, so the replacement lines end in "\r"
    // to match.
    const QList<QByteArray> lines = bytes.split('\n');  // lines keep their CR; the last part is empty
    ASSERT_GE(lines.size(), 10);
    auto joined = [](QList<QByteArray> ls) { return ls.join('\n'); };
    auto replaced = [&](int index, const QByteArray& line) {
        QList<QByteArray> ls = lines;
        ls[index] = line;
        return joined(ls);
    };
    const int firstRow = 2 + source.Cols();

    // A fixed seed makes the random bytes the same on every run.
    QByteArray random(4096, '\0');
    QRandomGenerator rng(20261214);
    for (char& b : random) b = char(rng.bounded(256));

    // Each case breaks one rule: a cut, missing or extra line; wrong counts; a bad number, kind,
    // display slot, key clash ignoring case or lock column; a bad escape; invalid UTF-8. The last
    // row line is at size - 3, because "#Ende" and an empty part follow it.
    struct Case {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"empty file", QByteArray()},
        {"random bytes", random},
        {"bad magic", replaced(0, "#KeinGrid 1\r")},
        {"unknown version", replaced(0, "#ZarventoGrid 2\r")},
        {"magic only", lines[0] + '\n'},
        {"cut inside the last row", bytes.left(bytes.indexOf("#Ende") - 6)},
        {"closing line missing", bytes.left(bytes.indexOf("#Ende"))},
        {"last row line missing", [&] { QList<QByteArray> ls = lines; ls.removeAt(ls.size() - 3); return joined(ls); }()},
        {"too many cells", replaced(firstRow, lines[firstRow].chopped(1) + "\tzu viel\r")},
        {"too few cells", replaced(firstRow, "R\t0\t-1\t\tWahr\t12\r")},
        {"row count too large", replaced(1, "G\t5\t5\r")},
        {"column line with a field missing", replaced(2, "C\tcheckdruck\tDruck\t400\t2\t1\t2\t2\t0\t0\t0\r")},
        {"width not a number", replaced(2, "C\tcheckdruck\tDruck\tbreit\t2\t1\t2\t2\t0\t0\t0\t2\r")},
        {"unknown kind", replaced(2, "C\tcheckdruck\tDruck\t400\t2\t1\t7\t2\t0\t0\t0\t2\r")},
        {"position twice", replaced(2, "C\tcheckdruck\tDruck\t400\t2\t1\t2\t2\t0\t0\t0\t1\r")},
        {"duplicate key", replaced(3, "C\tCheckDruck\tDruck\t400\t2\t1\t2\t2\t0\t0\t0\t3\r")},
        {"bad escape", replaced(firstRow, "R\t0\t-1\t\tWahr\t12\t10/m\tSV \\x\t1980\r")},
        {"locked column out of range", replaced(firstRow, "R\t0\t-1\t9\tWahr\t12\t10/m\tSV\t1980\r")},
        {"invalid UTF-8", replaced(firstRow, "R\t0\t-1\t\tWahr\t12\t\xC3\x28\tSV\t1980\r")},
    };
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("kaputt.zvt"));
        writeAll(file, c.content);
        // The grid's dump before the load must equal the dump after it, so a refused file changes
        // nothing at all.
        const QString before = dump(grid);
        EXPECT_FALSE(grid.LoadFromFile(file)) << c.what;
        EXPECT_EQ(dump(grid), before) << c.what;
    }
    EXPECT_FALSE(grid.LoadFromFile(path(QStringLiteral("fehlt.zvt"))));
    // After all refused loads, including the missing file, the fixture's three columns and two
    // rows are still there.
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.Rows(), 2);

    // The unmodified file still loads, so the cases above failed for their fault alone.
    EXPECT_TRUE(grid.LoadFromFile(good));
}

// ---- HTML ------------------------------------------------------------------------------

TEST_F(GridFilesTest, HtmlPageHasVisibleColumnsInDisplayOrderAndEscapedTexts) {
    // The fifth argument false hides the column; neither its caption nor its cells may appear on
    // the page.
    grid.AddColumn(QStringLiteral("geheim"), QStringLiteral("Geheim"), 500, 0, false);
    grid.setCell(1, 4, QStringLiteral("nicht zeigen"));
    grid.setColumnPosition(3, 1);  // Zeit, Name, Ort
    grid.setCell(2, 1, QStringLiteral("<script>alert(\"x\" & 'y')</script>"));
    // HtmlPrepare starts the HTML settings afresh, so title and heading are set after it.
    grid.HtmlPrepare();
    grid.setHtmlTitle(QStringLiteral("Lauf <1>"));
    grid.setHtmlHeading(QStringLiteral("Lauf <1>, Ergebnisliste vom 13.12.2026"));
    // The first number scales column widths in percent, with 0 giving no widths. The first flag
    // writes row colours and the second draws cell borders.
    grid.setHtmlOptions(150, false, true);
    const QString file = path(QStringLiteral("report.htm"));
    ASSERT_TRUE(grid.HtmlExport(file));
    const QString html = QString::fromUtf8(readAll(file));

    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Lauf &lt;1&gt;</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>Lauf &lt;1&gt;, Ergebnisliste vom 13.12.2026</h1>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;alert(&quot;x&quot; &amp; &#39;y&#39;)&lt;/script&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("Ärzte &amp; Co")));
    EXPECT_FALSE(html.contains(QStringLiteral("Geheim")));
    EXPECT_FALSE(html.contains(QStringLiteral("nicht zeigen")));
    const qsizetype zeit = html.indexOf(QStringLiteral(">Zeit</th>"));
    const qsizetype name = html.indexOf(QStringLiteral(">Name</th>"));
    const qsizetype ort = html.indexOf(QStringLiteral(">Ort</th>"));
    ASSERT_GE(zeit, 0);
    EXPECT_LT(zeit, name);
    EXPECT_LT(name, ort);
    // Rows stay in grid order and cells in display order: row 1's time comes before its name,
    // which comes before row 2's time.
    const qsizetype row1 = html.indexOf(QStringLiteral("0:45:12"));
    EXPECT_LT(row1, html.indexOf(QStringLiteral("Müller")));
    EXPECT_LT(html.indexOf(QStringLiteral("Müller")), html.indexOf(QStringLiteral("1:02:03")));
}

// The colour numbers map to CSS with their low byte as red: 255 becomes #ff0000 and 0x80FFFF
// becomes #ffff80. 2000 twips at 150 % is 2000 / 15 × 1.5 = 200 px.
TEST_F(GridFilesTest, HtmlOptionsScaleWidthsColourRowsAndDrawLines) {
    grid.setForeColor(1, 255);        // red text
    grid.setBackColor(2, 0x80FFFF);   // light yellow
    const QString file = path(QStringLiteral("report.htm"));
    grid.HtmlPrepare();
    grid.setHtmlOptions(150, false, true);
    ASSERT_TRUE(grid.HtmlExport(file));
    QString html = QString::fromUtf8(readAll(file));
    EXPECT_TRUE(html.contains(QStringLiteral("<col style=\"width:200px\">")));  // 2000 twips at 150 %
    EXPECT_TRUE(html.contains(QStringLiteral("border: 1px solid")));
    EXPECT_FALSE(html.contains(QStringLiteral("color:#")));

    grid.setHtmlOptions(0, true, false);
    ASSERT_TRUE(grid.HtmlExport(file));
    html = QString::fromUtf8(readAll(file));
    EXPECT_FALSE(html.contains(QStringLiteral("<col ")));
    EXPECT_FALSE(html.contains(QStringLiteral("border: 1px solid")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr style=\"color:#ff0000;\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr style=\"background-color:#ffff80;\">")));
}

// A title set before HtmlPrepare does not reach the page. A failed write reports once and keeps
// the previous page.
TEST_F(GridFilesTest, HtmlPrepareStartsFromEmptySettingsAndAFailedWriteIsReported) {
    grid.setHtmlTitle(QStringLiteral("Alter Titel"));
    grid.HtmlPrepare();
    const QString file = path(QStringLiteral("report.htm"));
    ASSERT_TRUE(grid.HtmlExport(file));
    EXPECT_FALSE(QString::fromUtf8(readAll(file)).contains(QStringLiteral("Alter Titel")));

    ExportErrorLog log;
    log.attach(grid);
    textfile::setWriteFailureHook([&](const QString& p) { return p == file; });
    const QByteArray old = readAll(file);
    EXPECT_FALSE(grid.HtmlExport(file));
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(readAll(file), old);
}

// ---- layouts ---------------------------------------------------------------------------

TEST_F(GridFilesTest, RestoreLayoutBringsBackWidthsPositionsAndVisibility) {
    // RestoreLayout returns false while nothing is saved under that name. SaveLayout keeps widths,
    // display slots and visibility, and restoring brings the dump back exactly.
    const QString before = dump(grid);
    EXPECT_FALSE(grid.RestoreLayout(QStringLiteral("MyApplication"), QStringLiteral("DataGrid"),
                                    QStringLiteral("GridWidth")));
    grid.SaveLayout(QStringLiteral("MyApplication"), QStringLiteral("DataGrid"), QStringLiteral("GridWidth"));

    grid.setColumnWidth(1, 5000);
    grid.setColumnVisible(2, false);
    grid.setColumnPosition(3, 1);
    grid.setColumnWidth(3, 10);
    ASSERT_NE(dump(grid), before);
    // Another name is another layout.
    EXPECT_FALSE(grid.RestoreLayout(QStringLiteral("MyApplication"), QStringLiteral("DataGrid"),
                                    QStringLiteral("Andere")));

    EXPECT_TRUE(grid.RestoreLayout(QStringLiteral("MyApplication"), QStringLiteral("DataGrid"),
                                   QStringLiteral("GridWidth")));
    EXPECT_EQ(dump(grid), before);
    // The layout stays saved and can be restored again.
    grid.setColumnPosition(1, 3);
    EXPECT_TRUE(grid.RestoreLayout(QStringLiteral("MyApplication"), QStringLiteral("DataGrid"),
                                   QStringLiteral("GridWidth")));
    EXPECT_EQ(dump(grid), before);
}

TEST_F(GridFilesTest, LayoutsAreKeptApartFromTheGridFile) {
    // The layout is saved from the fixture's columns, whose keys the loaded grid does not have.
    grid.SaveLayout(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    DataGrid source;
    fillRich(source);
    const QString file = path(QStringLiteral("x.zvt"));
    ASSERT_TRUE(source.SaveToFile(file));
    ASSERT_TRUE(grid.LoadFromFile(file));
    // The saved layout names columns the loaded grid lacks: nothing of them applies.
    const QString loaded = dump(grid);
    // true only says a layout was found; applying it changed nothing.
    EXPECT_TRUE(grid.RestoreLayout(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")));
    EXPECT_EQ(dump(grid), loaded);
}

} // namespace

// HtmlShow opens a page through the installed Shell, which here records what it opens. It returns
// false before any page is written, and for a page that was deleted. A failed export to another
// path does not replace the last written page.
TEST_F(GridFilesTest, HtmlShowOpensTheLastWrittenPageOnly) {
    AufzeichnendeShell shell;
    // install returns the shell that was in place, and it is put back at the end.
    Shell* vorher = Shell::install(&shell);
    EXPECT_FALSE(grid.HtmlShow(1, true, true));  // nothing written yet
    const QString file = path(QStringLiteral("report.htm"));
    grid.HtmlPrepare();
    ASSERT_TRUE(grid.HtmlExport(file));
    EXPECT_TRUE(grid.HtmlShow(1, true, true));
    EXPECT_EQ(shell.geöffnet, QStringList{file});

    // A failed export shows no page, and a page that is gone is not shown either.
    textfile::setWriteFailureHook([](const QString&) { return true; });
    // An empty handler takes the failure report of the export below.
    grid.ExportError = [](int, int, const QString&) {};
    EXPECT_FALSE(grid.HtmlExport(path(QStringLiteral("anders.htm"))));
    textfile::setWriteFailureHook(nullptr);
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(grid.HtmlShow(1, true, true));
    EXPECT_EQ(shell.geöffnet.size(), 1);
    Shell::install(vorher);
}
