// Test entry point of the race clock: a headless Qt application, and scripted dialogs that fail
// the running test on any input box it did not expect instead of blocking it.
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
