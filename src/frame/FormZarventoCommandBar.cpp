/*
 * Keeps one entry per added item, in adding order, beside the tool bar's own actions, so position
 * n (from 1) is entries_[n-1] and separators take positions too. Button and drop-down item clicks
 * go through lambdas that look up the position by key when the click happens. They call
 * ButtonClick or ButtonMenuClick only if that callback is set. Widths are applied as fixed widths,
 * and fitSpacer derives the spacer's width from the bar's own size hint.
 */
#include "frame/FormZarventoCommandBar.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QToolButton>

CommandBar::CommandBar(const QString& name, QWidget* parent) : QToolBar(name, parent) {
    setObjectName(name);
    setAccessibleName(name);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

QToolButton* CommandBar::addButton(const QString& key, const QString& caption,
                                   const QString& toolTip) {
    auto* b = new QToolButton(this);
    b->setObjectName(key);
    b->setText(caption);
    b->setAccessibleName(caption);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    b->setAutoRaise(true);
    Entry e;
    e.key = key;
    e.widget = b;
    e.action = addWidget(b);
    e.action->setObjectName(key + QStringLiteral("_action"));
    entries_.append(e);
    // The position is looked up at click time rather than captured. With a duplicate key it is the
    // position of the first entry with that key.
    connect(b, &QToolButton::clicked, this, [this, key] {
        const int position = Position(key);
        if (ButtonClick)
            ButtonClick(position, key);
    });
    return b;
}

QToolButton* CommandBar::addDropDown(const QString& key, const QString& caption) {
    auto* b = new QToolButton(this);
    b->setObjectName(key);
    b->setText(caption);
    b->setAccessibleName(caption);
    b->setAutoRaise(true);
    b->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(b);
    menu->setObjectName(key + QStringLiteral("_menu"));
    menu->setTitle(caption);
    b->setMenu(menu);
    Entry e;
    e.key = key;
    e.widget = b;
    e.menu = menu;
    e.action = addWidget(b);
    e.action->setObjectName(key + QStringLiteral("_action"));
    entries_.append(e);
    return b;
}

QAction* CommandBar::addMenuItem(const QString& parentKey, const QString& key,
                                 const QString& caption) {
    // Adds nothing and returns nullptr when the parent key is unknown or names a plain button or
    // spacer, since those have no menu.
    const Entry* parent = entry(parentKey);
    if (!parent || !parent->menu)
        return nullptr;
    QAction* a = parent->menu->addAction(caption);
    a->setObjectName(key);
    // The report carries the parent's position, looked up at trigger time, and the item's own key.
    // Item keys are not checked for duplicates, and MenuItem returns the first action with a
    // matching key.
    connect(a, &QAction::triggered, this, [this, parentKey, key] {
        if (ButtonMenuClick)
            ButtonMenuClick(Position(parentKey), key);
    });
    return a;
}

void CommandBar::addSeparatorItem() {
    // A separator entry has an empty key and no widget, which is how IsSeparator tells it apart,
    // yet it still takes a position.
    Entry e;
    e.action = addSeparator();
    entries_.append(e);
}

QWidget* CommandBar::addSpacer(const QString& key, int widthPixels) {
    auto* w = new QWidget(this);
    w->setObjectName(key);
    w->setFixedWidth(widthPixels);
    w->setFocusPolicy(Qt::NoFocus);
    Entry e;
    e.key = key;
    e.widget = w;
    e.action = addWidget(w);
    e.action->setObjectName(key + QStringLiteral("_action"));
    entries_.append(e);
    return w;
}

int CommandBar::Count() const { return static_cast<int>(entries_.size()); }

const CommandBar::Entry* CommandBar::entry(int position) const {
    // Positions below 1 or above Count give nullptr.
    if (position < 1 || position > entries_.size())
        return nullptr;
    return &entries_[position - 1];
}

const CommandBar::Entry* CommandBar::entry(const QString& key) const {
    // An empty key matches nothing, so separators can never be found by key.
    if (key.isEmpty())
        return nullptr;
    for (const Entry& e : entries_)
        if (e.key == key)
            return &e;
    return nullptr;
}

QString CommandBar::Key(int position) const {
    const Entry* e = entry(position);
    return e ? e->key : QString();
}

bool CommandBar::IsSeparator(int position) const {
    const Entry* e = entry(position);
    return e && !e->widget;
}

int CommandBar::Position(const QString& key) const {
    if (key.isEmpty())
        return 0;
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].key == key)
            return i + 1;
    return 0;
}

QWidget* CommandBar::Item(int position) const {
    const Entry* e = entry(position);
    return e ? e->widget : nullptr;
}

QToolButton* CommandBar::Button(const QString& key) const {
    const Entry* e = entry(key);
    return e ? qobject_cast<QToolButton*>(e->widget) : nullptr;
}

QAction* CommandBar::MenuItem(const QString& parentKey, const QString& itemKey) const {
    const Entry* e = entry(parentKey);
    if (!e || !e->menu)
        return nullptr;
    for (QAction* a : e->menu->actions())
        if (a->objectName() == itemKey)
            return a;
    return nullptr;
}

QStringList CommandBar::MenuKeys(const QString& parentKey) const {
    QStringList keys;
    const Entry* e = entry(parentKey);
    if (e && e->menu)
        for (QAction* a : e->menu->actions())
            keys.append(a->objectName());
    return keys;
}

int CommandBar::ButtonLeft(int position) const {
    const Entry* e = entry(position);
    if (!e)
        return 0;
    if (e->widget)
        return e->widget->geometry().left();
    // A separator has no stored widget, so its geometry comes from the widget the bar made for its
    // action, if there is one.
    if (QWidget* w = widgetForAction(e->action))
        return w->geometry().left();
    return 0;
}

int CommandBar::ButtonWidth(int position) const {
    const Entry* e = entry(position);
    if (!e)
        return 0;
    if (e->widget)
        return e->widget->width();
    if (QWidget* w = widgetForAction(e->action))
        return w->width();
    return 0;
}

void CommandBar::setButtonWidth(int position, int widthPixels) {
    const Entry* e = entry(position);
    if (!e || !e->widget)
        return;
    // A negative width is clamped to 0.
    e->widget->setFixedWidth(qMax(0, widthPixels));
    // A widget the bar has hidden in its overflow tells the layout nothing of its new size.
    layout()->invalidate();
}

void CommandBar::fitSpacer(const QString& key) {
    const Entry* e = entry(key);
    // Only a widget that is not a tool button is fitted, so buttons and drop-downs are left
    // unchanged.
    if (!e || !e->widget || qobject_cast<QToolButton*>(e->widget))
        return;
    // The bar's size hint is what all its visible items need side by side, margins and spacing
    // included, without the overflow button; the layout keeps every item on the bar exactly
    // when its width holds that. The spacer's hint is its fixed width.
    layout()->invalidate();
    // Example: a spacer of 100 pixels on a bar 800 wide whose hint is 850 gets 100 + 800 - 850 =
    // 50. If the hint exceeds the width by more than the spacer's width, the result is negative
    // and setButtonWidth clamps it to 0.
    setButtonWidth(Position(key), e->widget->minimumWidth() + width() - sizeHint().width());
}

bool CommandBar::ButtonVisible(const QString& key) const {
    const Entry* e = entry(key);
    // An unknown key reads as not visible.
    return e && e->action->isVisible();
}

void CommandBar::setButtonVisible(const QString& key, bool visible) {
    if (const Entry* e = entry(key))
        e->action->setVisible(visible);
}
