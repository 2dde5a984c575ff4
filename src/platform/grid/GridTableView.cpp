#include "platform/grid/GridTableView.h"

#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridDelegates.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

GridTableView::GridTableView(DataGrid* grid, QWidget* parent) : QTableView(parent), m_grid(grid) {
    setObjectName(QStringLiteral("table"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSortingEnabled(false);
    setTabKeyNavigation(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    // Narrow columns (a check box, a row number) keep the width the grid gives them.
    horizontalHeader()->setMinimumSectionSize(4);
}

GridTextDelegate* GridTableView::delegateFor(const QModelIndex& index) const {
    return dynamic_cast<GridTextDelegate*>(itemDelegateForIndex(index));
}

bool GridTableView::isCheckColumn(const QModelIndex& index) const {
    return index.column() < m_grid->Cols() && m_grid->Column(index.column() + 1).kind == GridColumn::CheckBox;
}

bool GridTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (m_openingStarted) return QTableView::edit(index, trigger, event);
    // Clicks and keys that open no editor (a check box's click among them) go their usual way.
    const bool opens = index.isValid() && (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (!opens) return QTableView::edit(index, trigger, event);
    if (!m_grid->InputEnabled()) return false;
    if (isCheckColumn(index) || !(model()->flags(index) & Qt::ItemIsEditable))
        return QTableView::edit(index, trigger, event);
    if (m_editor && m_editIndex == index) return true;

    // The grid decides whether the edit starts (BeforeEdit may refuse it).
    m_startingEdit = true;
    const bool started = m_grid->EditCell(index.row() + 1, index.column() + 1);
    m_startingEdit = false;
    if (!started) return false;
    return openEdit(index, trigger, event);
}

bool GridTableView::openEdit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    m_reopen = false;
    m_openingStarted = true;
    const bool opened = QTableView::edit(index, trigger, event);
    m_openingStarted = false;
    GridTextDelegate* delegate = delegateFor(index);
    if (opened && delegate && delegate->lastEditor()) {
        m_editIndex = index;
        m_editor = delegate->lastEditor();
        return true;
    }
    if (m_grid->EditState() == 1) m_grid->CancelEdit();
    return false;
}

bool GridTableView::openStartedEdit(const QModelIndex& index) {
    if (!index.isValid()) {
        if (m_grid->EditState() == 1) m_grid->CancelEdit();
        return false;
    }
    return openEdit(index, AllEditTriggers, nullptr);
}

void GridTableView::afterCommit(const QModelIndex&, const QString& text) {
    // The grid still edits the cell: BeforeUpdate answered "cancel", so the editor stays.
    if (m_grid->EditState() == 1) {
        m_reopen = true;
        m_reopenText = text;
    }
}

QWidget* GridTableView::currentEditor() const { return m_editor; }

void GridTableView::commitData(QWidget* editor) {
    // Only the editor this view opened last is open; others are on their way out.
    if (m_committing || !editor || editor != m_editor) return;
    m_committing = true;
    QTableView::commitData(editor);
    m_committing = false;
}

void GridTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // A close asked for while the commit is still running (its question took the focus)
    // is left to the caller of the commit, which closes the editor afterwards.
    if (m_committing || !editor || editor != m_editor) return;
    m_editor = nullptr;
    if (m_reopen) {
        m_reopen = false;
        const QPersistentModelIndex index = m_editIndex;
        const QString text = m_reopenText;
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (openStartedEdit(index)) {
            if (GridTextDelegate* delegate = delegateFor(index)) delegate->setEditorText(m_editor, text);
        }
        return;
    }
    // Closed without a commit (Escape): the grid's edit ends as well.
    if (m_grid->EditState() == 1) m_grid->CancelEdit();
    QTableView::closeEditor(editor, hint);
}

void GridTableView::editNextCell() {
    if (QWidget* editor = currentEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::EditNextItem);
        return;
    }
    const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
    if (!next.isValid()) return;
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    edit(next);
}

void GridTableView::scrollRowToTop(int row) {
    if (!model() || row < 0 || row >= model()->rowCount()) return;
    executeDelayedItemsLayout();
    updateGeometries();
    const int visual = verticalHeader()->visualIndex(row);
    if (verticalScrollMode() == ScrollPerItem)
        verticalScrollBar()->setValue(visual);
    else
        verticalScrollBar()->setValue(verticalHeader()->sectionPosition(row));
}

int GridTableView::firstShownRow() const { return rowAt(0); }

void GridTableView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    keepTopRowWhole();
}

void GridTableView::updateGeometries() {
    QTableView::updateGeometries();
    keepTopRowWhole();
}

void GridTableView::keepTopRowWhole() {
    if (verticalScrollMode() != ScrollPerItem) return;
    QHeaderView* rows = verticalHeader();
    const QScrollBar* bar = verticalScrollBar();
    if (bar->value() <= 0 || bar->value() != bar->maximum()) return;
    const int before = rows->offset();
    rows->setOffsetToSectionPosition(bar->value());
    if (rows->offset() == before) return;
    // The rows below the last one stay empty: the range ends where the last row shows whole.
    viewport()->update();
    updateEditorGeometries();
}

void GridTableView::keyPressEvent(QKeyEvent* event) {
    // The key may open an editor (filling its list), commit a cell or move the current row:
    // the handlers of all that must not let the keys typed after this one in first.
    const InputOrderScope inOrder;
    if (keyHook && keyHook(this, event)) {
        event->accept();
        return;
    }
    m_handlingKey = true;
    QTableView::keyPressEvent(event);
    m_handlingKey = false;
}

void GridTableView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y()), column = columnAt(pos.x());
    const Qt::MouseButton pressed = event->button();
    QTableView::mouseReleaseEvent(event);
    const int button = pressed == Qt::LeftButton ? 1 : pressed == Qt::RightButton ? 2 : pressed == Qt::MiddleButton ? 4 : 0;
    // The column is the creation number: the model's columns are in creation order.
    if (button && m_grid->MouseUp) m_grid->MouseUp(row + 1, column >= 0 ? column + 1 : 0, button);
}
