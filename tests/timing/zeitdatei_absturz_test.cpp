// Crash safety of the capture file: a child process records arrivals with the program's own
// writer and is killed (SIGKILL) at random moments. After every kill the file holds every
// arrival acknowledged before it, each line whole, and reads back.
#include "absturz_zeilen.h"
#include "timing/Notfalldatei.h"
#include "timing/Zeitdatei.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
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

// Starts a helper, waits until it is ready, lets it work for `ms` milliseconds and kills it.
// `ausgabe` (when given) gets what it wrote to standard output.
void arbeitenLassenUndTöten(const QString& programm, const QStringList& argumente, int ms, QByteArray* ausgabe = nullptr) {
    QProcess kind;
    kind.start(programm, argumente);
    ASSERT_TRUE(kind.waitForStarted(5000));
    QByteArray gelesen;
    while (!gelesen.contains('\n') && kind.waitForReadyRead(10000)) gelesen += kind.readAllStandardOutput();
    ASSERT_TRUE(gelesen.startsWith("0\n")) << "the helper did not get ready: " << kind.readAllStandardError().toStdString();
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms && kind.state() == QProcess::Running) {
        kind.waitForReadyRead(1);
        gelesen += kind.readAllStandardOutput();
    }
    kind.kill();
    ASSERT_TRUE(kind.waitForFinished(5000));
    gelesen += kind.readAllStandardOutput();
    ASSERT_EQ(kind.exitStatus(), QProcess::CrashExit) << kind.readAllStandardError().toStdString();
    if (ausgabe) *ausgabe = gelesen;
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
        QByteArray ausgabe;
        ASSERT_NO_FATAL_FAILURE(arbeitenLassenUndTöten(QStringLiteral(ZEITDATEI_ABSTURZ_HELFER),
                                                       {pfad, QStringLiteral("1000000")}, wartezeit(zufall), &ausgabe));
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

// Every arrival 1 to n, in order, as the crash test's child records them.
void alleEinläufe(const QString& pfad, int n, const std::string& wo) {
    const ZeitdateiInhalt inhalt = ZeitdateiLesen(pfad);
    ASSERT_TRUE(inhalt.gelesen) << wo;
    ASSERT_EQ(inhalt.zeilen.size(), n) << wo;
    for (int i = 0; i < n; ++i) {
        const Einlaufzeile erwartet = erwarteteZeile(i + 1);
        ASSERT_EQ(inhalt.zeilen[i].StartNr, erwartet.StartNr) << wo << ", Einlauf " << i + 1;
        ASSERT_EQ(inhalt.zeilen[i].Zeit, erwartet.Zeit) << wo << ", Einlauf " << i + 1;
    }
}

QByteArray erfassung(int n, bool mitUnlesbarerNummer) {
    QList<Einlaufzeile> zeilen;
    for (int i = 1; i <= n; ++i) zeilen << erwarteteZeile(i);
    QByteArray bytes = ZeitdateiBytes(zeilen);
    // A number corrected by hand in the grid: the read-back renumbers it and writes the file anew.
    if (mitUnlesbarerNummer) bytes.replace("\r\n0002;", "\r\n-002;");
    return bytes;
}

TEST(Absturzsicherheit, KilledReadBackLosesNoArrival) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath("lauf.erg");
    const int n = 400;
    std::mt19937 zufall(20261215);
    std::uniform_int_distribution<int> wartezeit(0, 80);
    for (int runde = 0; runde < 30; ++runde) {
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(erfassung(n, true));
        datei.close();
        arbeitenLassenUndTöten(QStringLiteral(ZEITDATEI_ABSTURZ_LESEN_HELFER),
                               {QStringLiteral("zurücklesen"), dir.path(), QStringLiteral("100000")}, wartezeit(zufall));
        alleEinläufe(pfad, n, "Runde " + std::to_string(runde));
        // A copy of the odd file, where one was made, is whole too.
        for (const QString& kopie : QDir(dir.path()).entryList({"lauf.erg_*.erg"})) {
            ASSERT_EQ(QFile(dir.filePath(kopie)).size(), erfassung(n, true).size()) << kopie.toStdString();
            QFile::remove(dir.filePath(kopie));
        }
    }
}

TEST(Absturzsicherheit, KilledEditorMergeLosesNoArrival) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath("lauf.erg");
    const int n = 400;
    const QByteArray bytes = erfassung(n, false);
    {
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(bytes);
    }
    std::mt19937 zufall(20261216);
    std::uniform_int_distribution<int> wartezeit(0, 80);
    for (int runde = 0; runde < 30; ++runde) {
        arbeitenLassenUndTöten(QStringLiteral(ZEITDATEI_ABSTURZ_LESEN_HELFER),
                               {QStringLiteral("bearbeiten"), dir.path(), QStringLiteral("100000")}, wartezeit(zufall));
        const std::string wo = "Runde " + std::to_string(runde);
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        ASSERT_EQ(datei.readAll(), bytes) << wo << ": the capture file is only read";
        // Every copy the editor wrote is whole.
        for (const QString& kopie : QDir(dir.path()).entryList({"lauf.erg_*.erg"})) {
            alleEinläufe(dir.filePath(kopie), n, wo + ", " + kopie.toStdString());
            QFile::remove(dir.filePath(kopie));
        }
    }
}

TEST(Absturzsicherheit, KilledCaptureOnAFullDiskKeepsEveryAcknowledgedArrivalInTheEmergencyFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The work folder is full: a file stands where it should be.
    {
        QFile voll(dir.filePath("temp"));
        ASSERT_TRUE(voll.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("stick"));
    const QString notfall = dir.filePath("stick/notfall_lauf.erg");
    std::mt19937 zufall(20261217);
    std::uniform_int_distribution<int> wartezeit(0, 60);
    int bestätigt = 0;
    QSet<int> müde;
    for (int runde = 0; runde < 40; ++runde) {
        const std::string wo = "Runde " + std::to_string(runde);
        // Killed while it reads the emergency file back, writes it whole, or appends to it.
        QByteArray ausgabe;
        ASSERT_NO_FATAL_FAILURE(arbeitenLassenUndTöten(QStringLiteral(ZEITDATEI_ABSTURZ_LESEN_HELFER),
                                                       {QStringLiteral("notfall"), dir.path(), QStringLiteral("1000000")},
                                                       wartezeit(zufall), &ausgabe));
        bestätigt = std::max(bestätigt, letzteBestätigung(ausgabe));
        // An arrival acknowledged by the helper had its remark edited first (a row the file held
        // without it when the helper started again was not).
        const QList<QByteArray> zeilen = ausgabe.left(ausgabe.lastIndexOf('\n')).split('\n');
        for (const QByteArray& zeile : zeilen)
            if (zeile.toInt() % 7 == 0 && zeile.toInt() > 0) müde.insert(zeile.toInt());

        const ZeitdateiInhalt inhalt = ZeitdateiLesen(notfall);
        if (bestätigt == 0 && !inhalt.gelesen) continue;  // killed before its first arrival
        ASSERT_TRUE(inhalt.gelesen) << wo;
        EXPECT_TRUE(NotfallKennung(inhalt.kopfzeile).gültig()) << wo << ": " << inhalt.kopfzeile.toStdString();
        ASSERT_GE(inhalt.zeilen.size(), bestätigt) << wo;
        ASSERT_LE(inhalt.zeilen.size(), bestätigt + 1) << wo;
        for (int i = 1; i <= inhalt.zeilen.size(); ++i) {
            const Einlaufzeile& z = inhalt.zeilen[i - 1];
            ASSERT_EQ(z.Einlauf, EinlaufNummerText(i)) << wo;
            ASSERT_EQ(z.StartNr, QString::number(i)) << wo;
            if (müde.contains(i)) ASSERT_EQ(z.Fehler, "Müde") << wo << ", Einlauf " << i;
        }
        bestätigt = int(inhalt.zeilen.size());  // the helper goes on from what the file holds
        // Copies of a file with a torn last line are whole; the next start removes what a kill
        // left of a whole-file write.
        const QDir stick(dir.filePath("stick"));
        for (const QString& kopie : stick.entryList({"notfall_lauf.erg_*.erg"})) QFile::remove(stick.filePath(kopie));
        EXPECT_LE(stick.entryList({".notfall_lauf.erg.*"}, QDir::Files | QDir::Hidden).size(), 1) << wo;
    }
    EXPECT_GT(bestätigt, 0) << "the helper never got to record";
}

}  // namespace
