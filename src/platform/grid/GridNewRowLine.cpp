/*
 * Keeps one editor per grid column under the table's header sections and syncs it both ways with
 * the grid's new-row cells. The editor is a check box, a drop-down for club and course lists, or a
 * line edit. m_shown holds the grid text each editor was last given, so syncFromGrid overwrites
 * only cells whose grid text changed, and finishCell hands typed text to userSetNewRowCell and
 * applies its answer. While m_syncing is set, signals raised by the code's own text changes or
 * list refills are not taken as user edits. Key presses reach eventFilter through filters
 * installed on every editor.
 */
#include "platform/grid/GridNewRowLine.h"

#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridDelegates.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

GridNewRowLine::GridNewRowLine(DataGrid* grid, QTableView* table, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_table(table) {
    setObjectName(QStringLiteral("newRowLine"));
    setAccessibleName(QStringLiteral("Neue Zeile"));
    // The line takes the height a plain line edit asks for, so every editor kind gets the same row
    // height.
    QLineEdit probe;
    setFixedHeight(probe.sizeHint().height());
}

void GridNewRowLine::syncColumns() {
    std::vector<int> kinds;
    for (int c = 1; c <= m_grid->Cols(); ++c) kinds.push_back(m_grid->Column(c).kind);
    // Comparing the kinds catches both a changed count and a changed kind; with equal kinds the
    // old editors, and the text typed into them, stay.
    if (kinds != m_kinds) {
        m_kinds = kinds;
        build();
    }
    // Captions, tool tips and the enabled state are refreshed on every call, even when nothing was
    // rebuilt.
    for (int c = 1; c <= m_grid->Cols(); ++c) {
        QWidget* editor = m_editors[size_t(c - 1)];
        const GridColumn& column = m_grid->Column(c);
        editor->setAccessibleName(column.caption);
        editor->setToolTip(column.caption);
        editor->setEnabled(m_grid->InputEnabled() && !column.locked);
    }
    relayout();
}

void GridNewRowLine::build() {
    for (QWidget* editor : m_editors) delete editor;
    m_editors.clear();
    // After a rebuild every editor counts as having been shown an empty text, so the next
    // syncFromGrid fills in each non-empty grid cell.
    m_shown.assign(size_t(m_grid->Cols()), QString());
    for (int c = 1; c <= m_grid->Cols(); ++c) {
        const GridColumn& column = m_grid->Column(c);
        QWidget* editor = nullptr;
        if (column.kind == GridColumn::CheckBox) {
            auto* box = new QCheckBox(this);
            // A click is a finished edit of the cell.
            connect(box, &QCheckBox::clicked, this, [this, c] { finishCell(c); });
            editor = box;
        } else if (column.kind == GridColumn::ClubList || column.kind == GridColumn::CourseList) {
            auto* combo = new DropDownCombo(this);
            combo->setFiller(dropDownFiller(m_grid, c), true);
            // Choosing an entry finishes the cell; typed text is handed over on leaving it.
            connect(combo, &QComboBox::activated, this, [this, c] { finishCell(c); });
            editor = combo;
        } else {
            editor = new QLineEdit(this);
        }
        editor->setObjectName(QStringLiteral("newRowCell_") + column.key);
        editor->installEventFilter(this);
        m_editors.push_back(editor);
    }
}

QString GridNewRowLine::editorText(int column) const {
    QWidget* editor = cellEditor(column);
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) return edit->text();
    if (auto* box = qobject_cast<QCheckBox*>(editor)) return box->isChecked() ? gridTrueText() : gridFalseText();
    if (auto* combo = dynamic_cast<DropDownCombo*>(editor)) return combo->text();
    return {};
}

void GridNewRowLine::setEditorText(int column, const QString& text) {
    QWidget* editor = cellEditor(column);
    m_syncing = true;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        if (edit->text() != text) edit->setText(text);
    } else if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        box->setChecked(text == gridTrueText());
    } else if (auto* combo = dynamic_cast<DropDownCombo*>(editor)) {
        if (combo->text() != text) combo->setText(text);
    }
    m_syncing = false;
}

int GridNewRowLine::finishCell(int column) {
    // Returns 0 with nothing handed over while the code sets texts itself, when the grid has no
    // open new row, or for a column without an editor.
    if (m_syncing || !m_grid->NewRowOpen() || !cellEditor(column)) return 0;
    const QString text = editorText(column);
    const QString stored = m_grid->NewRowCell(column);
    // An unticked box and an empty cell are the same to the user.
    const bool box = m_kinds[size_t(column - 1)] == GridColumn::CheckBox;
    // For example, an unticked box reads as gridFalseText while the grid holds an empty string;
    // both mean unticked, so the grid is not asked.
    if (text == stored || (box && text == gridFalseText() && stored.isEmpty())) return 0;
    const int answer = m_grid->userSetNewRowCell(column, text);
    // With answer 2 neither m_shown nor the editor changes, and the typed text stays for the user
    // to go on with.
    if (answer == 1) {
        // The old text comes back.
        m_shown[size_t(column - 1)] = m_grid->NewRowCell(column);
        setEditorText(column, m_shown[size_t(column - 1)]);
    } else if (answer == 0) {
        // The grid's stored text is recorded rather than the typed one, because the grid may have
        // stored something else.
        m_shown[size_t(column - 1)] = m_grid->NewRowCell(column);
    }
    return answer;
}

int GridNewRowLine::finishAll() {
    for (int c = 1; c <= int(m_editors.size()); ++c) {
        // Cells after the first answer 2 are not handed over.
        if (finishCell(c) == 2) {
            m_editors[size_t(c - 1)]->setFocus(Qt::OtherFocusReason);
            return 2;
        }
    }
    return 0;
}

std::vector<int> GridNewRowLine::shownColumns() const {
    std::vector<int> shown;
    const QHeaderView* header = m_table->horizontalHeader();
    // Visual positions run left to right, so the result follows display order even after columns
    // were moved.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && size_t(logical) < m_editors.size() && !header->isSectionHidden(logical))
            shown.push_back(logical + 1);
    }
    return shown;
}

void GridNewRowLine::relayout() {
    const QHeaderView* header = m_table->horizontalHeader();
    // The line sits under the table with the same left edge: the cells start where the
    // table's viewport starts.
    const int origin = m_table->viewport()->geometry().x();
    for (size_t i = 0; i < m_editors.size(); ++i) {
        QWidget* editor = m_editors[i];
        const int logical = int(i);
        // An editor's index is its logical section, its creation number minus one; an editor
        // without a section, or with a hidden one, is hidden.
        if (logical >= header->count() || header->isSectionHidden(logical)) {
            editor->hide();
            continue;
        }
        // sectionViewportPosition is relative to the viewport, so adding the viewport's x puts the
        // editor under its column in this line's coordinates.
        editor->setGeometry(origin + header->sectionViewportPosition(logical), 0, header->sectionSize(logical), height());
        editor->show();
    }
    // Tab moves through the line in display order.
    const std::vector<int> shown = shownColumns();
    for (size_t i = 1; i < shown.size(); ++i)
        setTabOrder(m_editors[size_t(shown[i - 1] - 1)], m_editors[size_t(shown[i] - 1)]);
}

void GridNewRowLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void GridNewRowLine::syncFromGrid() {
    for (int c = 1; c <= int(m_editors.size()); ++c) {
        const QString text = m_grid->NewRowCell(c);
        // An unchanged grid text is skipped, so an editor the user is typing in keeps its text.
        if (text == m_shown[size_t(c - 1)]) continue;
        m_shown[size_t(c - 1)] = text;
        setEditorText(c, text);
    }
}

// Unlike syncFromGrid, every editor is overwritten, even when it holds unsent typing.
void GridNewRowLine::reset() {
    for (int c = 1; c <= int(m_editors.size()); ++c) {
        m_shown[size_t(c - 1)] = m_grid->NewRowCell(c);
        setEditorText(c, m_shown[size_t(c - 1)]);
    }
}

void GridNewRowLine::refillLists() {
    m_syncing = true;
    for (QWidget* editor : m_editors)
        if (auto* combo = dynamic_cast<DropDownCombo*>(editor)) combo->refill();
    m_syncing = false;
}

QWidget* GridNewRowLine::cellEditor(int column) const {
    return column >= 1 && size_t(column) <= m_editors.size() ? m_editors[size_t(column - 1)] : nullptr;
}

int GridNewRowLine::columnOf(const QWidget* widget) const {
    for (size_t i = 0; i < m_editors.size(); ++i)
        if (widget && (m_editors[i] == widget || m_editors[i]->isAncestorOf(widget))) return int(i) + 1;
    return 0;
}

void GridNewRowLine::focusColumn(int column) {
    QWidget* editor = cellEditor(column);
    // A missing column or one whose editor is hidden falls back to the first shown column; with
    // none shown, the focus stays where it is.
    if (!editor || !editor->isVisibleTo(this)) {
        const std::vector<int> shown = shownColumns();
        editor = shown.empty() ? nullptr : cellEditor(shown.front());
    }
    if (editor) editor->setFocus(Qt::OtherFocusReason);
}

bool GridNewRowLine::focusNext(const QWidget* from) {
    const std::vector<int> shown = shownColumns();
    const int column = columnOf(from ? from : focusWidget());
    // The loop stops before the last shown column, so from there, or from a widget outside the
    // line, the result is false.
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] == column) {
            m_editors[size_t(shown[i + 1] - 1)]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool GridNewRowLine::owns(const QWidget* widget) const {
    return widget && (widget == this || isAncestorOf(widget));
}

bool GridNewRowLine::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const InputOrderScope inOrder;  // the keys typed after this one wait for it
    auto* key = static_cast<QKeyEvent*>(event);
    auto* target = qobject_cast<QWidget*>(watched);
    // The hook sees every key press first; when it returns true the editor never gets the key.
    if (keyHook && target && keyHook(target, key)) return true;
    // Keys other than Enter go on to the editor unchanged.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Enter finishes the cell and moves on to the next one; in the last one it takes the
    // row over.
    const int column = columnOf(target);
    // Enter is swallowed even when the grid keeps the user in the cell (answer 2), so the focus
    // does not move.
    if (column == 0 || finishCell(column) == 2) return true;
    // enterInLastCell runs only when there is no next shown column.
    if (!focusNext(target) && enterInLastCell) enterInLastCell();
    return true;
}
