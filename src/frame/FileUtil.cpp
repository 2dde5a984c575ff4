/*
 * An empty path answers false before QFileInfo is asked; opening a document is handed to the Shell
 * singleton.
 */
#include "frame/FileUtil.h"

#include <QFileInfo>

bool DateiVorhanden(const QString& pfad) {
    if (pfad.isEmpty()) return false;
    return QFileInfo(pfad).isFile();
}

bool OrdnerVorhanden(const QString& pfad) {
    if (pfad.isEmpty()) return false;
    return QFileInfo(pfad).isDir();
}

void DateiÖffnen(const QString& pfad) {
    Shell::instance().openDocument(pfad);
}
