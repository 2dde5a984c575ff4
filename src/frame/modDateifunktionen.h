// Whole-file reading and writing, and the list boxes filled from and set by text files.
// Files are written as Windows-1252 with CR LF; reading takes what textfile::readText takes
// (UTF-8 too, and LF or CR alone as line ends).
#pragma once

#include <QHash>
#include <QString>

class QListWidget;

// The whole file, decoded as textfile::decode does. The empty text when no file is at the
// path (missing, a folder, the empty path) or it cannot be read.
QString DateiLesen(const QString& pfad);

// Replaces the file with the text followed by CR LF. The write is atomic: on any failure the old
// file stays as it was, the result is false and *fehler holds a German message for the user.
[[nodiscard]] bool DateiSchreiben(const QString& pfad, const QString& text, QString* fehler = nullptr);

// Empties the list and adds one entry per line of the file, in file order: the line trimmed,
// field n at the delimiter (Feld), every tab removed. An empty line adds an empty entry.
// A file that cannot be read leaves the list empty. With mitHäkchen the entries get a check
// box, unticked (the lists the program fills this way are tick lists).
void ListeLaden(const QString& pfad, QListWidget* liste, qint32 n, const QString& trennzeichen,
                bool mitHäkchen = true);

// At the first entry whose text equals the entry text exactly, sets its tick (or, in a list
// without check boxes, its selection) from the Boolean text: "Wahr"/"Falsch", "True"/"False"
// or a number (non-zero is true). No such entry, or a text that is no Boolean, changes nothing.
void ListeneintragSetzen(QListWidget* liste, const QString& eintrag, const QString& auswahl);

// The entries of a list by their text (the first of equal texts), taken once, so that setting
// every entry a settings file names costs one look-up per line instead of a pass over the list.
// The list must keep its entries while the index is used.
class Listenindex {
public:
    explicit Listenindex(QListWidget* liste);
    // As ListeneintragSetzen.
    void setzen(const QString& eintrag, const QString& auswahl) const;

private:
    QListWidget* liste_;
    QHash<QString, int> erste_;
};
