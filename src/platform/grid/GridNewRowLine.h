#pragma once
// The new-row line of a DataGridView: one editor per column, lined up under the table's
// columns, shown while the grid's new row is open. A cell the user typed is handed to the
// grid when the user leaves it (userSetNewRowCell, which raises BeforeUpdate); taking the
// row over is the grid's (CommitNewRow).

#include <QWidget>
#include <functional>
#include <vector>

class DataGrid;
class QKeyEvent;
class QTableView;

class GridNewRowLine : public QWidget {
public:
    GridNewRowLine(DataGrid* grid, QTableView* table, QWidget* parent = nullptr);

    // Returns true when the key press was dealt with (the grid's KeyPress event).
    std::function<bool(QWidget* target, QKeyEvent* event)> keyHook;
    // Enter in the last cell of the line.
    std::function<void()> enterInLastCell;

    // Builds the editors anew when the columns' number or kinds changed; else only lines
    // them up again.
    void syncColumns();
    // Lines the editors up under the table's columns.
    void relayout();
    // Shows the grid's new-row cells; a cell the user is typing keeps its text unless the
    // grid's text changes.
    void syncFromGrid();
    // Forgets what was shown: every editor shows the grid's text (the line opens anew).
    void reset();
    // Asks every drop-down of the line for a fresh list.
    void refillLists();
    // Gives the focus to the editor of a column (creation number); the first shown one
    // when that column has none.
    void focusColumn(int column);
    // Moves the focus from an editor of the line (the focused one when null) to the next
    // shown one; false in the last one.
    bool focusNext(const QWidget* from = nullptr);
    // The editor of a column (creation number), or null.
    QWidget* cellEditor(int column) const;
    // The column (creation number) whose editor is or holds the widget, 0 for none.
    int columnOf(const QWidget* widget) const;
    // Whether the widget is this line or one of its editors.
    bool owns(const QWidget* widget) const;
    // Hands the typed text of a column to the grid when it differs from the grid's and
    // returns the grid's answer (0 stored, 1 old text back, 2 the user goes on typing).
    int finishCell(int column);
    // finishCell for every column; stops at the first answer 2 and puts the focus there.
    int finishAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QString editorText(int column) const;
    void setEditorText(int column, const QString& text);
    std::vector<int> shownColumns() const;  // creation numbers in display order

    DataGrid* m_grid;
    QTableView* m_table;
    std::vector<QWidget*> m_editors;  // by creation number - 1
    std::vector<QString> m_shown;     // the grid's text each editor was last given
    std::vector<int> m_kinds;
    bool m_syncing = false;
};
