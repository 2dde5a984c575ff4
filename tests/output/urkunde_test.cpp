// Certificates: golden files of the forms, the name and course rules, the driver's choices, the
// printed mark that only a printed job sets, the bib box.
#include "AusgabeFixture.h"

#include "output/Urkunde.h"
#include "output/UrkundeBefehle.h"

#include "frame/BusyScope.h"

#include <QPushButton>
#include <QTest>

using namespace ausgabetest;

namespace {

// Each test starts from the fixture's grid with its runners added. The helpers read a row's
// printed and print-mark cells, which hold the text Wahr or Falsch, and tick one certificate
// option by its index.
class Urkunden : public AusgabeFixture {
protected:
    void SetUp() override {
        AusgabeFixture::SetUp();
        // Runs after the base SetUp, so every test sees the same rows. Row 2 holds bib 102, row 3
        // bib 7 (Öztürk, Şeyma), row 4 bib 8 (Kurz, Udo (Walker)) and row 5 bib 0.
        läuferAnlegen();
    }
    QString gedruckt(int r) const { return f.Grid1->Cell(r, Sp::gedruckt); }
    QString markiert(int r) const { return f.Grid1->Cell(r, Sp::checkdruck); }
    // As the tests use it, option 1 prints the selected or current rows, option 2 the marked rows,
    // and option 3 the runner of the bib typed into the box.
    void wahl(int k) { f.OptUrkunde[size_t(k)]->setChecked(true); }
};

// The name of a case becomes the suffix of its test name. The input holds "Name, Vorname" and the
// output is the expected "Vorname Name".
struct Namensfall {
    const char* name;
    const char* eingabe;
    const char* ausgabe;
};
class Namen : public ::testing::TestWithParam<Namensfall> {};
// The part after the comma goes first. A suffix in parentheses is dropped, so "Muster, Max
// (Walker)" gives "Max Muster", and text without a comma is returned unchanged.
TEST_P(Namen, FirstNameFirst) {
    EXPECT_EQ(VornameName(QString::fromUtf8(GetParam().eingabe)).toStdString(), GetParam().ausgabe);
}
// The lambda names each instance after the case's name field, so a failure shows "Walker" or
// "NoComma" instead of an index.
INSTANTIATE_TEST_SUITE_P(Fälle, Namen,
                         ::testing::Values(Namensfall{"Runner", "Muster, Max", "Max Muster"},
                                           Namensfall{"Walker", "Muster, Max (Walker)", "Max Muster"},
                                           Namensfall{"TwoFirstNames", "Muster, Max Otto", "Max Otto Muster"},
                                           Namensfall{"NoComma", "Team Blitz", "Team Blitz"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the text before the first slash is kept, spaces included. Text without a slash comes back
// whole.
TEST(Urkundenstrecke, TextBeforeTheSlashOrTheWholeText) {
    EXPECT_EQ(UrkundenStrecke(QStringLiteral("10/m")), QStringLiteral("10"));
    EXPECT_EQ(UrkundenStrecke(QStringLiteral("Duathlon Team/Mix")), QStringLiteral("Duathlon Team"));
    EXPECT_EQ(UrkundenStrecke(QStringLiteral("Run")), QStringLiteral("Run"));
}

// The value "Jahr#, AK#" must be put in as plain text. Once reordered to "AK# Jahr#", it is not
// scanned again for placeholders, since only a placeholder that starts a template line is
// replaced.
TEST(UrkundeText, PlaceholdersAtLineStartAndValuesNeverReadAsPlaceholders) {
    Urkundendaten d;
    d.namevorname = QStringLiteral("Jahr#, AK#");
    d.ak = QStringLiteral("M40");
    d.jahr = QStringLiteral("1980");
    // The template ends its lines with "\r\n" and also with a lone "\r". Each line comes out
    // ending in "\r\n". PlatzAK# has no value, so "AK# PlatzAK#" becomes "M40 ".
    const QByteArray out = UrkundeFüllen(QStringLiteral("NameVorname#\r\nAK# PlatzAK#\rJahr#"), d, false);
    EXPECT_EQ(out, QByteArray("AK# Jahr#\r\nM40 \r\n1980\r\n"));
}

// A walker's name adds "Walker" after the course's km. With the third argument true it also adds
// "Walker" before Gesamtwertung. Both changes happen only in the line that starts with Strecke#,
// so the second line stays as it is.
TEST(UrkundeText, WalkerFormsOnlyInTheCourseLine) {
    Urkundendaten d;
    d.namevorname = QStringLiteral("Kurz, Udo (Walker)");
    d.strecke = QStringLiteral("5/m");
    const QString vorlage = QStringLiteral("Strecke# km / Gesamtwertung\r\nGesamtwertung km /");
    EXPECT_EQ(UrkundeFüllen(vorlage, d, true), QByteArray("5 km Walker / Walker Gesamtwertung\r\nGesamtwertung km /\r\n"));
    EXPECT_EQ(UrkundeFüllen(vorlage, d, false), QByteArray("5 km Walker / Gesamtwertung\r\nGesamtwertung km /\r\n"));
}

// Rows 2 and 4 are filled into the plain form. Rows 1 and 4 are filled into the overall winner's
// form with the third argument true. The finish-line certificate takes only a time.
TEST_F(Urkunden, FormsMatchTheirGoldenFiles) {
    const QString urkunde = DateiLesen(quellvorlage(QStringLiteral("VorlageUrkunde.rtf")));
    const QString sieger = DateiLesen(quellvorlage(QStringLiteral("VorlageUrkundeGesamtSieger.rtf")));
    goldenVergleichen(UrkundeFüllen(urkunde, UrkundendatenAus(*f.Grid1, 2), false), QStringLiteral("urkunde_laeufer.rtf"));
    goldenVergleichen(UrkundeFüllen(urkunde, UrkundendatenAus(*f.Grid1, 4), false), QStringLiteral("urkunde_walker.rtf"));
    goldenVergleichen(UrkundeFüllen(sieger, UrkundendatenAus(*f.Grid1, 1), true), QStringLiteral("urkunde_gesamtsieger.rtf"));
    goldenVergleichen(UrkundeFüllen(sieger, UrkundendatenAus(*f.Grid1, 4), true),
                      QStringLiteral("urkunde_gesamtsieger_walker.rtf"));
    goldenVergleichen(ZieleinlaufUrkundeFüllen(urkunde, QStringLiteral("0:45:12,3")), QStringLiteral("urkunde_zieleinlauf.rtf"));
}

TEST_F(Urkunden, SelectedRowsPrintOnPrinterTwoAndAreMarkedOnlyWhenPrinted) {
    wahl(1);
    f.Grid1->setSelection({1, 2});
    // This answer is queued for the confirmation prompt that UrkundenDrucken shows before it
    // queues any job.
    dialoge->expectMsgBox(MsgAnswer::Yes);
    G().Urkundenmodus = false;
    UrkundenDrucken(f);
    // The prompt gives the count of selected rows and ends in three spaces.
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("2 selektierten Zeilen als Urkunden drucken?   "));
    // Each selected row becomes a job of its own, queued in selection order.
    ASSERT_EQ(druck.aufträge.size(), 2u);
    EXPECT_EQ(druck.aufträge[0].drucker, QStringLiteral("Etiketten"));
    // Text reaches the RTF as cp1252 with escapes. Characters above ASCII become \' hex escapes,
    // and backslashes and braces in a name are escaped as well.
    EXPECT_TRUE(cp1252::decode(druck.aufträge[0].dokument).contains(QStringLiteral("J\\'fcrgen M\\'fcller")));
    EXPECT_TRUE(cp1252::decode(druck.aufträge[1].dokument).contains(QStringLiteral("\\'d6skar Back\\\\slash \\{Bj\\'f6rn\\}")));
    // The recording printer logs two switches, both naming Etiketten. The tests that answer No or
    // find no mark expect the same two entries.
    EXPECT_EQ(aufzeichnendeDrucker.umgeschaltet, (QStringList{"Etiketten", "Etiketten"}));
    // Queuing a job does not set the printed mark. Only a job that ends in success sets it.
    EXPECT_EQ(gedruckt(1), QStringLiteral("Falsch"));

    // The grid is sorted before the jobs end: the marks follow their runners.
    f.Grid1->Sort(QStringLiteral("namevorname"));
    // The first argument is the job's index. Job 0 succeeds, job 1 fails with a message.
    druck.beenden(0, true);
    dialoge->expectMsgBox(MsgAnswer::OK);
    druck.beenden(1, false, QStringLiteral("Die Textverarbeitung hat kein PDF erzeugt"));
    // The failure report is checked only after the event loop ran, so it may arrive through a
    // queued event.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("kein PDF")));
    // Each row is checked by name, because the sort moved the rows after the jobs were queued.
    for (int r = 1; r <= f.Grid1->Rows(); ++r) {
        const QString name = f.Grid1->Cell(r, Sp::namevorname);
        EXPECT_EQ(gedruckt(r), name == QStringLiteral("Müller, Jürgen") ? QStringLiteral("Wahr") : QStringLiteral("Falsch"))
            << name.toStdString();
    }
}

// Answering No queues nothing, yet the printer log still holds both entries.
TEST_F(Urkunden, SelectedRowsAnsweredNoMakeNothingAndSwitchBack) {
    wahl(1);
    f.Grid1->setSelection({1, 2});
    dialoge->expectMsgBox(MsgAnswer::No);
    UrkundenDrucken(f);
    EXPECT_TRUE(druck.aufträge.empty());
    EXPECT_EQ(aufzeichnendeDrucker.umgeschaltet, (QStringList{"Etiketten", "Etiketten"}));
}

// The fixture marks rows 2 and 4, and row 1 is marked here, which makes three. Row 2 is already
// printed, so with the check ticked it is skipped with an info message.
TEST_F(Urkunden, MarkedRowsSkipPrintedOnesAndAreAllUnmarked) {
    f.CheckUrkundeDruckenPrüfung->setChecked(true);
    f.Grid1->setCell(1, Sp::checkdruck, QStringLiteral("Wahr"));
    f.Grid1->setCell(2, Sp::gedruckt, QStringLiteral("Wahr"));
    wahl(2);
    G().Urkundenmodus = false;
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    UrkundenDrucken(f);
    // The confirmation counts all marked rows, the one that will be skipped among them.
    EXPECT_EQ(dialoge->calls()[0].prompt, QStringLiteral("3 markierten Zeilen als Urkunden drucken?   "));
    EXPECT_EQ(dialoge->calls()[1].prompt,
              QStringLiteral("Back\\slash {Björn}, Öskar (Nr. 102) schon gedruckt! Druckausgabe wird übersprungen!"));
    EXPECT_EQ(dialoge->calls()[1].title, QStringLiteral("Zarvento-Info"));
    ASSERT_EQ(druck.aufträge.size(), 2u);
    // The row skipped as printed gives its mark up at once; the others when the printer took
    // their job.
    EXPECT_EQ(markiert(2), QStringLiteral("Falsch"));
    // Rows with a queued job keep their marks until their job ends in success.
    EXPECT_EQ(markiert(1), QStringLiteral("Wahr"));
    EXPECT_EQ(markiert(4), QStringLiteral("Wahr"));
    druck.beenden(0, true);
    druck.beenden(1, true);
    for (int r = 1; r <= f.Grid1->Rows(); ++r)
        EXPECT_EQ(markiert(r), QStringLiteral("Falsch"));
}

// A mark for printing means "not yet printed": it goes when the printer took the job, as the
// printed mark comes, and stays with a job that failed, so the next run prints that row again.
TEST_F(Urkunden, MarkedRowsKeepTheirMarkUntilThePrinterTookTheJob) {
    wahl(2);
    G().Urkundenmodus = false;
    dialoge->expectMsgBox(MsgAnswer::Yes);
    UrkundenDrucken(f);
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("2 markierten Zeilen als Urkunden drucken?   "));
    ASSERT_EQ(druck.aufträge.size(), 2u);
    // Queued jobs leave both marks in place.
    EXPECT_EQ(markiert(2), QStringLiteral("Wahr"));
    EXPECT_EQ(markiert(4), QStringLiteral("Wahr"));

    // Job 0 is row 2. Success clears the mark and sets printed in the same step.
    druck.beenden(0, true);
    EXPECT_EQ(markiert(2), QStringLiteral("Falsch"));
    EXPECT_EQ(gedruckt(2), QStringLiteral("Wahr"));
    dialoge->expectMsgBox(MsgAnswer::OK);
    // Job 1 is row 4. It fails, so the row stays marked and unprinted, ready for the next run.
    druck.beenden(1, false, QStringLiteral("Die Textverarbeitung hat kein PDF erzeugt"));
    QCoreApplication::processEvents();
    EXPECT_EQ(markiert(4), QStringLiteral("Wahr"));
    EXPECT_EQ(gedruckt(4), QStringLiteral("Falsch"));

    // The next run prints only the row whose certificate failed.
    dialoge->expectMsgBox(MsgAnswer::Yes);
    // Only row 4 is still marked. Its job is the third in the list, and the name shows without
    // "(Walker)".
    UrkundenDrucken(f);
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("1 markierten Zeilen als Urkunden drucken?   "));
    ASSERT_EQ(druck.aufträge.size(), 3u);
    EXPECT_TRUE(cp1252::decode(druck.aufträge[2].dokument).contains(QStringLiteral("Udo Kurz")));
}

// Between Enter and the printer's acceptance a certificate is on its way: with the check of
// printed rows ticked, a second Enter on the same bib prints it no second time; once the job
// failed, the bib prints again.
TEST_F(Urkunden, AQueuedCertificateCountsAsPrintedForTheCheck) {
    // The first box makes Enter print at once. The second skips runners already printed or queued.
    f.CheckUrkundeDrucken->setChecked(true);
    f.CheckUrkundeDruckenPrüfung->setChecked(true);
    wahl(3);
    // Key code 13 is Enter. Each call types bib 7 anew, because a print clears the box.
    const auto enter = [&] {
        f.txtStartnummerDrucken->setText(QStringLiteral("7"));
        txtStartnummerDrucken_KeyPress(f, 13);
    };
    enter();
    ASSERT_EQ(druck.aufträge.size(), 1u);
    dialoge->expectMsgBox(MsgAnswer::OK);
    // The first job is still queued, so bib 7 counts as printed: an info message comes and no job
    // is added.
    enter();
    EXPECT_EQ(druck.aufträge.size(), 1u);
    EXPECT_EQ(dialoge->lastCall().prompt,
              QStringLiteral("Öztürk, Şeyma (Nr. 7) schon gedruckt! Druckausgabe wird übersprungen!"));

    dialoge->expectMsgBox(MsgAnswer::OK);
    // Once the job has failed, the bib is no longer treated as queued, and the next Enter queues a
    // new job.
    druck.beenden(0, false, QStringLiteral("Die Textverarbeitung hat kein PDF erzeugt"));
    QCoreApplication::processEvents();
    enter();
    EXPECT_EQ(druck.aufträge.size(), 2u);
    druck.beenden(1, true);
    EXPECT_EQ(gedruckt(3), QStringLiteral("Wahr"));
    dialoge->expectMsgBox(MsgAnswer::OK);
    // After a successful print the check skips the bib for good.
    enter();
    EXPECT_EQ(druck.aufträge.size(), 2u);
}

// A run of marked rows that skips a row whose certificate is only queued leaves the row's mark
// to that job: a job that fails leaves the row neither printed nor unmarked, so the next run
// prints it; a job that prints consumes the mark. The first job comes from Enter at the finish
// line or from a run of marked rows.
TEST_F(Urkunden, AMarkedRowSkippedWhileItsCertificateIsQueuedKeepsItsMarkUntilThatJobPrints) {
    f.CheckUrkundeDrucken->setChecked(true);
    f.CheckUrkundeDruckenPrüfung->setChecked(true);
    G().Urkundenmodus = false;
    // All marks are cleared, so only row 3, marked in each round, takes part.
    for (int r = 1; r <= f.Grid1->Rows(); ++r)
        f.Grid1->setCell(r, Sp::checkdruck, QStringLiteral("Falsch"));
    // The marked-rows run answers Yes to its confirmation, and also OK to the skip message when
    // row 3 is expected to be skipped.
    const auto markierteDrucken = [&](bool übersprungen) {
        wahl(2);
        dialoge->expectMsgBox(MsgAnswer::Yes);
        if (übersprungen)
            dialoge->expectMsgBox(MsgAnswer::OK);
        UrkundenDrucken(f);
    };
    // All four combinations run on the same grid and job list: the first job comes from Enter or
    // from marked rows, and it fails or prints.
    for (const bool perEnter : {true, false})
        for (const bool gelingt : {false, true}) {
            SCOPED_TRACE(testing::Message() << "Enter " << perEnter << ", gelingt " << gelingt);
            // Row 3 is reset in each round, because a successful round leaves it printed and
            // unmarked.
            f.Grid1->setCell(3, Sp::checkdruck, QStringLiteral("Wahr"));
            f.Grid1->setCell(3, Sp::gedruckt, QStringLiteral("Falsch"));
            // Jobs pile up over the rounds, so this round's first job is found at the earlier size
            // of the list.
            const size_t auftrag = druck.aufträge.size();
            if (perEnter) {
                wahl(3);
                f.txtStartnummerDrucken->setText(QStringLiteral("7"));
                txtStartnummerDrucken_KeyPress(f, 13);
            } else {
                markierteDrucken(false);
            }
            ASSERT_EQ(druck.aufträge.size(), auftrag + 1);
            // The second run finds row 3 queued and skips it without adding a job, and the row
            // keeps its mark.
            markierteDrucken(true);
            EXPECT_EQ(dialoge->lastCall().prompt,
                      QStringLiteral("Öztürk, Şeyma (Nr. 7) schon gedruckt! Druckausgabe wird übersprungen!"));
            EXPECT_EQ(druck.aufträge.size(), auftrag + 1);
            EXPECT_EQ(markiert(3), QStringLiteral("Wahr"));

            if (!gelingt)
                dialoge->expectMsgBox(MsgAnswer::OK);
            // Only the first job of this round ends. On failure its message dialog is answered
            // with OK.
            druck.beenden(auftrag, gelingt, gelingt ? QString() : QStringLiteral("Die Textverarbeitung hat kein PDF erzeugt"));
            QCoreApplication::processEvents();
            EXPECT_EQ(gedruckt(3), gelingt ? QStringLiteral("Wahr") : QStringLiteral("Falsch"));
            EXPECT_EQ(markiert(3), gelingt ? QStringLiteral("Falsch") : QStringLiteral("Wahr"));
        }
}

// Enter in the bib box prints only while "…ENTER gleich ausdrucken" is ticked, also when it
// comes as a real key press.
TEST_F(Urkunden, EnterInTheBibBoxPrintsOnlyWhileTicked) {
    wahl(3);
    for (const bool angekreuzt : {false, true}) {
        SCOPED_TRACE(angekreuzt);
        f.CheckUrkundeDrucken->setChecked(angekreuzt);
        f.txtStartnummerDrucken->setText(QStringLiteral("101"));
        // A real Return key press goes through the widget's own key handling, not through the
        // handler function.
        QTest::keyClick(f.txtStartnummerDrucken, Qt::Key_Return);
        EXPECT_EQ(druck.aufträge.size(), angekreuzt ? 1u : 0u);
        // No dialog appears in either case.
        EXPECT_TRUE(dialoge->calls().isEmpty());
        // Unticked, the box keeps the bib for another command.
        EXPECT_EQ(f.txtStartnummerDrucken->text(), angekreuzt ? QString() : QStringLiteral("101"));
    }
}

// Bib 0 is a row of the grid (a runner without a number) but no certificate.
TEST_F(Urkunden, BibZeroIsRefused) {
    f.CheckUrkundeDrucken->setChecked(true);
    wahl(3);
    f.txtStartnummerDrucken->setText(QStringLiteral("0"));
    // Bib 0 is found in the grid, at row 5, so it is refused as a bib and not as an unknown one.
    ASSERT_TRUE(G().DruckStartnummerGefunden);
    dialoge->expectMsgBox(MsgAnswer::OK);
    txtStartnummerDrucken_KeyPress(f, 13);
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Startnummer = 0!   "));
    EXPECT_EQ(dialoge->lastCall().title, QStringLiteral("Zarvento"));
    EXPECT_TRUE(druck.aufträge.empty());
    EXPECT_EQ(gedruckt(5), QStringLiteral("Falsch"));
}

TEST_F(Urkunden, NoMarkedRowSaysSo) {
    for (int r = 1; r <= f.Grid1->Rows(); ++r)
        f.Grid1->setCell(r, Sp::checkdruck, QStringLiteral("Falsch"));
    wahl(2);
    dialoge->expectMsgBox(MsgAnswer::OK);
    UrkundenDrucken(f);
    // The message ends in three spaces. The printer log still holds both entries.
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Es ist keine Zeile markiert!   "));
    EXPECT_EQ(aufzeichnendeDrucker.umgeschaltet, (QStringList{"Etiketten", "Etiketten"}));
}

TEST_F(Urkunden, CreateModeOpensTheCertificateAndMarksIt) {
    wahl(1);
    f.Grid1->setCurrentRow(3);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    // In create mode the certificate is written to a file and opened through the shell instead of
    // queued to a printer. The row is marked printed at once.
    cmdErzeugenUrkunde_Click(f);
    ASSERT_EQ(aufzeichnendeShell.gestartet.size(), 1);
    EXPECT_EQ(aufzeichnendeShell.gestartet[0].argumente, QStringList{UrkundePfad()});
    EXPECT_TRUE(liesText(UrkundePfad()).contains(QStringLiteral("\\u350?eyma \\'d6zt\\'fcrk")));
    EXPECT_EQ(gedruckt(3), QStringLiteral("Wahr"));
    EXPECT_TRUE(druck.aufträge.empty());
}

// Certificates are made one by one with events running between them: while the loop runs the
// window counts as busy (no command starts, nothing re-sorts the rows it walks) and the tool
// bars are locked; afterwards everything is as before.
TEST_F(Urkunden, CreatingMarkedCertificatesHoldsTheWindowUntilTheLastOne) {
    // The shell records, at each program start, whether the window counts as busy and whether the
    // tool bar is enabled. This shows the state in the middle of the loop.
    struct PrüfendeShell : AufzeichnendeShell {
        FormZarvento* fenster = nullptr;
        QList<bool> beschäftigt, leisteFrei;
        bool startProgram(const QString& p, const QStringList& a, qint64* pid) override {
            beschäftigt << OperationScope::running(*fenster);
            leisteFrei << fenster->Coolbar1->isEnabled();
            return AufzeichnendeShell::startProgram(p, a, pid);
        }
    } shell;
    shell.fenster = &f;
    // The test's shell replaces the recording one for this call only. It is put back before the
    // checks run.
    Shell::install(&shell);
    f.Grid1->setCell(1, Sp::checkdruck, QStringLiteral("Wahr"));
    f.Grid1->setCell(3, Sp::checkdruck, QStringLiteral("Wahr"));
    wahl(2);
    dialoge->expectMsgBox(MsgAnswer::Yes);
    cmdErzeugenUrkunde_Click(f);
    Shell::install(&aufzeichnendeShell);
    // At least two starts are needed: rows 1 and 3 are marked here, besides the fixture's marks.
    ASSERT_GE(shell.beschäftigt.size(), 2);
    EXPECT_FALSE(shell.beschäftigt.contains(false));
    EXPECT_FALSE(shell.leisteFrei.contains(true));
    EXPECT_FALSE(OperationScope::running(f));
    EXPECT_TRUE(f.Coolbar1->isEnabled());
    EXPECT_EQ(gedruckt(1), QStringLiteral("Wahr"));
    EXPECT_EQ(gedruckt(3), QStringLiteral("Wahr"));
}

// The overall winner's form asks a warning question first. Answering No stops the run before any
// printer switch.
TEST_F(Urkunden, OverallWinnerFormAsksFirst) {
    wahl(1);
    f.chkVorlageGesamtSieger->setChecked(true);
    f.Grid1->setCurrentRow(1);
    dialoge->expectMsgBox(MsgAnswer::No);
    UrkundenDrucken(f);
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("ACHTUNG! Gesamtsieger-Urkunden drucken? ACHTUNG!   "));
    EXPECT_TRUE(aufzeichnendeDrucker.umgeschaltet.isEmpty());
}

// With no rows, the run stops at a message and nothing else happens.
TEST_F(Urkunden, EmptyDatabase) {
    f.Grid1->ClearRows();
    dialoge->expectMsgBox(MsgAnswer::OK);
    UrkundenDrucken(f);
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Die Datenbank ist leer!   "));
}

// Setting the text looks up the bib at once. A hit selects its row, and a miss selects row 1 and
// changes the box's base colour.
TEST_F(Urkunden, BibBoxLooksUpColoursAndSteps) {
    f.txtStartnummerDrucken->setText(QStringLiteral("7"));
    EXPECT_TRUE(G().DruckStartnummerGefunden);
    EXPECT_EQ(f.Grid1->CurrentRow(), 3);
    f.txtStartnummerDrucken->setText(QStringLiteral("77"));
    EXPECT_FALSE(G().DruckStartnummerGefunden);
    EXPECT_EQ(f.Grid1->CurrentRow(), 1);
    EXPECT_EQ(f.txtStartnummerDrucken->palette().color(QPalette::Base), QColor(0xFF, 0xE0, 0xC0));

    f.txtStartnummerDrucken->setText(QStringLiteral("1"));
    // Previous stops at 1 and ticks option 3. On an empty box it does nothing, while Next on an
    // empty box starts at 1.
    cmdDruckenVorherige_Click(f);
    EXPECT_EQ(f.txtStartnummerDrucken->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.OptUrkunde[3]->isChecked());
    f.txtStartnummerDrucken->clear();
    cmdDruckenVorherige_Click(f);
    EXPECT_EQ(f.txtStartnummerDrucken->text(), QString());
    cmdDruckenNächste_Click(f);
    EXPECT_EQ(f.txtStartnummerDrucken->text(), QStringLiteral("1"));
    f.txtStartnummerDrucken->setText(QStringLiteral("101"));
    cmdDruckenNächste_Click(f);
    // Next goes from 101 to 102 and selects that bib's row, row 2.
    EXPECT_EQ(f.txtStartnummerDrucken->text(), QStringLiteral("102"));
    EXPECT_EQ(f.Grid1->CurrentRow(), 2);
}

TEST_F(Urkunden, EnterInTheBibBoxPrintsTheRunnerOfTheBibEvenAfterASort) {
    f.CheckUrkundeDrucken->setChecked(true);
    wahl(3);
    f.txtStartnummerDrucken->setText(QStringLiteral("8"));
    // Sorting moves another runner into the row the box found.
    f.Grid1->Sort(QStringLiteral("namevorname"));
    txtStartnummerDrucken_KeyPress(f, 13);
    ASSERT_EQ(druck.aufträge.size(), 1u);
    EXPECT_TRUE(cp1252::decode(druck.aufträge[0].dokument).contains(QStringLiteral("Udo Kurz")));
    EXPECT_EQ(druck.aufträge[0].drucker, QStringLiteral("Etiketten"));
    EXPECT_EQ(f.txtStartnummerDrucken->text(), QString());
    EXPECT_EQ(f.Grid1->Cell(f.Grid1->CurrentRow(), Sp::startnummer), QStringLiteral("8"));
}

TEST_F(Urkunden, EnterWithAnUnknownBib) {
    f.CheckUrkundeDrucken->setChecked(true);
    wahl(3);
    f.txtStartnummerDrucken->setText(QStringLiteral("4711"));
    dialoge->expectMsgBox(MsgAnswer::OK);
    txtStartnummerDrucken_KeyPress(f, 13);
    // An unknown bib gets its own message and no job.
    EXPECT_EQ(dialoge->lastCall().prompt, QStringLiteral("Ohne Startnummer?!   "));
    EXPECT_TRUE(druck.aufträge.empty());
}

TEST_F(Urkunden, MissingTemplateIsReportedAndNothingMarked) {
    wahl(1);
    f.Grid1->setCurrentRow(1);
    f.txtVorlageUrkunde->setText(pfad(QStringLiteral("fehlt.rtf")));
    // Two dialogs follow: Yes to create, then OK to the error, which names the missing file. The
    // row stays unprinted.
    dialoge->expectMsgBox(MsgAnswer::Yes).expectMsgBox(MsgAnswer::OK);
    cmdErzeugenUrkunde_Click(f);
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("fehlt.rtf")));
    EXPECT_EQ(gedruckt(1), QStringLiteral("Falsch"));
}

} // namespace
