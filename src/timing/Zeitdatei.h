// The time-capture file on disk: reading it, writing it so that every acknowledged arrival
// survives a crash of the program or the machine, keeping the file of a discarded capture, and
// the checked copy into the backup folder.
//
// The file is Windows-1252 text with CR LF: one header line, then one line per arrival
// (Einlaufzeile.h). Readers also take LF or CR alone, a UTF-8 file and a file without header.
#pragma once

#include "timing/Einlaufzeile.h"

#include <QList>
#include <QString>

#include <functional>

// What a reader found in a capture file.
struct ZeitdateiInhalt {
    bool gelesen = false;          // the file could be opened and read
    QString fehler;                // German text of what went wrong (not read, or no arrival in it)
    QString kopfzeile;             // the header line, empty when the file has none
    QList<Einlaufzeile> zeilen;    // the arrivals in file order
    QStringList übersprungen;      // lines that are no arrival (besides the header), as read

    // At least one arrival was read.
    bool hatEinläufe() const { return gelesen && !zeilen.isEmpty(); }
};

// Reads a capture file whole. A line is an arrival when its first field is a number; the first
// line is the header when it is not. Empty lines are ignored; a last line that lacks its line
// end and holds fewer than five fields is the remainder of an interrupted write and is
// skipped like any other line that is no arrival.
ZeitdateiInhalt ZeitdateiLesen(const QString& pfad);

// The bytes of a whole capture file: header and arrivals, CR LF after every line.
QByteArray ZeitdateiBytes(const QList<Einlaufzeile>& zeilen);

// Replaces the file with the bytes so that it is never half written and is on disk when the
// call returns: a temporary file in the same folder, flushed to disk, renamed over the file,
// and the folder flushed. False with a German message on any failure; the old file stays.
bool DateiSicherErsetzen(const QString& pfad, const QByteArray& bytes, QString* fehler);

// The writer of one running capture. Each arrival is appended to the file and flushed to disk;
// when the file is not known to hold exactly the arrivals before it (first arrival, another
// file name, a correction, an earlier failure, the file changed by someone else) the whole
// file is written anew instead, as DateiSicherErsetzen does.
class ZeitdateiSchreiber {
public:
    ZeitdateiSchreiber() = default;
    ~ZeitdateiSchreiber();
    ZeitdateiSchreiber(const ZeitdateiSchreiber&) = delete;
    ZeitdateiSchreiber& operator=(const ZeitdateiSchreiber&) = delete;

    // Appends the arrival `neu`, the last of `alle` (the arrivals before it are the others).
    // `alle` is asked for only when the whole file has to be written.
    bool Anhängen(const QString& pfad, const Einlaufzeile& neu, int anzahlVorher,
                  const std::function<QList<Einlaufzeile>()>& alle, QString* fehler);
    // Writes the whole file (after a correction) and continues appending after it.
    bool GanzSchreiben(const QString& pfad, const QList<Einlaufzeile>& alle, QString* fehler);
    // Forgets the file: the next arrival writes it whole.
    void Vergessen();

private:
    bool fortsetzbar(const QString& pfad, int anzahlVorher) const;
    void öffnenNach(const QString& pfad, int anzahl, qint64 größe);

    QString pfad_;
    int fd_ = -1;
    int anzahl_ = 0;       // arrivals in the file
    qint64 größe_ = 0;     // its size in bytes
    quint64 inode_ = 0;    // the file the name named when it was written
};

// Moves the capture file aside to its ".bak" name, replacing an older ".bak" file in one step.
bool ZeitdateiBeiseiteLegen(const QString& pfad, QString* fehler);

// Copies the capture file into the backup folder under its own name, through a temporary file
// that is flushed and renamed, and checks the copy byte for byte. The folder must exist; it is
// never created. False with a German message on any failure.
bool ZeitdateiSichern(const QString& pfad, const QString& ordner, QString* zielPfad, QString* fehler);
// The same for bytes already read from the capture file at `pfad`. Touches nothing of the
// program's state, so it can run beside the user interface.
bool ZeitdateiSichernBytes(const QByteArray& bytes, const QString& pfad, const QString& ordner, QString* fehler);
