// Existence tests and the desktop's handling of documents. Paths are taken as given.
#pragma once

#include "platform/Shell.h"  // ProgrammFinden(document): the program associated with its type

#include <QString>

// True when a file (not a folder) is at the path; false for a missing file or folder, a folder
// and the empty path. Never fails, shows nothing.
bool DateiVorhanden(const QString& pfad);

// True when a folder exists at the path (a closing "/" is allowed); false for a file, a missing
// path and the empty path.
bool OrdnerVorhanden(const QString& pfad);

// Opens the document with the desktop's program for its type. The outcome is not examined:
// a document without a program opens nothing and reports nothing.
void DateiÖffnen(const QString& pfad);
