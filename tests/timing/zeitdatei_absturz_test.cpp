// Crash safety of the capture file: a child process records arrivals with the program's own
// writer and is killed (SIGKILL) at random moments. After every kill the file holds every
// arrival acknowledged before it, each line whole, and reads back.
#include "absturz_zeilen.h"
#include "timing/Zeitdatei.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>


namespace {

// The number of the last complete acknowledgement line.
int letzteBestätigung(const QByteArray& ausgabe) {
    const qsizetype ende = ausgabe.lastIndexOf('\n');
    if (ende < 0) return 0;
    const qsizetype anfang = ausgabe.lastIndexOf('\n', ende - 1) + 1;
    return ausgabe.mid(anfang, ende - anfang).toInt();
}

TEST(Absturzsicherheit, KilledWriterLosesNoAcknowledgedArrival) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath("lauf.erg");
    std::mt19937 zufall(20260613);
    std::uniform_int_distribution<int> wartezeit(0, 12);
    int bestätigt = 0;
    int tötungen = 0;
    for (; tötungen < 110; ++tötungen) {
        QProcess kind;
        kind.start(QStringLiteral(ZEITDATEI_ABSTURZ_HELFER), {pfad, QStringLiteral("1000000")});
        ASSERT_TRUE(kind.waitForStarted(5000));
        QByteArray ausgabe;
        while (!ausgabe.contains('\n') && kind.waitForReadyRead(5000)) ausgabe += kind.readAllStandardOutput();
        ASSERT_TRUE(ausgabe.startsWith("0\n")) << "the child did not get ready";
        QElapsedTimer uhr;
        uhr.start();
        const int ms = wartezeit(zufall);
        while (uhr.elapsed() < ms && kind.state() == QProcess::Running) {
            kind.waitForReadyRead(1);
            ausgabe += kind.readAllStandardOutput();
        }
        kind.kill();
        ASSERT_TRUE(kind.waitForFinished(5000));
        ausgabe += kind.readAllStandardOutput();
        ASSERT_EQ(kind.exitStatus(), QProcess::CrashExit) << kind.readAllStandardError().toStdString();
        bestätigt = std::max(bestätigt, letzteBestätigung(ausgabe));

        const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad);
        if (bestätigt == 0 && !inhalt.gelesen) continue;  // killed before its first arrival
        ASSERT_TRUE(inhalt.gelesen) << "Runde " << tötungen;
        EXPECT_TRUE(inhalt.übersprungen.isEmpty()) << "Runde " << tötungen << ": " << inhalt.übersprungen.join('|').toStdString();
        ASSERT_GE(inhalt.zeilen.size(), bestätigt) << "Runde " << tötungen;
        ASSERT_LE(inhalt.zeilen.size(), bestätigt + 1) << "Runde " << tötungen;
        for (int i = 0; i < inhalt.zeilen.size(); ++i)
            ASSERT_EQ(inhalt.zeilen[i], erwarteteZeile(i + 1)) << "Runde " << tötungen << ", Einlauf " << i + 1;
        bestätigt = int(inhalt.zeilen.size());  // the child continues from what the file holds
    }
    EXPECT_GE(tötungen, 100);
    EXPECT_GT(bestätigt, 0) << "the child never got to write";
}

}  // namespace
