/*
 * Answers the program's dialogs from rules set per action. MsgBox and MsgBoxWithCheck log the
 * prompt to gezeigt and defer to antwort. antwort takes the first rule whose text occurs in the
 * prompt and whose answer the box's buttons offer; failing that, it returns
 * ScriptedDialogs::safeAnswer and records the prompt unless the box is OK-only. InputBox always
 * returns empty text, and fileDialog takes the queued files in order.
 */
#include "Antworten.h"

#include "platform/ScriptedDialogs.h"

namespace {

bool angeboten(int style, int antwort) {
    // An answer the box does not offer is refused, so a broad rule such as "?" cannot return a
    // missing button. Unlisted button styles accept only OK.
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::OkCancel: return antwort == MsgAnswer::OK || antwort == MsgAnswer::Cancel;
    case MsgStyle::AbortRetryIgnore:
        return antwort == MsgAnswer::Abort || antwort == MsgAnswer::Retry || antwort == MsgAnswer::Ignore;
    case MsgStyle::YesNoCancel:
        return antwort == MsgAnswer::Yes || antwort == MsgAnswer::No || antwort == MsgAnswer::Cancel;
    case MsgStyle::YesNo: return antwort == MsgAnswer::Yes || antwort == MsgAnswer::No;
    case MsgStyle::RetryCancel: return antwort == MsgAnswer::Retry || antwort == MsgAnswer::Cancel;
    default: return antwort == MsgAnswer::OK;
    }
}

// Newlines become spaces so each logged entry stays on one line.
QString einzeilig(const QString& text) { return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified(); }

}  // namespace

int Antworten::antwort(const QString& prompt, int style) {
    // Rules are tried in the order they were added, so an earlier broad rule shadows a later, more
    // specific one.
    for (const auto& [teil, a] : regeln_)
        if (prompt.contains(teil) && angeboten(style, a)) return a;
    // An OK-only box informs: nothing to decide, so it is no surprise.
    if ((style & MsgStyle::ButtonMask) != MsgStyle::OkOnly) unerwartet << QStringLiteral("MsgBox: ") + einzeilig(prompt);
    return ScriptedDialogs::safeAnswer(style);
}

int Antworten::MsgBox(const QString& prompt, int style, const QString&) {
    gezeigt << QStringLiteral("MsgBox: ") + einzeilig(prompt);
    return antwort(prompt, style);
}

QString Antworten::InputBox(const QString& prompt, const QString&, const QString&) {
    gezeigt << QStringLiteral("InputBox: ") + einzeilig(prompt);
    unerwartet << QStringLiteral("InputBox: ") + einzeilig(prompt);
    return {};
}

int Antworten::MsgBoxWithCheck(const QString& prompt, int style, const QString&, const QString&, bool&) {
    gezeigt << QStringLiteral("MsgBoxWithCheck: ") + einzeilig(prompt);
    return antwort(prompt, style);
}

FileDialogResult Antworten::fileDialog(const FileDialogRequest& request) {
    gezeigt << QStringLiteral("Datei: ") + request.title;
    FileDialogResult r;
    r.filterIndex = request.filterIndex;
    // With no file queued, the result has an empty fileName and the request's filter, and the
    // dialog is recorded as unexpected.
    if (dateien_.isEmpty()) {
        unerwartet << QStringLiteral("Datei: ") + request.title;
        return r;
    }
    const auto [pfad, filter] = dateien_.takeFirst();
    r.fileName = pfad;
    // A filter of 0 or the default −1 keeps the request's filter index.
    if (filter > 0) r.filterIndex = filter;
    return r;
}
