// Print jobs still queued when the program ends (a certificate sent, then "Ende") reach their
// printer first: closing waits with the wait frame, its commands locked, and a job that fails
// is reported before the program ends, never dropped without a word.
#include "frame/StartFixture.h"

#include "app/Shutdown.h"
#include "app/Startup.h"
#include "frame/AppExit.h"
#include "frame/FormZarvento.h"
#include "frame/FormZarventoCommandBar.h"
#include "output/Drucker.h"
#include "platform/DocumentPrinter.h"
#include "platform/grid/DataGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QTimer>

#include <signal.h>

using namespace starttest;

namespace {

const QString BeendenFrage = QStringLiteral("Soll die Zarvento wirklich beendet werden?   ");

class DruckBeimBeenden : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        f = std::make_unique<FormZarvento>();
        verbindeBeendenHandler(*f);
        Form_Load(*f);
        f->TimerPrüfeSnLauf->stop();
        ASSERT_TRUE(dialoge->calls().isEmpty());
        vorherigeWarteschlange = DocumentPrinter::install(&warteschlange);
        warteschlange.setSpoolFolder(pfad(QStringLiteral("druck")));
        // A word processor that takes two seconds and writes no PDF: the job fails after a while.
        schreiben(QStringLiteral("langsam.sh"), "#!/bin/sh\nsleep 2\nexit 0\n");
        QFile::setPermissions(pfad(QStringLiteral("langsam.sh")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        warteschlange.setConverterProgram(pfad(QStringLiteral("langsam.sh")));
        schreiben(QStringLiteral("urkunde.rtf"), "{\\rtf1 Urkunde\\par}");
    }
    void TearDown() override {
        warteschlange.waitForIdle(10000);
        DocumentPrinter::install(vorherigeWarteschlange);
        f.reset();
        StartFixture::TearDown();
    }
    void urkundeSenden() {
        DokumentDrucken(*f, pfad(QStringLiteral("urkunde.rtf")), QStringLiteral("Etiketten"), QStringLiteral("Urkunde 7"));
        ASSERT_EQ(warteschlange.pendingJobs(), 1);
    }
    // While closing waits, the window is seen a second into the wait.
    void währendDesWartensBeobachten() {
        QTimer::singleShot(1000, f.get(), [this] {
            beobachtet = true;
            warteRahmen = f->BitteWartenSichtbar();
            leisteFrei = f->Coolbar1->isEnabled();
            offen = warteschlange.pendingJobs();
        });
    }
    QStringList kopien() const { return QDir(pfad(QStringLiteral("druck/auftrag"))).entryList(QDir::Files); }

    std::unique_ptr<FormZarvento> f;
    DocumentPrinter warteschlange;
    DocumentPrinter* vorherigeWarteschlange = nullptr;
    bool beobachtet = false, warteRahmen = false, leisteFrei = true;
    int offen = -1;
    QList<int> beendet;
    int offenBeimEnde = -1;
    qsizetype dialogeBeimEnde = -1;
    ScopedAppExit ende{[this](int code) {
        beendet.append(code);
        offenBeimEnde = warteschlange.pendingJobs();
        dialogeBeimEnde = dialoge->calls().size();
    }};
};

TEST_F(DruckBeimBeenden, ClosingTheWindowWaitsForTheQueueAndReportsItsFailure) {
    urkundeSenden();
    währendDesWartensBeobachten();
    dialoge->expectMsgBox(MsgAnswer::Yes).expectFileCancel().expectMsgBox(MsgAnswer::OK);
    EXPECT_TRUE(f->close());

    EXPECT_EQ(warteschlange.pendingJobs(), 0);
    ASSERT_EQ(dialoge->calls().size(), 3);
    EXPECT_EQ(dialoge->calls().first().prompt, BeendenFrage);
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("Urkunde 7"))) << dialoge->lastCall().prompt.toStdString();
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("kein PDF"))) << dialoge->lastCall().prompt.toStdString();
    ASSERT_TRUE(beobachtet);
    EXPECT_TRUE(warteRahmen);
    EXPECT_FALSE(leisteFrei);
    EXPECT_EQ(offen, 1);
    EXPECT_EQ(kopien(), QStringList{});
    // The failure shows once.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialoge->calls().size(), 3);
}

TEST_F(DruckBeimBeenden, EndeWaitsForTheQueueBeforeTheProgramEnds) {
    urkundeSenden();
    währendDesWartensBeobachten();
    dialoge->expectMsgBox(MsgAnswer::Yes).expectFileCancel().expectMsgBox(MsgAnswer::OK);
    ProgrammBeenden(*f);

    ASSERT_EQ(beendet, QList<int>{0});
    EXPECT_EQ(offenBeimEnde, 0);
    EXPECT_EQ(dialogeBeimEnde, 3);
    EXPECT_TRUE(dialoge->lastCall().prompt.contains(QStringLiteral("kein PDF"))) << dialoge->lastCall().prompt.toStdString();
    ASSERT_TRUE(beobachtet);
    EXPECT_TRUE(warteRahmen);
    EXPECT_EQ(offen, 1);
}

// The LibreOffice kept ready for the finish line runs in a process group of its own: "Ende"
// ends it, or it would outlive the program and hold the queue's profile at the next start.
TEST_F(DruckBeimBeenden, EndeEndsTheWordProcessorKeptReady) {
    // Kept ready, it opens its listener as LibreOffice does and stays until it is ended.
    schreiben(QStringLiteral("office.sh"),
              "#!/bin/sh\n"
              "for a in \"$@\"; do case \"$a\" in --accept=pipe,name=*) n=${a#--accept=pipe,name=}; n=${n%%;*};; esac; done\n"
              "if [ -n \"$n\" ]; then : > /tmp/OSL_PIPE_$(id -u)_$n; exec sleep 120; fi\n"
              "exit 0\n");
    QFile::setPermissions(pfad(QStringLiteral("office.sh")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    warteschlange.setConverterProgram(pfad(QStringLiteral("office.sh")));
    warteschlange.setKeepWarm(true);
    warteschlange.warmUp();
    const qint64 bereit = warteschlange.warmProcessId();
    ASSERT_GT(bereit, 0);
    urkundeSenden();
    qint64 bereitBeimEnde = -1;
    ScopedAppExit beobachten{[&](int code) {
        beendet.append(code);
        bereitBeimEnde = warteschlange.warmProcessId();
    }};
    dialoge->expectMsgBox(MsgAnswer::Yes).expectFileCancel().expectMsgBox(MsgAnswer::OK);
    ProgrammBeenden(*f);

    ASSERT_EQ(beendet, QList<int>{0});
    EXPECT_EQ(bereitBeimEnde, 0);
    EXPECT_NE(::kill(-pid_t(bereit), 0), 0);  // its whole process group is gone
}

TEST_F(DruckBeimBeenden, CancelledClosingLeavesTheQueueRunning) {
    urkundeSenden();
    dialoge->expectMsgBox(MsgAnswer::No);
    EXPECT_FALSE(f->close());
    EXPECT_EQ(warteschlange.pendingJobs(), 1);
    EXPECT_FALSE(f->BitteWartenSichtbar());
    dialoge->expectMsgBox(MsgAnswer::OK);
    ASSERT_TRUE(warteschlange.waitForIdle(30000));
    QCoreApplication::processEvents();
}

} // namespace
