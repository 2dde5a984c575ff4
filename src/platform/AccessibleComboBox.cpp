/*
 * Gives every QComboBox an accessible interface that reports the entry it shows. The entry serves
 * both as the Value text and as a read-only text interface. The popup list and, for an editable
 * box, the line edit appear as children. The popup's selection is kept on the current item so a
 * reader asking for the selected child hears the shown entry. installAccessibleComboBoxNames
 * registers the factory once.
 */
#include "platform/AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace {

// The list's current item is its selected item, whether the list is open or not: a reader
// asking the list which child is selected hears the entry the box shows.
void aktuellenEintragWählen(QComboBox* box) {
    // A box without a view, selection model or model is left alone.
    QAbstractItemView* liste = box->view();
    if (!liste || !liste->selectionModel() || !box->model())
        return;
    // The index is built in the column and under the root the box itself shows, so it names the
    // same entry as currentIndex.
    const QModelIndex eintrag = box->model()->index(box->currentIndex(), box->modelColumn(), box->rootModelIndex());
    if (eintrag.isValid())
        liste->selectionModel()->select(eintrag, QItemSelectionModel::ClearAndSelect);
    else
        liste->selectionModel()->clearSelection();
}

class AccessibleComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The selection is synced once at creation and again on each current-index change. The
    // connection's context is the box, so it ends with the box.
    explicit AccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
        aktuellenEintragWählen(box);
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] { aktuellenEintragWählen(box); });
    }

    QComboBox* box() const { return static_cast<QComboBox*>(object()); }

    // Only Value is replaced; Name and the other texts come from QAccessibleWidget.
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Value)
            return QAccessibleWidget::text(t);  // Name: accessible name, else the buddy's text
        return shown();
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The entry shown is read as the box's text (AT-SPI has no text value of its own).
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // ---- text: the entry shown, read-only --------------------------------------------------
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Range example for the shown text "Lauf" (4): text(2,-1) gives "uf"; text(5,1) clamps start
    // to 4 and end to 4, giving "".
    QString text(int start, int end) const override {
        const QString t = shown();
        start = qBound(0, start, int(t.size()));
        end = end < 0 ? int(t.size()) : qBound(start, end, int(t.size()));
        return t.mid(start, end - start);
    }
    // No caret, selection, geometry or attributes are reported; the setters do nothing, so the
    // text is read-only.
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // The popup list first, then the line edit of an editable box.
    int childCount() const override { return (box()->view() ? 1 : 0) + (editor() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        if (index == 0 && box()->view())
            return QAccessible::queryAccessibleInterface(box()->view());
        // The editor is looked up at the last index, so its position follows the childCount rule
        // above.
        if (index == childCount() - 1 && editor())
            return QAccessible::queryAccessibleInterface(editor());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        if (!c)
            return -1;
        if (box()->view() && c->object() == box()->view())
            return 0;
        if (editor() && c->object() == editor())
            return childCount() - 1;
        return -1;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // Expanded follows the popup's visibility at the moment of the query.
        s.expanded = box()->view() && box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // Both the show-menu and press actions toggle the popup: a visible popup is hidden, otherwise
    // it is shown.
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (box()->view() && box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // In an editable box the line edit's text is read, which can differ from the current item's
    // text.
    QString shown() const {
        if (box()->isEditable() && box()->lineEdit())
            return box()->lineEdit()->text();
        return box()->currentText();
    }
    QLineEdit* editor() const { return box()->isEditable() ? box()->lineEdit() : nullptr; }
};

// The factory answers only for the class name "QComboBox"; for any other name it returns nullptr,
// leaving the interface to other factories or Qt's defaults.
QAccessibleInterface* comboBoxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox"))
        if (auto* box = qobject_cast<QComboBox*>(object))
            return new AccessibleComboBox(box);
    return nullptr;
}

} // namespace

void installAccessibleComboBoxNames() {
    // The static flag keeps repeated calls from installing the factory a second time.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(comboBoxFactory);
}
