// The finish-line certificate (parity, provisional bibs, template from the program folder) and
// the HTML report.
#include "AusgabeFixture.h"

#include "output/HtmlReport.h"
#include "output/UrkundeSofort.h"
#include "platform/ProgramFolders.h"

using namespace ausgabetest;

namespace {

// Fixture for the finish-line certificate. On top of the shared output fixture it copies the
// template into the druckvorlage subfolder and points the template box at woanders.rtf, a file the
// fixture never creates, so a test passes only if the template is read from the program folder.
class Zieleinlauf : public AusgabeFixture {
protected:
    void SetUp() override {
        AusgabeFixture::SetUp();
        // The finish line takes its template from the program folder, whatever the boxes say.
        QDir().mkpath(pfad(QStringLiteral("druckvorlage")));
        // MissingTemplatePrintsNothing deletes exactly this copy to take the template away again.
        QFile::copy(quellvorlage(QStringLiteral("VorlageUrkunde.rtf")), pfad(QStringLiteral("druckvorlage/VorlageUrkunde.rtf")));
        f.txtVorlageUrkunde->setText(pfad(QStringLiteral("woanders.rtf")));
    }
};

// Each call passes bib, time and arrival number, and the arrival number's parity picks the
// printer: odd arrivals 1 and 3 go to "Etiketten", even arrival 2 to "Laser Büro". Bib 9000 still
// prints, while bib 9001 is refused and queues no job, so three jobs remain.
TEST_F(Zieleinlauf, ArrivalsAlternateBetweenTheTwoPrinters) {
    EXPECT_TRUE(UrkundeSofortDrucken(f, QStringLiteral("101"), QStringLiteral("0:45:12,3"), QStringLiteral("1")));
    EXPECT_TRUE(UrkundeSofortDrucken(f, QStringLiteral("7"), QStringLiteral("0:45:13,0"), QStringLiteral("2")));
    EXPECT_TRUE(UrkundeSofortDrucken(f, QStringLiteral("9000"), QStringLiteral("0:45:14,0"), QStringLiteral("3")));
    EXPECT_FALSE(UrkundeSofortDrucken(f, QStringLiteral("9001"), QStringLiteral("0:45:15,0"), QStringLiteral("4")));
    ASSERT_EQ(druck.aufträge.size(), 3u);
    EXPECT_EQ(druck.aufträge[0].drucker, QStringLiteral("Etiketten"));   // arrival 1: printer 2
    EXPECT_EQ(druck.aufträge[1].drucker, QStringLiteral("Laser Büro"));  // arrival 2: printer 1
    EXPECT_EQ(druck.aufträge[2].drucker, QStringLiteral("Etiketten"));
    // Each job has its own document: the next arrival's rewrite does not reach the first.
    EXPECT_TRUE(cp1252::decode(druck.aufträge[0].dokument).contains(QStringLiteral("mit der Zeit 0:45:12,3")));
    EXPECT_TRUE(cp1252::decode(druck.aufträge[1].dokument).contains(QStringLiteral("mit der Zeit 0:45:13,0")));
    // Only the time: no name, no bib label, no other placeholder.
    const QString text = cp1252::decode(druck.aufträge[0].dokument);
    EXPECT_FALSE(text.contains(QLatin1Char('#')));
    EXPECT_FALSE(text.contains(QStringLiteral("Startnummer ")));
    // The finish line switches no default printer and marks nothing.
    EXPECT_TRUE(aufzeichnendeDrucker.umgeschaltet.isEmpty());
}

// With no arguments, UrkundeSofortDrucken takes bib, time and arrival number from the globals
// SofortdruckStartnummer, SofortdruckZeit and EinlaufNummer. Arrival 10 is even, so the job goes
// to "Laser Büro".
TEST_F(Zieleinlauf, HandOverValuesAndParity) {
    G().SofortdruckStartnummer = QStringLiteral("12");
    G().SofortdruckZeit = QStringLiteral("0:20:00,0");
    G().EinlaufNummer = QStringLiteral("10");
    EXPECT_TRUE(UrkundeSofortDrucken(f));
    ASSERT_EQ(druck.aufträge.size(), 1u);
    EXPECT_EQ(druck.aufträge[0].drucker, QStringLiteral("Laser Büro"));
    // Parity also holds at the edges: "0" counts as even and goes to "Laser Büro", while "-3"
    // counts as odd and goes to "Etiketten".
    EXPECT_EQ(ZieleinlaufDrucker(QStringLiteral("0")), QStringLiteral("Laser Büro"));
    EXPECT_EQ(ZieleinlaufDrucker(QStringLiteral("-3")), QStringLiteral("Etiketten"));
}

// The print job ends later than the call. UrkundeSofortDrucken already returned true, the job is
// then finished as failed, and processEvents delivers that result. The error text lands in status
// field 1, and the scripted dialogs record no call at all.
TEST_F(Zieleinlauf, AFailureShowsInTheStatusBarWithoutAMessageBox) {
    ASSERT_TRUE(UrkundeSofortDrucken(f, QStringLiteral("101"), QStringLiteral("0:45:12,3"), QStringLiteral("1")));
    druck.beenden(0, false, QStringLiteral("Der Drucker »Etiketten« ist nicht eingerichtet"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Statusfeld(1).contains(QStringLiteral("nicht eingerichtet")));
    EXPECT_TRUE(dialoge->calls().isEmpty());
}

// Without the template the call returns false before any job is queued, and status field 1 names
// the missing file.
TEST_F(Zieleinlauf, MissingTemplatePrintsNothing) {
    QFile::remove(pfad(QStringLiteral("druckvorlage/VorlageUrkunde.rtf")));
    EXPECT_FALSE(UrkundeSofortDrucken(f, QStringLiteral("101"), QStringLiteral("0:45:12,3"), QStringLiteral("1")));
    EXPECT_TRUE(druck.aufträge.empty());
    EXPECT_TRUE(f.Statusfeld(1).contains(QStringLiteral("VorlageUrkunde.rtf")));
}

// Report fixture: it creates the runners with läuferAnlegen and then puts script markup into the
// name cell of row 2, so the report tests can check that cell text is HTML-escaped.
class Report : public AusgabeFixture {
protected:
    void SetUp() override {
        AusgabeFixture::SetUp();
        läuferAnlegen();
        f.Grid1->setCell(2, Sp::namevorname, QStringLiteral("<script>alert(1)</script>, Eve"));
    }
};

// HtmlReportErzeugen writes temp/report/report.htm, and HtmlReportPfad returns that same path. The
// recording shell gets exactly one open request for the file. Read back as UTF-8, the file carries
// the race name as title, the heading with the date, the escaped cell, and "10/m", which comes
// from the strecke column.
TEST_F(Report, WritesTheGridAndOpensItInTheBrowser) {
    EXPECT_TRUE(HtmlReportErzeugen(f));
    const QString pfadReport = pfad(QStringLiteral("temp/report/report.htm"));
    EXPECT_EQ(HtmlReportPfad(), pfadReport);
    EXPECT_EQ(aufzeichnendeShell.geöffnet, QStringList{pfadReport});
    const QString html = QString::fromUtf8(dateiBytes(pfadReport));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>34.Morlinger Parklauf</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>34.Morlinger Parklauf, Ergebnisliste vom 15.03.2031</h1>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;, Eve")));
    EXPECT_TRUE(html.contains(QStringLiteral("10/m")));
}

// In duathlon mode the strecke column is hidden while the file is written, so "10/m" is absent.
// Afterwards the column is visible, even though it was hidden before the call.
TEST_F(Report, DuathlonHidesTheCourseWhileWritingAndShowsItAfterwards) {
    G().Duathlonmodus = true;
    f.Grid1->setColumnVisible(Sp::strecke, false);  // hidden before: shown afterwards all the same
    EXPECT_TRUE(HtmlReportErzeugen(f));
    const QString html = QString::fromUtf8(dateiBytes(HtmlReportPfad()));
    EXPECT_FALSE(html.contains(QStringLiteral("10/m")));
    EXPECT_TRUE(f.Grid1->Column(Sp::strecke).visible);
}

// The no-op ExportError handler and the write-failure hook make the write fail. HtmlReportErzeugen
// then returns false and opens nothing in the shell, yet the strecke column is visible again.
TEST_F(Report, AFailedWriteShowsNothingAndRestoresTheColumn) {
    G().Duathlonmodus = true;
    f.Grid1->ExportError = [](int, int, const QString&) {};
    textfile::setWriteFailureHook([](const QString&) { return true; });
    EXPECT_FALSE(HtmlReportErzeugen(f));
    EXPECT_TRUE(aufzeichnendeShell.geöffnet.isEmpty());
    EXPECT_TRUE(f.Grid1->Column(Sp::strecke).visible);
}

// The heading takes the race name as its argument. An empty name leaves only the suffix with the
// date, starting with the comma.
TEST_F(Report, EmptyRaceName) {
    f.txtNameLauf->clear();
    EXPECT_EQ(HtmlReportÜberschrift(QString()), QStringLiteral(", Ergebnisliste vom 15.03.2031"));
}

} // namespace
