// Shared set-up of the settings-file and race-loading tests: a fresh program folder, scripted
// dialogs that fail the test on any dialog not expected, a shell whose text editor is known.
#pragma once

#include "frame/FormZarvento.h"
#include "frame/ProgramState.h"
#include "frame/Vorgaben.h"
#include "platform/Cp1252.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"
#include "support/AufzeichnendeShell.h"
#include "support/Dateien.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace vorgabentest {

inline const QString& testEditor() {
    static const QString e = QStringLiteral("/usr/bin/editor-der-tests");
    return e;
}

// Writes the lines as a settings file would be (Windows-1252, CR LF).
inline void schreibeZeilen(const QString& pfad, const QStringList& zeilen) {
    ASSERT_TRUE(textfile::writeText(pfad, textfile::joinLines(zeilen)));
}

class VorgabenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        alteHeimat = qgetenv("ZARVENTO_HOME");
        qputenv("ZARVENTO_HOME", home.path().toLocal8Bit());
        ProgrammzustandZurücksetzen();
        dialoge->setUnexpectedHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        shell.gefundenesProgramm = testEditor();
        vorherigeShell = Shell::install(&shell);
        f = std::make_unique<FormZarvento>();
    }
    void TearDown() override {
        f.reset();
        Shell::install(vorherigeShell);
        textfile::setWriteFailureHook({});
        qputenv("ZARVENTO_HOME", alteHeimat);
        ProgrammzustandZurücksetzen();
        EXPECT_EQ(dialoge->pending(), 0) << "queued dialog answers were never asked for";
    }

    QString imOrdner(const QString& name) const { return home.path() + QLatin1Char('/') + name; }

    QTemporaryDir home;
    QByteArray alteHeimat;
    ScopedScriptedDialogs dialoge;
    AufzeichnendeShell shell;
    Shell* vorherigeShell = nullptr;
    std::unique_ptr<FormZarvento> f;
};

}  // namespace vorgabentest
