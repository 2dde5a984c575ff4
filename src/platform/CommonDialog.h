// The one file dialog object a window keeps. Its properties persist between uses, as the
// filter index the user chose last does.
#pragma once

#include <QString>

class CommonDialog {
public:
    QString DialogTitle;
    QString FileName;     // preset before, the chosen file after; empty after cancel
    QString Filter;       // "Desc|*.x|Desc2|*.y|"
    int FilterIndex = 1;  // 1-based; written back with the filter chosen
    QString InitDir;

    // Show the dialog through Dialogs::instance(). Return true when a file was chosen.
    bool ShowOpen();
    bool ShowSave();

private:
    bool show(bool save);
};
