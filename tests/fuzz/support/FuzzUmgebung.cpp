#include "support/FuzzUmgebung.h"

#include "app/Startup.h"
#include "app/Verdrahtung.h"
#include "frame/AppExit.h"
#include "frame/FormZarvento.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Printers.h"
#include "platform/ProgramFolders.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Every dialog gets the answer a careful user gives to a box not understood: Cancel, No, Abort
// or OK; no text, no file.
class StilleDialoge : public Dialogs {
public:
    int MsgBox(const QString&, int style, const QString&) override { return ScriptedDialogs::safeAnswer(style); }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    int MsgBoxWithCheck(const QString&, int style, const QString&, const QString&, bool&) override {
        return ScriptedDialogs::safeAnswer(style);
    }
    FileDialogResult fileDialog(const FileDialogRequest&) override { return {}; }
};

class KeineDrucker : public Printers {
public:
    QStringList names() override { return {}; }
    QString defaultPrinter() override { return {}; }
    bool setDefaultPrinter(const QString&) override { return false; }
};

class KeineProgramme : public Shell {
public:
    void openDocument(const QString&) override {}
    QString findProgram(const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&, qint64*) override { return false; }
    QString mimeTypeOf(const QString&) override { return {}; }
    QString defaultDesktopFile(const QString&) override { return {}; }
};

// The readers' warnings on bad input are expected by the thousand; a fatal message still
// aborts, which the fuzzer reports.
void stilleMeldungen(QtMsgType typ, const QMessageLogContext&, const QString& text) {
    if (typ == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(text));
        std::abort();
    }
}

QTemporaryDir* ordner = nullptr;
QApplication* anwendung = nullptr;
FormZarvento* fenster = nullptr;
StilleDialoge dialoge;
KeineDrucker drucker;
KeineProgramme programme;
TestClock uhr{QDateTime(QDate(2031, 3, 15), QTime(9, 30, 5))};

} // namespace

// Font configuration keeps caches for the process's lifetime that the leak checker would
// report as leaks of whichever input first drew text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace fuzz {

void Umgebung(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C");
    // Under TMPDIR: tools/fuzz.sh points it into memory, as every input is a file written anew
    // and a disk would make writing it, not reading it, the bulk of the time.
    ordner = new QTemporaryDir();
    if (!ordner->isValid()) {
        std::fprintf(stderr, "Kein temporärer Ordner\n");
        std::abort();
    }
    // Removed when the run ends at its time limit (a finding ends it with abort, and leaves it).
    std::atexit([] { delete ordner; });
    QDir().mkpath(ordner->path() + QStringLiteral("/programm"));
    QDir().mkpath(ordner->path() + QStringLiteral("/eingabe"));
    qputenv("ZARVENTO_HOME", (ordner->path() + QStringLiteral("/programm")).toLocal8Bit());
    // What the program ships beside itself (the age-class lists) is in its folder from the start.
    ProgramFolders::copyTreeWithoutOverwrite(QStringLiteral(ZARVENTO_RESOURCES),
                                             ordner->path() + QStringLiteral("/programm"));
    qInstallMessageHandler(stilleMeldungen);
    anwendung = new QApplication(*argc, *argv);
    Dialogs::install(&dialoge);
    Printers::install(&drucker);
    Shell::install(&programme);
    Clock::install(&uhr);
    AppExit::install([](int code) {
        std::fprintf(stderr, "Das Programm wollte sich sofort beenden (Code %d)\n", code);
        std::abort();
    });
}

QString DateiSchreiben(const QString& name, const QByteArray& bytes) {
    const QString pfad = ordner->path() + QStringLiteral("/eingabe/") + name;
    QFile datei(pfad);
    // A new file, not the old one cut to nothing: file systems flush a file cut and rewritten.
    QFile::remove(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "Die Eingabe kann nicht nach %s geschrieben werden\n", qPrintable(pfad));
        std::abort();
    }
    return pfad;
}

FormZarvento& Fenster() {
    if (!fenster) {
        fenster = new FormZarvento();
        HandlerVerbinden(*fenster);
        Form_Load(*fenster);
    }
    return *fenster;
}

Textfehler ErsterTextfehler(const QByteArray& bytes, qint64 längsteZeile) {
    if (textfile::isUtf16(bytes)) return {Textfehler::Utf16, 1};
    qint64 enden = 0, länge = 0;
    bool nachCr = false;
    for (const char c : bytes) {
        if (c == '\0') return {Textfehler::Nul, enden + 1};
        if (c == '\r' || c == '\n') {
            if (c == '\r' || !nachCr) ++enden;
            nachCr = c == '\r';
            länge = 0;
            continue;
        }
        nachCr = false;
        if (++länge > längsteZeile) return {Textfehler::LangeZeile, enden + 1};
    }
    return {};
}

void Prüfen(bool bedingung, const char* was) {
    if (!bedingung) {
        std::fprintf(stderr, "Zusage verletzt: %s\n", was);
        std::abort();
    }
}

} // namespace fuzz
