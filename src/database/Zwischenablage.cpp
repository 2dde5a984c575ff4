/*
 * A timer, started and stopped by the checkbox, looks at the clipboard. Each tick stores the
 * trimmed text in the global state. Only when that text differs from the last one taken does it go
 * into the name search box and become the new last text.
 */
#include "database/Zwischenablage.h"

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/TextUtil.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

std::optional<QString> NeuerZwischenablageText(const QString& zwischenablage, const QString& zuletzt) {
    const QString text = BlanksEntfernt(zwischenablage);
    if (text == zuletzt)
        return std::nullopt;
    return text;
}

void chkClipboard_Click(FormZarvento& f) {
    if (f.chkClipboard->isChecked())
        f.TimerZwischenablage->start();
    else
        f.TimerZwischenablage->stop();
}

void TimerZwischenablage_Timer(FormZarvento& f) {
    const QClipboard* ablage = QGuiApplication::clipboard();
    // No text on the clipboard (a picture, a file) reads as the empty text.
    G().ZwischenablageText = BlanksEntfernt(ablage ? ablage->text(QClipboard::Clipboard) : QString());
    // Copying the same text again starts no new search until some other text has been taken in
    // between.
    if (const std::optional<QString> neu = NeuerZwischenablageText(G().ZwischenablageText, G().ZwischenablageZuletzt)) {
        f.txtSucheName->setText(*neu);
        G().ZwischenablageZuletzt = *neu;
    }
}

void verbindeZwischenablage(FormZarvento& f) {
    FormZarvento* w = &f;
    // The window is the context of both connections, so they end when it is destroyed.
    QObject::connect(f.chkClipboard, &QCheckBox::toggled, &f, [w] { chkClipboard_Click(*w); });
    QObject::connect(f.TimerZwischenablage, &QTimer::timeout, &f, [w] { TimerZwischenablage_Timer(*w); });
}
