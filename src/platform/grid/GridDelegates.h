#pragma once
// How the cells of a DataGrid are drawn and edited in its view: text cells with a line edit,
// check-box cells ("Wahr"/"Falsch") and drop-down cells whose list the grid's FillDropDown
// event builds at each opening. The delegates only move texts between the editors and the
// model; whether an edit may start or is stored is decided by the grid.

#include <QComboBox>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class DataGrid;
class QKeyEvent;
struct DropDownList;

// A combo box whose list is asked for anew: by refill(), and at every opening of the list
// when fillOnPopup is set. The text shown survives a refill.
class DropDownCombo : public QComboBox {
public:
    using Filler = std::function<void(DropDownList& list)>;
    explicit DropDownCombo(QWidget* parent = nullptr);
    void setFiller(Filler filler, bool fillOnPopup);
    void refill();
    // Sets the text shown; a text not in a fixed list shows no item and reads back as "".
    void setText(const QString& text);
    QString text() const;
    // Whether a fixed (not editable) list shows one of its items.
    bool hasChoice() const;
    void showPopup() override;

private:
    Filler m_filler;
    bool m_fillOnPopup = false;
    int m_popupWidth = 0;  // pixels, 0 = as wide as the box
};

// Text cells. Base of the other delegates: it leaves the selection undrawn while the grid's
// NoHighlight is set, passes the editor's key presses to a hook first (the grid's KeyPress
// event), and reports every commit so that the view can keep an edit the grid kept open.
class GridTextDelegate : public QStyledItemDelegate {
public:
    // Returns true when the key press was dealt with and must not reach the editor.
    using KeyHook = std::function<bool(QWidget* editor, QKeyEvent* event)>;
    using CommitHook = std::function<void(const QModelIndex& index, const QString& text)>;

    explicit GridTextDelegate(DataGrid* grid, QObject* parent = nullptr);
    void setKeyHook(KeyHook hook) { m_keyHook = std::move(hook); }
    void setCommitHook(CommitHook hook) { m_commitHook = std::move(hook); }

    // The editor opened last (null once it is gone).
    QWidget* lastEditor() const { return m_lastEditor; }
    virtual void setEditorText(QWidget* editor, const QString& text) const;
    virtual QString editorText(QWidget* editor) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString cellText(const QModelIndex& index) const;
    // Hands the text to the model (the grid decides whether it is stored) and reports it.
    void commit(QAbstractItemModel* model, const QModelIndex& index, const QString& text) const;
    void remember(QWidget* editor) const { m_lastEditor = editor; }

    DataGrid* m_grid;

private:
    KeyHook m_keyHook;
    CommitHook m_commitHook;
    mutable QPointer<QWidget> m_lastEditor;
};

// Check-box cells: a box ticked for "Wahr", unticked for "Falsch" and "". A click on the box
// or the space key toggles it through the model (CheckStateRole); there is no text editor.
class GridCheckBoxDelegate : public GridTextDelegate {
public:
    using GridTextDelegate::GridTextDelegate;
    // Where the box is drawn in a cell.
    static QRect checkRect(const QStyleOptionViewItem& option);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

// Club-list and course-list cells: a combo box filled by the grid's FillDropDown event
// each time the editor opens.
class GridDropDownDelegate : public GridTextDelegate {
public:
    using GridTextDelegate::GridTextDelegate;
    void setEditorText(QWidget* editor, const QString& text) const override;
    QString editorText(QWidget* editor) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The cell's text, selected as a text cell's is: a key that opens the editor replaces it.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// The filler of a drop-down column: raises the grid's FillDropDown for that column.
DropDownCombo::Filler dropDownFiller(DataGrid* grid, int column);
