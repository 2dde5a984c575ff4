// The LibreOffice kept ready for the print queue ends with the program, also when the program is
// ended by a signal: SIGTERM at shut-down (SIGHUP at log-out takes the same way), and SIGKILL,
// which the program cannot see (the office then gets its parent-death signal). It would otherwise hold the
// queue's profile at the next start. Runs the real LibreOffice.
#include "support/Drucktest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace {

// Every process whose command line holds the text (the arguments joined by blanks).
QList<pid_t> prozesseMit(const QString& text) {
    QList<pid_t> gefunden;
    const QStringList einträge = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& eintrag : einträge) {
        bool zahl = false;
        const pid_t pid = pid_t(eintrag.toInt(&zahl));
        if (!zahl || pid == ::getpid())
            continue;
        QFile cmdline(QStringLiteral("/proc/") + eintrag + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QString zeile = QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' '));
        if (zeile.contains(text))
            gefunden << pid;
    }
    return gefunden;
}

bool warteBis(const std::function<bool()>& bedingung, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms)
            return false;
        QThread::msleep(100);
    }
    return true;
}

class DruckhelferBeimSignal : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            DRUCKTEST_KANN_NICHT_LAUFEN("LibreOffice (soffice) fehlt");
        ASSERT_TRUE(home.isValid());
    }
    void TearDown() override {
        // Whatever is left of this test goes now.
        for (pid_t pid : prozesseMit(home.path()))
            ::kill(pid, SIGKILL);
        if (programm.state() != QProcess::NotRunning) {
            programm.kill();
            programm.waitForFinished(5000);
        }
    }

    QTemporaryDir home;
    QProcess programm;
};

TEST_P(DruckhelferBeimSignal, LeavesNoLibreOfficeOfItsProfile) {
    const int signal = GetParam();
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("ZARVENTO_HOME"), home.path());
    programm.setProcessEnvironment(umgebung);
    programm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programm.start(QStringLiteral(DRUCK_SIGNAL_HELFER), {});
    ASSERT_TRUE(programm.waitForStarted(10000));
    ASSERT_TRUE(programm.waitForReadyRead(30000)) << "der Helfer hat LibreOffice nicht gestartet";
    const qint64 helfer = programm.readLine().trimmed().toLongLong();
    ASSERT_EQ(helfer, programm.processId());

    // Ready: LibreOffice has opened a listener the queue named (the first start in a new
    // profile ends by itself after setting it up, and the queue starts the next).
    const QString lauscher = QStringLiteral("OSL_PIPE_%1_zarvento_%2_*").arg(::getuid()).arg(helfer);
    ASSERT_TRUE(warteBis([&] { return !QDir(QStringLiteral("/tmp")).entryList({lauscher}, QDir::System | QDir::Files).isEmpty(); },
                         180000))
        << "LibreOffice wurde nicht bereit";
    const QString profil = home.path() + QStringLiteral("/temp/druck/profil");
    ASSERT_TRUE(warteBis([&] { return !prozesseMit(QStringLiteral("soffice.bin")).isEmpty()
                                      && !prozesseMit(profil).isEmpty(); }, 10000));

    ASSERT_EQ(::kill(pid_t(helfer), signal), 0);
    ASSERT_TRUE(programm.waitForFinished(20000));
    if (signal != SIGKILL) {
        // Ended by the program itself, which then left with 128 + the signal.
        EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programm.exitCode(), 128 + signal);
        EXPECT_EQ(prozesseMit(profil), QList<pid_t>()) << "LibreOffice läuft nach dem Ende des Programms weiter";
    }
    // After SIGKILL nobody waits for it: it ends by its parent-death signal.
    EXPECT_TRUE(warteBis([&] { return prozesseMit(profil).isEmpty(); }, 10000))
        << "LibreOffice läuft 10 s nach dem Ende des Programms noch";
}

INSTANTIATE_TEST_SUITE_P(Signale, DruckhelferBeimSignal, ::testing::Values(SIGTERM, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGKILL");
                         });

} // namespace
