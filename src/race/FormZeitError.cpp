/*
 * Builds the modeless error window and the free functions that find, create and show it. The
 * window is a separate top-level window owned by the main window, with a text box and two buttons.
 * Closing it marks it unloaded and schedules its deletion. Until that deletion,
 * FehlerfensterGeladen passes over it, so FehlerfensterLaden creates a fresh window with an empty
 * box. FehlerfensterZeigen fills the box from G().Fehlermeldungen only when asked to, then shows
 * the window and brings it forward.
 */
#include "race/FormZeitError.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Qt::Window makes the widget its own top-level window, while the owner still parents it and
// deletes it with itself.
FormZeitError::FormZeitError(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("FormZeitError"));
    setWindowTitle(QStringLiteral("Fehlermanager"));
    setAccessibleName(QStringLiteral("Fehlermanager"));

    txtFehlermanager = new QPlainTextEdit(this);
    txtFehlermanager->setObjectName(QStringLiteral("txtFehlermanager"));
    txtFehlermanager->setAccessibleName(QStringLiteral("Fehlermeldungen"));
    // With no wrapping, each problem stays on one line, and the horizontal bar, which is always
    // shown, scrolls long lines.
    txtFehlermanager->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtFehlermanager->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtFehlermanager->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Command1 = new QPushButton(QStringLiteral("weiter"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Fehlermeldungen löschen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* knöpfe = new QHBoxLayout;
    knöpfe->addWidget(Command2);
    knöpfe->addStretch(1);
    knöpfe->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtFehlermanager, 1);
    layout->addLayout(knöpfe);

    setTabOrder(txtFehlermanager, Command1);
    setTabOrder(Command1, Command2);
    resize(640, 360);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void FormZeitError::Command1_Click() {
    close();
}

void FormZeitError::Command2_Click() {
    txtFehlermanager->clear();
    // Clearing the shared list as well as the box means a later FehlerfensterZeigen with text does
    // not bring the old messages back.
    G().Fehlermeldungen.clear();
}

void FormZeitError::closeEvent(QCloseEvent* event) {
    // The flag is needed because deleteLater only deletes the window once control returns to the
    // event loop. Until then findChildren still returns it, and FehlerfensterGeladen must skip it.
    entladen_ = true;
    event->accept();
    hide();
    deleteLater();
}

FormZeitError* FehlerfensterGeladen(FormZarvento& f) {
    // Only direct children of the main window are searched, and the first one that is not unloaded
    // is returned.
    for (FormZeitError* w : f.findChildren<FormZeitError*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->entladen())
            return w;
    return nullptr;
}

FormZeitError& FehlerfensterLaden(FormZarvento& f) {
    if (FormZeitError* w = FehlerfensterGeladen(f))
        return *w;
    return *new FormZeitError(&f);
}

void FehlerfensterZeigen(FormZarvento& f, bool mitText) {
    FormZeitError& w = FehlerfensterLaden(f);
    if (mitText)
        w.txtFehlermanager->setPlainText(QString(G().Fehlermeldungen).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    w.show();
    w.raise();
    w.activateWindow();
}

void FehlermanagerAnzeigen(FormZarvento& f) {
    FehlerfensterZeigen(f, false);
}
