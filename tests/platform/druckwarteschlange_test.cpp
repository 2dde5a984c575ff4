// What the print queue tells the user when its word processor fails, and what is left of it when
// the guard LibreOffice runs under is killed. Stand-in word processors (small shell scripts) take
// LibreOffice's place, so no LibreOffice and no printer is needed: every job here fails before
// it would reach lp.
#include "platform/DocumentPrinter.h"
#include "platform/Printers.h"
#include "support/Prozesse.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

using prozesse::befehlszeile;
using prozesse::prozesseMit;
using prozesse::warteBis;

namespace {

// One printer that counts as installed; nothing is ever sent to it.
class EinDrucker : public Printers {
public:
    QStringList names() override { return {QStringLiteral("Laser Büro")}; }
    QString defaultPrinter() override { return QStringLiteral("Laser Büro"); }
    bool setDefaultPrinter(const QString&) override { return false; }
};

class Druckwarteschlange : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        vorherigeDrucker = Printers::install(&drucker);
        queue.setSpoolFolder(pfad(QStringLiteral("druck")));
        schreiben(QStringLiteral("urkunde.rtf"), "{\\rtf1 Urkunde\\par}");
    }
    void TearDown() override {
        queue.coolDown();
        for (pid_t pid : prozesseMit(ordner.path()))
            ::kill(pid, SIGKILL);
        Printers::install(vorherigeDrucker);
    }

    QString pfad(const QString& name) const { return ordner.path() + QLatin1Char('/') + name; }
    void schreiben(const QString& name, const QByteArray& bytes) {
        QFile datei(pfad(name));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(bytes);
    }
    // A shell script as a program; ausführbar false leaves it without any x bit.
    QString skript(const QString& name, const QByteArray& rumpf, bool ausführbar = true) {
        schreiben(name, "#!/bin/sh\n" + rumpf);
        QFile::setPermissions(pfad(name), QFile::ReadOwner | QFile::WriteOwner |
                                              (ausführbar ? QFile::ExeOwner : QFile::Permissions()));
        return pfad(name);
    }
    // Prints the certificate with the converter and returns the job's outcome.
    DocumentPrinter::Result drucken(const QString& umwandler) {
        queue.setConverterProgram(umwandler);
        DocumentPrinter::Result ergebnis;
        int gemeldet = 0;
        queue.print(pfad(QStringLiteral("urkunde.rtf")), QStringLiteral("Laser Büro"), QStringLiteral("Urkunde"),
                    [&](const DocumentPrinter::Result& r) {
                        ergebnis = r;
                        ++gemeldet;
                    });
        EXPECT_TRUE(queue.waitForIdle(60000));
        EXPECT_EQ(gemeldet, 1);
        return ergebnis;
    }

    QTemporaryDir ordner;
    EinDrucker drucker;
    Printers* vorherigeDrucker = nullptr;
    DocumentPrinter queue;
};

// The user learns why a certificate was not printed: the word processor's own exit code, its
// crash, a program that cannot be started (named as the user set it), or a PDF that never came.
// Each stand-in notes the command line of the process that started it, so the test knows the
// guard ran it (a queue without its guard would see the exit code itself).
TEST_F(Druckwarteschlange, TheWordProcessorsFailureIsReportedAsItHappened) {
    const QByteArray eltern = pfad(QStringLiteral("eltern.txt")).toUtf8();
    const QByteArray notieren = "tr '\\0' ' ' < /proc/$PPID/cmdline > '" + eltern + "'\n";
    const struct {
        const char* name;
        QString umwandler;
        QString meldung;  // %1: the converter as set
        bool vomWächter;  // the stand-in runs, under the guard
    } fälle[] = {
        {"Fehlercode 3", skript(QStringLiteral("drei.sh"), notieren + "exit 3\n"),
         QStringLiteral("Die Umwandlung in PDF endete mit dem Fehlercode 3"), true},
        {"Fehlercode 1", skript(QStringLiteral("eins.sh"), notieren + "exit 1\n"),
         QStringLiteral("Die Umwandlung in PDF endete mit dem Fehlercode 1"), true},
        {"Fehlercode 255", skript(QStringLiteral("viel.sh"), notieren + "exit 255\n"),
         QStringLiteral("Die Umwandlung in PDF endete mit dem Fehlercode 255"), true},
        {"kein PDF", skript(QStringLiteral("leer.sh"), notieren + "exit 0\n"),
         QStringLiteral("Die Textverarbeitung hat kein PDF erzeugt"), true},
        {"abgestürzt", skript(QStringLiteral("absturz.sh"), notieren + "kill -KILL $$\n"),
         QStringLiteral("»%1« ist abgestürzt"), true},
        {"ohne Ausführungsrecht", skript(QStringLiteral("soffice"), "exit 0\n", false),
         QStringLiteral("»%1« ließ sich nicht starten (nicht installiert?)"), false},
        {"ein Ordner", pfad(QStringLiteral("druck")),
         QStringLiteral("»%1« ließ sich nicht starten (nicht installiert?)"), false},
        {"fehlt", pfad(QStringLiteral("gibt-es-nicht/soffice")),
         QStringLiteral("»%1« ließ sich nicht starten (nicht installiert?)"), false},
        {"nicht im Suchpfad", QStringLiteral("zarvento-gibt-es-nicht-office"),
         QStringLiteral("»%1« ließ sich nicht starten (nicht installiert?)"), false},
    };
    for (const auto& fall : fälle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(QString::fromUtf8(eltern));
        const DocumentPrinter::Result r = drucken(fall.umwandler);
        EXPECT_FALSE(r.ok);
        const QString erwartet = fall.meldung.contains(QStringLiteral("%1")) ? fall.meldung.arg(fall.umwandler) : fall.meldung;
        EXPECT_EQ(r.error.toStdString(), erwartet.toStdString());
        EXPECT_EQ(r.printer, QStringLiteral("Laser Büro"));
        QFile notiz(QString::fromUtf8(eltern));
        if (fall.vomWächter) {
            ASSERT_TRUE(notiz.open(QIODevice::ReadOnly)) << "der Umwandler lief nicht";
            EXPECT_TRUE(notiz.readAll().contains("zarvento-officeguard")) << "der Umwandler lief ohne den Wächter";
        } else {
            EXPECT_FALSE(notiz.exists()) << "ein Umwandler lief";
        }
    }
}

// LibreOffice runs under a guard that ends its process group when the program is gone. Should
// the guard itself be killed outright (the OOM killer, kill -9 by hand), the office it runs gets
// a SIGTERM of its own: no process of the queue's profile stays, nor holds the profile at the
// next start. The stand-in office waits for ever and ends on SIGTERM, as LibreOffice's starter
// does; it carries the profile on its command line, as LibreOffice does.
TEST_F(Druckwarteschlange, AGuardKilledAloneLeavesNoOfficeOfItsProfile) {
    const QString office = skript(QStringLiteral("office.sh"), "while :; do sleep 1; done\n");
    const QString profil = queue.profileFolder();
    queue.setConverterProgram(office);
    queue.setKeepWarm(true);
    queue.warmUp();
    const pid_t wächter = pid_t(queue.warmProcessId());
    ASSERT_GT(wächter, 0);
    // The office the guard started: a process of the profile beside the guard.
    const auto büro = [&] {
        QList<pid_t> andere;
        for (pid_t p : prozesseMit(profil))
            if (p != wächter && befehlszeile(p).contains(QStringLiteral("office.sh")))
                andere << p;
        return andere;
    };
    ASSERT_TRUE(warteBis([&] { return !büro().isEmpty(); }, 10000)) << "das Büro läuft nicht";
    ASSERT_TRUE(befehlszeile(wächter).contains(QStringLiteral("zarvento-officeguard")))
        << "das Büro läuft ohne den Wächter: " << befehlszeile(wächter).toStdString();

    // The guard alone; the program (this test) lives on and holds the guard's lifeline.
    ASSERT_EQ(::kill(wächter, SIGKILL), 0);
    const bool weg = warteBis([&] { return prozesseMit(profil).isEmpty(); }, 10000);
    QStringList übrig;
    for (pid_t p : prozesseMit(profil))
        übrig << QStringLiteral("%1 %2").arg(p).arg(befehlszeile(p));
    EXPECT_TRUE(weg) << "10 s nach dem Ende des Wächters laufen noch:\n" << übrig.join(QLatin1Char('\n')).toStdString();
}

} // namespace
