// Printing for real: the queue with LibreOffice and lp. Failures (LibreOffice missing, an
// unknown printer) are reported and never count as printed; the finish line is never held up.
// The tests that print need the private CUPS server of tools/cups-test-env.sh (./test.sh) and
// LibreOffice; without them they skip by hand and fail under ./test.sh.
#include "AusgabeFixture.h"
#include "support/Drucktest.h"

#include "output/ErgebnislisteBefehle.h"
#include "output/UrkundeBefehle.h"
#include "output/UrkundeSofort.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/types.h>

using namespace ausgabetest;

namespace {

// The real queue in a spool folder of the test.
class EchterDruck : public AusgabeFixture {
protected:
    void SetUp() override {
        AusgabeFixture::SetUp();
        DocumentPrinter::install(&queue);
        queue.setSpoolFolder(pfad(QStringLiteral("druck")));
        läuferAnlegen();
    }
    void TearDown() override {
        queue.waitForIdle(5000);
        AusgabeFixture::TearDown();
    }
    DocumentPrinter queue;
};

TEST_F(EchterDruck, MissingLibreOfficeIsReportedAndTheCertificateIsNotMarkedPrinted) {
    const QString programm = pfad(QStringLiteral("gibt-es-nicht/soffice"));
    queue.setConverterProgram(programm);
    f.OptUrkunde[1]->setChecked(true);
    f.Grid1->setSelection({1, 2});
    G().Urkundenmodus = false;
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    UrkundenDrucken(f);
    ASSERT_TRUE(queue.waitForIdle(30000));
    QCoreApplication::processEvents();
    // Both failures in one message, each naming the program as it was set.
    ASSERT_EQ(dialoge->calls().size(), 2);
    const QString meldung = dialoge->lastCall().prompt;
    const QStringList zeilen = meldung.split(QLatin1Char('\n'));
    ASSERT_EQ(zeilen.size(), 4) << meldung.toStdString();
    EXPECT_EQ(zeilen[0], QStringLiteral("Drucken fehlgeschlagen!"));
    const QString grund = QStringLiteral(" (Drucker »Etiketten«): »") + programm + QStringLiteral("« ließ sich nicht starten (nicht installiert?)");
    EXPECT_TRUE(zeilen[2].startsWith(QStringLiteral("Urkunde ")) && zeilen[2].endsWith(grund)) << meldung.toStdString();
    EXPECT_TRUE(zeilen[3].startsWith(QStringLiteral("Urkunde ")) && zeilen[3].endsWith(grund + QStringLiteral("   ")))
        << meldung.toStdString();
    EXPECT_EQ(f.Grid1->Cell(1, Sp::gedruckt), QStringLiteral("Falsch"));
    EXPECT_EQ(f.Grid1->Cell(2, Sp::gedruckt), QStringLiteral("Falsch"));
}

TEST_F(EchterDruck, UnknownPrinterIsReportedWithoutStartingLibreOffice) {
    queue.setConverterProgram(pfad(QStringLiteral("gibt-es-nicht/soffice")));
    G().DruckerZwei = QStringLiteral("GibtEsNicht");
    f.OptUrkunde[1]->setChecked(true);
    f.Grid1->setCurrentRow(1);
    G().Urkundenmodus = false;
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    UrkundenDrucken(f);
    ASSERT_TRUE(queue.waitForIdle(30000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("Der Drucker »GibtEsNicht« ist nicht eingerichtet")));
    EXPECT_EQ(f.Grid1->Cell(1, Sp::gedruckt), QStringLiteral("Falsch"));
}

TEST_F(EchterDruck, TheFinishLineIsNotHeldUpWhileACertificateConverts) {
    // A word processor that takes three seconds and writes nothing.
    const QString langsam = pfad(QStringLiteral("langsam.sh"));
    schreiben(QStringLiteral("langsam.sh"), "#!/bin/sh\nsleep 3\nexit 0\n");
    QFile::setPermissions(langsam, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    queue.setConverterProgram(langsam);
    QDir().mkpath(pfad(QStringLiteral("druckvorlage")));
    QFile::copy(quellvorlage(QStringLiteral("VorlageUrkunde.rtf")), pfad(QStringLiteral("druckvorlage/VorlageUrkunde.rtf")));

    QElapsedTimer uhr;
    uhr.start();
    for (int einlauf = 1; einlauf <= 5; ++einlauf)
        ASSERT_TRUE(UrkundeSofortDrucken(f, QString::number(100 + einlauf), QStringLiteral("0:45:1%1,0").arg(einlauf),
                                         QString::number(einlauf)));
    // Five arrivals queued in far less time than one conversion takes.
    EXPECT_LT(uhr.elapsed(), 1500);
    EXPECT_EQ(queue.pendingJobs(), 5);
    ASSERT_TRUE(queue.waitForIdle(60000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Statusfeld(1).contains(QStringLiteral("kein PDF"))) << f.Statusfeld(1).toStdString();
    EXPECT_TRUE(dialoge->calls().isEmpty());
}

// The queue's copies of a job live only while it runs: a failed job leaves none behind, and
// neither do jobs that never ended when the queue goes.
TEST_F(EchterDruck, JobCopiesAreRemovedWhenTheJobEndsEitherWay) {
    const QString auftragsordner = pfad(QStringLiteral("druck/auftrag"));
    const auto kopien = [&] { return QDir(auftragsordner).entryList(QDir::Files); };
    schreiben(QStringLiteral("dokument.rtf"), "{\\rtf1 Urkunde\\par}");
    // A word processor that cannot start, and one that writes no PDF.
    const QString leer = pfad(QStringLiteral("leer.sh"));
    schreiben(QStringLiteral("leer.sh"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(leer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString& programm : {pfad(QStringLiteral("gibt-es-nicht/soffice")), leer}) {
        SCOPED_TRACE(programm.toStdString());
        queue.setConverterProgram(programm);
        int fehlgeschlagen = 0;
        for (int i = 0; i < 3; ++i)
            queue.print(pfad(QStringLiteral("dokument.rtf")), QStringLiteral("Laser Büro"), QStringLiteral("Urkunde"),
                        [&](const DocumentPrinter::Result& r) { fehlgeschlagen += r.ok ? 0 : 1; });
        EXPECT_EQ(kopien().size(), 3);
        ASSERT_TRUE(queue.waitForIdle(60000));
        EXPECT_EQ(fehlgeschlagen, 3);
        EXPECT_EQ(kopien(), QStringList{});
    }
    // The user's document stays.
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("dokument.rtf"))));

    {
        DocumentPrinter kurzlebig;
        kurzlebig.setSpoolFolder(pfad(QStringLiteral("druck")));
        kurzlebig.setConverterProgram(leer);
        kurzlebig.print(pfad(QStringLiteral("dokument.rtf")), QStringLiteral("Laser Büro"), QStringLiteral("Urkunde"));
        EXPECT_EQ(kopien().size(), 1);
    }
    EXPECT_EQ(kopien(), QStringList{});
}

// A kept-warm word processor that ends by itself is started again at once, so that the next
// arrival at the finish line does not wait for a whole start; one that keeps ending right after
// its start is given up, and conversions go on without it.
TEST_F(EchterDruck, AWarmWordProcessorThatEndsIsStartedAgainUntilItKeepsEndingYoung) {
    // Opens its listener like LibreOffice, notes its start, and ends after a moment.
    const QString starts = pfad(QStringLiteral("starts.txt"));
    const QString programm = pfad(QStringLiteral("endet.sh"));
    schreiben(QStringLiteral("endet.sh"),
              ("#!/bin/sh\n"
               "for a in \"$@\"; do case \"$a\" in --accept=pipe,name=*) n=${a#--accept=pipe,name=}; n=${n%%;*};; esac; done\n"
               "p=/tmp/OSL_PIPE_$(id -u)_$n\n"
               ": > \"$p\"\n"
               "echo start >> '" + starts.toUtf8() + "'\n"
               "sleep 0.3\n"
               "rm -f \"$p\"\n"
               "exit 0\n"));
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    queue.setConverterProgram(programm);
    queue.setKeepWarm(true);
    queue.warmUp();
    const auto anzahlStarts = [&] { return liesText(starts).count(QStringLiteral("start")); };
    const auto warteBis = [](const std::function<bool()>& bedingung, int ms) {
        QElapsedTimer uhr;
        uhr.start();
        while (!bedingung() && uhr.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    };
    warteBis([&] { return anzahlStarts() >= 3; }, 30000);
    EXPECT_EQ(anzahlStarts(), 3);
    // The third end within a minute of its start gives up: no fourth start follows.
    warteBis([&] { return queue.warmProcessId() == 0; }, 30000);
    warteBis([] { return false; }, 1000);
    EXPECT_EQ(anzahlStarts(), 3);
    EXPECT_EQ(queue.warmProcessId(), 0);
}

// The kept-warm word processor may end while a conversion runs (it is then not started again at
// once, as the conversion uses its profile): when the jobs are done, one is running again, so
// that the next arrival at the finish line does not wait for a whole start.
TEST_F(EchterDruck, AWarmWordProcessorThatEndsDuringAConversionRunsAgainWhenTheJobsAreDone) {
    // As warm office it opens its listener and ends once a conversion has begun; as converter
    // it marks its start, waits until the warm one is gone, and writes no PDF.
    const QString programm = pfad(QStringLiteral("office.sh"));
    const QByteArray umwandlung = pfad(QStringLiteral("umwandlung")).toUtf8();
    const QByteArray warmStarts = pfad(QStringLiteral("warm.txt")).toUtf8();
    schreiben(QStringLiteral("office.sh"),
              "#!/bin/sh\n"
              "n=\n"
              "for a in \"$@\"; do case \"$a\" in --accept=pipe,name=*) n=${a#--accept=pipe,name=}; n=${n%%;*};; esac; done\n"
              "if [ -n \"$n\" ]; then\n"
              "  p=/tmp/OSL_PIPE_$(id -u)_$n\n"
              "  echo start >> '" + warmStarts + "'\n"
              "  : > \"$p\"\n"
              "  i=0; while [ ! -e '" + umwandlung + "' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
              "  rm -f \"$p\" '" + umwandlung + "'\n"
              "  exit 0\n"
              "fi\n"
              ": > '" + umwandlung + "'\n"
              "i=0; while [ -e '" + umwandlung + "' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
              "exit 0\n");
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    schreiben(QStringLiteral("dokument.rtf"), "{\\rtf1 Urkunde\\par}");
    queue.setConverterProgram(programm);
    queue.setKeepWarm(true);
    queue.warmUp();
    const qint64 erster = queue.warmProcessId();
    ASSERT_GT(erster, 0);
    queue.print(pfad(QStringLiteral("dokument.rtf")), QStringLiteral("Laser Büro"), QStringLiteral("Urkunde"));
    ASSERT_TRUE(queue.waitForIdle(60000));
    EXPECT_GT(queue.warmProcessId(), 0);
    EXPECT_NE(queue.warmProcessId(), erster);
    QElapsedTimer uhr;
    uhr.start();
    while (liesText(QString::fromUtf8(warmStarts)).count(QStringLiteral("start")) < 2 && uhr.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(liesText(QString::fromUtf8(warmStarts)).count(QStringLiteral("start")), 2);
    queue.coolDown();
}

// ---- against the private CUPS server --------------------------------------------------------

bool druckumgebung(QString* grund) {
    if (qEnvironmentVariable("CUPS_SERVER").isEmpty() || qEnvironmentVariable("ZARVENTO_PDF_OUT").isEmpty()) {
        *grund = QStringLiteral("kein privater CUPS-Server (tools/cups-test-env.sh)");
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        *grund = QStringLiteral("LibreOffice oder pdftotext fehlt");
        return false;
    }
    return true;
}

// The text of every PDF of the queue's output folder that holds the marker, waiting for the
// backend to write it.
QStringList pdfTexteMit(const QString& marke, int erwartet, int timeoutMs) {
    QElapsedTimer uhr;
    uhr.start();
    QStringList texte;
    while (uhr.elapsed() < timeoutMs) {
        texte.clear();
        QDirIterator it(qEnvironmentVariable("ZARVENTO_PDF_OUT"), {QStringLiteral("*.pdf")}, QDir::Files);
        while (it.hasNext()) {
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), it.next(), QStringLiteral("-")});
            p.waitForFinished(30000);
            const QString text = QString::fromUtf8(p.readAllStandardOutput());
            if (text.contains(marke))
                texte << text;
        }
        if (texte.size() >= erwartet)
            return texte;
        QThread::msleep(300);
    }
    return texte;
}

// The file of the queue's output folder whose text holds the marker, waiting for the backend.
QString pdfMit(const QString& marke, int timeoutMs) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < timeoutMs) {
        QDirIterator it(qEnvironmentVariable("ZARVENTO_PDF_OUT"), {QStringLiteral("*.pdf")}, QDir::Files);
        while (it.hasNext()) {
            const QString datei = it.next();
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
            p.waitForFinished(30000);
            if (QString::fromUtf8(p.readAllStandardOutput()).contains(marke))
                return datei;
        }
        QThread::msleep(300);
    }
    return QString();
}

// The text of one page of a PDF, laid out as printed.
QString pdfSeite(const QString& datei, int seite) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(seite),
                                          QStringLiteral("-l"), QString::number(seite), datei, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class CupsDruck : public EchterDruck {
protected:
    void SetUp() override {
        EchterDruck::SetUp();
        QString grund;
        if (!druckumgebung(&grund))
            DRUCKTEST_KANN_NICHT_LAUFEN(grund.toStdString());
        // The real queues; the default printer stays as it is (other tests share the server).
        Printers::install(nullptr);
        aufzeichnendeDrucker.namen = Printers::instance().names();
        Printers::install(&aufzeichnendeDrucker);
        G().DruckerEins = QStringLiteral("ZarventoPDF1");
        G().DruckerZwei = QStringLiteral("ZarventoPDF2");
        // A name no other test prints.
        marke = QStringLiteral("Zarvento%1").arg(QCoreApplication::applicationPid());
    }
    QString marke;
};

TEST_F(CupsDruck, ListAndCertificateReachTheQueueWithNameAndTimeOnOneLine) {
    f.Grid1->setCell(1, Sp::vereinort, marke);
    f.OptErgebnisliste[3]->setChecked(true);
    cmdDruckenErgebnisliste_Click(f);
    f.OptUrkunde[1]->setChecked(true);
    f.Grid1->setCurrentRow(1);
    G().Urkundenmodus = false;
    dialoge->expectMsgBox(MsgAnswer::Yes);
    UrkundenDrucken(f);
    ASSERT_TRUE(queue.waitForIdle(600000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialoge->calls().size() == 1) << dialoge->lastCall().prompt.toStdString();
    EXPECT_EQ(f.Grid1->Cell(1, Sp::gedruckt), QStringLiteral("Wahr"));

    const QStringList texte = pdfTexteMit(marke, 2, 300000);
    ASSERT_EQ(texte.size(), 2);
    for (const QString& text : texte) {
        const bool liste = text.contains(QStringLiteral("Ergebnisliste vom"));
        if (liste) {
            // Name and time of the winner on one printed line, the time unbroken.
            bool zeile = false;
            for (const QString& z : text.split(QLatin1Char('\n')))
                if (z.contains(QStringLiteral("Müller, Jürgen")) && z.contains(QStringLiteral("0:45:12,3")) && z.contains(marke))
                    zeile = true;
            EXPECT_TRUE(zeile) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("0:45:59,5")));
        } else {
            EXPECT_TRUE(text.contains(QStringLiteral("Jürgen Müller"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("0:45:12,3")));
        }
    }
}

TEST_F(CupsDruck, AWarmLibreOfficeServesTheFinishLineAndEndsWithTheQueue) {
    QDir().mkpath(pfad(QStringLiteral("druckvorlage")));
    QFile::copy(quellvorlage(QStringLiteral("VorlageUrkunde.rtf")), pfad(QStringLiteral("druckvorlage/VorlageUrkunde.rtf")));
    queue.setKeepWarm(true);
    queue.warmUp();
    ASSERT_GT(queue.warmProcessId(), 0);
    // A time no other test prints.
    const QString zeit = QStringLiteral("7:%1:%2,1").arg(QCoreApplication::applicationPid() % 60, 2, 10, QLatin1Char('0'))
                             .arg(QCoreApplication::applicationPid() / 60 % 60, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(UrkundeSofortDrucken(f, QStringLiteral("101"), zeit, QStringLiteral("1")));
    ASSERT_TRUE(UrkundeSofortDrucken(f, QStringLiteral("7"), zeit, QStringLiteral("2")));
    ASSERT_TRUE(queue.waitForIdle(600000));
    // A LibreOffice stays ready for the next arrival.
    const qint64 pid = queue.warmProcessId();
    ASSERT_GT(pid, 0) << f.Statusfeld(1).toStdString();
    EXPECT_TRUE(f.Statusfeld(1).isEmpty() || !f.Statusfeld(1).contains(QStringLiteral("nicht gedruckt")))
        << f.Statusfeld(1).toStdString();
    EXPECT_EQ(pdfTexteMit(zeit, 2, 300000).size(), 2);

    queue.coolDown();
    EXPECT_EQ(queue.warmProcessId(), 0);
    EXPECT_NE(::kill(-pid_t(pid), 0), 0);  // the whole process group is gone
}

// A list of a real race runs over several pages: every page shows the column head, and long
// names, long clubs and a time of ten hours or more stay in their columns.
TEST_F(CupsDruck, AListOverSeveralPagesRepeatsItsHeadAndKeepsLongTimesWhole) {
    f.Grid1->ClearRows();
    for (int i = 1; i <= 120; ++i) {
        const QByteArray zeit = i == 100 ? QByteArray("10:12:34,5") : QStringLiteral("0:%1:%2,%3")
                                                                           .arg(30 + i / 4, 2, 10, QLatin1Char('0'))
                                                                           .arg(i % 60, 2, 10, QLatin1Char('0'))
                                                                           .arg(i % 10)
                                                                           .toLatin1();
        const QByteArray name = QStringLiteral("Hohenzollern-Müllerschön %1, Maximiliane-Friederike").arg(i).toUtf8();
        const QByteArray nummer = QByteArray::number(i);
        läufer("Falsch", nummer.constData(), nummer.constData(), i % 2 ? "10/m" : "10/w", name.constData(), "1980",
               "Leichtathletikgemeinschaft Oberes Morlinger Tal 1921 e.V.", zeit.constData(), i % 2 ? "M45" : "W45",
               nummer.constData(), nummer.constData(), i <= 3);
    }
    // A name of its own: the other tests' lists carry the marker too.
    const QString titel = marke + QStringLiteral("Lang");
    f.txtNameLauf->setText(titel);
    f.OptErgebnisliste[3]->setChecked(true);
    cmdDruckenErgebnisliste_Click(f);
    ASSERT_TRUE(queue.waitForIdle(600000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialoge->calls().isEmpty()) << dialoge->lastCall().prompt.toStdString();
    const QString pdf = pdfMit(titel, 300000);
    ASSERT_FALSE(pdf.isEmpty());

    const QString seite2 = pdfSeite(pdf, 2);
    ASSERT_FALSE(seite2.isEmpty());
    EXPECT_TRUE(seite2.contains(QStringLiteral("Name, Vorname"))) << seite2.toStdString();
    EXPECT_TRUE(seite2.contains(QStringLiteral("Verein / Ort"))) << seite2.toStdString();
    // The head's captions stand apart: the overall place does not run into the name.
    EXPECT_FALSE(seite2.contains(QStringLiteral("ges.Name"))) << seite2.toStdString();
    EXPECT_TRUE(seite2.contains(QRegularExpression(QStringLiteral("(^|\\s)ges\\.(\\s|$)"),
                                                   QRegularExpression::MultilineOption)))
        << seite2.toStdString();
    EXPECT_TRUE(seite2.contains(QRegularExpression(QStringLiteral("Zeit\\s+Name, Vorname\\s+Jg\\."))))
        << seite2.toStdString();
    // The list begins on the first page, under its head.
    EXPECT_TRUE(pdfSeite(pdf, 1).contains(QStringLiteral("Hohenzollern-Müllerschön 1,"))) << pdfSeite(pdf, 1).toStdString();
    // The time of ten hours whole on one line, with its runner's places.
    QString alles;
    for (int s = 1; s <= 6; ++s)
        alles += pdfSeite(pdf, s);
    bool zeitGanz = false;
    for (const QString& z : alles.split(QLatin1Char('\n')))
        if (z.contains(QStringLiteral("10:12:34")))
            zeitGanz = z.contains(QRegularExpression(QStringLiteral("100\\s+10:12:34,5\\s+100")));
    EXPECT_TRUE(zeitGanz) << alles.toStdString();
}

TEST_F(CupsDruck, UnknownQueueIsReported) {
    G().DruckerEins = QStringLiteral("GibtEsNicht");
    aufzeichnendeDrucker.namen << QStringLiteral("GibtEsNicht");  // passes the pre-check: lp itself refuses
    f.OptErgebnisliste[3]->setChecked(true);
    cmdDruckenErgebnisliste_Click(f);
    dialoge->expectMsgBox(MsgAnswer::OK);
    ASSERT_TRUE(queue.waitForIdle(600000));
    QCoreApplication::processEvents();
    ASSERT_EQ(dialoge->calls().size(), 1);
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("abgelehnt"))) << dialoge->lastCall().prompt.toStdString();
}

} // namespace
