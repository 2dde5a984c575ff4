/*
 * Draws and edits DataGrid cells inside a Qt item view. Each delegate reads a cell through
 * cellText, which turns the view's 0-based index into the grid's 1-based row and column. It writes
 * back through the model's setData, followed by the optional commit hook. Text cells edit in a
 * frameless QLineEdit, and drop-down cells in a DropDownCombo whose items come from the grid's
 * FillDropDown. Check-box cells get no editor and toggle on a click or key.
 */
#include "platform/grid/GridDelegates.h"

#include "platform/EventPump.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridTwips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace {

QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

// ---- DropDownCombo ----------------------------------------------------------------------

DropDownCombo::DropDownCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // NoInsert keeps a typed text that Enter confirms out of the item list.
    setInsertPolicy(QComboBox::NoInsert);
}

void DropDownCombo::setFiller(Filler filler, bool fillOnPopup) {
    m_filler = std::move(filler);
    m_fillOnPopup = fillOnPopup;
}

void DropDownCombo::refill() {
    if (!m_filler) return;
    DropDownList list;
    m_filler(list);
    const QString shown = text();
    // The shown text is read before clearing, and signals are blocked so clearing and refilling
    // announce no index change; setText then restores the text.
    const QSignalBlocker block(this);
    clear();
    addItems(list.items);
    if (isEditable() != list.editable) {
        setEditable(list.editable);
        if (list.editable) setInsertPolicy(QComboBox::NoInsert);
    }
    // A list asking for zero or fewer visible items still shows one.
    setMaxVisibleItems(qMax(1, list.visibleItems));
    // A width of 0 sets the popup's minimum width to 0 in showPopup, leaving the popup at its own
    // width.
    m_popupWidth = list.width > 0 ? gridtwips::toPixels(list.width, font()) : 0;
    setText(shown);
}

void DropDownCombo::setText(const QString& text) {
    // findText gives -1 for a text not in the list, so no item is current; an editable combo still
    // shows the text in its line edit.
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (isEditable()) setEditText(text);
}

QString DropDownCombo::text() const {
    if (isEditable()) return currentText();
    return currentIndex() >= 0 ? currentText() : QString();
}

// False only for a fixed list with no item chosen, which GridDropDownDelegate::setModelData uses
// to keep the old text.
bool DropDownCombo::hasChoice() const { return isEditable() || currentIndex() >= 0; }

void DropDownCombo::showPopup() {
    if (m_fillOnPopup) refill();
    view()->setMinimumWidth(m_popupWidth);
    QComboBox::showPopup();
}

DropDownCombo::Filler dropDownFiller(DataGrid* grid, int column) {
    // The lambda holds the grid pointer and the 1-based column. With no FillDropDown set, the list
    // keeps its defaults: no items, ten visible, editable.
    return [grid, column](DropDownList& list) {
        // A list is filled while its editor opens, often by the first key typed into it.
        const InputOrderScope inOrder;
        if (grid->FillDropDown) grid->FillDropDown(column, list);
    };
}

// ---- GridTextDelegate -------------------------------------------------------------------

GridTextDelegate::GridTextDelegate(DataGrid* grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}

QString GridTextDelegate::cellText(const QModelIndex& index) const {
    const int row = index.row() + 1, column = index.column() + 1;
    // An invalid index, or one beyond the grid's current rows or columns, reads as an empty text.
    if (!index.isValid() || row > m_grid->Rows() || column > m_grid->Cols()) return {};
    return m_grid->Cell(row, column);
}

void GridTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    if (m_grid->NoHighlight()) opt.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, opt, index);
}

QWidget* GridTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setObjectName(QStringLiteral("cellEditor"));
    // The 0-based column is checked against Cols before the 1-based lookup of the caption that
    // names the editor.
    if (index.column() < m_grid->Cols()) edit->setAccessibleName(m_grid->Column(index.column() + 1).caption);
    remember(edit);
    return edit;
}

void GridTextDelegate::setEditorText(QWidget* editor, const QString& text) const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(text);
}

QString GridTextDelegate::editorText(QWidget* editor) const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) return edit->text();
    return {};
}

void GridTextDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    setEditorText(editor, cellText(index));
}

void GridTextDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    commit(model, index, editorText(editor));
}

void GridTextDelegate::commit(QAbstractItemModel* model, const QModelIndex& index, const QString& text) const {
    // The hook runs only after the model has taken the text, with the same index and text.
    model->setData(index, text, Qt::EditRole);
    if (m_commitHook) m_commitHook(index, text);
}

void GridTextDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // A closed editor that loses the focus while it goes must not commit again.
    editor->removeEventFilter(const_cast<GridTextDelegate*>(this));
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool GridTextDelegate::eventFilter(QObject* watched, QEvent* event) {
    // A key in an editor, and the commit that Enter, Tab or a click elsewhere makes, keeps its
    // place before the keys and clicks that follow it.
    std::optional<InputOrderScope> inOrder;
    // The scope lives until this function returns, so it also covers the base filter, which
    // commits on Enter, Tab or focus loss.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut) inOrder.emplace();
    if (event->type() == QEvent::KeyPress && m_keyHook) {
        if (auto* editor = qobject_cast<QWidget*>(watched)) {
            // A key the hook handles is consumed and reaches neither the editor nor the base
            // filter.
            if (m_keyHook(editor, static_cast<QKeyEvent*>(event))) return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

// ---- GridCheckBoxDelegate ---------------------------------------------------------------

QRect GridCheckBoxDelegate::checkRect(const QStyleOptionViewItem& option) {
    QStyle* style = styleOf(option);
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
    // The indicator keeps the style's own size and is centred in the cell rectangle.
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
}

void GridCheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (m_grid->NoHighlight()) opt.state &= ~QStyle::State_Selected;
    // The background and focus of the cell, without its text.
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    QStyle* style = styleOf(option);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, option.widget);

    QStyleOptionViewItem box(opt);
    box.rect = checkRect(option);
    // The focus frame was already drawn with the cell. The tick follows only the cell's text, not
    // the model's check state.
    box.state &= ~(QStyle::State_HasFocus | QStyle::State_On | QStyle::State_Off);
    box.state |= cellText(index) == gridTrueText() ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

QWidget* GridCheckBoxDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const {
    // With no editor, a double click opens nothing, and editorEvent toggles the cell instead.
    return nullptr;
}

bool GridCheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    // Returning false hands the event back to the view, so clicks and keys are ignored on a
    // disabled cell or while the grid's input is off.
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled) || !m_grid->InputEnabled()) return false;
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left click inside the box counts; a click elsewhere in the cell passes on to the
        // view.
        if (mouse->button() != Qt::LeftButton || !checkRect(option).contains(mouse->position().toPoint()))
            return false;
        if (event->type() == QEvent::MouseButtonDblClick) return true;  // no editor for a box
        toggle = true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        break;
    }
    if (!toggle) return false;
    const bool ticked = cellText(index) == gridTrueText();
    // The new state is the opposite of what the text shows. Example: a cell holding gridTrueText()
    // is sent Qt::Unchecked in CheckStateRole.
    model->setData(index, int(ticked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
    return true;
}

// ---- GridDropDownDelegate ---------------------------------------------------------------

QWidget* GridDropDownDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto* combo = new DropDownCombo(parent);
    combo->setObjectName(QStringLiteral("cellDropDown"));
    combo->setFrame(false);
    if (index.column() < m_grid->Cols()) combo->setAccessibleName(m_grid->Column(index.column() + 1).caption);
    // A fresh list at every opening of the editor.
    combo->setFiller(dropDownFiller(m_grid, index.column() + 1), false);
    combo->refill();
    remember(combo);
    return combo;
}

void GridDropDownDelegate::setEditorText(QWidget* editor, const QString& text) const {
    if (auto* combo = dynamic_cast<DropDownCombo*>(editor)) combo->setText(text);
}

QString GridDropDownDelegate::editorText(QWidget* editor) const {
    if (auto* combo = dynamic_cast<DropDownCombo*>(editor)) return combo->text();
    return {};
}

void GridDropDownDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    GridTextDelegate::setEditorData(editor, index);
    // The view selects the text of a line-edit editor when it opens; a combo box is no line
    // edit to it, so without this the typed key would be appended to the old text.
    if (auto* combo = dynamic_cast<DropDownCombo*>(editor))
        if (combo->isEditable() && combo->lineEdit()) combo->lineEdit()->selectAll();
}

void GridDropDownDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* combo = dynamic_cast<DropDownCombo*>(editor);
    // A fixed list that holds no item for the cell's text keeps that text unless one is chosen.
    commit(model, index, combo && !combo->hasChoice() ? cellText(index) : editorText(editor));
}
