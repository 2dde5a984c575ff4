/*
 * Copies the dialog's properties into a FileDialogRequest, runs it through the installed Dialogs,
 * and writes the chosen file name back.
 */
#include "platform/CommonDialog.h"

#include "platform/Dialogs.h"

bool CommonDialog::ShowOpen() { return show(false); }

bool CommonDialog::ShowSave() { return show(true); }

bool CommonDialog::show(bool save) {
    FileDialogRequest request;
    request.save = save;
    request.title = DialogTitle;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.initialDir = InitDir;
    request.fileName = FileName;
    const FileDialogResult result = Dialogs::instance().fileDialog(request);
    FileName = result.fileName;
    // A cancel clears FileName but keeps the last filter index for the next use.
    if (!result.fileName.isEmpty())
        FilterIndex = result.filterIndex;
    return !FileName.isEmpty();
}
