// Typing as the window system delivers it to a fast typist or a barcode reader: every key event
// of a text is queued at once, then the event loop runs. Keys posted straight to a widget would
// skip the window system's queue, and with it the very reordering a handler that runs the event
// loop can cause.
#pragma once

#include <QString>
#include <Qt>

class QWidget;

// Queues a press and a release for every character of `text`, then `abschluss` (Qt::Key_unknown:
// none), in the window of `fenster`, delivers them and runs the event loop once. The keys go
// where that window's focus is.
void Tastenstoss(QWidget* fenster, const QString& text, Qt::Key abschluss = Qt::Key_unknown);
