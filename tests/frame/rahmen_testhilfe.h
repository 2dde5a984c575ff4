// Shared set-up of the tests of the tool-bar commands, the main tab change and the path checks:
// a fresh program folder, scripted dialogs that fail the test on any dialog not expected, a
// fixed clock, and a shell that records what it was asked to open or start.
#pragma once

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/Vorgaben.h"
#include "platform/Clock.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"
#include "support/AufzeichnendeShell.h"
#include "support/Dateien.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace rahmentest {

inline void dateiAnlegen(const QString& pfad, const QByteArray& inhalt = "x") {
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    f.write(inhalt);
}

class RahmenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        alteHeimat = qgetenv("ZARVENTO_HOME");
        qputenv("ZARVENTO_HOME", home.path().toLocal8Bit());
        ProgrammzustandZurücksetzen();
        G().Arbeitsordner = home.path() + QStringLiteral("/temp/");
        dialoge->setUnexpectedHandler([](const QString& m) { ADD_FAILURE() << "unerwarteter Dialog: " << m.toStdString(); });
        vorherigeShell = Shell::install(&shell);
        f = std::make_unique<FormZarvento>();
    }
    void TearDown() override {
        f.reset();
        Shell::install(vorherigeShell);
        textfile::setWriteFailureHook({});
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        qputenv("ZARVENTO_HOME", alteHeimat);
        ProgrammzustandZurücksetzen();
        EXPECT_EQ(dialoge->pending(), 0) << "vorgesehene Antworten wurden nicht abgefragt";
    }

    QString imOrdner(const QString& name) const { return home.path() + QLatin1Char('/') + name; }

    // Paths that pass the path check (templates and word processor exist), so that no message
    // interrupts what a test looks at; the year box holds a valid year.
    void gültigePfade(const QString& zeitnahmeDatei) {
        for (const char* name : {"druckvorlage/VorlageErgebnisliste.rtf", "druckvorlage/VorlageUrkunde.rtf",
                                 "druckvorlage/VorlageUrkundeGesamtSieger.rtf", "bin/soffice"})
            dateiAnlegen(imOrdner(QString::fromUtf8(name)));
        f->txtVorlageErgebnisliste->setText(imOrdner("druckvorlage/VorlageErgebnisliste.rtf"));
        f->txtVorlageUrkunde->setText(imOrdner("druckvorlage/VorlageUrkunde.rtf"));
        f->txtVorlageUrkundeGesamtsieger->setText(imOrdner("druckvorlage/VorlageUrkundeGesamtSieger.rtf"));
        f->txtWinWord->setText(imOrdner("bin/soffice"));
        f->txtZeitnahmeDatei->setText(zeitnahmeDatei);
        f->txtZeitnahmeLWSicherung->setText(home.path());
        f->txtBezugsjahrAK->setText("2026");
    }

    QTemporaryDir home;
    QByteArray alteHeimat;
    ScopedScriptedDialogs dialoge;
    TestClock uhr{QDateTime(QDate(2026, 6, 13), QTime(9, 30, 5))};
    ScopedClock uhrScope{&uhr};
    AufzeichnendeShell shell;
    Shell* vorherigeShell = nullptr;
    std::unique_ptr<FormZarvento> f;
};

}  // namespace rahmentest
