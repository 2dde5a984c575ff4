// What every fuzz target needs before its first input: a headless Qt application, a private
// program folder, dialogs that answer at once, a fixed clock, no printers and no desktop
// programs. The readers then run as in the program, and nothing reaches the user's files,
// desktop or printers.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

class FormZarvento;

namespace fuzz {

// Sets everything up; call once from LLVMFuzzerInitialize, before any reader runs.
void Umgebung(int* argc, char*** argv);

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

// Stops the run as a finding when the condition of a reader's promise does not hold.
void Prüfen(bool bedingung, const char* was);

} // namespace fuzz
