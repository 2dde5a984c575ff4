// Where the program keeps its files: the program folder and the work folder.
#pragma once

#include <QString>

namespace ProgramFolders {

// The program folder, without trailing "/": $ZARVENTO_HOME when set; else the executable's folder when it
// holds druckvorlage/ and is writable; else ~/.local/share/Zarvento, filled on first use from the installed
// share folder (ZARVENTO_SHARE_DIR) without overwriting anything. Created when missing.
QString programFolder();

// The work folder: programFolder() + "/temp/", with the trailing "/"; created with mode 0700.
// Empty when it cannot be created.
QString Arbeitsordner();

// Copies the tree from into to, creating folders; existing files are never overwritten.
// False when something could not be copied.
bool copyTreeWithoutOverwrite(const QString& from, const QString& to);

// The name of a file or folder in folder that differs from canonicalName only in case and already exists
// (an exact match wins); else canonicalName.
QString existingCaseVariant(const QString& folder, const QString& canonicalName);
// folder + "/" + existingCaseVariant(folder, canonicalName).
QString pathWithCaseVariant(const QString& folder, const QString& canonicalName);

// A path from old Windows settings ("c:\lauf.erg", "a:\", "\\server\x", "c:\programme\..."): counts as unset.
bool isWindowsPath(const QString& path);

}
