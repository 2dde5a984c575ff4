// Test entry point: a headless Qt application and a private program folder for every run,
// so no test touches the user's files. A dialog that no test scripted fails the running test
// instead of blocking it, and so does ending the program at once.
#include "frame/AppExit.h"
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
    // Ending the program at once would end the test run and look like a pass.
    AppExit::install([](int code) { ADD_FAILURE() << "Programm sofort beendet (Code " << code << ")"; });
    const int result = RUN_ALL_TESTS();
    Dialogs::install(nullptr);
    return result;
}
