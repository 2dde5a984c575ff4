#pragma once
// The widget that shows and edits a DataGrid: the grid's caption, its search line, the table
// with the columns in display order, and the new-row line. Everything it shows comes from
// the grid and every user action goes to the grid; the view keeps no state of its own
// beyond what Qt's widgets need.

#include <QPointer>
#include <QWidget>

class DataGrid;
class GridCheckBoxDelegate;
class GridDropDownDelegate;
class GridNewRowLine;
class GridTableView;
class GridTextDelegate;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableView;

class DataGridView : public QWidget {
    Q_OBJECT
public:
    explicit DataGridView(DataGrid* grid, QWidget* parent = nullptr);
    ~DataGridView() override;

    DataGrid* grid() const { return m_grid; }
    QTableView* table() const;
    QLineEdit* searchLine() const { return m_searchEdit; }
    QWidget* newRowLine() const;
    // The editor of a column (creation number) in the new-row line, or null.
    QWidget* newRowEditor(int column) const;

    // Takes the new-row line over (the grid's CommitNewRow) and returns the grid's answer.
    int commitNewRow();
    // The Tab key as the grid's KeyPress handlers send it: ends the running cell edit and
    // goes on editing the next cell.
    void sendTab();

    // Whether a header click sorts the grid by that column (on by default). A grid whose row
    // order is its data (arrivals in the order they came in) switches it off; the click still
    // raises ColumnClick.
    bool userSortEnabled() const { return m_userSort; }
    void setUserSortEnabled(bool enabled) { m_userSort = enabled; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void syncColumns();
    void syncDisplay();
    void syncCurrentFromGrid();
    void syncSelectionFromGrid();
    void syncNewRow();
    void pushCurrentToGrid();
    void pushSelectionToGrid();
    void afterModelReset();
    void onHeaderClicked(int logical);
    void onSectionResized(int logical, int oldSize, int newSize);
    void onEditRequested(int row, int column);
    void onScrolled();
    void onFocusChanged(QWidget* old, QWidget* now);
    bool onKey(QWidget* target, QKeyEvent* event);
    bool contains(const QWidget* widget) const;

    QPointer<DataGrid> m_grid;  // the grid may be destroyed before its view
    QLabel* m_caption = nullptr;
    QWidget* m_searchBar = nullptr;
    QLabel* m_searchLabel = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    GridTableView* m_table = nullptr;
    GridNewRowLine* m_newRow = nullptr;
    GridTextDelegate* m_textDelegate = nullptr;
    GridCheckBoxDelegate* m_checkDelegate = nullptr;
    GridDropDownDelegate* m_dropDownDelegate = nullptr;
    bool m_syncing = false;      // the view follows the grid: its signals go nowhere
    bool m_rewriting = false;    // a key changed by KeyPress is being delivered
    bool m_newRowWasOpen = false;
    bool m_userSort = true;
    int m_structureChanging = 0; // rows or columns of the model are being changed
    QPointer<QWidget> m_lastNewRowFocus;
};
