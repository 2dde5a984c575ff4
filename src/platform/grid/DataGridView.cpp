#include "platform/grid/DataGridView.h"

#include "platform/EventPump.h"
#include "platform/WinColour.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridDelegates.h"
#include "platform/grid/GridNewRowLine.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/GridTwips.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The key code the grid's KeyPress event speaks of: the character typed (13 Enter, 9 Tab,
// 27 Escape, 8 Backspace); 0 for keys that type nothing (arrows, F2, Delete).
int keyCodeOf(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty()) return 0;
    const int code = text.at(0).unicode();
    return code == 0 || code == 127 ? 0 : code;
}

// A key press that types the given key code.
QKeyEvent keyEventFor(int code) {
    switch (code) {
    case 13: return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    case 9: return QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    case 27: return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    case 8: return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
    default: break;
    }
    const QChar c(code);
    return QKeyEvent(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

} // namespace

DataGridView::DataGridView(DataGrid* grid, QWidget* parent) : QWidget(parent), m_grid(grid) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("captionLabel"));
    layout->addWidget(m_caption);

    m_searchBar = new QWidget(this);
    m_searchBar->setObjectName(QStringLiteral("searchBar"));
    auto* searchLayout = new QHBoxLayout(m_searchBar);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    m_searchLabel = new QLabel(m_searchBar);
    m_searchLabel->setObjectName(QStringLiteral("searchLabel"));
    m_searchEdit = new QLineEdit(m_searchBar);
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    m_searchLabel->setBuddy(m_searchEdit);
    searchLayout->addWidget(m_searchLabel);
    searchLayout->addWidget(m_searchEdit, 1);
    layout->addWidget(m_searchBar);

    m_table = new GridTableView(grid, this);
    layout->addWidget(m_table, 1);
    m_newRow = new GridNewRowLine(grid, m_table, this);
    m_newRow->hide();
    layout->addWidget(m_newRow);

    // Structure changes of the model move the view's current index and selection on their
    // own; those moves must not reach the grid. The flag goes up before the view and its
    // selection model react (connected before them) and down after they did (connected
    // after them); then the view takes the grid's current row and selection again.
    auto structureBegins = [this] { ++m_structureChanging; };
    auto structureEnds = [this] {
        if (m_structureChanging > 0) --m_structureChanging;
        if (m_structureChanging == 0) {
            syncCurrentFromGrid();
            syncSelectionFromGrid();
        }
    };
    connect(grid, &QAbstractItemModel::rowsAboutToBeRemoved, this, structureBegins);
    connect(grid, &QAbstractItemModel::rowsAboutToBeInserted, this, structureBegins);
    connect(grid, &QAbstractItemModel::rowsAboutToBeMoved, this, structureBegins);
    connect(grid, &QAbstractItemModel::columnsAboutToBeRemoved, this, structureBegins);
    connect(grid, &QAbstractItemModel::columnsAboutToBeInserted, this, structureBegins);
    connect(grid, &QAbstractItemModel::layoutAboutToBeChanged, this, structureBegins);
    connect(grid, &QAbstractItemModel::modelAboutToBeReset, this, structureBegins);

    m_table->setModel(grid);

    connect(grid, &QAbstractItemModel::rowsRemoved, this, structureEnds);
    connect(grid, &QAbstractItemModel::rowsInserted, this, structureEnds);
    connect(grid, &QAbstractItemModel::rowsMoved, this, structureEnds);
    connect(grid, &QAbstractItemModel::layoutChanged, this, structureEnds);
    connect(grid, &QAbstractItemModel::columnsRemoved, this, [this, structureEnds] { structureEnds(); syncColumns(); });
    connect(grid, &QAbstractItemModel::columnsInserted, this, [this, structureEnds] { structureEnds(); syncColumns(); });
    connect(grid, &QAbstractItemModel::modelReset, this, [this] {
        if (m_structureChanging > 0) --m_structureChanging;
        afterModelReset();
    });

    m_textDelegate = new GridTextDelegate(grid, this);
    m_checkDelegate = new GridCheckBoxDelegate(grid, this);
    m_dropDownDelegate = new GridDropDownDelegate(grid, this);
    for (GridTextDelegate* delegate : {m_textDelegate, static_cast<GridTextDelegate*>(m_checkDelegate),
                                       static_cast<GridTextDelegate*>(m_dropDownDelegate)}) {
        delegate->setKeyHook([this](QWidget* editor, QKeyEvent* event) {
            // A key that the table hands on to the editor it opens was raised already.
            return m_table->handlingKey() ? false : onKey(editor, event);
        });
        delegate->setCommitHook([this](const QModelIndex& index, const QString& text) { m_table->afterCommit(index, text); });
    }
    m_table->setItemDelegate(m_textDelegate);
    m_table->keyHook = [this](QWidget* target, QKeyEvent* event) { return onKey(target, event); };
    m_newRow->keyHook = [this](QWidget* target, QKeyEvent* event) { return onKey(target, event); };
    m_newRow->enterInLastCell = [this] { commitNewRow(); };

    connect(grid, &DataGrid::columnsChanged, this, &DataGridView::syncColumns);
    connect(grid, &DataGrid::displayChanged, this, &DataGridView::syncDisplay);
    connect(grid, &DataGrid::currentRowChanged, this, &DataGridView::syncCurrentFromGrid);
    connect(grid, &DataGrid::currentColumnChanged, this, &DataGridView::syncCurrentFromGrid);
    connect(grid, &DataGrid::selectionChanged, this, &DataGridView::syncSelectionFromGrid);
    connect(grid, &DataGrid::topRowRequested, this, [this](int row) {
        if (m_syncing) return;
        m_syncing = true;
        m_table->scrollRowToTop(row - 1);
        m_syncing = false;
    });
    connect(grid, &DataGrid::editRequested, this, &DataGridView::onEditRequested);
    connect(grid, &DataGrid::newRowChanged, this, &DataGridView::syncNewRow);

    QItemSelectionModel* selection = m_table->selectionModel();
    connect(selection, &QItemSelectionModel::currentChanged, this, &DataGridView::pushCurrentToGrid);
    connect(selection, &QItemSelectionModel::selectionChanged, this, &DataGridView::pushSelectionToGrid);

    QHeaderView* header = m_table->horizontalHeader();
    connect(header, &QHeaderView::sectionClicked, this, &DataGridView::onHeaderClicked);
    connect(header, &QHeaderView::sectionResized, this, &DataGridView::onSectionResized);
    connect(header, &QHeaderView::sectionMoved, m_newRow, &GridNewRowLine::relayout);
    connect(header, &QHeaderView::geometriesChanged, m_newRow, &GridNewRowLine::relayout);
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_newRow, &GridNewRowLine::relayout);
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, &DataGridView::onScrolled);

    connect(m_searchEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const InputOrderScope inOrder;  // SearchChange handlers run with each key
        m_grid->setSearchText(text);
    });
    connect(qApp, &QApplication::focusChanged, this, &DataGridView::onFocusChanged);
    // The table is named after the grid's caption, or after the grid itself (Grid1, ...).
    connect(this, &QObject::objectNameChanged, this, &DataGridView::syncDisplay);

    syncColumns();
    syncDisplay();
    syncCurrentFromGrid();
    syncSelectionFromGrid();
    syncNewRow();
}

DataGridView::~DataGridView() {
    // An editor still open must not commit into a table that is being destroyed; the
    // grid, which may outlive the view, ends the edit.
    for (QObject* delegate : {static_cast<QObject*>(m_textDelegate), static_cast<QObject*>(m_checkDelegate),
                              static_cast<QObject*>(m_dropDownDelegate)})
        delegate->blockSignals(true);
    disconnect(qApp, nullptr, this, nullptr);
    if (!m_grid) return;
    disconnect(m_grid, nullptr, this, nullptr);
    if (m_grid->EditState() == 1) m_grid->CancelEdit();
}

QTableView* DataGridView::table() const { return m_table; }
QWidget* DataGridView::newRowLine() const { return m_newRow; }
QWidget* DataGridView::newRowEditor(int column) const { return m_newRow->cellEditor(column); }

bool DataGridView::contains(const QWidget* widget) const {
    return widget && (widget == this || isAncestorOf(widget));
}

// ---- columns and display properties -------------------------------------------------------

void DataGridView::syncColumns() {
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    QHeaderView* header = m_table->horizontalHeader();
    const int columns = qMin(m_grid->Cols(), header->count());
    const std::vector<int> order = m_grid->DisplayOrder();
    for (int visual = 0; visual < int(order.size()); ++visual) {
        const int logical = order[size_t(visual)] - 1;
        if (logical < 0 || logical >= columns || visual >= header->count()) continue;
        const int from = header->visualIndex(logical);
        if (from != visual) header->moveSection(from, visual);
    }
    const double twipsPerPixel = gridtwips::twipsPerPixel(m_table->font());
    for (int logical = 0; logical < columns; ++logical) {
        const GridColumn& column = m_grid->Column(logical + 1);
        header->setSectionHidden(logical, !column.visible);
        // The width in twips for this font, and never narrower than the caption needs: a cut
        // caption cannot be read. The grid keeps its own width.
        const int pixels = int(std::lround(column.width / twipsPerPixel));
        if (column.visible) header->resizeSection(logical, qMax(pixels, header->sectionSizeHint(logical)));
        QAbstractItemDelegate* delegate = nullptr;
        if (column.kind == GridColumn::CheckBox) delegate = m_checkDelegate;
        else if (column.kind == GridColumn::ClubList || column.kind == GridColumn::CourseList) delegate = m_dropDownDelegate;
        if (m_table->itemDelegateForColumn(logical) != delegate) m_table->setItemDelegateForColumn(logical, delegate);
    }
    m_newRow->syncColumns();
    m_syncing = wasSyncing;
}

void DataGridView::syncDisplay() {
    const QString caption = m_grid->Caption();
    m_caption->setText(caption);
    m_caption->setAccessibleName(caption);
    m_caption->setVisible(!caption.isEmpty());
    // A grid is found by the name of its control; its caption changes with the data.
    m_table->setAccessibleName(objectName());
    m_table->setAccessibleDescription(caption);

    const QString searchCaption = m_grid->SearchCaption();
    m_searchLabel->setText(searchCaption);
    m_searchEdit->setAccessibleName(searchCaption.trimmed().isEmpty()
                                        ? QStringLiteral("Suche ") + objectName()
                                        : searchCaption.trimmed());
    m_searchBar->setVisible(!searchCaption.isEmpty());
    if (m_searchEdit->text() != m_grid->SearchText()) m_searchEdit->setText(m_grid->SearchText());

    // Selected rows: back colour HighlightColor, text colour SelForeColor, whether or not
    // the table has the focus.
    QPalette palette = QApplication::palette(m_table);
    const QColor highlight = wincolour::toQColor(m_grid->HighlightColor());
    const QColor selectedText = wincolour::toQColor(m_grid->SelForeColor());
    if (highlight.isValid()) palette.setColor(QPalette::Highlight, highlight);
    if (selectedText.isValid()) palette.setColor(QPalette::HighlightedText, selectedText);
    // NoHighlight: selected rows look like the others (the delegates draw them unselected).
    if (m_grid->NoHighlight()) palette.setBrush(QPalette::Highlight, palette.brush(QPalette::Base));
    m_table->setPalette(palette);

    m_newRow->syncColumns();
    m_table->viewport()->update();
}

void DataGridView::afterModelReset() {
    syncColumns();
    syncCurrentFromGrid();
    syncSelectionFromGrid();
    if (m_grid->TopRow() > 1) {
        m_syncing = true;
        m_table->scrollRowToTop(m_grid->TopRow() - 1);
        m_syncing = false;
    }
    syncNewRow();
}

void DataGridView::onSectionResized(int logical, int, int newSize) {
    m_newRow->relayout();
    if (m_syncing || logical >= m_grid->Cols() || newSize <= 0) return;
    // A width the user dragged becomes the column's width, so layouts keep it.
    m_syncing = true;
    m_grid->setColumnWidth(logical + 1, gridtwips::toTwips(newSize, m_table->font()));
    m_syncing = false;
}

void DataGridView::onHeaderClicked(int logical) {
    if (logical < 0 || logical >= m_grid->Cols()) return;
    if (m_grid->ColumnClick) m_grid->ColumnClick(logical + 1);
    if (m_userSort) m_grid->userSortByColumn(logical + 1);
}

// ---- current row, selection, top row ------------------------------------------------------

void DataGridView::syncCurrentFromGrid() {
    if (m_syncing || m_structureChanging) return;
    m_syncing = true;
    QItemSelectionModel* selection = m_table->selectionModel();
    const int row = m_grid->CurrentRow();
    if (row >= 1 && row <= m_grid->rowCount()) {
        int column = m_grid->CurrentColumn() - 1;
        if (column < 0 || column >= m_grid->columnCount()) column = selection->currentIndex().column();
        if (column < 0) column = qMax(0, m_table->horizontalHeader()->logicalIndexAt(0));
        const QModelIndex index = m_grid->index(row - 1, column);
        if (selection->currentIndex() != index) selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        if (!m_grid->UpdatesLocked()) m_table->scrollTo(index);
    } else if (selection->currentIndex().isValid()) {
        selection->clearCurrentIndex();
    }
    m_syncing = false;
}

void DataGridView::syncSelectionFromGrid() {
    if (m_syncing || m_structureChanging) return;
    m_syncing = true;
    QItemSelection wanted;
    const int rows = m_grid->rowCount(), lastColumn = m_grid->columnCount() - 1;
    if (lastColumn >= 0) {
        int first = -1, last = -1;
        auto flush = [&] {
            if (first >= 0) wanted.select(m_grid->index(first, 0), m_grid->index(last, lastColumn));
        };
        const int count = m_grid->SelCount();
        for (int k = 0; k < count; ++k) {
            const int row = m_grid->SelRow(k) - 1;
            if (row < 0 || row >= rows) continue;
            if (first >= 0 && row == last + 1) {
                last = row;
                continue;
            }
            flush();
            first = last = row;
        }
        flush();
    }
    QItemSelectionModel* selection = m_table->selectionModel();
    if (selection->selection() != wanted) selection->select(wanted, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

void DataGridView::pushCurrentToGrid() {
    if (m_syncing || m_structureChanging) return;
    m_syncing = true;
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    if (current.isValid()) {
        if (m_grid->CurrentColumn() != current.column() + 1) m_grid->setCurrentColumn(current.column() + 1);
        if (m_grid->CurrentRow() != current.row() + 1) m_grid->setCurrentRow(current.row() + 1);
    }
    m_syncing = false;
    // The grid may have changed its selection with the row; the view's stands.
    pushSelectionToGrid();
}

void DataGridView::pushSelectionToGrid() {
    if (m_syncing || m_structureChanging) return;
    m_syncing = true;
    std::vector<int> rows;
    for (const QItemSelectionRange& range : m_table->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row + 1);
    m_grid->setSelection(rows);
    m_syncing = false;
}

void DataGridView::onScrolled() {
    if (m_syncing || m_structureChanging || m_grid->UpdatesLocked()) return;
    const int top = m_table->firstShownRow();
    if (top < 0 || top + 1 == m_grid->TopRow()) return;
    m_grid->reportTopRow(top + 1);
}

// ---- editing ------------------------------------------------------------------------------

void DataGridView::onEditRequested(int row, int column) {
    // An edit the table asked for opens there, with the key that started it; an edit kept
    // open by its commit is opened again by the table.
    if (m_table->startingEdit() || m_table->committing()) return;
    const QModelIndex index = m_grid->index(row - 1, column - 1);
    if (index.isValid()) {
        m_syncing = true;
        m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_syncing = false;
        m_table->scrollTo(index);
        m_table->setFocus(Qt::OtherFocusReason);
    }
    m_table->openStartedEdit(index);
}

bool DataGridView::onKey(QWidget* target, QKeyEvent* event) {
    if (m_rewriting || !m_grid->KeyPress) return false;
    const int code = keyCodeOf(event);
    if (code == 0) return false;
    const QPointer<QWidget> receiver(target);
    int key = code;
    m_grid->KeyPress(key);
    if (key == code) return false;
    // The handler swallowed the key (0) or put another one in its place.
    if (key != 0 && receiver) {
        QKeyEvent replacement = keyEventFor(key);
        m_rewriting = true;
        QCoreApplication::sendEvent(receiver, &replacement);
        m_rewriting = false;
    }
    return true;
}

void DataGridView::sendTab() {
    if (m_newRow->isVisible() && m_newRow->owns(QApplication::focusWidget())) {
        m_newRow->focusNext();
        return;
    }
    m_table->editNextCell();
}

// ---- new-row line -------------------------------------------------------------------------

void DataGridView::syncNewRow() {
    const bool open = m_grid->NewRowOpen();
    if (open && !m_newRowWasOpen) {
        m_newRowWasOpen = true;
        m_newRow->syncColumns();
        m_newRow->refillLists();
        m_newRow->show();
        m_newRow->relayout();
        m_newRow->reset();
        m_newRow->focusColumn(m_grid->NewRowColumn());
        return;
    }
    if (open) {
        m_newRow->syncFromGrid();
        return;
    }
    if (m_newRowWasOpen) {
        m_newRowWasOpen = false;
        const bool hadFocus = m_newRow->owns(QApplication::focusWidget());
        m_newRow->hide();
        if (hadFocus) m_table->setFocus(Qt::OtherFocusReason);
    }
}

int DataGridView::commitNewRow() {
    if (!m_grid->NewRowOpen()) return 0;
    // The cells typed last go to the grid first; one the user must go on typing keeps the row.
    if (m_newRow->finishAll() == 2) return 2;
    const int answer = m_grid->CommitNewRow();
    // Answer 2: the user goes on typing the new row.
    if (m_grid->NewRowOpen() && m_lastNewRowFocus) m_lastNewRowFocus->setFocus(Qt::OtherFocusReason);
    return answer;
}

void DataGridView::onFocusChanged(QWidget* old, QWidget* now) {
    if (m_newRow->owns(now)) m_lastNewRowFocus = now;
    if (!m_grid->NewRowOpen() || !old || !now) return;
    // The focus moves while a click or a key is being delivered: the rest of it (the release
    // of the click elsewhere) must not be handled before it while the row is taken over.
    const InputOrderScope inOrder;
    // Leaving a cell of the line finishes it; answer 2 keeps the user in it.
    const int left = m_newRow->columnOf(old);
    if (left != 0 && left != m_newRow->columnOf(now) && now->window() == window()) {
        if (m_newRow->finishCell(left) == 2) {
            old->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!contains(old) || contains(now)) return;
    // Popups, message boxes and other windows do not take the row over.
    if (now->window() != window() || now->window()->windowType() == Qt::Popup) return;
    commitNewRow();
}

// ---- events -------------------------------------------------------------------------------

void DataGridView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Column widths in pixels follow the font.
    if (event->type() == QEvent::FontChange) syncColumns();
}

void DataGridView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_grid->Resize) m_grid->Resize();
}
