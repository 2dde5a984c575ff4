// Small helpers for building the main window's controls: every control gets its name as
// objectName, and an accessible name from its caption or from the label beside it.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

namespace zbuild {

// "txtHauptlauf" and 1 give "txtHauptlauf(1)", the objectName of a member of a control array.
inline QString indexed(const char* name, int index) {
    return QString::fromUtf8(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

inline QLabel* label(QWidget* parent, const QString& text, const QString& name = QString()) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// A label that names another control: buddy for the keyboard, accessible name for readers.
inline QLabel* labelFor(QWidget* parent, const QString& text, QWidget* control) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(control);
    control->setAccessibleName(text);
    return l;
}

inline QLineEdit* lineEdit(QWidget* parent, const QString& name, const QString& text = QString(),
                           const QString& toolTip = QString()) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    if (!toolTip.isEmpty())
        e->setToolTip(toolTip);
    return e;
}

inline QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                           const QString& toolTip = QString()) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    b->setAutoDefault(false);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

inline QCheckBox* check(QWidget* parent, const QString& name, const QString& caption,
                        bool checked, const QString& toolTip = QString()) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setAccessibleName(caption);
    c->setChecked(checked);
    if (!toolTip.isEmpty())
        c->setToolTip(toolTip);
    return c;
}

inline QRadioButton* radio(QWidget* parent, const QString& name, const QString& caption,
                           const QString& toolTip = QString()) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    r->setAccessibleName(caption);
    if (!toolTip.isEmpty())
        r->setToolTip(toolTip);
    return r;
}

inline QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    if (!caption.isEmpty())
        g->setAccessibleName(caption);
    return g;
}

inline QFrame* plainFrame(QWidget* parent, const QString& name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    return f;
}

// An editable combo box that shows "..." until something is chosen; the list is given.
inline QComboBox* choiceCombo(QWidget* parent, const QString& name, const QStringList& items,
                              const QString& text) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setEditText(text);
    return c;
}

} // namespace zbuild
