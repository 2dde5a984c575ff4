// Input as the window system delivers it: every key (or click) of a burst is queued at once,
// before the event loop runs, as a fast typist, a barcode reader or a busy machine leaves them;
// then the loop runs until the queue is empty. Keys sent straight to a widget (QTest::keyClick)
// or posted as QKeyEvents cannot show a key overtaking an earlier one: only input that waits in
// the window system's queue is held back while a handler lets the loop run without user input.
#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace fenstersystem {

using Einreihen = QWindowSystemInterface::AsynchronousDelivery;

struct Taste {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// The key that types a character: Enter, Tab and Backspace by their keys; Qt's key code of a
// Latin-1 letter is its capital's code point; other characters come as the keyboard sends them.
inline Taste tasteFür(QChar c) {
    switch (c.unicode()) {
    case '\r':
    case '\n': return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
    case '\t': return {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")};
    case '\b': return {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")};
    default: break;
    }
    const int key = c.unicode() < 256 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
    return {key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c)};
}

// The window that takes the keys: the top-level window of the widget (its focus widget gets them).
inline QWindow* fensterVon(QWidget* widget) { return widget->window()->windowHandle(); }

// Queues the press and release of every character of the text, none delivered yet.
inline void tastenEinreihen(QWidget* widget, const QString& text) {
    QWindow* fenster = fensterVon(widget);
    for (const QChar c : text) {
        const Taste t = tasteFür(c);
        QWindowSystemInterface::handleKeyEvent<Einreihen>(fenster, QEvent::KeyPress, t.key, t.modifiers, t.text);
        QWindowSystemInterface::handleKeyEvent<Einreihen>(fenster, QEvent::KeyRelease, t.key, t.modifiers, t.text);
    }
}

// Queues a left click (press and release) at a point of the widget, none delivered yet.
inline void klickEinreihen(QWidget* widget, QPoint punkt) {
    QWindow* fenster = fensterVon(widget);
    const QPointF lokal = widget->mapTo(widget->window(), punkt);
    const QPointF global = widget->mapToGlobal(punkt);
    QWindowSystemInterface::handleMouseEvent<Einreihen>(fenster, lokal, global, Qt::LeftButton, Qt::LeftButton,
                                                        QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Einreihen>(fenster, lokal, global, Qt::NoButton, Qt::LeftButton,
                                                        QEvent::MouseButtonRelease);
}

// Hands the queued input over as the X11 platform does: its own event source passes the whole
// queue on, so a handler that lets the event loop run meanwhile could take further input from
// the queue through the loop's other sources (the offscreen platform's one source would not
// recurse and hide that). Then the loop runs for what the input left posted. False when input
// stays queued.
inline bool zustellen() {
    for (int runde = 0; runde < 1000 && QWindowSystemInterface::windowSystemEventsQueued() > 0; ++runde)
        QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents();
    return QWindowSystemInterface::windowSystemEventsQueued() == 0;
}

// Types the text into the focus widget of the widget's window in one burst.
inline bool tippen(QWidget* widget, const QString& text) {
    tastenEinreihen(widget, text);
    return zustellen();
}

// Clicks a point of the widget (its centre by default) as the window system delivers it.
inline bool klicken(QWidget* widget, QPoint punkt = QPoint(-1, -1)) {
    klickEinreihen(widget, punkt == QPoint(-1, -1) ? widget->rect().center() : punkt);
    return zustellen();
}

}  // namespace fenstersystem
