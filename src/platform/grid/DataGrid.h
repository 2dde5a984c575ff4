#pragma once
// The data grid used by every grid of the program (runner grid, first names, global age
// classes, the timing grids). It is the control's whole state and behaviour, without a
// widget: cells, columns, colours, locks, sorting, searching, the current row, the
// selection, the new-row line, the events and the file formats. DataGridView shows it.
//
// Numbering follows the program's convention: rows and columns count from 1, columns by
// creation number, whatever their display position. The Qt model interface
// (rowCount/data/...) counts from 0 as Qt does.

#include "platform/grid/GridColumn.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class DataGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGrid(QObject* parent = nullptr);
    ~DataGrid() override;

    // ---- columns -----------------------------------------------------------------------
    // Appends a column and returns its creation number. A key that exists already (keys
    // ignore case) replaces that column's properties in place, so building the columns
    // twice still gives one column per key. Width in twips (the view converts them with its
    // font: GridTwips.h).
    int AddColumn(const QString& key, const QString& caption, int width = 1000, int alignment = 0,
                  bool visible = true, int kind = GridColumn::Text, int headerAlignment = 0,
                  int reserved = 0, bool numericSort = false);
    int Cols() const;
    // Creation number of a key (case-insensitive), 0 when there is none.
    int ColumnNumber(const QString& key) const;
    // Column by creation number or key; an unknown column throws std::out_of_range.
    const GridColumn& Column(int number) const;
    const GridColumn& Column(const QString& key) const;
    void setColumnCaption(int number, const QString& caption);
    void setColumnWidth(int number, int twips);
    void setColumnVisible(int number, bool visible);
    void setColumnLocked(int number, bool locked);  // ColumnLocked: cells read-only
    void setColumnMode(int number, int mode);       // ColumnMode / ValueType (one property)
    void setColumnHeaderClicked(int number, bool clicked);
    // Display position, from 1; moving a column shifts the others.
    int ColumnPosition(int number) const;
    void setColumnPosition(int number, int position);
    // Creation numbers in display order.
    std::vector<int> DisplayOrder() const;
    // Fits a column's width to its header and cells (font metrics of the application font).
    void FitColumnWidth(int number);

    // ---- rows and cells ---------------------------------------------------------------
    // True: removes rows and columns; false: rows only. Leaves no current row.
    void ClearRows(bool all = false);
    // Cells take the TAB-separated fields in creation order; missing fields stay empty,
    // fields beyond the last column are dropped. position 0 appends, else the row is
    // inserted before that row. Returns the new row's number.
    int AddRow(const QString& tabText = QString(), int position = 0);
    int Rows() const;
    // A hint that the grid will soon hold about this many rows: room is made for them at once,
    // so that filling a very large grid does not move what it holds again and again.
    void ReserveRows(int rows);
    // Reading a cell outside the grid gives the empty text; writing one changes nothing.
    QString Cell(int row, int column) const;
    QString Cell(int row, const QString& key) const;
    // The same text without a copy, for loops over many rows that only read it. The view holds
    // until cells of its column are next written (adding a row writes every column) or rows
    // are removed; writing other columns or sorting leaves it valid.
    QStringView CellRef(int row, int column) const;
    // A hint that the row's cells are read soon; it changes nothing. The cells of a row lie in
    // as many places as there are columns: asked for together, they arrive in the time of one.
    // With texts, their characters too, best for a row hinted once before.
    void PrefetchRow(int row, bool texts = false) const;
    // Setters replace TAB, CR and LF by a blank, so no cell can break a file.
    void setCell(int row, int column, const QString& text);
    void setCell(int row, const QString& key, const QString& text);
    // The cells in creation order joined by TAB.
    QString RowText(int row) const;
    // Text colour &HBBGGRR (0 black), back colour (-1 none).
    int ForeColor(int row) const;
    void setForeColor(int row, int colour);
    int BackColor(int row) const;
    void setBackColor(int row, int colour);
    bool CellLocked(int row, int column) const;
    void setCellLocked(int row, int column, bool locked);
    // A row's identity survives sorting, inserting and deleting other rows.
    quint64 RowId(int row) const;
    int RowOfId(quint64 id) const;  // 0 when the row is gone
    // Removes one row without events (programmatic DeleteRows(n)).
    void DeleteRow(int row);

    // ---- row check boxes ------------------------------------------------------------------
    // A grid may show a check box in every row (the time-file editor's "confirmed" mark). The
    // mark belongs to the record: it follows the row through sorting, inserting and deleting
    // others; a new row is unmarked; no export or grid file writes it. The box is drawn in the
    // first visible column that is not a check-box column; the user ticks it there unless
    // input is disabled or that column is locked. Marks are kept while the boxes are hidden.
    bool RowCheckBoxes() const;
    void setRowCheckBoxes(bool shown);
    bool CheckState(int row) const;  // false outside the grid
    void setCheckState(int row, bool checked);

    // ---- sorting and searching ----------------------------------------------------------
    // Stable ascending sort by a comma-separated list of keys or creation numbers.
    // Per key: empty cells last; check-box columns by their state alone (unticked, empty
    // cells included, then ticked); numeric-sort columns by their leading number; the time
    // columns (zeit, bike_time, run_time, end_time) by seconds, then "ohne", then other
    // text, then empty; other text by a German fold (case-insensitive, ä as a, ß as ss),
    // equal folds by the exact text. Keeps the current row on the same record.
    // Only the ascending order exists; `direction` is taken for the callers' sake. The first
    // key's column gets the sorted-by flag. A sort by the program raises no events.
    void Sort(const QString& keys, int direction = 1);
    // The same sort for orders that must come out alike every time, whatever the order
    // before: rows for which `last` (row from 1) is true come after all others, and rows
    // equal in every key stand in the order in which they were created.
    void SortFixed(const QString& keys, const std::function<bool(int row)>& last = {});
    // A sort the user starts from the view (header click): sets the column's sorted-by
    // flag, sorts by it and raises OrderChange, then AfterSort.
    void userSortByColumn(int column);
    // First row from startRow whose cell equals the text exactly; with a trailing "*" the
    // first row whose cell begins with the text, case-insensitively. 0 when none.
    // The exact form is answered from a per-column index that never goes stale.
    // The trailing "*" alone chooses the form; `exact` is taken for the callers' sake.
    int FindRow(const QString& text, int column, int startRow = 1, bool exact = true) const;
    int FindRow(const QString& text, const QString& key, int startRow = 1, bool exact = true) const;

    // ---- current row, selection, scrolling --------------------------------------------
    // The current row follows its record through sorting, inserting and deleting others.
    // RowChange and RowColChange are raised whenever the current record changes (also to
    // none, e.g. by deleting or clearing); setting it makes that row the only selected one,
    // as a click on the row does.
    int CurrentRow() const;              // 0 = none
    void setCurrentRow(int row);         // a row outside the grid changes nothing; 0 = none
    int CurrentColumn() const;
    void setCurrentColumn(int column);
    int TopRow() const;
    void setTopRow(int row);             // the view scrolls so that this row is first
    void reportTopRow(int row);          // the view tells the first visible row (no signal)
    bool RowSelected(int row) const;
    void setRowSelected(int row, bool selected);
    void clearSelection();
    // Replaces the selection in one step (the view after a mouse or keyboard selection);
    // the current row stays. Rows outside the grid are ignored.
    void setSelection(const std::vector<int>& rows);
    int SelCount() const;
    int SelRow(int k) const;             // k from 0, ascending row order
    // Deletes the selected rows (or, with the current row only, that row): BeforeDelete
    // once (the row, or 0 when several are selected; cancel stops it), then the rows go
    // with DeleteProgress after each (first with 0 done). Returns the number of rows deleted.
    // The selection is empty afterwards; a deleted current row passes to the row that
    // takes its place (or the new last row).
    int DeleteRows();

    // ---- editing ---------------------------------------------------------------------
    // 0 idle, 1 a cell of an existing row is being edited, 2 the new-row line is edited.
    int EditState() const;
    // Starts editing a cell: BeforeEdit may cancel. Returns whether the edit started.
    // The view opens its editor on editRequested.
    // Refused for a locked column or cell and while input is disabled. The row becomes
    // the current row. An open new-row line is taken over first (as on focus loss).
    bool EditCell(int row, int column);
    int EditRow() const;     // the cell being edited, 0 when none
    int EditColumn() const;
    // Ends the running cell edit with the new text: BeforeUpdate answers 0 take (store,
    // AfterUpdate, AfterEdit), 1 reject (old text stays, edit ends), 2 cancel (the edit
    // stays open). Returns the answer.
    int CommitEdit(const QString& newText);
    void CancelEdit();
    // The new-row line: opened with the focus in a column; its cells are set through
    // NewRowCell; it is taken over (BeforeInsert 0 take, 1 discard, 2 keep editing; then
    // the row is appended, becomes the current row and AfterInsert runs) when the grid
    // loses the focus or CommitNewRow is called. Returns the answer. A line whose cells are
    // all empty (nothing typed or put) closes without a row and without BeforeInsert (1).
    void BeginNewRow(const QString& key);
    bool NewRowOpen() const;
    QString NewRowCell(int column) const;
    void setNewRowCell(int column, const QString& text);
    void setNewRowCell(const QString& key, const QString& text);
    int CommitNewRow();
    void DiscardNewRow();
    int NewRowColumn() const;  // the column the new-row line opened with
    // The user typed a cell of the new-row line: BeforeUpdate (row 0) answers 0 store,
    // 1 keep the old text, 2 keep the editor open (text not stored). Returns the answer.
    int userSetNewRowCell(int column, const QString& text);

    // ---- display properties (drawn by the view) -----------------------------------------
    QString Caption() const;
    void setCaption(const QString& caption);
    QString SearchText() const;
    void setSearchText(const QString& text);  // raises SearchChange(search column)
    int SearchColumn() const;
    void setSearchColumn(int column);
    QString SearchCaption() const;
    void setSearchCaption(const QString& caption);
    int HighlightColor() const;
    void setHighlightColor(int colour);
    int SelForeColor() const;
    void setSelForeColor(int colour);
    bool NoHighlight() const;
    void setNoHighlight(bool value);
    int AltRowColor1() const;
    void setAltRowColor1(int colour);
    int AltRowColor2() const;
    void setAltRowColor2(int colour);
    bool InputEnabled() const;
    void setInputEnabled(bool value);
    QString Tag() const;
    void setTag(const QString& tag);

    // Suspends (true) or resumes (false) redrawing; nested calls count. While suspended,
    // changes send no signals and the view keeps seeing the row and column counts of the
    // moment it was suspended; resuming tells the view the changes at once (rows and
    // columns inserted or removed at the end, all cells changed; one reset when the
    // columns were replaced), then the current row, selection and scroll position.
    void LockUpdate(bool lock);
    bool UpdatesLocked() const;
    void Refresh();  // redraws and raises AfterRefresh
    // Fits the display to the view's size. The view lays its columns and scroll bars out by
    // itself whenever its size changes, so this only asks it to redraw (no event).
    void AdjustGrid();
    // The picture collection: pictures by key (adding a key again replaces its picture). No
    // cell shows a picture; the collection keeps what the callers add.
    void addPicture(const QString& key, const QIcon& picture);
    int PictureCount() const;
    QIcon Picture(const QString& key) const;  // a null icon for an unknown key

    // ---- files ------------------------------------------------------------------------
    // kind 1: delimited text (Windows-1252, CR LF after every line, cells joined by the
    // separator, optional caption header line when header is 2); kind 2: spreadsheet
    // (SpreadsheetML 2003 XML with a caption header when header is 2). columns: a
    // comma-separated list of creation numbers or keys, empty for all in creation order.
    // The file is replaced atomically; a failure raises ExportError and returns false.
    bool ExportFile(const QString& path, int kind, const QString& columns = QString(),
                    int header = 0, int arg5 = 1, int arg6 = 0, const QString& arg7 = QString(),
                    const QString& separator = QStringLiteral("\t"));
    // The grid's own file (.zvt): columns with every property, rows with colours, locks
    // and cells. LoadFromFile reads the whole file first and changes nothing when it is
    // not a valid grid file.
    bool SaveToFile(const QString& path) const;
    bool LoadFromFile(const QString& path);
    // HTML table of the visible columns in display order, texts escaped.
    void HtmlPrepare();
    void setHtmlTitle(const QString& title);
    void setHtmlHeading(const QString& heading);
    void setHtmlOptions(int option1, bool option2, bool option3);
    bool HtmlExport(const QString& path);
    // Shows the page HtmlExport wrote last in the desktop's program for HTML files. The
    // arguments are taken for the callers' sake. False (and nothing shown) when no page has
    // been written, or it is gone.
    bool HtmlShow(int mode = 1, bool arg2 = true, bool arg3 = true);
    // Column widths, positions and visibility, kept under the three names given.
    void SaveLayout(const QString& application, const QString& section, const QString& name);
    bool RestoreLayout(const QString& application, const QString& section, const QString& name);
    // Exchanges columns, rows and their properties with another grid (events, display
    // properties and layouts stay); used to load into a scratch grid and swap on success.
    void swapContents(DataGrid& other);

    // ---- events -----------------------------------------------------------------------
    // Each is optional; an unset event does nothing. Answers are written through refs.
    std::function<void(int& answer)> BeforeInsert;
    std::function<void()> AfterInsert;
    std::function<void(int row, int column, bool& cancel)> BeforeEdit;
    std::function<void(int row, int column, const QString& newText, int& answer)> BeforeUpdate;
    std::function<void(int row, int column, const QString& text)> AfterUpdate;
    std::function<void(int row, int column, const QString& text)> AfterEdit;
    std::function<void(int& key)> KeyPress;
    std::function<void(int row, bool& cancel)> BeforeDelete;
    std::function<void(int done, int total)> DeleteProgress;
    std::function<void(int row)> RowChange;
    std::function<void()> RowColChange;
    std::function<void()> AfterRefresh;
    std::function<void()> OrderChange;   // the user sorted by a header click
    std::function<void()> AfterSort;     // after a user sort
    std::function<void()> ScrollTop;
    std::function<void(int column)> SearchChange;
    std::function<void(int row, int column, int button)> MouseUp;
    std::function<void(int row, int code, const QString& text)> ExportError;
    std::function<void(int column)> ColumnClick;
    std::function<void()> Resize;
    // Fills the drop-down list of a club-list or course-list column each time it opens.
    std::function<void(int column, DropDownList& list)> FillDropDown;

    // ---- Qt model interface (rows and columns from 0, columns in creation order) ---------
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // For the view: properties it draws changed, or it is asked to open an editor or scroll.
    void columnsChanged();
    void displayChanged();
    void currentRowChanged(int row);
    void currentColumnChanged(int column);
    void selectionChanged();
    void topRowRequested(int row);
    void editRequested(int row, int column);
    void newRowChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> d;

    void storeCell(int rowIndex, int columnIndex, const QString& text);
    void sortRows(const QString& keys, const std::function<bool(int row)>& last, bool tiesByIdentity);
    void removeRowIndexes(const std::vector<int>& ascending);
    void changeCurrentRecord(quint64 id, bool raiseEvents);
    void cellsChanged(int rowIndex, int firstColumn, int lastColumn);
    void announceView();

    // ---- file side (GridFiles.cpp): HTML report settings and saved layouts ----------------
    struct LayoutColumn {
        int width = 1000;
        int position = 0;
        bool visible = true;
    };
    using LayoutSnapshot = QHash<QString, LayoutColumn>;  // by lower-case column key
    QString htmlTitle_;
    QString htmlHeading_;
    int htmlOption1_ = 0;
    bool htmlOption2_ = false;
    bool htmlOption3_ = false;
    QString htmlShownPath_;  // the page HtmlExport wrote last
    QHash<QString, LayoutSnapshot> layouts_;
};
