// The emergency file of a capture. While the capture file cannot be written (its disk is full),
// the whole capture is kept in "notfall_" and the capture file's name (notfall_lauf.erg) in the
// backup folder, written as the capture file is. Its header line is the capture file's with a
// sixth field that names the capture (day and first start), so that every reader of capture
// files takes it, and no file of another capture is taken for it.
#pragma once

#include <QDate>
#include <QString>

// Which capture a file belongs to: the day and the time of day of its first start.
struct Erfassungskennung {
    QDate datum;
    QString start;  // "hh:mm:ss"

    bool gültig() const { return datum.isValid() && !start.isEmpty(); }
    bool operator==(const Erfassungskennung&) const = default;
};

// The emergency file of the capture file `zeitdatei` in the backup folder; empty when no backup
// folder is set.
QString NotfalldateiName(const QString& zeitdatei, const QString& sicherungsordner);

// "Zeitmessung vom 13.06.2026, Start 10:00:00".
QString ErfassungText(const Erfassungskennung& kennung);
// "Einlauf;Startnummer;Zeit;Fehler;StartZeit;Notfalldatei der Zeitmessung vom 13.06.2026, Start 10:00:00".
QString NotfallKopfzeileText(const Erfassungskennung& kennung);
// The capture a header line names; not valid for any other line (the header of a capture file,
// or of an emergency file of an earlier version, which held only the arrivals after a failure).
Erfassungskennung NotfallKennung(const QString& kopfzeile);

// "1 Einlauf", "3 Einläufen" (after "mit").
QString MitEinläufenText(qsizetype anzahl);

// What the preparation of a capture finds in an emergency file.
struct Notfallbefund {
    Erfassungskennung kennung;  // the capture its header names
    qsizetype einläufe = 0;     // its arrivals
    qsizetype zeitdateiEinläufe = -1;  // those of the capture file beside it; -1 when there is none
    QString grund;  // why it is not offered for read-back (German); empty when it is
};
// Looks at the emergency file and, when `zeitdatei` is not empty, at the capture file. The
// emergency file is offered when its header names its capture, it holds an arrival, and it was
// written last: no earlier than the capture file, allowing for a stick that keeps file times in
// two-second steps. (While the capture file cannot be written it is not changed, and once it is
// written again the emergency file goes; so an emergency file older than the capture file is
// one of another capture, or one whose capture went on in the capture file.)
Notfallbefund NotfalldateiPrüfen(const QString& notfall, const QString& zeitdatei);

// Renames the file to its dated name beside it (lauf.erg_13.06.2026_10.42.17.erg), which never
// replaces a file. `neu` gets that name, also when the rename fails.
bool DatiertUmbenennen(const QString& pfad, QString* neu);
