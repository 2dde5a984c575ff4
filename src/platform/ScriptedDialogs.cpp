/*
 * Stands in for the Dialogs interface in tests: tests queue answers with the expect methods, and
 * each dialog call records itself in calls_ and takes the next queued answer if its kind matches.
 * An empty queue, a wrong kind, or a button the style does not offer is logged, recorded as a
 * failure and passed to the handler. The call then returns the style's cautious answer or an empty
 * result. ScopedScriptedDialogs installs one as the process-wide Dialogs and restores the previous
 * one on destruction.
 */
#include "platform/ScriptedDialogs.h"

#include <QDebug>

namespace {
// Each instance copies this handler at construction, so changing it later does not reach instances
// that already exist.
ScriptedDialogs::UnexpectedHandler& defaultHandler() {
    static ScriptedDialogs::UnexpectedHandler handler;
    return handler;
}

// The answers a message box of this style offers.
QList<int> offered(int style) {
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::OkCancel: return {MsgAnswer::OK, MsgAnswer::Cancel};
    case MsgStyle::AbortRetryIgnore: return {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    case MsgStyle::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgStyle::YesNo: return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgStyle::RetryCancel: return {MsgAnswer::Retry, MsgAnswer::Cancel};
    default: return {MsgAnswer::OK};
    }
}
}  // namespace

ScriptedDialogs::ScriptedDialogs() : handler_(defaultHandler()) {}

void ScriptedDialogs::setDefaultUnexpectedHandler(UnexpectedHandler handler) { defaultHandler() = std::move(handler); }

ScriptedDialogs& ScriptedDialogs::expectMsgBox(int answer) {
    // A filterIndex of -1 means none was scripted; fileDialog then keeps the request's index.
    queue_.append({Kind::MsgBox, answer, {}, false, -1});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInputBox(const QString& text) {
    queue_.append({Kind::InputBox, 0, text, false, -1});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectMsgBoxWithCheck(int answer, bool checked) {
    queue_.append({Kind::MsgBoxWithCheck, answer, {}, checked, -1});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFileDialog(const QString& fileName, int filterIndex) {
    queue_.append({Kind::FileDialog, 0, fileName, false, filterIndex});
    return *this;
}

// An empty file name is how a cancelled file dialog reports, as in the real dialog.
ScriptedDialogs& ScriptedDialogs::expectFileCancel() { return expectFileDialog(QString()); }

QStringList ScriptedDialogs::prompts() const {
    QStringList result;
    for (const Call& c : calls_)
        result << (c.kind == Kind::FileDialog ? c.file.title : c.prompt);
    return result;
}

const ScriptedDialogs::Call& ScriptedDialogs::lastCall() {
    if (!calls_.isEmpty())
        return calls_.last();
    // With no dialog recorded, the call counts as a failure and returns a placeholder whose prompt
    // says so, letting the test go on.
    static const Call none = [] {
        Call c;
        c.prompt = QStringLiteral("(kein Dialog erschienen)");
        return c;
    }();
    fail(QStringLiteral("lastCall(): es erschien kein Dialog"));
    return none;
}

void ScriptedDialogs::clear() {
    queue_.clear();
    calls_.clear();
    failures_.clear();
}

QString ScriptedDialogs::kindName(Kind k) {
    switch (k) {
    case Kind::MsgBox: return QStringLiteral("MsgBox");
    case Kind::InputBox: return QStringLiteral("InputBox");
    case Kind::MsgBoxWithCheck: return QStringLiteral("MsgBoxWithCheck");
    case Kind::FileDialog: return QStringLiteral("FileDialog");
    }
    return {};
}

// Picks the answer that does the least: Cancel where offered, else Abort, No or OK.
int ScriptedDialogs::safeAnswer(int style) {
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::OkCancel:
    case MsgStyle::YesNoCancel:
    case MsgStyle::RetryCancel: return MsgAnswer::Cancel;
    case MsgStyle::AbortRetryIgnore: return MsgAnswer::Abort;
    case MsgStyle::YesNo: return MsgAnswer::No;
    default: return MsgAnswer::OK;
    }
}

void ScriptedDialogs::fail(const QString& message) {
    failures_ << message;
    qWarning().noquote() << "ScriptedDialogs:" << message;
    if (handler_)
        handler_(message);
}

bool ScriptedDialogs::take(Kind kind, const QString& prompt, Answer& out) {
    if (queue_.isEmpty()) {
        fail(QStringLiteral("unerwarteter Dialog %1: %2").arg(kindName(kind), prompt));
        return false;
    }
    if (queue_.first().kind != kind) {
        // The queued answer stays for the dialog it was meant for.
        fail(QStringLiteral("Dialog %1 statt %2: %3").arg(kindName(kind), kindName(queue_.first().kind), prompt));
        return false;
    }
    out = queue_.takeFirst();
    return true;
}

bool ScriptedDialogs::takeButton(Kind kind, const QString& prompt, int style, Answer& out) {
    if (!take(kind, prompt, out))
        return false;
    // An answer of the right kind is still rejected when the style lacks that button, such as Yes
    // for an OkCancel box; by then it has already left the queue.
    if (!offered(style).contains(out.code)) {
        fail(QStringLiteral("Antwort %1 nicht angeboten (Stil %2): %3").arg(out.code).arg(style).arg(prompt));
        return false;
    }
    return true;
}

int ScriptedDialogs::MsgBox(const QString& prompt, int style, const QString& title) {
    Call call;
    call.kind = Kind::MsgBox;
    call.prompt = prompt;
    call.style = style;
    call.title = title;
    // The call is recorded before its answer is taken, so failed calls still appear in calls_ and
    // prompts().
    calls_.append(call);
    Answer a;
    return takeButton(Kind::MsgBox, prompt, style, a) ? a.code : safeAnswer(style);
}

QString ScriptedDialogs::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    Call call;
    call.kind = Kind::InputBox;
    call.prompt = prompt;
    call.title = title;
    call.defaultText = defaultText;
    calls_.append(call);
    Answer a;
    if (!take(Kind::InputBox, prompt, a))
        return {};
    return a.text;
}

int ScriptedDialogs::MsgBoxWithCheck(const QString& prompt, int style, const QString& title,
                                     const QString& checkText, bool& checked) {
    Call call;
    call.kind = Kind::MsgBoxWithCheck;
    call.prompt = prompt;
    call.style = style;
    call.title = title;
    call.checkText = checkText;
    call.checkedIn = checked;
    calls_.append(call);
    Answer a;
    if (!takeButton(Kind::MsgBoxWithCheck, prompt, style, a))
        return safeAnswer(style);
    // On failure the caller's checked value stays unchanged.
    checked = a.checked;
    return a.code;
}

FileDialogResult ScriptedDialogs::fileDialog(const FileDialogRequest& request) {
    Call call;
    call.kind = Kind::FileDialog;
    call.title = request.title;
    call.file = request;
    calls_.append(call);
    FileDialogResult result;
    result.filterIndex = request.filterIndex;
    Answer a;
    if (!take(Kind::FileDialog, request.title, a))
        return result;
    result.fileName = a.text;
    // Only a positive scripted index replaces the request's filter index.
    if (a.filterIndex > 0)
        result.filterIndex = a.filterIndex;
    return result;
}

// The previous Dialogs is restored on destruction, so nested scopes have to end in reverse order
// of creation.
ScopedScriptedDialogs::ScopedScriptedDialogs() : previous_(Dialogs::install(&dialogs_)) {}

ScopedScriptedDialogs::~ScopedScriptedDialogs() { Dialogs::install(previous_); }
