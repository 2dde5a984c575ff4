#include "platform/Signalende.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>

// The reaction runs on the event loop, not in the handler, with the signal's number; an empty
// reaction gives the signals back to the system.
TEST(Signalende, TheReactionRunsOnTheEventLoopWithTheSignal) {
    QList<int> gesehen;
    ASSERT_TRUE(Signalende::install([&](int signal) { gesehen << signal; }));
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_EQ(gesehen.size(), qsizetype(0)) << "nicht im Handler";
        QElapsedTimer uhr;
        uhr.start();
        while (gesehen.isEmpty() && uhr.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_EQ(gesehen, QList<int>{signal});
        gesehen.clear();
    }
    ASSERT_TRUE(Signalende::install({}));
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction aktion {};
        ASSERT_EQ(::sigaction(signal, nullptr, &aktion), 0);
        EXPECT_EQ(aktion.sa_handler, SIG_DFL);
    }
}
