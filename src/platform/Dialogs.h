// The program's dialogs behind one seam: message box, input box, message box with a check box
// and the file dialogs. The real implementation shows Qt dialogs; tests install a scripted one
// that answers in order and never blocks.
#pragma once

#include <QString>

// Style flags of MsgBox, combined by addition: one button set, one icon, one default button.
namespace MsgStyle {
enum : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,

    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,

    DefaultButton1 = 0,
    DefaultButton2 = 256,
    DefaultButton3 = 512,

    ButtonMask = 0x0F,
    IconMask = 0xF0,
    DefaultMask = 0xF00,
};
}

// Answers of MsgBox and MsgBoxWithCheck: the button the user chose.
namespace MsgAnswer {
enum : int {
    OK = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
};
}

// One use of the open or save dialog.
struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filter;        // "Desc|*.x|Desc2|*.y|" (trailing "|" optional)
    int filterIndex = 1;   // 1-based index of the preselected filter
    QString initialDir;
    QString fileName;      // preset file name (may hold a folder)
};

struct FileDialogResult {
    QString fileName;      // empty when cancelled
    int filterIndex = 1;   // 1-based index of the filter chosen
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The process-wide instance; the Qt dialogs unless something else was installed.
    static Dialogs& instance();
    // Installs d (nullptr restores the Qt dialogs) and returns the previous installed one
    // (nullptr when that was the default). The caller keeps ownership.
    static Dialogs* install(Dialogs* d);

    virtual int MsgBox(const QString& prompt, int style = 0, const QString& title = QStringLiteral("Zarvento")) = 0;
    // The text entered; the empty text when cancelled.
    virtual QString InputBox(const QString& prompt, const QString& title, const QString& defaultText = QString()) = 0;
    // A message box with a check box; `checked` holds the box's state before and after.
    virtual int MsgBoxWithCheck(const QString& prompt, int style, const QString& title, const QString& checkText,
                                bool& checked) = 0;
    virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;
};

// Free forms for call sites written in the Parts' style.
inline int MsgBox(const QString& prompt, int style = 0, const QString& title = QStringLiteral("Zarvento")) {
    return Dialogs::instance().MsgBox(prompt, style, title);
}
inline QString InputBox(const QString& prompt, const QString& title = QStringLiteral("Zarvento"),
                        const QString& defaultText = QString()) {
    return Dialogs::instance().InputBox(prompt, title, defaultText);
}
