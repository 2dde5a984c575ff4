#include "Tastenstoss.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

void taste(QWindow* fenster, int key, const QString& text) {
    using Sys = QWindowSystemInterface;
    Sys::handleKeyEvent<Sys::AsynchronousDelivery>(fenster, QEvent::KeyPress, key, Qt::NoModifier, text);
    Sys::handleKeyEvent<Sys::AsynchronousDelivery>(fenster, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

}  // namespace

void Tastenstoss(QWidget* fenster, const QString& text, Qt::Key abschluss) {
    if (!fenster) return;
    QWindow* fensterHandle = fenster->window()->windowHandle();
    if (!fensterHandle) return;
    for (const QChar c : text) {
        // Qt's key codes of Latin-1 characters are the upper-case code points.
        const char16_t gross = c.toUpper().unicode();
        taste(fensterHandle, gross < 256 ? int(gross) : int(Qt::Key_unknown), QString(c));
    }
    if (abschluss != Qt::Key_unknown) {
        const QString zeichen = abschluss == Qt::Key_Return ? QStringLiteral("\r") : QString();
        taste(fensterHandle, abschluss, zeichen);
    }
    // The queued keys first, as a window system delivers them, before any timer that came due
    // meanwhile; then whatever else is waiting.
    QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents();
}
