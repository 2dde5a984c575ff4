/*
 * Implements the Dialogs interface with Qt widgets: message boxes built from a style bit field, an
 * input box, and a file dialog fed from a pipe-separated filter string. runMessageBox maps the
 * style's button, icon and default bits through buttonsFor and iconFor, and turns the clicked
 * button back into an answer code. fileDialog converts filters with qtNameFilters and picks a
 * start folder through folderOf, skipping Windows paths. It reports the chosen filter as a 1-based
 * index. Each dialog is parented to the active modal widget, else the active window.
 */
#include "platform/QtDialogs.h"

#include "platform/ProgramFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// An open modal dialog is preferred, so a box raised from inside another dialog stays above it;
// the result is null when no window is active.
QWidget* activeParent() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w;
}

struct ButtonSpec {
    const char* text;
    QMessageBox::ButtonRole role;
    int answer;
};

// Buttons in display order; the default-button bits index into this order.
QList<ButtonSpec> buttonsFor(int style) {
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::OkCancel:
        return {{"OK", QMessageBox::AcceptRole, MsgAnswer::OK}, {"Abbrechen", QMessageBox::RejectRole, MsgAnswer::Cancel}};
    case MsgStyle::AbortRetryIgnore:
        return {{"Abbrechen", QMessageBox::RejectRole, MsgAnswer::Abort},
                {"Wiederholen", QMessageBox::AcceptRole, MsgAnswer::Retry},
                {"Ignorieren", QMessageBox::AcceptRole, MsgAnswer::Ignore}};
    case MsgStyle::YesNoCancel:
        return {{"Ja", QMessageBox::YesRole, MsgAnswer::Yes},
                {"Nein", QMessageBox::NoRole, MsgAnswer::No},
                {"Abbrechen", QMessageBox::RejectRole, MsgAnswer::Cancel}};
    case MsgStyle::YesNo:
        return {{"Ja", QMessageBox::YesRole, MsgAnswer::Yes}, {"Nein", QMessageBox::NoRole, MsgAnswer::No}};
    case MsgStyle::RetryCancel:
        return {{"Wiederholen", QMessageBox::AcceptRole, MsgAnswer::Retry},
                {"Abbrechen", QMessageBox::RejectRole, MsgAnswer::Cancel}};
    default:
        return {{"OK", QMessageBox::AcceptRole, MsgAnswer::OK}};
    }
}

QMessageBox::Icon iconFor(int style) {
    switch (style & MsgStyle::IconMask) {
    case MsgStyle::Critical: return QMessageBox::Critical;
    case MsgStyle::Question: return QMessageBox::Question;
    case MsgStyle::Exclamation: return QMessageBox::Warning;
    case MsgStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Shows a message box in the program's style and returns the answer code. With checkText, the box
// has a check box whose state goes in and comes back through checked.
int runMessageBox(const QString& prompt, int style, const QString& title, const QString* checkText = nullptr,
                  bool* checked = nullptr) {
    QMessageBox box(activeParent());
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);   // runner names may hold "<"
    box.setText(prompt);
    box.setIcon(iconFor(style));
    const QList<ButtonSpec> specs = buttonsFor(style);
    QList<QPushButton*> buttons;
    for (const ButtonSpec& s : specs)
        buttons << box.addButton(QString::fromUtf8(s.text), s.role);
    // The default bits divided by DefaultButton2 give the button's index; an index past the list,
    // such as a third-button default on a YesNo box, falls back to the first button.
    const int defaultIndex = (style & MsgStyle::DefaultMask) / MsgStyle::DefaultButton2;
    box.setDefaultButton(buttons.value(defaultIndex, buttons.first()));
    // Cancel becomes the escape button, and a one-button box escapes through its only button;
    // YesNo and AbortRetryIgnore boxes get no escape button here.
    for (int i = 0; i < specs.size(); ++i)
        if (specs[i].answer == MsgAnswer::Cancel || specs.size() == 1)
            box.setEscapeButton(buttons[i]);
    if (checkText && checked) {
        auto* checkBox = new QCheckBox(*checkText);
        checkBox->setChecked(*checked);
        box.setCheckBox(checkBox);   // the box owns it
    }
    box.exec();
    // The check box state is written back even when the box was closed without a button.
    if (checked && box.checkBox())
        *checked = box.checkBox()->isChecked();
    // When the box is closed through the title bar, clickedButton is none of ours and indexOf
    // gives -1.
    const int i = int(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    if (i >= 0)
        return specs[i].answer;
    // Closed without a button: the answer of the escape button (Cancel, else No, else the first).
    for (int wanted : {int(MsgAnswer::Cancel), int(MsgAnswer::No)})
        for (const ButtonSpec& s : specs)
            if (s.answer == wanted)
                return s.answer;
    return specs.first().answer;
}

// Gives the dialog's start folder: the path itself when it is a folder, else its parent when that
// exists, else empty. Windows paths from old settings also give empty.
QString folderOf(const QString& path) {
    if (path.isEmpty() || ProgramFolders::isWindowsPath(path))
        return {};
    QFileInfo fi(path);
    if (fi.isDir())
        return fi.absoluteFilePath();
    if (fi.absoluteDir().exists())
        return fi.absolutePath();
    return {};
}

}  // namespace

// The widgets are found by the object names Qt's own dialog gives them; a label that already has a
// buddy is left alone.
void DateidialogBoxenBeschriften(QFileDialog& dialog) {
    const std::pair<const char*, const char*> paare[] = {{"fileTypeLabel", "fileTypeCombo"},
                                                          {"lookInLabel", "lookInCombo"}};
    for (const auto& [labelName, boxName] : paare) {
        auto* label = dialog.findChild<QLabel*>(QLatin1String(labelName));
        auto* box = dialog.findChild<QComboBox*>(QLatin1String(boxName));
        if (label && box && !label->buddy())
            label->setBuddy(box);
    }
}

QStringList qtNameFilters(const QString& filter) {
    QStringList parts = filter.split(QLatin1Char('|'));
    // A trailing "|" leaves an empty last part, which is dropped so it does not start a pair.
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList result;
    // Pairs of description and patterns: "Alle Dateien (*.*)|*.*" yields the description "Alle
    // Dateien (*.*)" and the pattern "*", and ends as "Alle Dateien (*)".
    for (int i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // A description with no pattern part after it gets "*".
        const QString source = i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*");
        QStringList patterns;
        for (QString p : source.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");   // files without an extension count too
            if (!p.isEmpty() && !patterns.contains(p))
                patterns << p;
        }
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        // Qt takes the patterns from the parentheses at the end of the text, so they must be ours.
        description.remove(trailingPatterns);
        result << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

int QtDialogs::MsgBox(const QString& prompt, int style, const QString& title) {
    return runMessageBox(prompt, style, title);
}

QString QtDialogs::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    QInputDialog dialog(activeParent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

int QtDialogs::MsgBoxWithCheck(const QString& prompt, int style, const QString& title, const QString& checkText,
                               bool& checked) {
    return runMessageBox(prompt, style, title, &checkText, &checked);
}

FileDialogResult QtDialogs::fileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(activeParent(), request.title);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open accepts a typed name that does not exist too: the callers report a missing file themselves.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The callers ask their own overwrite question (with their own texts and a dated copy).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex is 1-based; qBound clamps 0 or an index that is too large, so 5 with two
        // filters selects the second.
        dialog.selectNameFilter(filters.value(qBound(1, request.filterIndex, int(filters.size())) - 1));
    }
    const QString dir = folderOf(request.initialDir);
    if (!dir.isEmpty())
        dialog.setDirectory(dir);
    // An absolute folder given as file name sets the start folder instead of being selected,
    // overriding the folder from initialDir.
    if (!request.fileName.isEmpty() && !ProgramFolders::isWindowsPath(request.fileName)) {
        QFileInfo preset(request.fileName);
        if (preset.isAbsolute() && preset.isDir())
            dialog.setDirectory(preset.absoluteFilePath());
        else
            dialog.selectFile(request.fileName);
    }
    DateidialogBoxenBeschriften(dialog);
    FileDialogResult result;
    // On cancel the caller's filter index comes back unchanged with an empty file name.
    result.filterIndex = request.filterIndex;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    result.fileName = dialog.selectedFiles().first();
    // The chosen filter is looked up among the converted strings and turned back into the caller's
    // 1-based numbering.
    const int chosen = int(filters.indexOf(dialog.selectedNameFilter()));
    if (chosen >= 0)
        result.filterIndex = chosen + 1;
    return result;
}
