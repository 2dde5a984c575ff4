// How the time-file editor reads a time file: as the time import will take it, since the
// editor hands what it shows to the import. A file the import refuses is refused here with the
// import's own message, before a row of the editor changes.
#pragma once

#include "timing/Zeitdatei.h"

#include <QString>

// Reads the time file at `pfad` for the editor. First the check of the import
// (textfile::LineFile::open, the one piece of code that decides it): a file saved as UTF-16,
// one that holds a NUL byte and one with a line over textfile::MaxLineBytes are refused, false
// with the import's German message in `fehler` and `inhalt` untouched. Then the capture file's
// reader (ZeitdateiLesen) takes its arrivals and notices into `inhalt`; false with its message
// when it cannot read the file.
//
// The file is gone over three times in pieces of `stückgröße` bytes: the check, the reader's
// judging of the encoding and its reading of the lines. `fortschritt` runs after every piece
// of each with the work done and the whole work (three times the file's size), never further
// apart than one piece of work, so the caller can show progress and let events run there.
bool ZeitdateiEditorLesen(const QString& pfad, ZeitdateiInhalt& inhalt, QString* fehler,
                          const Lesefortschritt& fortschritt = {}, qint64 stückgröße = ZeitdateiStückgröße);
