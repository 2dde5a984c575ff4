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
#include <QStringList>

#include <functional>

// What a reader found in a capture file.
struct ZeitdateiInhalt {
    bool gelesen = false;          // the file could be opened and read
    QString fehler;                // German text of what went wrong (not read, or no arrival in it)
    QString kopfzeile;             // the header line, empty when the file has none
    QList<Einlaufzeile> zeilen;    // the arrivals in file order (unless handed to a receiver)
    qsizetype anzahl = 0;          // arrivals read
    QStringList übersprungen;      // lines taken as no arrival (besides a proper header), as read;
                                   // of a line too long to read, its beginning
    QStringList hinweise;          // what was odd in the file, German, one notice a line
    // What the file gave out: the highest arrival number, and the provisional-bib counter above
    // every bib (VorläufigeStartnummerNach), over the arrivals read and over the lines passed
    // over as far as they can be read. A capture going on after them repeats neither.
    qint64 höchsteEinlaufnummer = 0;
    qint64 letzteVorläufigeStartnummer = LetzteEchteStartnummer;

    // At least one arrival was read.
    bool hatEinläufe() const { return gelesen && anzahl > 0; }
    // The file held something the reader did not take as it stood: a copy of it must be kept
    // before the file is written again.
    bool auffällig() const { return !übersprungen.isEmpty() || !hinweise.isEmpty(); }
};

// Reads a capture file. The first line is the header when its first field is not a whole
// number, and so is a line with the header's captions wherever it stands before the first
// arrival (after it, such a line is passed over); every other line that holds more than
// blanks is an arrival and is kept: a line whose arrival number cannot be read gets the number
// after the highest named before it, control characters become blanks (those that begin a
// line are dropped as they are read, so a NUL block of any size before an arrival is no part
// of its line), fields after the fifth are dropped. Left out are only a last line that lacks
// its line end and stops before its start time is complete (the remainder of an interrupted
// write) and a line longer than textfile::MaxLineBytes, which is never held whole. Whatever was
// odd is listed in `hinweise`. The file is read piece by piece, so memory does not grow with it
// beyond the arrivals kept.
ZeitdateiInhalt ZeitdateiLesen(const QString& pfad);
// The same, handing each arrival to `einlauf` instead of keeping it in `zeilen`, and telling
// `fortschritt` the bytes read so far and the file's size after every piece (0 read while the
// file's encoding is judged first). The file is read in pieces of `stückgröße` bytes; what is
// read does not depend on it (tests choose small pieces to put line ends at every place).
using EinlaufEmpfänger = std::function<void(Einlaufzeile&&)>;
using Lesefortschritt = std::function<void(qint64 gelesen, qint64 gesamt)>;
inline constexpr qint64 ZeitdateiStückgröße = 1 << 18;
ZeitdateiInhalt ZeitdateiLesen(const QString& pfad, const EinlaufEmpfänger& einlauf,
                               const Lesefortschritt& fortschritt = {}, qint64 stückgröße = ZeitdateiStückgröße);

// The bytes of a whole capture file: header and arrivals, CR LF after every line.
QByteArray ZeitdateiBytes(const QList<Einlaufzeile>& zeilen);

// Replaces the file with the bytes so that it is never half written and is on disk when the
// call returns: a temporary file in the same folder, flushed to disk, renamed over the file,
// and the folder flushed. False with a German message on any failure; the old file stays.
bool DateiSicherErsetzen(const QString& pfad, const QByteArray& bytes, QString* fehler);
// The same for a capture file written arrival by arrival: the header, then zeile(0) to
// zeile(anzahl - 1), encoded in pieces so that a large capture needs no second copy in memory.
// The header is the capture file's own unless `kopfzeile` names another (the emergency file's).
bool ZeitdateiSicherErsetzen(const QString& pfad, qsizetype anzahl, const std::function<Einlaufzeile(qsizetype)>& zeile,
                             QString* fehler, const QString& kopfzeile = QString());

// Copies a file as DateiSicherErsetzen writes one (piece by piece, on disk when it returns).
bool DateiSicherKopieren(const QString& von, const QString& nach, QString* fehler);

// Removes what interrupted whole-file writes left beside the file `pfad`: the hidden temporary
// copies of the file itself (".lauf.erg.XXXXXX") and of its dated copies
// (".lauf.erg_14.06.2025_10.42.17.erg.XXXXXX"). Only names of exactly that form go, so no file of
// the user's is touched. A path ending in "/" stands for the dated copies written into that
// folder without a file name ("._14.06.2025_10.42.17.erg.XXXXXX"). Returns how many were removed.
int ZeitdateiResteEntfernen(const QString& pfad);

// The German text of a system error number, whatever the machine's language.
QString SystemfehlerText(int nummer);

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

    // Appends the arrival `neu`, the last of zeile(0) to zeile(anzahlVorher) (the arrivals
    // before it are the others). `zeile` is asked only when the whole file has to be written.
    bool Anhängen(const QString& pfad, const Einlaufzeile& neu, int anzahlVorher,
                  const std::function<Einlaufzeile(qsizetype)>& zeile, QString* fehler);
    // The header written with the whole file; the capture file's own until set.
    void KopfzeileSetzen(const QString& kopfzeile);
    // Writes the whole file (after a correction) and continues appending after it.
    bool GanzSchreiben(const QString& pfad, qsizetype anzahl, const std::function<Einlaufzeile(qsizetype)>& zeile,
                       QString* fehler);
    // Forgets the file: the next arrival writes it whole.
    void Vergessen();

private:
    bool fortsetzbar(const QString& pfad, int anzahlVorher) const;
    void öffnenNach(const QString& pfad, int anzahl, qint64 größe);

    QString kopfzeile_;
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
