// The LibreOffice kept ready for the print queue ends with the program, also when the program is
// ended by a signal: SIGTERM at shut-down (SIGHUP at log-out takes the same way), and SIGKILL,
// which the program cannot see (a guard of LibreOffice's process group then ends it). It would
// otherwise hold the queue's profile at the next start. Runs the real LibreOffice.
#include "support/Drucktest.h"
#include "support/Prozesse.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <ostream>
#include <unistd.h>

namespace {

using prozesse::befehlszeile;
using prozesse::prozesseMit;
using prozesse::warteBis;

// A program started for the test, in a program folder of its own; whatever is left of it and of
// the processes of its folder goes when the test ends.
class Programmprozess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        profil = home.path() + QStringLiteral("/temp/druck/profil");
    }
    void TearDown() override { aufräumen(); }

    void aufräumen() {
        for (pid_t pid : prozesseMit(home.path()))
            ::kill(pid, SIGKILL);
        if (programm.state() != QProcess::NotRunning) {
            programm.kill();
            programm.waitForFinished(5000);
        }
    }

    // Starts the program and returns the process id it prints once it has started its
    // LibreOffice, 0 when it printed none.
    qint64 starten(const QString& helfer, const QStringList& argumente, int wartenMs) {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("ZARVENTO_HOME"), home.path());
        programm.setProcessEnvironment(umgebung);
        programm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programm.start(helfer, argumente);
        if (!programm.waitForStarted(10000) || !programm.waitForReadyRead(wartenMs))
            return 0;
        const qint64 pid = programm.readLine().trimmed().toLongLong();
        EXPECT_EQ(pid, programm.processId());
        return pid;
    }

    // Ready: LibreOffice has opened a listener the queue named (the first start in a new
    // profile ends by itself after setting it up, and the queue starts the next).
    bool bereit(qint64 pid) {
        const QString lauscher = QStringLiteral("OSL_PIPE_%1_zarvento_%2_*").arg(::getuid()).arg(pid);
        return warteBis([&] { return !QDir(QStringLiteral("/tmp")).entryList({lauscher}, QDir::System | QDir::Files).isEmpty(); },
                        180000)
            && warteBis([&] { return läuft(QStringLiteral("soffice.bin")); }, 10000);
    }

    // A process of the profile whose command line also holds the text.
    bool läuft(const QString& text) {
        for (pid_t p : prozesseMit(profil))
            if (befehlszeile(p).contains(text))
                return true;
        return false;
    }

    // After the program was killed outright, no process of its profile may remain 10 s later.
    void nichtsBleibt() {
        const bool weg = warteBis([&] { return prozesseMit(profil).isEmpty(); }, 10000);
        QStringList übrig;
        for (pid_t p : prozesseMit(profil))
            übrig << QStringLiteral("%1 %2").arg(p).arg(befehlszeile(p));
        EXPECT_TRUE(weg) << "10 s nach dem Ende des Programms laufen noch:\n"
                         << übrig.join(QLatin1Char('\n')).toStdString();
    }

    QTemporaryDir home;
    QString profil;
    QProcess programm;
};

class DruckhelferBeimSignal : public Programmprozess, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            DRUCKTEST_KANN_NICHT_LAUFEN("LibreOffice (soffice) fehlt");
        Programmprozess::SetUp();
    }
};

TEST_P(DruckhelferBeimSignal, LeavesNoLibreOfficeOfItsProfile) {
    const int signal = GetParam();
    const qint64 helfer = starten(QStringLiteral(DRUCK_SIGNAL_HELFER), {}, 30000);
    ASSERT_GT(helfer, 0) << "der Helfer hat LibreOffice nicht gestartet";
    ASSERT_TRUE(bereit(helfer)) << "LibreOffice wurde nicht bereit";

    ASSERT_EQ(::kill(pid_t(helfer), signal), 0);
    ASSERT_TRUE(programm.waitForFinished(20000));
    if (signal != SIGKILL) {
        // Ended by the program itself, which then left with 128 + the signal.
        EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programm.exitCode(), 128 + signal);
        EXPECT_EQ(prozesseMit(profil), QList<pid_t>()) << "LibreOffice läuft nach dem Ende des Programms weiter";
    }
    // After SIGKILL nobody waits for it: the guard ends it.
    nichtsBleibt();
}

INSTANTIATE_TEST_SUITE_P(Signale, DruckhelferBeimSignal, ::testing::Values(SIGTERM, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGKILL");
                         });

// A LibreOffice whose starter does not end on SIGTERM (as the real starter, hung in its own
// handler) ends all the same when the program is killed outright, and so does the office the
// starter runs as its child. The stand-in starts itself as that office; both ignore SIGTERM and
// carry the profile on their command line, as LibreOffice does. Needs no LibreOffice.
using DruckhelferBeimAbbruch = Programmprozess;

TEST_F(DruckhelferBeimAbbruch, LeavesNoOfficeWhoseStarterIgnoresSigterm) {
    const QString office = home.path() + QStringLiteral("/office.sh");
    QFile skript(office);
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    skript.write("#!/bin/sh\n"
                 "trap '' TERM\n"
                 "[ \"$1\" = buero ] || \"$0\" buero \"$@\" &\n"
                 "while :; do sleep 1; done\n");
    skript.close();
    ASSERT_TRUE(skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const qint64 helfer = starten(QStringLiteral(DRUCK_SIGNAL_HELFER), {office}, 30000);
    ASSERT_GT(helfer, 0) << "der Helfer hat das Büro nicht gestartet";
    ASSERT_TRUE(warteBis([&] { return läuft(QStringLiteral("office.sh buero")) && prozesseMit(profil).size() >= 2; },
                         10000))
        << "Starter und Büro laufen nicht";

    ASSERT_EQ(::kill(pid_t(helfer), SIGKILL), 0);
    ASSERT_TRUE(programm.waitForFinished(20000));
    nichtsBleibt();
}

// The program as a user starts it, killed outright: the window built and shown by the program's
// own start-up, "Zeitnahme in Urkunde drucken" ticked with a click, which starts the LibreOffice
// kept ready, and then kill -9 (a crash, the OOM killer, "kill -9" by hand), with LibreOffice
// ready and waiting, or while it converts a certificate. The program has several threads, and
// the parent-death signal came once for every thread that died after the one that started
// LibreOffice; LibreOffice's starter then hung in its own SIGTERM handler, parented to init,
// in most kills. Several kills in a row, one program folder: the first sets up the profile.
enum class Moment { Bereit, Umwandlung };

void PrintTo(Moment moment, std::ostream* os) { *os << (moment == Moment::Bereit ? "Bereit" : "Umwandlung"); }

class DruckhelferImFenster : public Programmprozess, public ::testing::WithParamInterface<Moment> {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            DRUCKTEST_KANN_NICHT_LAUFEN("LibreOffice (soffice) fehlt");
        if (GetParam() == Moment::Umwandlung
            && (qEnvironmentVariable("CUPS_SERVER").isEmpty() || qEnvironmentVariable("ZARVENTO_PDF_OUT").isEmpty()))
            DRUCKTEST_KANN_NICHT_LAUFEN("kein privater CUPS-Server (tools/cups-test-env.sh)");
        Programmprozess::SetUp();
    }

    // Starts the program and waits until its LibreOffice is ready (and converting, when the
    // test asks for it); returns its process id, 0 after a failure.
    qint64 startenBisBereit() {
        QStringList argumente;
        if (GetParam() == Moment::Umwandlung)
            argumente << urkunde() << QStringLiteral("ZarventoPDF1");
        const qint64 pid = starten(QStringLiteral(DRUCK_SIGNAL_FENSTER_HELFER), argumente, 120000);
        if (pid <= 0) {
            ADD_FAILURE() << "das Programm hat LibreOffice nicht gestartet (Status " << programm.exitCode() << ")";
            return 0;
        }
        if (!bereit(pid)) {
            ADD_FAILURE() << "LibreOffice wurde nicht bereit";
            return 0;
        }
        if (GetParam() == Moment::Umwandlung && !warteBis([&] { return läuft(QStringLiteral("--convert-to pdf")); }, 60000, 10)) {
            ADD_FAILURE() << "die Urkunde wurde nicht umgewandelt";
            return 0;
        }
        return pid;
    }

    // A certificate long enough to keep LibreOffice busy for a while.
    QString urkunde() {
        const QString pfad = home.path() + QStringLiteral("/urkunde.rtf");
        QFile datei(pfad);
        if (datei.open(QIODevice::WriteOnly)) {
            datei.write("{\\rtf1\\ansi\r\n");
            for (int seite = 1; seite <= 400; ++seite)
                datei.write(QStringLiteral("Urkunde Seite %1\\par\\page\r\n").arg(seite).toLatin1());
            datei.write("}\r\n");
        }
        return pfad;
    }
};

TEST_P(DruckhelferImFenster, KilledOutrightLeavesNoLibreOfficeOfItsProfile) {
    constexpr int abbrüche = 3;
    for (int runde = 1; runde <= abbrüche; ++runde) {
        SCOPED_TRACE(testing::Message() << "Abbruch " << runde << " von " << abbrüche);
        const qint64 pid = startenBisBereit();
        if (pid <= 0)
            return;
        ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
        ASSERT_TRUE(programm.waitForFinished(20000));
        nichtsBleibt();
        aufräumen();
    }
}

INSTANTIATE_TEST_SUITE_P(Fenster, DruckhelferImFenster, ::testing::Values(Moment::Bereit, Moment::Umwandlung),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                             return std::string(info.param == Moment::Bereit ? "Bereit" : "Umwandlung");
                         });

} // namespace
