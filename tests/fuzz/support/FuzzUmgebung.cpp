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

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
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
    Ruhe();
}

void Ruhe() {
    if (!anwendung)
        return;
    // Twice: what the first round runs may post or start more (a handler's queued call).
    for (int runde = 0; runde < 2; ++runde) {
        QList<QObject*> wurzeln;
        wurzeln << anwendung;
        for (QWidget* w : QApplication::topLevelWidgets())
            wurzeln << w;
        for (QObject* wurzel : wurzeln) {
            if (auto* t = qobject_cast<QTimer*>(wurzel); t && t->isActive())
                t->stop();
            for (QTimer* t : wurzel->findChildren<QTimer*>())
                if (t->isActive())
                    t->stop();
        }
        // A queued call (QTimer::singleShot with no interval) and deleteLater are events
        // posted to their objects; the deferred deletions go with them.
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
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
        // The start-up switches on the check of the bib ranges (a timer): it must not fire
        // inside whichever input first lets events run.
        Ruhe();
    }
    return *fenster;
}

bool IstUtf16(const QByteArray& bytes) {
    if (bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
        if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF))
            return true;
    }
    // Counted as NUL positions: a pair "x 0" has its NUL right, "0 x" left.
    const QByteArray kopf = bytes.left(1024);
    int paare = 0, rechts = 0, links = 0;
    for (qsizetype i = 0; i + 1 < kopf.size(); i += 2) {
        ++paare;
        const bool nulLinks = kopf[i] == '\0', nulRechts = kopf[i + 1] == '\0';
        if (nulRechts && !nulLinks)
            ++rechts;
        if (nulLinks && !nulRechts)
            ++links;
    }
    // At least three quarters, exactly: 4 * count >= 3 * pairs, with no pair no UTF-16.
    return paare > 0 && (4 * rechts >= 3 * paare || 4 * links >= 3 * paare);
}

Textfehler ErsterTextfehler(const QByteArray& bytes, qint64 längsteZeile) {
    if (IstUtf16(bytes)) return {Textfehler::Utf16, 1};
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
