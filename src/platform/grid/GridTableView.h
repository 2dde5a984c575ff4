#pragma once
// The table part of a DataGridView. It asks the grid before an editor opens (BeforeEdit),
// keeps an editor open when the grid kept the edit open (BeforeUpdate answer 2), ends the
// grid's edit when an editor closes without a commit, and raises MouseUp.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <functional>

class DataGrid;
class GridTextDelegate;

class GridTableView : public QTableView {
public:
    explicit GridTableView(DataGrid* grid, QWidget* parent = nullptr);
    using QTableView::edit;

    // Returns true when the key press was dealt with (the grid's KeyPress event).
    std::function<bool(QWidget* target, QKeyEvent* event)> keyHook;

    // Opens the editor of a cell whose edit the grid has already started (EditCell).
    bool openStartedEdit(const QModelIndex& index);
    // The view's answer to the delegate's commit: when the grid kept the edit open, the
    // editor is opened again with the text the user typed.
    void afterCommit(const QModelIndex& index, const QString& text);
    // The editor that is open, or null.
    QWidget* currentEditor() const;
    // Commits the open editor and edits the next cell; without an editor, edits the next cell.
    void editNextCell();
    // Scrolls so that the row (from 0) is the first one shown.
    void scrollRowToTop(int row);
    // The row (from 0) shown first, or -1.
    int firstShownRow() const;
    // True while a key press of the table is being handled (the editor it opens gets it too).
    bool handlingKey() const { return m_handlingKey; }
    // True while the view itself asks the grid to start an edit (EditCell).
    bool startingEdit() const { return m_startingEdit; }
    // True while an editor's text is handed to the grid.
    bool committing() const { return m_committing; }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    // At the end of its scroll range the table lines the last row up with its bottom edge,
    // which cuts the first row shown in half; the grid shows its top row whole instead.
    void keepTopRowWhole();
    GridTextDelegate* delegateFor(const QModelIndex& index) const;
    bool isCheckColumn(const QModelIndex& index) const;
    bool openEdit(const QModelIndex& index, EditTrigger trigger, QEvent* event);

    DataGrid* m_grid;
    QPersistentModelIndex m_editIndex;  // the cell whose editor is open
    QPointer<QWidget> m_editor;
    bool m_openingStarted = false;      // opening an edit the grid has started
    bool m_startingEdit = false;
    bool m_committing = false;
    bool m_reopen = false;
    QString m_reopenText;
    bool m_handlingKey = false;
};
