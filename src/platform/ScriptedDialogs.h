// Dialogs for tests and headless runs: answers queued in order, every call recorded, never blocks.
// A dialog that was not expected (queue empty or a different kind) is recorded as a failure and
// gets a safe answer (Cancel, or No when there is no Cancel, Abort for Abort/Retry/Ignore, OK for OkOnly;
// empty text; a cancelled file dialog). So is a queued answer that the box does not offer.
#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ScriptedDialogs : public Dialogs {
public:
    // Called with the description of every unexpected dialog (e.g. a test's ADD_FAILURE).
    using UnexpectedHandler = std::function<void(const QString&)>;

    ScriptedDialogs();
    // The handler every ScriptedDialogs made afterwards starts with (a test main can make any
    // unexpected dialog fail the running test).
    static void setDefaultUnexpectedHandler(UnexpectedHandler handler);
    void setUnexpectedHandler(UnexpectedHandler handler) { handler_ = std::move(handler); }

    enum class Kind { MsgBox, InputBox, MsgBoxWithCheck, FileDialog };

    // What one call asked.
    struct Call {
        Kind kind = Kind::MsgBox;
        QString prompt;
        int style = 0;
        QString title;
        QString defaultText;   // InputBox
        QString checkText;     // MsgBoxWithCheck
        bool checkedIn = false;
        FileDialogRequest file; // FileDialog
    };

    // Queue the answers, in the order the dialogs are expected.
    ScriptedDialogs& expectMsgBox(int answer);
    ScriptedDialogs& expectInputBox(const QString& text);   // empty text = cancelled
    ScriptedDialogs& expectMsgBoxWithCheck(int answer, bool checked);
    ScriptedDialogs& expectFileDialog(const QString& fileName, int filterIndex = -1); // -1: keep the request's index
    ScriptedDialogs& expectFileCancel();

    const QList<Call>& calls() const { return calls_; }
    // The last dialog asked. When none came, that is recorded as a failure (the handler sees it)
    // and a call with an empty kind of answer and the prompt "(kein Dialog erschienen)" is
    // returned, so the caller's checks on it fail instead of reading past an empty list.
    const Call& lastCall();
    QStringList prompts() const;
    // Unexpected dialogs, in order, each with its kind and prompt.
    const QStringList& failures() const { return failures_; }
    // Answers queued but never asked for.
    int pending() const { return int(queue_.size()); }
    void clear();

    int MsgBox(const QString& prompt, int style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    int MsgBoxWithCheck(const QString& prompt, int style, const QString& title, const QString& checkText,
                        bool& checked) override;
    FileDialogResult fileDialog(const FileDialogRequest& request) override;

    static QString kindName(Kind k);
    // The answer an unexpected message box of this style gets.
    static int safeAnswer(int style);

private:
    struct Answer {
        Kind kind;
        int code = 0;
        QString text;
        bool checked = false;
        int filterIndex = -1;
    };
    bool take(Kind kind, const QString& prompt, Answer& out);
    // take() for a message box: the answer must also be one of the buttons the style offers.
    bool takeButton(Kind kind, const QString& prompt, int style, Answer& out);
    void fail(const QString& message);

    QList<Answer> queue_;
    QList<Call> calls_;
    QStringList failures_;
    UnexpectedHandler handler_;
};

// Installs a ScriptedDialogs for its lifetime and restores the previous instance after.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
    ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;

    ScriptedDialogs& operator*() { return dialogs_; }
    ScriptedDialogs* operator->() { return &dialogs_; }
    ScriptedDialogs& get() { return dialogs_; }

private:
    ScriptedDialogs dialogs_;
    Dialogs* previous_ = nullptr;
};
