// A tool bar whose items are addressed by position (from 1, separators included) and by key,
// as the main window's two bars are: plain buttons, drop-down buttons with keyed items,
// separators and a keyed spacer of adjustable pixel width. Clicks are reported with the
// position and the key; an item of a drop-down with the parent's position and its own key.
#pragma once

#include <QString>
#include <QToolBar>
#include <QVector>
#include <functional>

class QAction;
class QMenu;
class QToolButton;

class CommandBar : public QToolBar {
public:
    explicit CommandBar(const QString& name, QWidget* parent = nullptr);

    // Building, left to right; each call takes the next position.
    QToolButton* addButton(const QString& key, const QString& caption,
                           const QString& toolTip = QString());
    QToolButton* addDropDown(const QString& key, const QString& caption);
    QAction* addMenuItem(const QString& parentKey, const QString& key, const QString& caption);
    void addSeparatorItem();
    QWidget* addSpacer(const QString& key, int widthPixels = 0);

    // Reading by position (1 to Count) and by key. An unknown position or key gives an empty
    // key, position 0 or nullptr. Keys compare exactly (case-sensitive).
    int Count() const;
    QString Key(int position) const;
    bool IsSeparator(int position) const;
    int Position(const QString& key) const;
    QWidget* Item(int position) const;          // button, spacer; nullptr for a separator
    QToolButton* Button(const QString& key) const;  // nullptr for the spacer
    QAction* MenuItem(const QString& parentKey, const QString& itemKey) const;
    QStringList MenuKeys(const QString& parentKey) const;

    // Left edge within the bar and width, in pixels.
    int ButtonLeft(int position) const;
    int ButtonWidth(int position) const;
    void setButtonWidth(int position, int widthPixels);

    // Makes the spacer `key` as wide as leaves every visible item on the bar, none in the
    // overflow ("»"), with the items after the spacer at the bar's right end; 0 when even that
    // does not fit. Measured from the bar's own layout (its width, margins and spacing, each
    // item's size hint), so it holds for any style and also while an item sits in the overflow,
    // where its own geometry is stale.
    void fitSpacer(const QString& key);

    // A tool bar shows or hides its widgets through their actions, so visibility goes here.
    bool ButtonVisible(const QString& key) const;
    void setButtonVisible(const QString& key, bool visible);

    // Click reports: plain button (position, key); drop-down item (parent position, item key).
    std::function<void(int position, const QString& key)> ButtonClick;
    std::function<void(int parentPosition, const QString& itemKey)> ButtonMenuClick;

private:
    struct Entry {
        QString key;
        QAction* action = nullptr;  // the bar's action for the item (also for separators)
        QWidget* widget = nullptr;  // button or spacer; nullptr for a separator
        QMenu* menu = nullptr;      // drop-down list
    };
    const Entry* entry(int position) const;
    const Entry* entry(const QString& key) const;
    QVector<Entry> entries_;
};
