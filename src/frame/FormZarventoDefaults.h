// The Linux forms of the path values the main window starts with: the time-capture file in
// the work folder, the backup folder on another volume, and the word processor.
#pragma once

#include <QString>

namespace FormZarventoDefaults {

// The work folder's "lauf.erg"; empty when the work folder cannot be made.
QString zeitnahmeDatei();

// The mount point of the first other writable volume (a removable or extra drive under
// /media, /run/media or /mnt), else the home folder.
QString sicherungsOrdner();

// The LibreOffice Writer program found on PATH ("soffice", else "libreoffice"); empty when
// neither is installed.
QString textverarbeitung();

} // namespace FormZarventoDefaults
