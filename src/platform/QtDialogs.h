// The real dialogs: QMessageBox with German button texts, QInputDialog, QFileDialog.
#pragma once

#include "platform/Dialogs.h"

#include <QStringList>

class QFileDialog;
class QWidget;

class QtDialogs : public Dialogs {
public:
    int MsgBox(const QString& prompt, int style, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    int MsgBoxWithCheck(const QString& prompt, int style, const QString& title, const QString& checkText,
                        bool& checked) override;
    FileDialogResult fileDialog(const FileDialogRequest& request) override;
};

// "CSV-Läuferdatei (*.csv)|*.csv|Alle Dateien (*.*)|*.*|" -> Qt name filters, one per pair:
// "CSV-Läuferdatei (*.csv)", "Alle Dateien (*)". Patterns are ';'-separated in the source form and
// blank-separated in Qt's; "*.*" becomes "*". A description without patterns in parentheses gets them
// appended.
QStringList qtNameFilters(const QString& filter);

// Qt's own file dialog shows the labels "Dateityp:" and "Suchen in:" beside its two combo boxes
// without making the boxes their buddies, so a screen reader hears no name for them. Makes each
// label the buddy of its box (nothing happens for a desktop's native dialog).
void DateidialogBoxenBeschriften(QFileDialog& dialog);
