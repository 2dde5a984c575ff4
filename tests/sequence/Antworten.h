// Dialogs for the sequence tester. Each action says how the message boxes it may raise are
// answered (a part of the prompt and the button) and which file a file dialog gets. A dialog
// no action foresaw is answered the safe way (Cancel, No, OK; an empty text; a cancelled file
// dialog) and recorded, not failed: a later version of the program may ask more, and the
// invariants, not the dialogs, decide whether a sequence went wrong.
#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Antworten : public Dialogs {
public:
    // Answers message boxes whose prompt contains `teil` with `antwort` (when the box offers it).
    void regel(const QString& teil, int antwort) { regeln_.append({teil, antwort}); }
    // The next file dialog chooses this file (with the filter index, -1: keep the request's).
    void datei(const QString& pfad, int filter = -1) { dateien_.append({pfad, filter}); }
    // Forgets the rules and files of the action before; the record stays.
    void neueAktion() {
        regeln_.clear();
        dateien_.clear();
    }

    // Every dialog shown, "Art: Text", and those that no rule answered.
    QStringList gezeigt;
    QStringList unerwartet;

    int MsgBox(const QString& prompt, int style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    int MsgBoxWithCheck(const QString& prompt, int style, const QString& title, const QString& checkText,
                        bool& checked) override;
    FileDialogResult fileDialog(const FileDialogRequest& request) override;

private:
    int antwort(const QString& prompt, int style);
    QList<QPair<QString, int>> regeln_;
    QList<QPair<QString, int>> dateien_;
};
