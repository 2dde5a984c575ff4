// Test entry point: a headless Qt application and a private program folder for every run,
// so no test touches the user's files. A dialog that no test scripted fails the running test
// instead of blocking it.
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("ZARVENTO_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    ScriptedDialogs unscripted;
    unscripted.setUnexpectedHandler([](const QString& what) {
        ADD_FAILURE() << "Unerwarteter Dialog: " << what.toStdString();
    });
    Dialogs::install(&unscripted);
    const int result = RUN_ALL_TESTS();
    Dialogs::install(nullptr);
    return result;
}
