// What every fuzz target needs before its first input: a headless Qt application, a private
// program folder, dialogs that answer at once, a fixed clock, no printers and no desktop
// programs. The readers then run as in the program, and nothing reaches the user's files,
// desktop or printers.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <algorithm>

#include <cstddef>
#include <cstdint>

class FormZarvento;

namespace fuzz {

// Sets everything up; call once from LLVMFuzzerInitialize, before any reader runs.
void Umgebung(int* argc, char*** argv);

// Makes each input judged alone: every running timer of the application's objects is stopped
// and what earlier inputs or the set-up left for the event loop (posted events, calls queued
// for later, deferred deletions) runs now, before the input, not inside it at whatever moment
// a slow or fast machine lets it. Every target calls it first thing for each input; Umgebung
// and Fenster call it after their set-up.
void Ruhe();

// The input as bytes (a deep copy: the reader may keep what it reads).
inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Writes the bytes as a file of that name into the private work folder; its path. The same
// name is written over for every input.
QString DateiSchreiben(const QString& name, const QByteArray& bytes);

// The main window as the program starts it: handlers connected and the start-up run on the
// private program folder (the shipped age classes, no settings yet). Made at the first call.
FormZarvento& Fenster();

// The lines of a text file as a user counts them, worked out on the bytes without the program's
// reading: a line ends at CR LF, LF or CR; a last line without an end counts, an end at the very
// end starts no new line; a UTF-8 mark at the start is no text, nor is a second one right after
// it (Qt's UTF-8 decoder drops that one too).
inline qsizetype ZeilenAnzahl(const QByteArray& bytes) {
    qsizetype i = 0, zeilen = 0;
    for (int mark = 0; mark < 2 && bytes.mid(i, 3) == "\xEF\xBB\xBF"; ++mark)
        i += 3;
    const qsizetype n = bytes.size();
    while (i < n) {
        ++zeilen;
        while (i < n && bytes[i] != '\n' && bytes[i] != '\r')
            ++i;
        if (i + 1 < n && bytes[i] == '\r' && bytes[i + 1] == '\n')
            ++i;
        ++i;
    }
    return zeilen;
}

// Whether bytes the program wrote (Windows-1252) are read back as UTF-8: the readers take a file
// that is valid UTF-8 with multi-byte sequences for one saved as "CSV UTF-8", so text such as
// "Ã¤" cannot come back as written. Real files (names with umlauts, digits, times) never meet it.
inline bool AlsUtf8Gelesen(const QByteArray& bytes) {
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return !utf8.hasError();
}

// UTF-16 text as the program's rule describes it, worked out here without the program's own
// check: the bytes begin with a byte-order mark (FF FE or FE FF), or at least three quarters of
// the byte pairs among the first 1024 bytes hold their NUL on the same side (a NUL with a
// non-NUL byte; a pair of two NULs counts for neither side, a lone last byte is no pair).
bool IstUtf16(const QByteArray& bytes);

// The first fault that makes the bytes no text file of the program, worked out without the
// program's reading: UTF-16 text (IstUtf16), else whichever comes first of a NUL byte
// and a line of more than `längsteZeile` bytes; its line as a user counts it.
struct Textfehler {
    enum Art { Keiner, Utf16, Nul, LangeZeile } art = Keiner;
    qint64 zeile = 0;
};
Textfehler ErsterTextfehler(const QByteArray& bytes, qint64 längsteZeile);

// Stops the run as a finding when the condition of a reader's promise does not hold.
void Prüfen(bool bedingung, const char* was);

} // namespace fuzz
